#include "app/shell/file_menu/property_pages.h"

#include "app/shell/file_menu/document_combo.h"
#include "app/ui/action_table.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/ribbon/ribbon.h"

namespace veldomark::app {
namespace {

constexpr int kPropertiesOrder = 10;
constexpr int kInitialViewOrder = 20;
constexpr int kFontsOrder = 30;

/// Opens the menu on a page with the active document chosen.
void AddOpeningRow(const WindowParts& parts, std::string_view id, Msg caption, Icon icon, BackstagePage* page,
                   int order) {
  parts.actions.Add({.id = id,
                     .caption = caption,
                     .icon = icon,
                     .enabled = [&documents = parts.workspace.documents] { return documents.Active() != nullptr; },
                     .run =
                         [parts, page, order] {
                           const TDocItem* active = parts.workspace.documents.Active();
                           if (!active) return;
                           parts.ribbon.SetCurrentTab(RibbonTab::kFile);
                           parts.file_menu.SelectPagerPage(FileMenuSection::kProperties, order);
                           ChooseDocumentOn(*page, active->Id());
                         }});
}

}  // namespace

void ChooseDocumentOn(BackstagePage& page, DocumentId id) {
  if (auto* combo = page.findChild<DocumentCombo*>()) combo->Choose(id);
}

void RegisterPropertyPages(const WindowParts& parts) {
  const auto add = [&](int order, Msg caption, BackstagePage* page) {
    parts.file_menu.Add({.section = FileMenuSection::kProperties,
                         .order = order,
                         .caption = caption,
                         .widget = page,
                         .refresh = [page] {
                           if (auto* combo = page->findChild<DocumentCombo*>()) combo->UpdateDocuments();
                         }});
    return page;
  };
  BackstagePage* properties = add(kPropertiesOrder, Msg("Propriétés PDF"), MakePropertiesPage(parts));
  add(kInitialViewOrder, Msg("Vues initiales PDF"), MakeInitialViewPage(parts));
  BackstagePage* fonts = add(kFontsOrder, Msg("Polices PDF"), MakeFontsPage(parts));
  AddOpeningRow(parts, "DocProperties", Msg("Propriétés"), Icon("properties"), properties, kPropertiesOrder);
  AddOpeningRow(parts, "DocFonts", Msg("Polices"), Icon("fonts"), fonts, kFontsOrder);
}

}  // namespace veldomark::app

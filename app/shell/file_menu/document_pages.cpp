/*
 * Fills the create, save, close and quit sections of the file menu. RegisterDocumentPages adds
 * three create pages first, then a list page for saving, one for closing, and an entry that closes
 * the window. The pages keep no state here: their buttons run lambdas that act on the shared
 * workspace, and the two list pages hand those lambdas the document ids to work on. The create
 * buttons go through AfterLeaving, so control returns from the menu to the main window before a
 * document is made.
 */
#include "app/shell/file_menu/document_pages.h"

#include <QApplication>
#include <QLabel>

#include "app/model/commands/close.h"
#include "app/model/commands/convert.h"
#include "app/model/commands/create.h"
#include "app/model/commands/save.h"
#include "app/shell/file_menu/settings_pages.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/backstage/document_list_page.h"

namespace veldomark::app {
namespace {

/// Commands that open or make documents leave the menu first, so that it is gone before the work starts.
std::function<void()> AfterLeaving(const WindowParts& parts, std::function<void()> work) {
  // The copy of parts and the moved work live inside the returned function, so it can run long
  // after this call has ended.
  return [parts, work = std::move(work)] {
    parts.ribbon.LeaveFileTab();
    // Leaving the tab may only queue the repaint; handling pending events here lets the window
    // redraw before work occupies the thread.
    QApplication::processEvents();
    work();
  };
}

void RegisterCreatePages(const WindowParts& parts) {
  // This names the workspace that parts refers to, not a local copy, so the lambdas below may
  // capture it by reference and still run after this function returns.
  Workspace& workspace = parts.workspace;
  // Both sides must be above zero: a stored width of 595 with a height of 0 keeps the blank-page
  // buttons disabled.
  const auto has_size = [&workspace] {
    return workspace.settings->create.page_width > 0 && workspace.settings->create.page_height > 0;
  };
  // Stays inside the menu, so it is not wrapped in AfterLeaving. The page is found by its section
  // and order number, which must match those it was registered with.
  const auto set_up = [parts] { parts.file_menu.SelectPagerPage(FileMenuSection::kSettings, kNewDocumentPageOrder); };
  // Returns the action for one kind of document. The settings are read when that action runs, not
  // at registration, so a page size changed in between is used.
  const auto create = [&workspace](bool pdfa) {
    return
        [&workspace, pdfa] { CreateDocument(workspace, NewDocument::FromSettings(workspace.settings->create, pdfa)); };
  };

  auto* blank = new BackstagePage(Msg("Créer un PDF"), Msg("Création d'un PDF avec une page vierge"));
  blank->AddButton(Msg("&Paramétrer"), set_up);
  blank->AddButton(Msg("&Créer"), AfterLeaving(parts, create(false)), has_size);
  blank->Body().addStretch(1);
  parts.file_menu.Add(
      {.section = FileMenuSection::kCreate, .order = 10, .caption = Msg("PDF Vierge"), .widget = blank});

  auto* archive =
      new BackstagePage(Msg("Créer un PDF/A"), Msg("Création d'un PDF conforme à la norme PDF/A avec une page vierge"));
  QLabel* about_archive =
      MakeLabel(Msg("Le PDF/A est la version normalisée ISO du PDF destinée à l'archivage à long terme : seule une "
                    "partie des fonctionnalités du PDF y est admise, et les éléments interactifs comme le JavaScript "
                    "et le multimédia en sont exclus."));
  about_archive->setWordWrap(true);
  archive->Body().addWidget(about_archive);
  archive->Body().addStretch(1);
  archive->AddButton(Msg("&Paramétrer"), set_up);
  archive->AddButton(Msg("&Créer"), AfterLeaving(parts, create(true)), has_size);
  parts.file_menu.Add(
      {.section = FileMenuSection::kCreate, .order = 20, .caption = Msg("PDF/A Vierge"), .widget = archive});

  auto* from_files = new BackstagePage(Msg("Convertir des fichiers au format PDF"),
                                       Msg("Création d'un ou plusieurs PDF depuis différents formats de fichiers"));
  from_files->Body().addStretch(1);
  // No has_size condition here: the command starts from chosen files, not from the blank page
  // size.
  from_files->AddButton(Msg("&Créer"), AfterLeaving(parts, [&workspace] { ConvertChosenFilesToPDF(workspace); }));
  parts.file_menu.Add({.section = FileMenuSection::kCreate,
                       .order = 30,
                       .caption = Msg("PDF depuis des fichiers"),
                       .widget = from_files});
}

}  // namespace

void RegisterDocumentPages(const WindowParts& parts) {
  RegisterCreatePages(parts);
  Workspace& workspace = parts.workspace;
  AddDocumentListPage(
      parts, FileMenuSection::kSave, 10, Msg("Documents PDF"),
      {.list = DocumentList::kSave,
       .title = Msg("Enregistrer des PDF"),
       .description = Msg("Cochez les documents à enregistrer avant de cliquer sur une méthode (boutons)"),
       .buttons = {{Msg("&Sauver"), [&workspace](const DocumentIds& ids) { SaveDocuments(workspace, ids); }},
                   {Msg("Sauver s&ous"), [&workspace](const DocumentIds& ids) { SaveDocumentsAs(workspace, ids); }},
                   {Msg("Sauver &dans"),
                    [&workspace](const DocumentIds& ids) { SaveDocumentsToFolder(workspace, ids); }}},
       .activate_by_double_click = false,
       .offers_modified = true});
  AddDocumentListPage(
      parts, FileMenuSection::kClose, 10, Msg("Documents PDF"),
      {.list = DocumentList::kClose,
       .title = Msg("Fermer des PDF"),
       .description = Msg("Cochez les documents à fermer puis cliquez sur le bouton \"Fermer\""),
       .buttons = {{Msg("&Fermer"), [&workspace](const DocumentIds& ids) { CloseDocuments(workspace, ids); }}},
       .activate_by_double_click = false});
  // An entry with an action in place of a page widget. It copies parts, because the parameter is a
  // reference that may end before the entry is used.
  parts.file_menu.Add(
      {.section = FileMenuSection::kQuit, .caption = Msg("Quitter"), .run = [parts] { parts.window.close(); }});
}

}  // namespace veldomark::app

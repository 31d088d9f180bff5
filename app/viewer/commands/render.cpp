/*
 * Fills one ribbon group with the controls for what a page shows: two combo boxes, a menu of
 * object kinds and a reset button. They keep no choice of their own: they read the active
 * document's RenderChoice, and every edit goes through ChangeChoice, which writes it back and
 * refreshes the actions. The combos are brought in line through Follow, while the menu reads the
 * choice as it is filled.
 */
#include <QComboBox>
#include <QMenu>

#include "app/ui/ribbon/ribbon.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/commands/commands.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kGroup{RibbonTab::kView, 40, Msg("Rendus")};

RenderChoice ActiveChoice(const TDocsList& documents) {
  return documents.Active() ? documents.Active()->Rendering() : RenderChoice();
}

// Edits a copy and stores it as a whole. With no active document the edit runs on a default choice
// that is then dropped, and the refresh still happens.
void ChangeChoice(const ViewerParts& parts, const std::function<void(RenderChoice&)>& edit) {
  RenderChoice choice = ActiveChoice(parts.workspace.documents);
  edit(choice);
  if (TDocItem* document = parts.workspace.documents.Active()) document->SetRendering(choice);
  parts.actions.Refresh();
}

/// The first item stands for `first`, and the others for the values after it.
template <typename Value>
void AddCombo(const ViewerParts& parts, Msg hint, std::vector<Msg> items, Value RenderChoice::*member, Value first) {
  auto* combo = new QComboBox;
  SetHint(combo, hint);
  combo->setFocusPolicy(Qt::TabFocus);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // Refilling loses the selected index, so a refresh is asked for to bring it back in line with
  // the document.
  OnRetranslate(combo, [=] {
    combo->clear();
    for (const Msg& item : items) combo->addItem(item.Text());
    parts.actions.ScheduleRefresh();
  });
  parts.Follow(combo, [=](const PageView*) {
    // For `form_fields_only`, `first` is false, so true gives 1 - 0 = 1, the second item.
    const int index = static_cast<int>(ActiveChoice(parts.workspace.documents).*member) - static_cast<int>(first);
    if (index != combo->currentIndex()) combo->setCurrentIndex(index);
  });
  // `activated` reports a user's pick and not setCurrentIndex, so the Follow callback above cannot
  // write back to the document.
  QObject::connect(combo, &QComboBox::activated, [=](int index) {
    ChangeChoice(parts,
                 [&](RenderChoice& choice) { choice.*member = static_cast<Value>(static_cast<int>(first) + index); });
  });
  parts.ribbon.AddWidget(kGroup, combo);
}

void FillObjectsMenu(QMenu& menu, const ViewerParts& parts) {
  const RenderChoice choice = ActiveChoice(parts.workspace.documents);
  const auto add = [&](const QString& caption, bool checked, bool RenderChoice::*member) {
    QAction* item = menu.addAction(
        caption, [=](bool on) { ChangeChoice(parts, [&](RenderChoice& changed) { changed.*member = on; }); });
    item->setCheckable(true);
    item->setChecked(checked);
    // A null `member` marks an entry that merely shows a state. It has to stay disabled, since its
    // handler would write through that null pointer.
    item->setEnabled(member && !choice.form_fields_only);
  };
  // Form fields are ticked under `form_fields_only` whatever their own flag says, while the other
  // kinds lose their tick.
  add(Tr("Formulaires"), choice.form_fields || choice.form_fields_only, &RenderChoice::form_fields);
  add(Tr("Annotations"), choice.annotations && !choice.form_fields_only, &RenderChoice::annotations);
  for (const QString& content : {Tr("Textes"), Tr("Images"), Tr("Vecteurs")})
    add(content, !choice.form_fields_only, nullptr);
}

}  // namespace

void RegisterRenderCommands(const ViewerParts& parts) {
  // The captions must keep the order of the PageBox values from kMedia on, because the item index
  // is added to that value.
  AddCombo(parts, Msg("Aire des pages à afficher"),
           {Msg("Contenu MediaBox"), Msg("Contenu CropBox"), Msg("Contenu BleedBox"), Msg("Contenu TrimBox"),
            Msg("Contenu ArtBox")},
           &RenderChoice::box, PageBox::kMedia);
  AddCombo(parts, Msg("Objets à afficher"), {Msg("Sélection objets"), Msg("Formulaires seuls")},
           &RenderChoice::form_fields_only, false);
  parts.actions.Add({.id = "ViewerRenderObjects",
                     .caption = Msg("Objets à afficher"),
                     .hint = Msg("Sélection des objets à afficher"),
                     .icon = Icon("reveal"),
                     .places = {{kGroup, ButtonStyle::kSmall}},
                     .fill_menu = [parts](QMenu& menu) { FillObjectsMenu(menu, parts); },
                     .enabled = parts.When()});
  parts.actions.Add({.id = "ViewerResetRender",
                     .caption = Msg("Initialiser"),
                     .hint = Msg("Initialiser les paramètres de rendus"),
                     .icon = Icon("reset"),
                     .places = {{kGroup, ButtonStyle::kCorner}},
                     .enabled = parts.WhenViewing(),
                     .run = [parts] {
                       // Resets the whole choice, including the two fields behind the combos.
                       if (parts.ConfirmReset(Tr("de rendus par les paramètres par défaut ?"))) {
                         ChangeChoice(parts, [](RenderChoice& choice) { choice = {}; });
                       }
                     }});
}

}  // namespace veldomark::app

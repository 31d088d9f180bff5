#include "app/ui/dialogs/option_forms.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include "app/model/settings/settings_store.h"
#include "app/ui/dialogs/prompt_dialog.h"

namespace veldomark::app {
namespace {

constexpr std::pair<Msg, bool FlattenSettings::*> kFlattenOptions[] = {
    {Msg("&Annotations (supprimés et remplacés par leurs représentations graphiques)"), &FlattenSettings::annotations},
    {Msg("&Formulaires (supprimés et remplacés par leurs représentations graphiques)"), &FlattenSettings::form_fields},
    {Msg("&Couches (combinaison de toutes les couches en une seule couche)"), &FlattenSettings::layers},
};

/// A row without a setting is a header.
constexpr std::pair<Msg, bool SearchSettings::*> kSearchOptions[] = {
    {Msg("Rechercher dans"), nullptr},
    {Msg("Textes"), &SearchSettings::texts},
    {Msg("Signets"), &SearchSettings::bookmarks},
    {Msg("Formulaires"), &SearchSettings::form_fields},
    {Msg("Annotations"), &SearchSettings::comments},
    {Msg("Options"), nullptr},
    {Msg("Respecter la casse (min/MAJ)"), &SearchSettings::match_case},
    {Msg("Mots entiers uniquement"), &SearchSettings::whole_word},
    {Msg("Sélectionner la ligne"), &SearchSettings::select_line},
};

}  // namespace

bool ExecuteFlattenDialog(QWidget* parent, FlattenSettings& choice, const QString& message) {
  FlattenSettings edited = choice;
  PromptDialog dialog(parent, {.icon = Icon("flatten"), .caption = Tr("Aplanir la sélection"), .message = message});
  QPushButton* ok = dialog.AddOkCancel(Tr("Apla&nir"));
  const auto update_ok = [&] { ok->setEnabled(edited.annotations || edited.form_fields || edited.layers); };
  for (const auto& [caption, member] : kFlattenOptions) {
    QObject::connect(dialog.AddOption({caption.Text(), edited.*member}), &QCheckBox::toggled,
                     [&, member = member](bool on) {
                       edited.*member = on;
                       update_ok();
                     });
  }
  update_ok();
  if (!dialog.Ask()) return false;
  choice = edited;
  return true;
}

void FillSearchOptionsMenu(QMenu& menu, SettingsStore& settings) {
  for (const auto& [caption, member] : kSearchOptions) {
    if (!member) {
      menu.addSection(caption.Text());
      continue;
    }
    QAction* option = menu.addAction(caption.Text());
    option->setCheckable(true);
    option->setChecked(settings->search.*member);
    QObject::connect(option, &QAction::toggled, &settings, [&settings, member = member](bool on) {
      settings.Change([&](Settings& all) { all.search.*member = on; });
    });
  }
}

}  // namespace veldomark::app

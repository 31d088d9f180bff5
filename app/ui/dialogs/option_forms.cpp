/*
 * Builds a checkable menu from a table that pairs each caption with a member of SearchSettings, so
 * that one loop reads and writes them all.
 */
#include "app/ui/dialogs/option_forms.h"

#include <QMenu>

#include "app/model/settings/settings_store.h"

namespace veldomark::app {
namespace {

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

void FillSearchOptionsMenu(QMenu& menu, SettingsStore& settings) {
  for (const auto& [caption, member] : kSearchOptions) {
    if (!member) {
      menu.addSection(caption.Text());
      continue;
    }
    QAction* option = menu.addAction(caption.Text());
    option->setCheckable(true);
    option->setChecked(settings->search.*member);
    // Connected after setChecked, so that filling the menu does not write the settings back. With
    // the store as context, the connection ends when the store is destroyed; member is copied
    // because the action outlives the loop.
    QObject::connect(option, &QAction::toggled, &settings, [&settings, member = member](bool on) {
      settings.Change([&](Settings& all) { all.search.*member = on; });
    });
  }
}

}  // namespace veldomark::app

/*
 * Fills the menus that choose language, theme and unit. All of them go through one helper that
 * ties a menu item to a value of one interface setting: a click changes the setting in the store
 * and saves its group. Languages and units are matched to their values by position in a name
 * table, while a theme's name is itself the stored value.
 */
#include "app/shell/preference_actions.h"

#include <QMenu>

#include "app/model/workspace.h"
#include "app/ui/action_table.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kGroup{RibbonTab::kFile, 50, Msg("Préférences")};

// In the order of Language and of Unit.
constexpr Msg kLanguages[] = {Msg("[Système]"), Msg("Allemand"), Msg("Anglais"),  Msg("Espagnol"),
                              Msg("Français"),  Msg("Italien"),  Msg("Portugais")};
// The position is the value: the third name has index 2 and becomes Unit{2}. A name inserted in
// the middle would shift the meaning of those after it.
constexpr Msg kUnits[] = {Msg("Défaut (approximativement 1 point)"), Msg("Millimètres"), Msg("Pouces")};

/// A choice that takes effect and is saved at once.
template <typename Value>
void AddChoice(QMenu& menu, SettingsStore& settings, const QString& caption, Value InterfaceSettings::*member,
               Value value, SettingsGroup group) {
  // The mark is worked out when the item is made, so a menu shows a later change only after it has
  // been filled again. The click comes after this function has returned, so value, member and
  // group are copied into the callback; only the store is held by reference.
  AddRadioItem(menu, caption, settings->ui.*member == value, [=, &settings] {
    settings.Change([&](Settings& all) { all.ui.*member = value; });
    // Saving follows the change so that the group is written with the new value. The group passed
    // in has to be the one that holds the field.
    settings.Save(group);
  });
}

}  // namespace

void RegisterPreferenceActions(const WindowParts& parts) {
  SettingsStore& settings = parts.workspace.settings;
  parts.actions.Add({.id = "SetLanguage",
                     .caption = Msg("Langue"),
                     .icon = Icon("language"),
                     .places = {{kGroup}},
                     .fill_menu = [&](QMenu& menu) {
                       for (int i = 0; const Msg& name : kLanguages) {
                         // The counter starts at 0, so the system entry becomes Language{0} and
                         // the next name Language{1}.
                         AddChoice(menu, settings, name.Text(), &InterfaceSettings::language, Language{i++},
                                   SettingsGroup::kLanguage);
                       }
                     }});
  parts.actions.Add({.id = "SetStyle",
                     .caption = Msg("Thème"),
                     .icon = Icon("theme"),
                     .places = {{kGroup}},
                     .fill_menu = [&](QMenu& menu) {
                       for (const QString& name : Theme::Instance().Names()) {
                         AddChoice(menu, settings, name, &InterfaceSettings::theme_name, name,
                                   SettingsGroup::kInterface);
                       }
                     }});
  parts.actions.Add({.id = "SetMeasures",
                     .caption = Msg("Unité de mesure"),
                     .icon = Icon("unit"),
                     .places = {{kGroup}},
                     .fill_menu = [&](QMenu& menu) {
                       for (int i = 0; const Msg& name : kUnits) {
                         // The unit is a field of the interface settings but is saved with the
                         // viewer group, unlike the theme.
                         AddChoice(menu, settings, name.Text(), &InterfaceSettings::measures, Unit{i++},
                                   SettingsGroup::kViewer);
                       }
                     }});
}

}  // namespace veldomark::app

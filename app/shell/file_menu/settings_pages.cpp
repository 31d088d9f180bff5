#include "app/shell/file_menu/settings_pages.h"

#include <QSpinBox>

#include "app/model/workspace.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/backstage/menu_file_form.h"

namespace veldomark::app {

SettingsPage::SettingsPage(const WindowParts& parts, Msg title, Msg description, std::vector<SettingsGroup> groups)
    : BackstagePage(title, description), parts_(parts), groups_(std::move(groups)) {}

const Settings& SettingsPage::Current() const { return *parts_.workspace.settings; }

void SettingsPage::Change(const std::function<void(Settings&)>& edit) {
  if (filling_) return;
  parts_.workspace.settings.Change(edit);
  unsaved_ = true;
  UpdateButtons();
}

QSpinBox* SettingsPage::MakeSpin(int least, int most, std::function<void(Settings&, int)> store) {
  auto* spin = new QSpinBox;
  spin->setRange(least, most);
  spin->setMaximumWidth(120);
  connect(spin, &QSpinBox::valueChanged, this,
          [this, store = std::move(store)](int value) { Change([&](Settings& s) { store(s, value); }); });
  return spin;
}

void SettingsPage::AddSaveButton() {
  AddButton(
      Msg("&Enregistrer"),
      [this] {
        unsaved_ = false;
        for (const SettingsGroup group : groups_) parts_.workspace.settings.Save(group);
      },
      [this] { return unsaved_; });
}

void SettingsPage::AddSaveAndDefaultButtons(std::function<bool()> at_defaults,
                                            std::function<void(Settings&)> defaults) {
  AddSaveButton();
  AddButton(
      Msg("&Défaut"),
      [this, defaults = std::move(defaults)] {
        if (parts_.workspace.prompts.Confirm(Tr("Désirez-vous remplacer les paramètres actuels") + '\n' +
                                             Tr("par les paramètres par défaut ?")))
          Change(defaults);
      },
      [at_defaults = std::move(at_defaults)] { return !at_defaults(); });
}

void RegisterSettingsPages(const WindowParts& parts) {
  const auto add = [&](int order, Msg caption, BackstagePage* page, bool divider_before = false) {
    parts.file_menu.Add({.section = FileMenuSection::kSettings,
                         .order = order,
                         .caption = caption,
                         .divider_before = divider_before,
                         .widget = page});
  };
  add(kNewDocumentPageOrder, Msg("Nouveau PDF"), MakeNewDocumentPage(parts));
  add(20, Msg("Afficheur PDF"), MakeViewerSettingsPage(parts));
  add(30, Msg("Interface"), MakeInterfaceSettingsPage(parts), true);
  add(40, Msg("Mises à jour"), MakeUpdateSettingsPage(parts));
}

}  // namespace veldomark::app

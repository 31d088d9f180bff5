// The file menu's preferences: new documents, the page views, the interface and the updates.
#pragma once

#include <functional>
#include <vector>

#include "app/model/settings/settings_keys.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/window_parts.h"

class QSpinBox;

namespace veldomark::app {

/// The place of the new-document settings among the preferences, which the create pages lead to.
inline constexpr int kNewDocumentPageOrder = 10;

void RegisterSettingsPages(const WindowParts& parts);

BackstagePage* MakeNewDocumentPage(const WindowParts& parts);
BackstagePage* MakeViewerSettingsPage(const WindowParts& parts);
BackstagePage* MakeInterfaceSettingsPage(const WindowParts& parts);
BackstagePage* MakeUpdateSettingsPage(const WindowParts& parts);

/// A page of settings that take effect as they change, and reach the file with "Enregistrer".
class SettingsPage : public BackstagePage {
 public:
  SettingsPage(const WindowParts& parts, Msg title, Msg description, std::vector<SettingsGroup> groups);

 protected:
  const Settings& Current() const;
  /// Ignored while the page fills its own controls.
  void Change(const std::function<void(Settings&)>& edit);
  /// A field of whole numbers whose changes go into the settings.
  QSpinBox* MakeSpin(int least, int most, std::function<void(Settings&, int)> store);
  /// "Enregistrer", enabled after a change.
  void AddSaveButton();
  /// "Enregistrer", then "Défaut", enabled unless `at_defaults`; the user is asked before the defaults are set.
  void AddSaveAndDefaultButtons(std::function<bool()> at_defaults, std::function<void(Settings&)> defaults);

  WindowParts parts_;
  bool filling_ = false;

 private:
  std::vector<SettingsGroup> groups_;
  bool unsaved_ = false;
};

}  // namespace veldomark::app

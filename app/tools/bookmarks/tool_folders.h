// The folders that the tools' file dialogs open in.
#pragma once

#include <vector>

#include "app/model/settings/settings_keys.h"

namespace veldomark::app {

/// Each is written only after a file in it was.
struct ToolFolders {
  static std::vector<SettingKey> Keys(ToolFolders& s) {
    return {{"Folders", "Templates", &s.templates}, {"Folders", "Exports", &s.exports}};
  }

  QString templates;
  QString exports;
};

/// The folder, or the current directory when it is empty or no longer exists.
QString ExistingFolder(const QString& folder);

}  // namespace veldomark::app

#include "app/tools/bookmarks/tool_folders.h"

#include <QDir>
#include <QFileInfo>

#include "app/model/settings/ini_file.h"

namespace veldomark::app {

QString ReadToolFolder(const AppPaths& paths, const QString& key) {
  const QString folder = IniFile(paths.ParamFile()).ReadString("Folders", key);
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::currentPath();
}

void RememberToolFolder(const AppPaths& paths, const QString& key, const QString& folder) {
  IniFile ini(paths.ParamFile());
  ini.WriteString("Folders", key, folder);
  ini.Save();
}

}  // namespace veldomark::app

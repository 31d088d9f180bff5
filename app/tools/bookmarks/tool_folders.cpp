/*
 * Checks the folder on disk at each call, since it can vanish between uses.
 */
#include "app/tools/bookmarks/tool_folders.h"

#include <QDir>
#include <QFileInfo>

namespace veldomark::app {

QString ExistingFolder(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::currentPath();
}

}  // namespace veldomark::app

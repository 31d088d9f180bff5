// The folders that the tools' file dialogs open in, kept in the ini file's section "Folders".
#pragma once

#include <QString>

#include "app/model/settings/app_paths.h"

namespace veldomark::app {

/// "Templates", "Exports", ... The current directory when none is kept or it no longer exists.
QString ReadToolFolder(const AppPaths& paths, const QString& key);
/// Written only after the file in it was written.
void RememberToolFolder(const AppPaths& paths, const QString& key, const QString& folder);

}  // namespace veldomark::app

#include "app/model/settings/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "app/model/product.h"
#include "app/model/settings/ini_file.h"

namespace veldomark::app {

AppPaths AppPaths::ForCurrentUser() {
  AppPaths paths{
      .program_folder = QCoreApplication::applicationDirPath(),
      .temp_folder = QDir::tempPath(),
      .settings_folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + kProductName,
  };
  QDir().mkpath(paths.settings_folder);
  return paths;
}

QString GetLinksValue(const AppPaths& paths, const QString& section, Language language) {
  return IniFile(paths.ParamLinks()).ReadString(section, language == Language::kFrench ? "FR" : "EN");
}

}  // namespace veldomark::app

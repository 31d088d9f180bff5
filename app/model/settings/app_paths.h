// The folders and files that the program uses. No folder ends with a separator.
#pragma once

#include <QString>

#include "app/model/translation.h"

namespace veldomark::app {

struct AppPaths {
  /// The folders of the running program and of the current user. Creates the settings folder.
  static AppPaths ForCurrentUser();

  QString ParamFile() const { return settings_folder + "/PDFVeldomark.ini"; }
  QString ParamLinks() const { return settings_folder + "/Links.ini"; }
  QString ParamNews() const { return settings_folder + "/News.xml"; }
  QString ParamViews() const { return settings_folder + "/Views.dat"; }
  QString LocaleFolder() const { return program_folder + "/Locale"; }
  QString StylesFolder() const { return program_folder + "/Styles"; }

  QString program_folder;
  QString temp_folder;
  QString settings_folder;
};

/// An address from the downloaded links file, which has them in French and in English; empty when it is missing.
QString GetLinksValue(const AppPaths& paths, const QString& section, Language language);

}  // namespace veldomark::app

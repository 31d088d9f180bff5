// The file menu's pages about the program and the computer.
#pragma once

#include <QString>
#include <vector>

#include "app/model/settings/settings_keys.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {

/// Whom to write to and where to read more. Nothing is set by default, so that nothing is contacted unless the one who
/// installs the program says where.
struct AboutSettings {
  static std::vector<SettingKey> Keys(AboutSettings& s) {
    return {{"About", "SupportMail", &s.support_mail},
            {"About", "SalesMail", &s.sales_mail},
            {"About", "InformationMail", &s.information_mail},
            {"About", "WebSite", &s.web_site}};
  }
  QString support_mail;
  QString sales_mail;
  QString information_mail;
  QString web_site;
};

void RegisterAboutPages(const WindowParts& parts);

}  // namespace veldomark::app

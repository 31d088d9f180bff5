// The file menu's pages about the program and the computer.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "app/model/settings/settings_keys.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {

/// Whom to write to and where to read more. Nothing is set by default, so that nothing is contacted unless the one who
/// installs the program says where.
struct AboutSettings {
  static constexpr int kSocialPageCount = 4;

  static std::vector<SettingKey> Keys(AboutSettings& s) {
    constexpr const char* kSocialKeys[kSocialPageCount] = {"SocialPage1", "SocialPage2", "SocialPage3", "SocialPage4"};
    std::vector<SettingKey> keys{{"About", "SupportMail", &s.support_mail},
                                 {"About", "SalesMail", &s.sales_mail},
                                 {"About", "InformationMail", &s.information_mail},
                                 {"About", "WebSite", &s.web_site}};
    for (int page = 0; page < kSocialPageCount; ++page)
      keys.push_back({"About", kSocialKeys[page], &s.social_pages[page]});
    return keys;
  }
  /// The web site, then the social pages: the rows of the follow list, which the home page's links open too.
  std::array<QString, 1 + kSocialPageCount> FollowAddresses() const {
    return {web_site, social_pages[0], social_pages[1], social_pages[2], social_pages[3]};
  }

  QString support_mail;
  QString sales_mail;
  QString information_mail;
  QString web_site;
  std::array<QString, kSocialPageCount> social_pages;  ///< The pages on social networks.
};

void RegisterAboutPages(const WindowParts& parts);

}  // namespace veldomark::app

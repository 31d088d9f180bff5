// Where the program looks for its links, news and updates. Every address is empty until the user gives one, so that
// nothing is contacted unasked.
#pragma once

#include <vector>

#include "app/model/settings/settings_store.h"

namespace veldomark::app {

struct WebSettings {
  static std::vector<SettingKey> Keys(WebSettings& s) {
    return {{"Web", "LinksAddress", &s.links_address},
            {"Web", "Updater", &s.updater},
            {"Web", "TimeoutSeconds", &s.timeout_seconds, 1, 300}};
  }

  QString links_address;  ///< Of "Links.ini"; https only.
  QString updater;        ///< The updater program.
  int timeout_seconds = 15;
};

}  // namespace veldomark::app

// Security templates, ".woxs" files: a level, the two passwords enciphered, and the eight permissions.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "app/tools/protect/security_settings.h"

namespace veldomark::app {

class SecurityTemplate {
 public:
  /// `key` is Settings::password_key; no password is written in the clear.
  static std::string Save(const SecuritySettings& settings, const QString& key);
  /// The template applied over `current`: a level outside the known ones keeps the current one. Nothing when the
  /// file is cut short, so that a damaged template changes nothing.
  static std::optional<SecuritySettings> Load(std::string_view bytes, const QString& key, SecuritySettings current);
};

}  // namespace veldomark::app

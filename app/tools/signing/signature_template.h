// Signature templates, ".woxg" files, which both signature dialogs read and write.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "app/tools/signing/signature_settings.h"

namespace veldomark::app {

/// Which dialog wrote a template; the batch one keeps neither format, layer nor picture.
enum class TemplateOrigin { kBatch, kDocument };

class SignatureTemplate {
 public:
  /// A standalone template carries the digital ID's bytes (and the picture) instead of their paths; nothing when the
  /// ID's file cannot be read. `key` is Settings::password_key: the ID's password is never written in the clear.
  static std::optional<std::string> Save(const SignatureSettings& settings, bool standalone, TemplateOrigin origin,
                                         const QString& key);
  /// Nothing when the file is cut short or damaged, so that it changes nothing. An ID or picture given by a path that
  /// no longer exists is left out, with the ID's password.
  static std::optional<SignatureSettings> Load(std::string_view bytes, const QString& key);
};

}  // namespace veldomark::app

// Reading and changing the protection of the engine's selected document.
#pragma once

#include <QString>
#include <optional>

#include "app/tools/protect/security_settings.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// The protection in force; the passwords are left empty, for the engine does not give them.
SecuritySettings GetPermissions(TZaltoPDF& engine);

/// Why a change of protection failed: the text names the document, the code is the engine's.
struct ProtectionFailure {
  QString text;
  int error_code = 0;
};

/// Applies `settings` to the selected document, removing any earlier encryption first. On failure the document keeps
/// the protection it had, so that no caller can take it for protected when it is not. `title` names it in the text.
std::optional<ProtectionFailure> SetPermissions(TZaltoPDF& engine, const SecuritySettings& settings,
                                                const QString& title);

}  // namespace veldomark::app

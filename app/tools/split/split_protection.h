// Protecting the parts of a split as their source is protected.
#pragma once

#include <optional>

#include "app/model/workspace.h"
#include "app/tools/protect/security_settings.h"

namespace veldomark::app {

struct SplitProtection {
  /// The source's level and permissions, with the passwords that its parts must ask for.
  SecuritySettings security;
  Access access;  ///< What the parts' documents hold.
};

/// Reads the protection of the source, which is the engine's selected document, asking for the password that its
/// access did not give. Empty when the user cancelled or typed a wrong one, which has been reported.
std::optional<SplitProtection> PrepareSplitProtection(Workspace& workspace, TZaltoPDF& engine, const TDocItem& source);
/// Encrypts the selected document; false when the engine refused.
bool ApplySplitProtection(TZaltoPDF& engine, const SplitProtection& protection, const QString& title);

}  // namespace veldomark::app

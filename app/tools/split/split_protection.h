// Protecting the parts of a split as their source is protected.
#pragma once

#include <optional>
#include <string>

#include "app/model/workspace.h"

namespace veldomark::app {

struct SplitProtection {
  std::u16string owner_password;
  std::u16string user_password;
  int strength = 0;  ///< As Encrypt numbers it.
  int permissions = 0;
  Access access;  ///< What the parts' documents hold.
};

/// Reads the protection of the source, which is the engine's selected document, asking for the password that its
/// access did not give. Empty when the user cancelled or typed a wrong one, which has been reported.
std::optional<SplitProtection> PrepareSplitProtection(Workspace& workspace, TZaltoPDF& engine, const TDocItem& source);
/// Encrypts the selected document; false when the engine refused.
bool ApplySplitProtection(TZaltoPDF& engine, const SplitProtection& protection);

}  // namespace veldomark::app

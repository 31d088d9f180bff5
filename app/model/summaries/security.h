// The protection of a document.
#pragma once

#include <QString>
#include <set>

#include "app/model/documents/access.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// The engine's numbers.
enum class EncryptionMethod {
  kNone = 0,
  kRc4Bits40 = 7,
  kRc4Bits128 = 8,
  kUnknown = 9,
  kAes128 = 12,
  kAes256 = 13,
  kRc4Variable = 14,
  kAes256Revision6 = 15,
};

struct SecuritySummary {
  static SecuritySummary Read(TZaltoPDF& engine);

  /// What the file grants to someone who has only its user password.
  bool Permits(Right right) const { return permitted.contains(right); }
  QString MethodText() const;

  EncryptionMethod method = EncryptionMethod::kNone;
  int key_bits = 0;  ///< For kRc4Variable.
  bool has_user_password = false;
  bool has_owner_password = false;
  std::set<Right> permitted;
};

}  // namespace veldomark::app

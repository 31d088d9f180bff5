// The protection of a document.
#pragma once

#include <QString>
#include <set>

#include "app/model/documents/access.h"
#include "engine/api/facade_codes.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// The engine's numbers.
enum class EncryptionMethod {
  kNone = security_answer::kNone,
  kRc4Bits40 = security_answer::kRc4Bits40,
  kRc4Bits128 = security_answer::kRc4Bits128,
  kUnknown = security_answer::kUnknownEncryption,
  kAes128 = security_answer::kAes128,
  kAes256 = security_answer::kAes256,
  kRc4Variable = security_answer::kRc4OtherBits,
  kAes256Revision6 = security_answer::kAes256Revision6,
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

// Protecting a document with passwords and rights.
#pragma once

#include "app/model/workspace.h"

namespace veldomark::app {

/// What the protection dialog asks. The levels are those of its templates: 0 none, 1 RC4 40 bits, 2 RC4 128 bits,
/// 3 AES 128 bits, 4 and 5 AES 256 bits.
struct ProtectionChoice {
  struct Rights {
    bool print = true, copy = true, change = true, add_notes = true, fill_fields = true, copy_access = true,
         assemble = true, print_full = true;
  };

  QString user_password;
  QString owner_password;
  int level = 0;
  Rights rights;
};

class TSecurityCommands {
 public:
  explicit TSecurityCommands(Workspace& workspace) : workspace_(workspace) {}

  /// Asks for the new protection of the document, applies it and records it. A document opened with its user password
  /// alone cannot be protected again.
  void DocEncrypt(TDocItem& document);

  static bool CanEncrypt(const TDocItem& document) { return document.HasOwnerRights(); }

 private:
  /// Decrypts, then encrypts as chosen. False after a refusal, which has been reported.
  bool SetPermissions(TZaltoPDF& engine, const TDocItem& document, ProtectionChoice& choice);

  Workspace& workspace_;
};

}  // namespace veldomark::app

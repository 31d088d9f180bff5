// The protection that the user asks for: a level of encryption, two passwords and eight permissions, with the rules
// that tie them together.
#pragma once

#include <QString>
#include <array>

namespace veldomark::app {

/// The numbers are those of security templates; the engine's strength is one less.
enum class EncryptionLevel { kNone, kRc4Bits40, kRc4Bits128, kAes128, kAes256, kAes256Revision6 };

/// RC4 no longer keeps a file's content secret, and AES-256 of revision 5 lets its passwords be tried far quicker than
/// revision 6 does; the PDF standard has dropped both.
constexpr bool IsWeak(EncryptionLevel level) {
  return level == EncryptionLevel::kRc4Bits40 || level == EncryptionLevel::kRc4Bits128 ||
         level == EncryptionLevel::kAes256;
}

/// In the order of the numbered list that the user sees, of templates and of the engine's permissions value.
enum class Permission { kPrint, kCopy, kChange, kAddNotes, kFillFields, kAccessibility, kAssemble, kFullPrint };
inline constexpr int kPermissionCount = 8;

struct SecuritySettings {
  bool operator==(const SecuritySettings&) const = default;

  bool Allows(Permission permission) const { return allowed[static_cast<int>(permission)]; }
  void Allow(Permission permission, bool allow) { allowed[static_cast<int>(permission)] = allow; }

  /// Enforces what the level implies: everything is allowed without encryption, and the three extended permissions
  /// do not exist for 40-bit RC4 and are refused at 256 bits.
  void Normalize();
  /// The user has just ticked or unticked a permission: printing and printing in full quality go together.
  void Toggle(Permission permission, bool allow);

  /// Whether the user may change these at this level.
  bool PasswordsEditable() const { return level != EncryptionLevel::kNone; }
  bool Editable(Permission permission) const;

  /// Encrypting with a user password alone would let anyone in as owner with an empty password: the user password
  /// then serves as the owner password as well.
  QString EffectiveOwnerPassword() const { return owner_password.isEmpty() ? user_password : owner_password; }

  EncryptionLevel level = EncryptionLevel::kNone;
  /// In the clear only while the user edits them; files and lists keep them enciphered.
  QString user_password;
  QString owner_password;
  std::array<bool, kPermissionCount> allowed = {true, true, true, true, true, true, true, true};
  /// Which password opened the document that the settings were read from.
  bool opened_with_user = false;
  bool opened_with_owner = false;
};

}  // namespace veldomark::app

// The parameters of the standard security handler, as an Encrypt dictionary states them.
#pragma once

#include <cstdint>
#include <string>

namespace veldomark {

enum class TPDFEncryptionStrength {
  kStd = 0,             ///< RC4, 40 bits, revision 2.
  k128Bit = 1,          ///< RC4, revision 3.
  kAES128Bit = 2,       ///< Revision 4.
  kAES256Bit = 3,       ///< Revision 5.
  kAES256BitAcroX = 6,  ///< Revision 6.
};

enum class TPDFEncryptionAlgorithm { kRC4, kAES128, kAES256 };

/// What a reader who has only the user password may do: the bits of the P entry.
enum class Permission : uint32_t {
  kPrint = 0x4,
  kChange = 0x8,
  kCopy = 0x10,
  kAddNotes = 0x20,
  kFillFields = 0x100,
  kCopyAccess = 0x200,
  kAssemble = 0x400,
  kPrintFull = 0x800,
};

struct TPDFEncryption {
  int v = 0;
  int r = 0;
  int key_bits = 0;
  int32_t p = 0;
  TPDFEncryptionAlgorithm algorithm = TPDFEncryptionAlgorithm::kRC4;
  bool encrypt_metadata = true;
  std::string o;
  std::string u;
  std::string oe;  ///< This and the next two belong to revisions 5 and 6 only.
  std::string ue;
  std::string perms;

  bool Allows(Permission permission) const { return static_cast<uint32_t>(p) & static_cast<uint32_t>(permission); }
};

/// A new encryption to set up.
struct EncryptionRequest {
  TPDFEncryptionStrength strength = TPDFEncryptionStrength::kAES256BitAcroX;
  std::u16string owner_password;  ///< When empty, the user password stands in for it.
  std::u16string user_password;
  /// From the lowest bit up: print, copy, change, add notes, fill fields, copy for accessibility, assemble, print in
  /// full quality. This is not the order of the P bits.
  uint8_t permission_flags = 0xFF;
};

}  // namespace veldomark

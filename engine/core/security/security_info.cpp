/*
 * Answers numbered questions about a file's protection, from its handler or with fixed answers
 * when there is none. SecurityInfo() turns the number into a question and picks the branch; an odd
 * key length is the one result that is a count of bits and not a SecurityAnswer. Both numberings
 * are positions in enums, so reordering either would change what callers receive.
 */
#include "engine/core/security/security_info.h"

#include "engine/core/security/security_handler.h"

namespace veldomark {
namespace {

constexpr int kShortKeyBits = 40;
constexpr int kLongKeyBits = 128;

bool HasOddKey(const TPDFEncryption& encryption) {
  // Both ends are excluded: 56 is odd, while 40, 128 and 256 are not.
  return encryption.key_bits > kShortKeyBits && encryption.key_bits < kLongKeyBits;
}

SecurityAnswer AnswerWithoutEncryption(SecurityItem item) {
  using enum SecurityItem;
  switch (item) {
    case kEncrypted:
    case kOddKeyLength:
      return SecurityAnswer::kNone;
    case kHasUserPassword:
    case kHasOwnerPassword:
    case kOpenedAsUser:
    case kOpenedAsOwner:
      return SecurityAnswer::kNo;
    case kPrinting:
      return SecurityAnswer::kFullQuality;
    default:
      // Relies on the permissions from kChanging to kAssembling standing together in the enum. The
      // method and numbers outside the enum come out as unknown.
      return item >= kChanging && item <= kAssembling ? SecurityAnswer::kAllowed : SecurityAnswer::kUnknownItem;
  }
}

SecurityAnswer Method(const TPDFEncryption& encryption) {
  using enum SecurityAnswer;
  if (encryption.algorithm == TPDFEncryptionAlgorithm::kAES256) return encryption.r == 6 ? kAES256Revision6 : kAES256;
  if (encryption.algorithm == TPDFEncryptionAlgorithm::kAES128) return kAES128;
  // Only RC4 gets this far. A length below 40 or above 128 bits ends as kUnknownItem.
  if (encryption.key_bits == kShortKeyBits) return kRC4With40Bits;
  if (encryption.key_bits == kLongKeyBits) return kRC4With128Bits;
  return HasOddKey(encryption) ? kRC4WithOddKey : kUnknownItem;
}

SecurityAnswer Answer(const TSmartPDFCrypt& crypt, SecurityItem item) {
  const TPDFEncryption& encryption = crypt.Encryption();
  // With 40-bit keys the finer permissions do not exist, and their P bits are ignored even when
  // set.
  const bool has_extra_permissions = encryption.key_bits > kShortKeyBits;
  const auto yes_if = [](bool yes) { return yes ? SecurityAnswer::kYes : SecurityAnswer::kNo; };
  const auto allowed = [&](Permission permission, bool applies = true) {
    // A permission that does not apply counts as refused, so filling fields under a 40-bit key is
    // kNotAllowed.
    return applies && encryption.Allows(permission) ? SecurityAnswer::kAllowed : SecurityAnswer::kNotAllowed;
  };

  using enum SecurityItem;
  switch (item) {
    case kEncrypted:
      return SecurityAnswer::kEncrypted;
    case kHasUserPassword:
      return yes_if(crypt.HasUserPassword());
    case kHasOwnerPassword:
      return yes_if(crypt.HasOwnerPassword());
    case kPrinting:
      if (!encryption.Allows(Permission::kPrint)) return SecurityAnswer::kNotAllowed;
      // Without the finer bits, leave to print means full quality; with them, kPrint alone gives
      // low quality.
      return !has_extra_permissions || encryption.Allows(Permission::kPrintFull) ? SecurityAnswer::kFullQuality
                                                                                 : SecurityAnswer::kLowQuality;
    case kChanging:
      return allowed(Permission::kChange);
    case kCopying:
      return allowed(Permission::kCopy);
    case kAnnotating:
      return allowed(Permission::kAddNotes);
    case kFillingFields:
      return allowed(Permission::kFillFields, has_extra_permissions);
    case kAccessibility:
      return allowed(Permission::kCopyAccess, has_extra_permissions);
    case kAssembling:
      return allowed(Permission::kAssemble, has_extra_permissions);
    case kMethod:
      return Method(encryption);
    case kOpenedAsUser:
      return yes_if(crypt.OpenedWith().user);
    case kOpenedAsOwner:
      return yes_if(crypt.OpenedWith().owner);
    case kOddKeyLength:
      // Odd lengths were answered by SecurityInfo() before, so only the others arrive here.
      return SecurityAnswer::kNone;
  }
  return SecurityAnswer::kUnknownItem;
}

}  // namespace

int SecurityInfo(const TSmartPDFCrypt* crypt, int item) {
  // An enum class can hold any int, so an unlisted number such as 14 passes through and ends as
  // kUnknownItem.
  const auto question = static_cast<SecurityItem>(item);
  if (!crypt) return static_cast<int>(AnswerWithoutEncryption(question));
  if (question == SecurityItem::kOddKeyLength && HasOddKey(crypt->Encryption())) return crypt->Encryption().key_bits;
  return static_cast<int>(Answer(*crypt, question));
}

}  // namespace veldomark

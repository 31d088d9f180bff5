/*
 * Joins an encryption to its file key and ciphers object trees in place. Open() tries the empty
 * password and then the given one, with TryPassword() keeping the key and the match of the latest
 * success; SetupEncryption() instead chooses parameters, then P, then the password entries and the
 * key. Encryption and decryption share one walk, CipherTree(), and differ only in the cipher
 * functions they hand it. The algorithm decides how a password becomes bytes, so it must be set
 * before any password is converted.
 */
#include "engine/core/security/security_handler.h"

#include "engine/core/objects.h"
#include "engine/core/security/key_algorithms.h"
#include "platform/crypto/cipher.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

using enum TPDFEncryptionAlgorithm;

// Leaves P and the password entries unset; SetupEncryption() fills them in, in that order.
TPDFEncryption ParametersFor(TPDFEncryptionStrength strength) {
  switch (strength) {
    case TPDFEncryptionStrength::kStd:
      return {.v = 1, .r = 2, .key_bits = 40};
    case TPDFEncryptionStrength::k128Bit:
      return {.v = 2, .r = 3, .key_bits = 128};
    case TPDFEncryptionStrength::kAES128Bit:
      return {.v = 4, .r = 4, .key_bits = 128, .algorithm = kAES128};
    case TPDFEncryptionStrength::kAES256Bit:
      return {.v = 5, .r = 5, .key_bits = 256, .algorithm = kAES256};
    case TPDFEncryptionStrength::kAES256BitAcroX:
      break;
  }
  // Reached by a break, so a strength outside the enum also ends here.
  return {.v = 5, .r = 6, .key_bits = 256, .algorithm = kAES256};
}

int32_t FlagsToPermKey(uint8_t flags, TPDFEncryptionStrength strength) {
  using enum Permission;
  constexpr Permission kByFlag[] = {kPrint, kCopy, kChange, kAddNotes, kFillFields, kCopyAccess, kAssemble, kPrintFull};
  // The 40-bit handler knows only the first four permissions; the bits of the others stay set
  // whatever the flags say.
  const int meaningful_flags = strength == TPDFEncryptionStrength::kStd ? 4 : 8;
  // Starts with all but the two lowest bits set and clears one for each missing flag. Flags 0xFF
  // give -4; 0xFE, without printing, gives 0xFFFFFFF8, that is -8.
  uint32_t p = ~3u;
  for (int flag = 0; flag < meaningful_flags; ++flag) {
    if (!(flags >> flag & 1)) p &= ~static_cast<uint32_t>(kByFlag[flag]);
  }
  return static_cast<int32_t>(p);
}

/// A Crypt filter comes first in the chain, and means Identity unless its parameters name another.
bool UsesIdentityCryptFilter(const TPDFDictionary& dictionary) {
  // Both entries may hold a single object or an array with one element per filter.
  const auto first_of = [&](std::string_view key) {
    const auto* array = dictionary.Find<TPDFArray>(key);
    return array ? array->At(0) : dictionary.Find(key);
  };
  if (NameOf(first_of("Filter")) != "Crypt") return false;
  const auto* parameters = As<TPDFDictionary>(first_of("DecodeParms"));
  return !parameters || !parameters->Has("Name") || parameters->NameValue("Name") == "Identity";
}

bool IsStoredInClear(const TPDFDictionary& stream_dictionary, const TPDFEncryption& encryption) {
  const std::string_view type = stream_dictionary.DictType();
  // A cross-reference stream must be readable before any key is known, since it leads to the
  // Encrypt dictionary.
  return type == "XRef" || (type == "Metadata" && !encryption.encrypt_metadata) ||
         UsesIdentityCryptFilter(stream_dictionary);
}

using Cipher = std::string (*)(std::string_view key, std::string_view data);

void CipherTree(TPDFObject& root, const TPDFEncryption& encryption, std::string_view key, Cipher for_strings,
                Cipher for_streams) {
  std::vector<const TPDFObject*> signatures;
  ForEachDirectObject(&root, [&](TPDFObject& object) {
    if (const auto* dictionary = As<TPDFDictionary>(&object); dictionary && dictionary->Has("ByteRange")) {
      // Remembered by address, which works only if the walk meets a dictionary before the strings
      // inside it. A missing Contents adds a null that matches no string.
      signatures.push_back(dictionary->FindRaw("Contents"));
    } else if (auto* string = As<TPDFString>(&object); string && std::ranges::count(signatures, string) == 0) {
      string->SetTo(for_strings(key, string->AsString()));
    }
  });
  // Only the root is looked at, because a PDF stream is always an indirect object and cannot lie
  // inside another.
  if (auto* stream = As<TPDFStream>(&root); stream && !IsStoredInClear(*stream->Dictionary(), encryption)) {
    stream->SetStream(for_streams(key, stream->Stream()));
  }
}

}  // namespace

TSmartPDFCrypt::TSmartPDFCrypt(TPDFEncryption encryption, std::string file_id, std::string file_key)
    : encryption_(std::move(encryption)), file_id_(std::move(file_id)), file_key_(std::move(file_key)) {}

std::optional<TSmartPDFCrypt> TSmartPDFCrypt::Open(TPDFEncryption encryption, std::string file_id,
                                                   std::u16string_view password) {
  TSmartPDFCrypt crypt(std::move(encryption), std::move(file_id), "");
  // Tried even when a password was given, to learn whether the file opens without one.
  const bool opens_without_password = crypt.TryPassword(u"");
  // Must be read before the second attempt, which overwrites the match.
  crypt.has_user_password_ = !crypt.opened_with_.user;
  // A failed attempt changes nothing, so after a wrong password the key and match from the empty
  // one still stand.
  if (!(!password.empty() && crypt.TryPassword(password)) && !opens_without_password) return std::nullopt;
  // Needs the file key, so it follows the passwords. P stays as read when there is no protected
  // copy or it does not decipher.
  crypt.encryption_.p = ProtectedPermissions(crypt.encryption_, crypt.file_key_).value_or(crypt.encryption_.p);
  return crypt;
}

TSmartPDFCrypt TSmartPDFCrypt::SetupEncryption(const EncryptionRequest& request, std::string file_id) {
  TSmartPDFCrypt crypt(ParametersFor(request.strength), std::move(file_id), "");
  crypt.encryption_.p = FlagsToPermKey(request.permission_flags, request.strength);
  // P has to be set by now: it goes into the RC4 file key or into the Perms block.
  crypt.file_key_ =
      ComputePasswordEntries(crypt.encryption_, crypt.file_id_, crypt.PasswordBytes(request.owner_password),
                             crypt.PasswordBytes(request.user_password));
  crypt.opened_with_.owner = true;
  crypt.has_user_password_ = !request.user_password.empty();
  crypt.has_owner_password_ = !request.owner_password.empty() && request.owner_password != request.user_password;
  return crypt;
}

std::string TSmartPDFCrypt::PasswordBytes(std::u16string_view password) const {
  return encryption_.algorithm == kAES256 ? WideToUtf8(password) : WideToAnsi(password);
}

// Only asks: the stored key and the record of how the file was opened stay as they are.
PasswordMatch TSmartPDFCrypt::CheckPassword(std::u16string_view password) const {
  const std::string bytes = PasswordBytes(password);
  return {.user = FileKeyFromUserPassword(encryption_, file_id_, bytes).has_value(),
          .owner = FileKeyFromOwnerPassword(encryption_, file_id_, bytes).has_value()};
}

bool TSmartPDFCrypt::TryPassword(std::u16string_view password) {
  const std::string bytes = PasswordBytes(password);
  const std::optional<std::string> user_key = FileKeyFromUserPassword(encryption_, file_id_, bytes);
  // Some writers hash an absent owner password as it is; that must not make everyone the owner.
  const bool may_be_owner = encryption_.algorithm != kAES256 || !password.empty();
  const auto owner_key = may_be_owner ? FileKeyFromOwnerPassword(encryption_, file_id_, bytes) : std::nullopt;
  if (!user_key && !owner_key) return false;

  // Either route ends in the same file key, so it does not matter which is taken.
  file_key_ = user_key ? *user_key : *owner_key;
  opened_with_ = {.user = user_key.has_value(), .owner = owner_key.has_value()};
  // One text matching both proves the passwords equal; a match with just one leaves a separate
  // owner password assumed.
  has_owner_password_ = !(user_key && owner_key);
  return true;
}

// Below AES-256 the key depends on both numbers, so an object that is renumbered needs a new key.
std::string TSmartPDFCrypt::GetObjectKey(int obj_num, int gen_num) const {
  return ComputeObjectKey(encryption_, file_key_, obj_num, gen_num);
}

// Expects plain data. A second call would encipher AES data twice, and under RC4 with the same key
// would undo the first.
void TSmartPDFCrypt::EncryptObjectTree(std::string_view object_key, TPDFObject& object) const {
  const Cipher cipher = encryption_.algorithm == kRC4 ? RC4Crypt : AESEncryptWithRandomIV;
  CipherTree(object, encryption_, object_key, cipher, cipher);
}

void TSmartPDFCrypt::DecryptObjectTree(std::string_view object_key, TPDFObject& object) const {
  // RC4 is its own inverse, so this is the same call as for encryption.
  if (encryption_.algorithm == kRC4) return CipherTree(object, encryption_, object_key, RC4Crypt, RC4Crypt);
  // A stream with a bad last block is still a page or an image, which the next save must not lose.
  CipherTree(object, encryption_, object_key, AESDecryptWithIVPrefix, AESSalvageWithIVPrefix);
}

}  // namespace veldomark

/*
 * Gets from passwords to the file key, and from the file key to object keys, by two routes that
 * the algorithm field chooses. Up to revision 4 the key is computed from the padded password, O, P
 * and the file ID, and a password is tested by recomputing U. With AES-256 the key is random and
 * lies enciphered in UE and OE, so a password is tested against a stored hash before the key is
 * unwrapped. Order matters when entries are made: the older route needs O before the file key and
 * U, the AES-256 route needs U before O.
 */
#include "engine/core/security/key_algorithms.h"

#include <algorithm>

#include "platform/crypto/cipher.h"
#include "platform/crypto/digest.h"
#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

using namespace std::string_view_literals;

// Fills up short passwords and is also the plaintext from which U is made. The sv suffix keeps the
// full length, since a conversion from a plain literal would stop at the first zero byte.
constexpr std::string_view kPasswordPadding =
    "\x28\xBF\x4E\x5E\x4E\x75\x8A\x41\x64\x00\x4E\x56\xFF\xFA\x01\x08"
    "\x2E\x2E\x00\xB6\xD0\x68\x3E\x80\x2F\x0C\xA9\xFE\x64\x53\x69\x7A"sv;
constexpr std::string_view kZeroIV = "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"sv;
constexpr std::string_view kAllBitsSet = "\xFF\xFF\xFF\xFF";

constexpr size_t kMD5Size = 16;
constexpr size_t kHashSize = 32;  // Also of O and U up to revision 4, and of the AES-256 key.
constexpr size_t kSaltSize = 8;
// 32 + 8 + 8 = 48 bytes: the hash, the validation salt, the key salt.
constexpr size_t kSaltedHashSize = kHashSize + 2 * kSaltSize;
constexpr size_t kLongestPassword = 127;
constexpr int kExtraMD5Passes = 50;
constexpr int kRC4Passes = 20;

std::string LittleEndian(int32_t value, size_t size) {
  std::string result;
  AppendLittleEndian(result, value, size);
  return result;
}

bool UsesAES256(const TPDFEncryption& encryption) { return encryption.algorithm == TPDFEncryptionAlgorithm::kAES256; }

// Revisions 2 to 4.

size_t KeySize(const TPDFEncryption& encryption) {
  constexpr int kShortest = 40;
  constexpr int kLongest = 128;
  const int bits = encryption.key_bits;
  // Lengths outside 40 to 127 bits fall back to 16 bytes: 40 gives 5, 56 gives 7, while 128 and an
  // unset 0 both give 16.
  return bits >= kShortest && bits < kLongest ? static_cast<size_t>(bits) / 8 : kMD5Size;
}

bool IsRevision2(const TPDFEncryption& encryption) { return encryption.r <= 2; }

std::string Padded(std::string_view password) {
  // An empty password becomes the padding itself, and one of 32 bytes or more is only cut. Text
  // that is already padded therefore passes unchanged, which the owner's route relies on.
  return std::string(password).append(kPasswordPadding).substr(0, kHashSize);
}

/// One RC4 pass for revision 2; later revisions make twenty, each under the key XOR the number of the pass. The
/// passes commute, so this also deciphers.
std::string RepeatedRC4(const TPDFEncryption& encryption, std::string_view key, std::string_view data) {
  std::string result(data);
  for (int pass = 0; pass < (IsRevision2(encryption) ? 1 : kRC4Passes); ++pass) {
    std::string pass_key(key);
    // Pass 0 leaves the key as it is, so the single pass of revision 2 is plain RC4.
    for (char& byte : pass_key) byte = static_cast<char>(byte ^ pass);
    result = RC4Crypt(pass_key, result);
  }
  return result;
}

/// MD5 of `input`, hashed again from revision 3 on, each time over the first `rehashed_size` bytes.
std::string DeriveKey(const TPDFEncryption& encryption, std::string_view input, size_t rehashed_size) {
  Hasher md5(DigestAlgorithm::kMD5);
  std::string digest = md5.Update(input).Final();
  for (int pass = 0; !IsRevision2(encryption) && pass < kExtraMD5Passes; ++pass) {
    // The same hasher serves all 51 digests, so Final() has to leave it ready for new input.
    digest = md5.Update(digest.substr(0, rehashed_size)).Final();
  }
  return digest.substr(0, KeySize(encryption));
}

std::string RC4FileKey(const TPDFEncryption& encryption, std::string_view file_id, std::string_view user_password) {
  // The order of the parts is fixed. O and P are among them, so both must have their final values
  // before a key is derived; changing P later would make every password fail.
  std::string input = Padded(user_password) + encryption.o.substr(0, kHashSize);
  input.append(LittleEndian(encryption.p, 4)).append(file_id);
  if (!encryption.encrypt_metadata) input += kAllBitsSet;
  return DeriveKey(encryption, input, KeySize(encryption));
}

/// The part of U that proves the file key: all 32 bytes for revision 2, later the first 16.
std::string UserProof(const TPDFEncryption& encryption, std::string_view file_id, std::string_view file_key) {
  if (IsRevision2(encryption)) return RC4Crypt(file_key, kPasswordPadding);
  // An MD5 digest is 16 bytes and RC4 keeps the length, hence the shorter proof.
  return RepeatedRC4(encryption, file_key, MD5Digest(std::string(kPasswordPadding).append(file_id)));
}

std::string ComputeRC4Keys(TPDFEncryption& encryption, std::string_view file_id, std::string_view owner_password,
                           std::string_view user_password) {
  // O is the padded user password, enciphered under a key from the owner password. It has to be
  // stored before the next step, which reads it.
  encryption.o =
      RepeatedRC4(encryption, DeriveKey(encryption, Padded(owner_password), kMD5Size), Padded(user_password));
  std::string file_key = RC4FileKey(encryption, file_id, user_password);
  encryption.u = UserProof(encryption, file_id, file_key);
  // Brings the 16-byte proof to the full length of U. The filler is not compared when a password
  // is checked; for revision 2 nothing changes.
  encryption.u.resize(kHashSize, '\0');
  return file_key;
}

// Revisions 5 and 6.

/// `user_entry` is U for the owner's operations and empty for the user's.
std::string PasswordHash(int revision, std::string_view password, std::string_view salt, std::string_view user_entry) {
  constexpr int kLeastRounds = 64;
  constexpr int kRepetitions = 64;
  constexpr std::string (*kDigests[])(std::string_view) = {SHA256Digest, SHA384Digest, SHA512Digest};

  password = password.substr(0, kLongestPassword);
  std::string key = SHA256Digest(std::string(password).append(salt).append(user_entry));
  // Revision 5 stops at the single SHA-256; the rounds below belong to revision 6.
  if (revision < 6) return key;

  for (int rounds = 1;; ++rounds) {
    std::string block;
    // Repeating 64 times makes the length a multiple of the AES block whatever the password: an
    // empty one with a 32-byte key and no user entry gives 2048 bytes.
    for (int i = 0; i < kRepetitions; ++i) block.append(password).append(key).append(user_entry);
    block = AESEncryptCBC(key.substr(0, kAESBlockSize), key.substr(kAESBlockSize, kAESBlockSize), block);
    // Without this a failed cipher would reach back() on an empty string. The empty result matches
    // no stored 32-byte hash, so the password is refused.
    if (block.empty()) return {};

    unsigned sum = 0;  // 256 is 1 modulo 3, so the bytes' sum has the remainder of the number that they spell.
    for (size_t i = 0; i < kAESBlockSize; ++i) sum += static_cast<unsigned char>(block[i]);
    // Remainders 0, 1 and 2 give keys of 32, 48 and 64 bytes. The next round repeats the whole
    // key, though it enciphers under the first 32 bytes only.
    key = kDigests[sum % 3](block);
    // Round 64 is the last if the final byte is at most 32. The limit grows by one a round and
    // reaches 255 at round 287, so the loop ends.
    if (rounds >= kLeastRounds && static_cast<unsigned char>(block.back()) <= rounds - 32) break;
  }
  return key.substr(0, kHashSize);
}

/// `entry` is U or O (a hash, a validation salt and a key salt) and `wrapped_key` is UE or OE.
std::optional<std::string> UnwrapFileKey(int revision, std::string_view password, std::string_view entry,
                                         std::string_view wrapped_key, std::string_view user_entry) {
  // Guarantees that the salts at offsets 32 and 40 exist. Longer entries are accepted and their
  // tails ignored.
  if (entry.size() < kSaltedHashSize || wrapped_key.size() < kHashSize) return std::nullopt;
  if (PasswordHash(revision, password, entry.substr(kHashSize, kSaltSize), user_entry) != entry.substr(0, kHashSize)) {
    return std::nullopt;
  }
  // The second salt gives a hash that is not stored in the file, and this is what unlocks the file
  // key.
  const std::string key = PasswordHash(revision, password, entry.substr(kHashSize + kSaltSize, kSaltSize), user_entry);
  return AESDecryptCBC(key, kZeroIV, wrapped_key.substr(0, kHashSize));
}

struct WrappedKey {
  std::string entry;
  std::string wrapped_key;
};

WrappedKey WrapFileKey(int revision, std::string_view password, std::string_view file_key,
                       std::string_view user_entry) {
  // New salts on each call give the user and the owner different entries even for equal passwords.
  const std::string validation_salt = SecureRandomBytes(kSaltSize);
  const std::string key_salt = SecureRandomBytes(kSaltSize);
  return {PasswordHash(revision, password, validation_salt, user_entry) + validation_salt + key_salt,
          AESEncryptCBC(PasswordHash(revision, password, key_salt, user_entry), kZeroIV, file_key)};
}

std::string ComputeAES256Keys(TPDFEncryption& encryption, std::string_view owner_password,
                              std::string_view user_password) {
  std::string file_key = SecureRandomBytes(kHashSize);
  const WrappedKey user = WrapFileKey(encryption.r, user_password, file_key, {});
  // The owner's hash takes in the whole 48-byte user entry, so that must exist first, and
  // replacing U later would invalidate O and OE.
  const WrappedKey owner = WrapFileKey(encryption.r, owner_password, file_key, user.entry);
  encryption.u = user.entry;
  encryption.ue = user.wrapped_key;
  encryption.o = owner.entry;
  encryption.oe = owner.wrapped_key;

  std::string perms = LittleEndian(encryption.p, 4).append(kAllBitsSet);
  // Completes one 16-byte block: P in bytes 0 to 3, set bits in 4 to 7, the metadata flag at 8,
  // the mark at 9 to 11, random bytes at the end.
  perms.append(encryption.encrypt_metadata ? "T" : "F").append("adb").append(SecureRandomBytes(4));
  encryption.perms = AESEncryptCBC(file_key, kZeroIV, perms);
  return file_key;
}

}  // namespace

std::optional<std::string> FileKeyFromUserPassword(const TPDFEncryption& encryption, std::string_view file_id,
                                                   std::string_view password) {
  if (UsesAES256(encryption)) return UnwrapFileKey(encryption.r, password, encryption.u, encryption.ue, {});
  std::string file_key = RC4FileKey(encryption, file_id, password);
  // A prefix test, since from revision 3 on the proof covers only half of U. A U shorter than the
  // proof is refused.
  if (!encryption.u.starts_with(UserProof(encryption, file_id, file_key))) return std::nullopt;
  return file_key;
}

std::optional<std::string> FileKeyFromOwnerPassword(const TPDFEncryption& encryption, std::string_view file_id,
                                                    std::string_view password) {
  if (UsesAES256(encryption)) {
    // Cut to 48 bytes because the hash covers exactly that much, while a file may store a longer
    // U.
    return UnwrapFileKey(encryption.r, password, encryption.o, encryption.oe, encryption.u.substr(0, kSaltedHashSize));
  }
  // For keys below 128 bits, writers disagree on how much of the digest each extra pass takes.
  for (const size_t rehashed_size : {kMD5Size, KeySize(encryption)}) {
    const std::string key = DeriveKey(encryption, Padded(password), rehashed_size);
    // With the right owner password this yields the padded user password. A wrong one yields
    // noise, which the user's check then refuses.
    const std::string user_password = RepeatedRC4(encryption, key, encryption.o.substr(0, kHashSize));
    if (auto file_key = FileKeyFromUserPassword(encryption, file_id, user_password)) return file_key;
  }
  return std::nullopt;
}

std::optional<int32_t> ProtectedPermissions(const TPDFEncryption& encryption, std::string_view file_key) {
  constexpr size_t kMarkPosition = 9;
  if (!UsesAES256(encryption)) return std::nullopt;  // Before the cipher, which older handlers do not otherwise need.
  const std::string block = AESDecryptCBC(file_key, kZeroIV, encryption.perms.substr(0, kAESBlockSize));
  // The test for empty comes first, as compare() throws when the position lies beyond the end.
  if (block.empty() || block.compare(kMarkPosition, 3, "adb") != 0) return std::nullopt;
  return ReadLittleEndian<int32_t>(block, 0);
}

std::string ComputePasswordEntries(TPDFEncryption& encryption, std::string_view file_id,
                                   std::string_view owner_password, std::string_view user_password) {
  if (owner_password.empty()) owner_password = user_password;  // Or the file would open without any password.
  return UsesAES256(encryption) ? ComputeAES256Keys(encryption, owner_password, user_password)
                                : ComputeRC4Keys(encryption, file_id, owner_password, user_password);
}

std::string ComputeObjectKey(const TPDFEncryption& encryption, std::string_view file_key, int obj_num, int gen_num) {
  if (UsesAES256(encryption)) return std::string(file_key);
  std::string input(file_key);
  input += LittleEndian(obj_num, 3) + LittleEndian(gen_num, 2);
  // Measured before the AES suffix is added, which must not lengthen the key: a 5-byte file key
  // gives 5 + 3 + 2 = 10 bytes, a 16-byte one is capped at 16.
  const size_t key_size = std::min(input.size(), kMD5Size);
  if (encryption.algorithm == TPDFEncryptionAlgorithm::kAES128) input += "sAlT";
  return MD5Digest(input).substr(0, key_size);
}

}  // namespace veldomark

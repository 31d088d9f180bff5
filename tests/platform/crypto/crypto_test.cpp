/*
 * Compares the digests and ciphers with the openssl command, which must be installed, and with
 * published values. What AES seals goes both to openssl and to the decryption here, so the two
 * directions cannot merely agree with each other.
 */
#include <gtest/gtest.h>

#include "platform/crypto/cipher.h"
#include "platform/crypto/digest.h"
#include "platform/system/text.h"
#include "tests/support/process.h"

namespace veldomark {
namespace {

const std::string kIV(kAESBlockSize, 'i');

TEST(Digest, AgreesWithOpenSSLCommand) {
  const std::pair<const char*, std::string (*)(std::string_view)> digests[] = {
      {"-md5", MD5Digest}, {"-sha256", SHA256Digest}, {"-sha384", SHA384Digest}, {"-sha512", SHA512Digest}};
  for (const auto& [option, digest] : digests) {
    // Empty input, and 129 bytes: one more than a whole block of SHA-384 and SHA-512, or two of
    // MD5 and SHA-256.
    for (const std::string& data : {std::string(), std::string(129, '\xE9')}) {
      EXPECT_EQ(digest(data), test::OutputOf({"openssl", "dgst", option, "-binary"}, data)) << option;
    }
  }
}

TEST(Digest, HasherTakesPiecesAndStartsAfresh) {
  Hasher md5(DigestAlgorithm::kMD5);
  EXPECT_EQ(MD5DigestToHex(md5.Update("a").Update("bc").Final()), "900150983cd24fb0d6963f7d28e17f72");
  // Final has also reset the hasher, so a second call gives the digest of nothing.
  EXPECT_EQ(md5.Final(), MD5Digest(""));
}

TEST(Cipher, RC4MatchesThePublishedVectors) {
  EXPECT_EQ(BytesToHex(RC4Crypt("Key", "Plaintext")), "BBF316E8D940AF0AD3");
  EXPECT_EQ(BytesToHex(RC4Crypt("Secret", "Attack at dawn")), "459448701A190F4FA514250A38D4");
}

TEST(Cipher, AESAgreesWithOpenSSLCommand) {
  for (const size_t key_size : {16, 24, 32}) {
    const std::string key = SecureRandomBytes(key_size);
    // Nothing, one byte short of a block, exactly one block, and one byte past two.
    for (const size_t size : {0, 15, 16, 33}) {
      const std::string data(size, 'd');
      const std::string sealed = AESEncryptWithRandomIV(key, data);
      EXPECT_EQ(test::OutputOf({"openssl", "enc", "-d", "-aes-" + std::to_string(key_size * 8) + "-cbc", "-K",
                                BytesToHex(key), "-iv", BytesToHex(sealed.substr(0, kAESBlockSize))},
                               sealed.substr(kAESBlockSize)),
                data);
      EXPECT_EQ(AESDecryptWithIVPrefix(key, sealed), data);
      EXPECT_NE(AESEncryptWithRandomIV(key, data), sealed);
    }
  }
}

TEST(Cipher, BadAESInputGivesNothingUnlessSalvaged) {
  const std::string key(16, 'k');
  // The data is a whole block, so only the key's nine bytes can be refused.
  EXPECT_EQ(AESEncryptCBC("short key", kIV, key), "");
  EXPECT_EQ(AESDecryptCBC(key, kIV, "no whole block"), "");
  // Each ending is wrong padding: a last byte of 0, one of 17 that exceeds the block, and a 2
  // whose neighbour is 3. With 13 letters before it, the plaintext fills one block.
  for (const std::string& ending : {std::string("\1\1\0", 3), std::string("\1\1\x11"), std::string("\3\3\2")}) {
    const std::string plain = std::string(13, 'p') + ending;
    const std::string sealed = kIV + AESEncryptCBC(key, kIV, plain);
    EXPECT_EQ(AESDecryptWithIVPrefix(key, sealed), "");
    // Salvaging ignores the two stray bytes after the last whole block and keeps the bad padding
    // as text.
    EXPECT_EQ(AESSalvageWithIVPrefix(key, sealed + "\r\n"), plain);
  }
}

}  // namespace
}  // namespace veldomark

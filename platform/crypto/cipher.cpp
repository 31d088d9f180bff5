/*
 * Encrypts and decrypts whole strings in memory with RC4 and AES-CBC. The AES functions all go
 * through RunAES, which takes whole blocks and knows nothing of padding; those for data with an IV
 * in front add or strip the padding themselves. A failing AES call gives an empty string, while a
 * failing random generator throws.
 */
#include "platform/crypto/cipher.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <stdexcept>

#include "platform/crypto/openssl_support.h"
#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

using openssl::Owned;

enum class Direction { kDecrypt = 0, kEncrypt = 1 };

const EVP_CIPHER* FindAES(size_t key_size) {
  using Cipher = Owned<EVP_CIPHER, openssl::EVP_CIPHER_free>;
  // Fetched once for the process. A cipher that the system lacks stays null, and RunAES then gives
  // an empty result.
  static const Cipher k128(openssl::EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr));
  static const Cipher k192(openssl::EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr));
  static const Cipher k256(openssl::EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
  return key_size == 16 ? k128.get() : key_size == 24 ? k192.get() : key_size == 32 ? k256.get() : nullptr;
}

/// Runs the cipher in place over `buffer` from `start` on; the buffer is emptied on failure.
std::string RunAES(Direction direction, std::string_view key, std::string_view iv, std::string buffer, size_t start) {
  constexpr size_t kLargestStep = size_t{1} << 30;  // OpenSSL counts in int.
  const EVP_CIPHER* cipher = FindAES(key.size());
  if (!cipher || iv.size() != kAESBlockSize || buffer.size() % kAESBlockSize != 0) return {};

  const Owned<EVP_CIPHER_CTX, openssl::EVP_CIPHER_CTX_free> context(openssl::EVP_CIPHER_CTX_new());
  if (!context || !openssl::EVP_CipherInit_ex(context.get(), cipher, nullptr, AsUnsigned(key), AsUnsigned(iv),
                                              static_cast<int>(direction))) {
    return {};
  }
  // With padding off and whole blocks in each piece, an update gives out as many bytes as it takes
  // in, so the output fits over the input and no final call is needed.
  openssl::EVP_CIPHER_CTX_set_padding(context.get(), 0);
  for (size_t done = start; done < buffer.size(); done += kLargestStep) {
    unsigned char* piece = AsWritableUnsigned(buffer) + done;
    int size = static_cast<int>(std::min(kLargestStep, buffer.size() - done));
    if (!openssl::EVP_CipherUpdate(context.get(), piece, &size, piece, size)) return {};
  }
  return buffer;
}

/// False, leaving the text alone, when it does not end in valid padding.
bool StripPadding(std::string& text) {
  const size_t count = text.empty() ? 0 : static_cast<unsigned char>(text.back());
  // A text ending in the bytes 3, 3, 3 has a count of 3 and loses three bytes; a last byte of 0 or
  // above 16 is refused.
  if (count < 1 || count > std::min(kAESBlockSize, text.size())) return false;
  if (text.find_first_not_of(text.back(), text.size() - count) != std::string::npos) return false;
  text.resize(text.size() - count);
  return true;
}

}  // namespace

std::string SecureRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (openssl::RAND_bytes_ex(nullptr, AsWritableUnsigned(bytes), count, 0) != 1) {
    throw std::runtime_error("No secure random bytes are available");
  }
  return bytes;
}

std::string RC4Crypt(std::string_view key, std::string_view data) {
  if (key.empty()) return {};
  std::array<uint8_t, 256> state;
  std::iota(state.begin(), state.end(), uint8_t{0});
  uint8_t j = 0;
  for (size_t i = 0; i < state.size(); ++i) {
    // The cast keeps the sum modulo 256, so it does not matter whether char is signed.
    j = static_cast<uint8_t>(j + state[i] + key[i % key.size()]);
    std::swap(state[i], state[j]);
  }

  std::string result(data);
  uint8_t i = j = 0;
  for (char& byte : result) {
    // The index is raised before use, so the key stream starts from state[1]; it wraps from 255 to
    // 0 by itself.
    j = static_cast<uint8_t>(j + state[++i]);
    std::swap(state[i], state[j]);
    byte = static_cast<char>(byte ^ state[static_cast<uint8_t>(state[i] + state[j])]);
  }
  return result;
}

std::string AESEncryptCBC(std::string_view key, std::string_view iv, std::string_view data) {
  return RunAES(Direction::kEncrypt, key, iv, std::string(data), 0);
}

std::string AESDecryptCBC(std::string_view key, std::string_view iv, std::string_view data) {
  return RunAES(Direction::kDecrypt, key, iv, std::string(data), 0);
}

std::string AESEncryptWithRandomIV(std::string_view key, std::string_view data) {
  const std::string iv = SecureRandomBytes(kAESBlockSize);
  // From 1 to 16, never 0, so that the last byte always tells the count: 20 bytes get 12 more, 32
  // bytes a full block of 16.
  const size_t padding = kAESBlockSize - data.size() % kAESBlockSize;
  std::string buffer;
  buffer.reserve(iv.size() + data.size() + padding);
  buffer.append(iv).append(data).append(padding, static_cast<char>(padding));
  // Starting past the IV leaves it unenciphered in front, where decryption looks for it.
  return RunAES(Direction::kEncrypt, key, iv, std::move(buffer), iv.size());
}

std::string AESDecryptWithIVPrefix(std::string_view key, std::string_view data) {
  if (data.size() <= kAESBlockSize) return {};
  std::string text = AESDecryptCBC(key, data.substr(0, kAESBlockSize), data.substr(kAESBlockSize));
  return StripPadding(text) ? text : std::string();
}

std::string AESSalvageWithIVPrefix(std::string_view key, std::string_view data) {
  // 40 bytes are cut to 32, the IV and one block, as RunAES refuses a broken block.
  data.remove_suffix(data.size() % kAESBlockSize);
  if (data.size() <= kAESBlockSize) return {};
  std::string text = AESDecryptCBC(key, data.substr(0, kAESBlockSize), data.substr(kAESBlockSize));
  // Text without valid padding stays whole.
  StripPadding(text);
  return text;
}

}  // namespace veldomark

// The symmetric ciphers: RC4, and AES in CBC mode with and without the PDF convention of an IV in front and padding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veldomark {

inline constexpr size_t kAESBlockSize = 16;

/// Bytes from the cryptographic generator, fit for keys, salts and IVs. Throws std::runtime_error when it fails.
std::string SecureRandomBytes(size_t count);

/// Enciphers or deciphers: RC4 is its own inverse. An empty key gives an empty result.
std::string RC4Crypt(std::string_view key, std::string_view data);

/// Without padding. Empty unless the key has 16, 24 or 32 bytes, the IV 16, and the data are whole blocks.
std::string AESEncryptCBC(std::string_view key, std::string_view iv, std::string_view data);
std::string AESDecryptCBC(std::string_view key, std::string_view iv, std::string_view data);

/// A fresh IV followed by the cipher text of the padded data.
std::string AESEncryptWithRandomIV(std::string_view key, std::string_view data);

/// The inverse of AESEncryptWithRandomIV; empty for a wrong size or invalid padding, which is how a wrong key shows.
std::string AESDecryptWithIVPrefix(std::string_view key, std::string_view data);

/// As AESDecryptWithIVPrefix, but gives every whole block there is when the end is cut off or the padding invalid.
std::string AESSalvageWithIVPrefix(std::string_view key, std::string_view data);

}  // namespace veldomark

// The strength and permissions arguments that Encrypt and EncryptFile share.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/security/encryption.h"

namespace veldomark {

inline std::optional<TPDFEncryptionStrength> DecodeStrength(int strength) {
  using enum TPDFEncryptionStrength;
  constexpr TPDFEncryptionStrength kStrengths[] = {kStd, k128Bit, kAES128Bit, kAES256Bit, kAES256BitAcroX};
  return strength >= 0 && strength < std::ssize(kStrengths) ? std::optional(kStrengths[strength]) : std::nullopt;
}

/// The flags with a check byte, which tells a value made by EncodePermissions from a raw P or a stray number.
constexpr int EncodePermissionFlags(uint8_t flags) {
  constexpr int kGuard = 0x5C;
  return flags | (flags ^ kGuard) << 16;
}

constexpr std::optional<uint8_t> DecodePermissionFlags(int permissions) {
  constexpr int kCheckedBits = 0xFF00FF;
  const auto flags = static_cast<uint8_t>(permissions);
  return (permissions & kCheckedBits) == EncodePermissionFlags(flags) ? std::optional(flags) : std::nullopt;
}

}  // namespace veldomark

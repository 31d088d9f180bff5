// Integers inside byte strings. Reads are checked: bytes beyond the end count as 0.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace veldomark {

constexpr uint8_t ByteAt(std::string_view bytes, size_t offset) {
  return offset < bytes.size() ? static_cast<uint8_t>(bytes[offset]) : 0;
}

template <std::integral T>
constexpr T ReadBigEndian(std::string_view bytes, size_t offset, size_t size = sizeof(T)) {
  uint64_t value = 0;
  for (size_t i = 0; i < size; ++i) value = value << 8 | ByteAt(bytes, offset + i);
  return static_cast<T>(value);
}

template <std::integral T>
constexpr T ReadLittleEndian(std::string_view bytes, size_t offset, size_t size = sizeof(T)) {
  uint64_t value = 0;
  while (size-- > 0) value = value << 8 | ByteAt(bytes, offset + size);
  return static_cast<T>(value);
}

/// Appends the low `size` bytes (at most 8) of the value.
template <std::integral T>
void AppendBigEndian(std::string& out, T value, size_t size = sizeof(T)) {
  while (size-- > 0) out += static_cast<char>(static_cast<uint64_t>(value) >> 8 * size);
}

template <std::integral T>
void AppendLittleEndian(std::string& out, T value, size_t size = sizeof(T)) {
  for (size_t i = 0; i < size; ++i) out += static_cast<char>(static_cast<uint64_t>(value) >> 8 * i);
}

/// For C libraries that take bytes as unsigned char.
inline const uint8_t* AsUnsigned(std::string_view bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }
inline uint8_t* AsWritableUnsigned(std::string& bytes) { return reinterpret_cast<uint8_t*>(bytes.data()); }
inline std::string_view AsBytes(const void* data, size_t size) { return {static_cast<const char*>(data), size}; }

}  // namespace veldomark

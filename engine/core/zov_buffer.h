// A positioned reader of bytes that works alike on strings, memory and streams.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/stream.h"

namespace veldomark {

/// Reading beyond the end gives fewer bytes, or 0 for an integer. Integers are little-endian.
class TZovBuffer {
 public:
  TZovBuffer() { SetAnsiStringSource({}); }

  // Each of these lets go of the previous source and starts at position 0.
  void SetAnsiStringSource(std::string bytes);
  /// The memory must outlive the reader.
  void SetPointerSource(std::string_view memory);
  /// The stream must outlive the reader.
  void SetStreamSource(Stream& stream);
  /// False, leaving the reader empty, when the file cannot be opened.
  bool SetFileSource(const std::filesystem::path& file);

  int64_t Position() const { return position_; }
  /// A position outside 0 to `BufferLength` is ignored.
  void SetPosition(int64_t position);
  int64_t BufferLength() const { return length_; }
  /// Resizes the source; borrowed memory never grows beyond its first size.
  void SetBufferLength(int64_t length);
  bool AtEnd() const { return position_ >= length_; }

  std::string ReadAnsiString(int64_t count);
  uint8_t ReadByte() { return static_cast<uint8_t>(ReadNumber(1)); }
  uint16_t ReadWord() { return static_cast<uint16_t>(ReadNumber(2)); }
  uint32_t ReadCardinal() { return ReadNumber(4); }
  int32_t ReadInteger() { return static_cast<int32_t>(ReadCardinal()); }

  // The offset from the position of the first byte that qualifies. The position does not move.
  std::optional<int64_t> DistanceToByte(char byte) { return Distance({&byte, 1}, true); }
  std::optional<int64_t> DistanceToOtherByte(char byte) { return Distance({&byte, 1}, false); }
  std::optional<int64_t> DistanceToAnyByte(std::string_view bytes) { return Distance(bytes, true); }
  std::optional<int64_t> DistanceToOtherBytes(std::string_view bytes) { return Distance(bytes, false); }

 private:
  void Own(std::unique_ptr<Stream> stream);
  std::string Peek(int64_t offset, int64_t count);
  uint32_t ReadNumber(size_t size);
  std::optional<int64_t> Distance(std::string_view bytes, bool among);

  std::unique_ptr<Stream> owned_stream_;
  Stream* stream_ = nullptr;  // Null when the source is `memory_`.
  std::string_view memory_;
  int64_t position_ = 0;
  int64_t length_ = 0;
};

}  // namespace veldomark

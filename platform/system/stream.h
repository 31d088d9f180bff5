// Seekable byte streams.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veldomark {

/// A sequence of bytes with a position. A failed write is remembered, so a writer may check once, with Flush().
class Stream {
 public:
  virtual ~Stream() = default;

  /// Reads up to the buffer's size from the position and returns the count, which is short only at the end.
  size_t Read(std::span<char> buffer);
  /// Writes at the position; false when this or an earlier write failed.
  bool Write(std::string_view bytes);

  int64_t Position() const { return position_; }
  /// The position may lie beyond the end; a negative one counts as 0.
  void Seek(int64_t position) { position_ = position < 0 ? 0 : position; }
  void SeekToEnd() { Seek(Size()); }

  /// Up to `count` bytes from `offset`; no more is allocated than the stream holds. Moves the position past them.
  std::string ReadAt(int64_t offset, int64_t count);
  std::string ReadAll() { return ReadAt(0, Size()); }
  /// Writes `count` bytes of `source` from `offset`; false unless all were copied.
  bool CopyFrom(Stream& source, int64_t offset, int64_t count);
  /// Moves the bytes from `offset` up to make room for `bytes`. The position stays on the same byte.
  bool Insert(int64_t offset, std::string_view bytes);

  virtual int64_t Size() const = 0;
  /// Cuts the stream or extends it with zeros.
  virtual bool SetSize(int64_t size) = 0;
  /// Hands over buffered bytes; true when every write so far has succeeded.
  virtual bool Flush() { return !failed_; }

 protected:
  virtual size_t ReadBytes(int64_t offset, std::span<char> buffer) = 0;
  virtual bool WriteBytes(int64_t offset, std::string_view bytes) = 0;
  void Fail() { failed_ = true; }

 private:
  int64_t position_ = 0;
  bool failed_ = false;
};

class MemoryStream final : public Stream {
 public:
  explicit MemoryStream(std::string bytes = {}) : bytes_(std::move(bytes)) {}

  const std::string& Bytes() const { return bytes_; }
  /// Leaves the stream empty.
  std::string TakeBytes();

  int64_t Size() const override { return std::ssize(bytes_); }
  bool SetSize(int64_t size) override;

 private:
  size_t ReadBytes(int64_t offset, std::span<char> buffer) override;
  bool WriteBytes(int64_t offset, std::string_view bytes) override;

  std::string bytes_;
};

}  // namespace veldomark

// The bytes of a PDF file, wherever they lie.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/lazy_file.h"
#include "platform/system/stream.h"

namespace veldomark {

/// Borrows either memory, which is read without copying, or a stream, which is read piece by piece. A lazily read file
/// counts as memory: its views stay valid as long as it does.
class ByteSource {
 public:
  explicit ByteSource(std::string_view bytes) : bytes_(bytes), size_(std::ssize(bytes)) {}
  explicit ByteSource(const LazyFile& file) : file_(&file), size_(file.Size()) {}
  /// Bytes added to the stream later are not part of the source.
  explicit ByteSource(Stream& stream) : stream_(&stream), size_(stream.Size()) {}

  int64_t Size() const { return size_; }
  bool IsInMemory() const { return stream_ == nullptr; }
  /// Whether both read the same memory, file or stream from the same start, so that the longer holds the shorter.
  bool SharesStart(const ByteSource& other) const {
    if (stream_ || other.stream_) return stream_ == other.stream_;
    if (file_ || other.file_) return file_ == other.file_;
    return bytes_.data() == other.bytes_.data();
  }

  /// Up to `count` bytes from `position` (from 0 when that is negative). The view may point into `buffer`.
  std::string_view Read(int64_t position, int64_t count, std::string& buffer) const {
    position = std::clamp<int64_t>(position, 0, size_);
    count = std::clamp<int64_t>(count, 0, size_ - position);
    if (file_) return file_->Read(position, count);
    if (!stream_) return bytes_.substr(static_cast<size_t>(position), static_cast<size_t>(count));
    buffer = stream_->ReadAt(position, count);
    return buffer;
  }

 private:
  std::string_view bytes_;
  const LazyFile* file_ = nullptr;
  Stream* stream_ = nullptr;
  int64_t size_;
};

}  // namespace veldomark

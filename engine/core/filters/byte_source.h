// Bytes that are read a piece at a time, such as one step of a chain of filters.
#pragma once

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

namespace veldomark {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Fills the buffer and returns the count, which is short only where the data ends or is damaged.
  virtual size_t Read(std::span<char> buffer) = 0;
};

/// Borrowed bytes in memory.
class SpanSource final : public ByteSource {
 public:
  explicit SpanSource(std::string_view data) : data_(data) {}

  size_t Read(std::span<char> buffer) override {
    const size_t count = std::min(buffer.size(), data_.size() - position_);
    std::memcpy(buffer.data(), data_.data() + position_, count);
    position_ += count;
    return count;
  }
  /// What is left, which a reader may take without a copy by `Skip`.
  std::string_view Rest() const { return data_.substr(position_); }
  void Skip(size_t count) { position_ += std::min(count, data_.size() - position_); }
  size_t Position() const { return position_; }
  size_t Size() const { return data_.size(); }

 private:
  std::string_view data_;
  size_t position_ = 0;
};

}  // namespace veldomark

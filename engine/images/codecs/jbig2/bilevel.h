// The one-bit pictures that JBIG2 segments produce and combine, and the limit on the work spent on them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace veldomark::jbig2 {

/// Damaged data. Never leaves the decoder, which delivers the page as far as it got.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline void Require(bool condition, const char* problem) {
  if (!condition) throw DataError(problem);
}

/// A few bytes can ask for billions of pixels or symbols, so every step is paid for before it is taken.
class WorkBudget {
 public:
  explicit WorkBudget(int64_t pixels) : left_(pixels) {}

  /// Pays for decoding a picture of this size, and rejects an impossible size.
  void SpendOnDecoding(int64_t width, int64_t height) { Spend(Area(width, height) + kOverhead); }
  /// Pays for combining a picture of this size with another, which goes by whole bytes.
  void SpendOnCopying(int64_t width, int64_t height) { Spend(Area(width, height) / kCopySpeedUp + height + 1); }
  /// Pays for a number of symbols or table entries.
  void SpendOnItems(int64_t count) { Spend(count * kOverhead); }

 private:
  static constexpr int64_t kMaxSide = 1 << 24;
  static constexpr int64_t kOverhead = 32;
  static constexpr int64_t kCopySpeedUp = 16;

  static int64_t Area(int64_t width, int64_t height) {
    Require(width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide, "impossible size");
    return (width + 8) * height;
  }
  void Spend(int64_t amount) { Require((left_ -= amount) >= 0, "too much work"); }

  int64_t left_;
};

/// Memory that comes zeroed from the system and is not written to make it so: the rows of a page that nothing paints
/// cost no memory, however large the page is declared. Only for a vector made at its size and never grown.
template <typename T>
struct ZeroedAllocator {
  using value_type = T;

  ZeroedAllocator() = default;
  template <typename U>
  explicit ZeroedAllocator(const ZeroedAllocator<U>&) {}

  T* allocate(size_t count) {
    if (auto* block = static_cast<T*>(std::calloc(count, sizeof(T)))) return block;
    throw std::bad_alloc();
  }
  void deallocate(T* block, size_t) { std::free(block); }
  /// Making an element of nothing leaves the zero bytes that it is.
  template <typename U, typename... Arguments>
  void construct(U* place, Arguments&&... arguments) {
    if constexpr (sizeof...(Arguments) > 0) ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
  }
  bool operator==(const ZeroedAllocator&) const = default;
};

/// In the order of their codes.
enum class Combination { kOr, kAnd, kXor, kXnor, kReplace };

/// Rows of packed bits, leftmost pixel in the top bit, 1 for black. A row's padding bits are always 0.
class Bilevel {
 public:
  Bilevel() = default;
  Bilevel(int width, int height, bool black = false);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  uint8_t* Row(int y) { return bits_.data() + static_cast<size_t>(y) * stride_; }
  const uint8_t* Row(int y) const { return bits_.data() + static_cast<size_t>(y) * stride_; }

  /// 0 outside the picture.
  unsigned Pixel(int64_t x, int64_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Row(static_cast<int>(y))[x >> 3] >> (7 - (x & 7)) & 1;
  }
  void SetBlack(int x, int y) { Row(y)[x >> 3] |= 0x80 >> (x & 7); }

  /// Combines `source`, its top left corner at (x, y), with the part of this picture that it covers.
  void Combine(const Bilevel& source, int64_t x, int64_t y, Combination combination);
  Bilevel Extract(int64_t x, int64_t y, int width, int height) const;
  /// For callers that wrote whole bytes.
  void ClearPadding();

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<uint8_t, ZeroedAllocator<uint8_t>> bits_;
};

/// Dictionaries hand symbols on to one another, so they share them.
using Symbols = std::vector<std::shared_ptr<const Bilevel>>;

}  // namespace veldomark::jbig2

// A picture in memory.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/system/color.h"

namespace veldomark {

struct IntRect;

/// The value is the number of bits in a pixel.
enum class PixelFormat {
  k1Bit = 1,    ///< Palette indices, the leftmost pixel in the top bit.
  k8Bit = 8,    ///< Palette indices.
  k24Bit = 24,  ///< Blue, green, red.
  k32Bit = 32,  ///< Blue, green, red, and a byte that is alpha or unused.
};

/// Dots per inch; 0 when unknown.
struct Resolution {
  double x = 0;
  double y = 0;
};

/// Rows run from the top down, and each begins on a multiple of four bytes.
class Bitmap {
 public:
  /// Whether a bitmap of this size may be made: it is not empty, and takes at most 1 GiB.
  static bool IsSizeAllowed(int64_t width, int64_t height, PixelFormat format);

  Bitmap() = default;
  /// All bytes are 0, and a palette runs from black to white. Empty when the size is not allowed or memory is short.
  Bitmap(int width, int height, PixelFormat format);
  Bitmap(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept { Swap(other); }
  Bitmap& operator=(Bitmap other) noexcept {
    Swap(other);
    return *this;
  }

  bool Empty() const { return !bits_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  int BitsPerPixel() const { return static_cast<int>(format_); }
  /// The distance between rows, in bytes.
  int Stride() const { return stride_; }
  size_t ByteSize() const { return static_cast<size_t>(stride_) * height_; }

  uint8_t* ScanLine(int y) { return bits_.get() + static_cast<size_t>(y) * stride_; }
  const uint8_t* ScanLine(int y) const { return bits_.get() + static_cast<size_t>(y) * stride_; }

  /// Has 2 entries for one bit, 256 for eight, and none for the other formats.
  const std::vector<TColor>& Palette() const { return palette_; }
  /// Missing entries become black.
  void SetPalette(std::vector<TColor> palette);
  /// Whether the palette runs evenly from black to white, so that an index is a grey level.
  bool HasGrayPalette() const;

  /// Whether the fourth byte of a 32-bit pixel is its alpha, which is not premultiplied.
  bool HasAlpha() const { return has_alpha_; }
  void SetHasAlpha(bool has_alpha) { has_alpha_ = has_alpha && format_ == PixelFormat::k32Bit; }

  /// The position must lie inside the bitmap.
  TColor Pixel(int x, int y) const;
  /// Makes every pixel opaque and of this colour, or of the nearest in the palette.
  void Fill(TColor color);

  /// Writes row `y` as three bytes for each pixel: blue, green, red. Alpha is ignored.
  void ReadBgrRow(int y, uint8_t* out) const;
  /// As ReadBgrRow, with a fourth byte: the alpha, or 255.
  void ReadBgraRow(int y, uint8_t* out) const;

  /// A copy of a rectangle, which must lie inside a bitmap of at least eight bits. Empty when memory is short.
  Bitmap Part(const IntRect& area) const;
  /// A copy in another format. The palette formats give grey levels, or black and white; alpha is kept only by 32 bits.
  Bitmap Converted(PixelFormat format) const;

 private:
  struct Free {
    void operator()(uint8_t* bits) const { std::free(bits); }
  };

  void Swap(Bitmap& other) noexcept;
  template <int kPixelSize>
  void ReadRow(int y, uint8_t* out) const;

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  PixelFormat format_ = PixelFormat::k24Bit;
  bool has_alpha_ = false;
  std::unique_ptr<uint8_t[], Free> bits_;  // From calloc, which does not touch the pages of a large block.
  std::vector<TColor> palette_;
};

}  // namespace veldomark

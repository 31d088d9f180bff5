/*
 * Allocates pixel buffers and reads, fills, cuts and converts them. A bitmap that could not be
 * made keeps a size of zero, which the row loops of Part and Converted rely on to do nothing. The
 * one-bit, eight-bit and direct colour layouts meet in ReadRow, which turns a row of any of them
 * into plain blue, green, red bytes with an optional fourth. Converted is built on those rows, so
 * a new layout needs its decoding there and in Pixel, and its encoding in Converted and Fill.
 */
#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/system/geometry.h"

namespace veldomark {
namespace {

constexpr int64_t kMaxSide = 1 << 24;
constexpr int64_t kMaxBytes = 1 << 30;

// Rounds the bits of a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so (120 +
// 31) / 32 = 4 words, or 16 bytes.
int64_t StrideOf(int64_t width, PixelFormat format) { return (width * static_cast<int>(format) + 31) / 32 * 4; }

// Spreads the entries evenly: two give 0 and 255, and with 256 each entry equals its index. A
// count of 1 would divide by zero.
TColor GrayEntry(size_t index, size_t count) { return MakeGray(static_cast<uint8_t>(index * 255 / (count - 1))); }

int Distance(TColor a, TColor b) {
  return std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b)) + std::abs(BlueOf(a) - BlueOf(b));
}

template <int kPixelSize>
void StorePixel(uint8_t* out, TColor color) {
  out[0] = BlueOf(color);
  out[1] = GreenOf(color);
  out[2] = RedOf(color);
  if constexpr (kPixelSize == 4) out[3] = 0xFF;
}

TColor LoadPixel(const uint8_t* pixel) { return MakeColor(pixel[2], pixel[1], pixel[0]); }

}  // namespace

bool Bitmap::IsSizeAllowed(int64_t width, int64_t height, PixelFormat format) {
  // The sides are checked before the product is taken. With both at most 2^24, stride times height
  // stays below 2^51 and cannot overflow 64 bits.
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         StrideOf(width, format) * height <= kMaxBytes;
}

Bitmap::Bitmap(int width, int height, PixelFormat format) {
  if (!IsSizeAllowed(width, height, format)) return;
  bits_.reset(static_cast<uint8_t*>(std::calloc(height, StrideOf(width, format))));
  // The fields are set only once the memory is there, so a failed allocation leaves the same state
  // as the default constructor.
  if (!bits_) return;
  width_ = width;
  height_ = height;
  stride_ = static_cast<int>(StrideOf(width, format));
  format_ = format;
  if (format <= PixelFormat::k8Bit) palette_.resize(size_t{1} << BitsPerPixel());
  for (size_t i = 0; i < palette_.size(); ++i) palette_[i] = GrayEntry(i, palette_.size());
}

// The delegated constructor allocates anew and may fail, so a copy of a full bitmap can come out
// empty.
Bitmap::Bitmap(const Bitmap& other) : Bitmap(other.width_, other.height_, other.format_) {
  if (Empty()) return;
  std::memcpy(bits_.get(), other.bits_.get(), ByteSize());
  palette_ = other.palette_;
  has_alpha_ = other.has_alpha_;
}

void Bitmap::Swap(Bitmap& other) noexcept {
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  std::swap(stride_, other.stride_);
  std::swap(format_, other.format_);
  std::swap(has_alpha_, other.has_alpha_);
  std::swap(bits_, other.bits_);
  std::swap(palette_, other.palette_);
}

void Bitmap::SetPalette(std::vector<TColor> palette) {
  // The old palette's size is the one that the format calls for. Surplus entries are cut off, and
  // a bitmap of direct colours ends up with none, whatever is passed.
  palette.resize(palette_.size(), kBlackColor);
  palette_ = std::move(palette);
}

bool Bitmap::HasGrayPalette() const {
  for (size_t i = 0; i < palette_.size(); ++i) {
    if (palette_[i] != GrayEntry(i, palette_.size())) return false;
  }
  return !palette_.empty();
}

TColor Bitmap::Pixel(int x, int y) const {
  const uint8_t* row = ScanLine(y);
  // For x = 10 this takes byte 1 and shifts it right by 5, since the leftmost pixel is the top
  // bit.
  if (format_ == PixelFormat::k1Bit) return palette_[row[x >> 3] >> (7 - (x & 7)) & 1];
  if (format_ == PixelFormat::k8Bit) return palette_[row[x]];
  return LoadPixel(row + x * (BitsPerPixel() / 8));
}

void Bitmap::Fill(TColor color) {
  if (Empty()) return;
  if (!palette_.empty()) {
    const auto nearest = std::ranges::min_element(palette_, {}, [&](TColor entry) { return Distance(entry, color); });
    const int index = static_cast<int>(nearest - palette_.begin());
    // One byte holds eight one-bit pixels, so index 1 becomes 0xFF to set them all.
    std::memset(bits_.get(), format_ == PixelFormat::k1Bit ? index * 0xFF : index, ByteSize());
    return;
  }
  for (int x = 0; x < width_; ++x) {
    format_ == PixelFormat::k24Bit ? StorePixel<3>(ScanLine(0) + x * 3, color)
                                   : StorePixel<4>(ScanLine(0) + x * 4, color);
  }
  for (int y = 1; y < height_; ++y) std::memcpy(ScanLine(y), ScanLine(0), stride_);
}

template <int kPixelSize>
void Bitmap::ReadRow(int y, uint8_t* out) const {
  const uint8_t* row = ScanLine(y);
  const int width = width_;
  const TColor* palette = palette_.data();
  const auto store_each = [&](auto color_at) {
    for (int x = 0; x < width; ++x) StorePixel<kPixelSize>(out + x * kPixelSize, color_at(x));
  };
  // Rows already in the wanted layout are copied whole. A 32-bit row without alpha must not be,
  // since its fourth byte may hold anything and has to come out as 255.
  if (BitsPerPixel() == kPixelSize * 8 && (kPixelSize == 3 || has_alpha_)) {
    std::memcpy(out, row, static_cast<size_t>(width) * kPixelSize);
  } else if (format_ == PixelFormat::k1Bit) {
    store_each([&](int x) { return palette[row[x >> 3] >> (7 - (x & 7)) & 1]; });
  } else if (format_ == PixelFormat::k8Bit) {
    store_each([&](int x) { return palette[row[x]]; });
  } else {
    store_each([&, step = BitsPerPixel() / 8](int x) { return LoadPixel(row + x * step); });
  }
}

void Bitmap::ReadBgrRow(int y, uint8_t* out) const { ReadRow<3>(y, out); }

void Bitmap::ReadBgraRow(int y, uint8_t* out) const { ReadRow<4>(y, out); }

Bitmap Bitmap::Part(const IntRect& area) const {
  Bitmap part(area.Width(), area.Height(), format_);
  part.palette_ = palette_;
  part.has_alpha_ = has_alpha_;
  // This would be 0 for one bit per pixel, which is why such bitmaps cannot be cut.
  const size_t pixel_size = BitsPerPixel() / 8;
  for (int y = 0; y < part.height_; ++y) {
    std::copy_n(ScanLine(area.y0 + y) + area.x0 * pixel_size, part.width_ * pixel_size, part.ScanLine(y));
  }
  return part;
}

Bitmap Bitmap::Converted(PixelFormat format) const {
  Bitmap result(width_, height_, format);
  result.SetHasAlpha(has_alpha_);
  std::vector<uint8_t> colors(static_cast<size_t>(width_) * 3);
  for (int y = 0; y < result.height_; ++y) {
    uint8_t* out = result.ScanLine(y);
    if (result.palette_.empty()) {
      format == PixelFormat::k24Bit ? ReadBgrRow(y, out) : ReadBgraRow(y, out);
      continue;
    }
    ReadBgrRow(y, colors.data());
    for (int x = 0; x < width_; ++x) {
      const uint8_t level = LuminanceOf(LoadPixel(&colors[x * 3]));
      if (format == PixelFormat::k8Bit) {
        out[x] = level;
      } else {
        // Levels from 128 up set the pixel's bit: at x = 10, 0x80 >> 2 sets 0x20 in byte 1. Bits
        // are only ever added, so this needs the zeroed bytes of a new bitmap.
        out[x >> 3] |= (level & 0x80) >> (x & 7);
      }
    }
  }
  return result;
}

}  // namespace veldomark

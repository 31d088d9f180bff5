/*
 * Holds pictures as packed rows of samples, with the opacity kept apart at one byte a pixel.
 * FromBitmap turns BGR into RGB and passes a fourth component on to SplitOffAlpha. SplitOffAlpha
 * and SetPaletteAlpha both fill `alpha` and leave it empty if each pixel proves opaque.
 * Unpremultiply needs `alpha` to be split off already, as it pairs one opacity with the colour
 * samples of one pixel.
 */
#include "engine/images/raster_image.h"

#include <algorithm>
#include <cstring>

#include "platform/system/bit_reader.h"

namespace veldomark {
namespace {

constexpr char kOpaque = '\xFF';

void DropIfOpaque(std::string& alpha) {
  if (alpha.find_first_not_of(kOpaque) == std::string::npos) alpha = std::string();
}

}  // namespace

bool SampleLayout::IsAllowed() const {
  constexpr size_t kMaxBytes = 1 << 30;
  const PixelFormat format = components > 1 ? PixelFormat::k24Bit : bits > 1 ? PixelFormat::k8Bit : PixelFormat::k1Bit;
  // The order counts: components, bits and size are checked before RowSize multiplies them.
  return components >= 1 && components <= kMaxComponents && bits >= 1 && bits <= 16 &&
         Bitmap::IsSizeAllowed(width, height, format) && RowSize() * height <= kMaxBytes;
}

std::optional<RasterImage> RasterImage::Create(const SampleLayout& layout) {
  if (!layout.IsAllowed()) return std::nullopt;
  return RasterImage{.layout = layout, .samples = std::string(layout.RowSize() * layout.height, '\xFF')};
}

RasterImage RasterImage::FromBitmap(const Bitmap& bitmap) {
  const bool indexed = !bitmap.Palette().empty();
  RasterImage image;
  image.layout = {bitmap.Width(), bitmap.Height(),
                  indexed             ? 1
                  : bitmap.HasAlpha() ? 4
                                      : 3,
                  std::min(bitmap.BitsPerPixel(), 8)};
  image.samples.resize(image.layout.RowSize() * bitmap.Height());
  if (!bitmap.HasGrayPalette()) image.palette = bitmap.Palette();
  for (int y = 0; y < bitmap.Height(); ++y) {
    uint8_t* row = image.Row(y);
    if (indexed) {
      std::memcpy(row, bitmap.ScanLine(y), image.layout.RowSize());
      continue;
    }
    bitmap.HasAlpha() ? bitmap.ReadBgraRow(y, row) : bitmap.ReadBgrRow(y, row);
    for (int x = 0; x < bitmap.Width(); ++x, row += image.layout.components) std::swap(row[0], row[2]);
  }
  if (bitmap.HasAlpha()) image.SplitOffAlpha();
  return image;
}

// Works in place, which is possible because `out` never overtakes `in`. With 8-bit RGBA, the
// second pixel's colour moves from bytes 4-6 to bytes 3-5.
void RasterImage::SplitOffAlpha() {
  const size_t sample_size = layout.bits / 8;
  const size_t color_size = --layout.components * sample_size;
  alpha.resize(layout.PixelCount());
  const char* in = samples.data();
  char* out = samples.data();
  for (char& opacity : alpha) {
    for (size_t i = 0; i < color_size; ++i) *out++ = *in++;
    // Of a 16-bit opacity this is the high byte, which is stored first; the low one is dropped.
    opacity = *in;
    in += sample_size;
  }
  samples.resize(color_size * alpha.size());
  DropIfOpaque(alpha);
}

void RasterImage::SetPaletteAlpha(std::string_view opacities) {
  alpha.resize(layout.PixelCount());
  char* out = alpha.data();
  for (int y = 0; y < layout.height; ++y) {
    // A new reader for each row skips the padding bits: three 4-bit indices fill 12 of a row's 16
    // bits.
    BitReader indices(AsBytes(Row(y), layout.RowSize()));
    for (int x = 0; x < layout.width; ++x) {
      const size_t index = indices.Read(layout.bits);
      *out++ = index < opacities.size() ? opacities[index] : kOpaque;
    }
  }
  DropIfOpaque(alpha);
}

void RasterImage::Unpremultiply() {
  if (layout.bits != 8) return;
  uint8_t* sample = Row(0);
  for (const uint8_t opacity : alpha) {
    for (int i = 0; i < layout.components; ++i, ++sample) {
      // Rounds to nearest: sample 64 at opacity 128 gives (16320 + 64) / 128 = 128. Opacity 0
      // would divide by zero, so that sample stays.
      if (opacity != 0) *sample = static_cast<uint8_t>(std::min(255, (*sample * 255 + opacity / 2) / opacity));
    }
  }
}

}  // namespace veldomark

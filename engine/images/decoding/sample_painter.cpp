#include "engine/images/decoding/sample_painter.h"

#include <algorithm>
#include <cstring>

#include "engine/images/decoding/opacity.h"
#include "platform/system/bit_reader.h"

namespace veldomark {
namespace {

/// One byte for each sample. Samples of more than eight bits keep their highest eight.
void Unpack(const uint8_t* row, const SampleLayout& layout, uint8_t* out) {
  const size_t count = static_cast<size_t>(layout.width) * layout.components;
  if (layout.bits == 16) {
    for (size_t i = 0; i < count; ++i) out[i] = row[2 * i];
    return;
  }
  BitReader samples(AsBytes(row, layout.RowSize()));
  const int surplus = std::max(layout.bits - 8, 0);
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(samples.Read(layout.bits) >> surplus);
}

void MarkOpaquePixels(const uint8_t* row, const SampleLayout& layout, std::span<const double> color_key, uint8_t* out) {
  BitReader samples(AsBytes(row, layout.RowSize()));
  for (int x = 0; x < layout.width; ++x) {
    bool opaque = false;
    for (int i = 0; i < layout.components; ++i) {
      const double sample = samples.Read(layout.bits);
      opaque |= sample < color_key[2 * i] || sample > color_key[2 * i + 1];
    }
    out[x >> 3] |= opaque << (7 - (x & 7));
  }
}

void WhitenFrom(int first_row, Bitmap& bitmap) {
  Bitmap white(bitmap.Width(), 1, bitmap.Format());
  if (white.Empty()) return;
  white.SetPalette(bitmap.Palette());
  white.Fill(kWhiteColor);
  for (int y = first_row; y < bitmap.Height(); ++y) std::memcpy(bitmap.ScanLine(y), white.ScanLine(0), white.Stride());
}

PixelFormat FormatFor(const SampleLayout& layout) {
  return layout.components > 1 ? PixelFormat::k24Bit : layout.bits > 1 ? PixelFormat::k8Bit : PixelFormat::k1Bit;
}

}  // namespace

PaintedSamples PaintSamples(SampleSource& source, const SampleMeaning& meaning, std::span<const double> color_key,
                            const Bitmap* opacity) {
  const SampleLayout& layout = source.Layout();
  const bool keyed = std::ssize(color_key) >= 2 * layout.components;
  const PixelFormat format = FormatFor(layout);
  if (keyed || format != PixelFormat::k24Bit || !opacity || !FitsInto(*opacity, layout.width, layout.height))
    opacity = nullptr;
  PaintedSamples result{Bitmap(layout.width, layout.height, opacity ? PixelFormat::k32Bit : format)};
  if (result.colors.Empty()) return {};
  if (keyed) result.opacity = Bitmap(layout.width, layout.height, PixelFormat::k1Bit);

  const int highest_sample = (1 << std::min(layout.bits, 8)) - 1;
  std::unique_ptr<RowColors> converter;
  if (layout.components == 1) {
    result.colors.SetPalette(MakePalette(meaning, highest_sample));
  } else {
    converter = RowColors::Create(meaning, highest_sample);
    if (converter->IsPlainRgb() && !keyed && source.SwitchToBgr()) converter.reset();
  }

  // A step that is not needed is left out, and the one before it writes straight into the bitmap.
  const bool unpacks = layout.bits != 8 && result.colors.Format() != PixelFormat::k1Bit;
  std::vector<uint8_t> packed(unpacks ? layout.RowSize() : 0);
  std::vector<uint8_t> unpacked(converter ? static_cast<size_t>(layout.width) * layout.components : 0);
  // With an opacity, each row is painted in 24 bits first, then laid into the bitmap with its levels.
  std::vector<uint8_t> bgr(opacity ? 3 * static_cast<size_t>(layout.width) : 0);
  std::vector<uint8_t> levels(opacity ? layout.width : 0);
  int y = 0;
  for (; y < layout.height; ++y) {
    uint8_t* const pixels = opacity ? bgr.data() : result.colors.ScanLine(y);
    uint8_t* const samples = converter ? unpacked.data() : pixels;
    uint8_t* const row = unpacks ? packed.data() : samples;
    if (!source.ReadRow(row)) break;
    if (keyed) MarkOpaquePixels(row, layout, color_key, result.opacity.ScanLine(y));
    if (unpacks) Unpack(row, layout, samples);
    if (converter) converter->Convert(samples, pixels, layout.width);
    if (opacity) AddLevelsRow(pixels, *opacity, y, result.colors.ScanLine(y), levels);
  }
  if (y == 0) return {};
  if (y < layout.height && !opacity) WhitenFrom(y, result.colors);
  if (opacity) {
    result.colors.SetHasAlpha(true);
    std::fill(bgr.begin(), bgr.end(), 0xFF);
    for (; y < layout.height; ++y) AddLevelsRow(bgr.data(), *opacity, y, result.colors.ScanLine(y), levels);
  }
  return result;
}

}  // namespace veldomark

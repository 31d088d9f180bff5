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

/// Lays rows of colours into 32-bit pixels with the levels of an opacity.
class LevelsLayer {
 public:
  explicit LevelsLayer(const Bitmap& row) {
    if (row.Format() != PixelFormat::k24Bit) bgr_.resize(3 * static_cast<size_t>(row.Width()));
  }

  void LayRow(const Bitmap& row, const uint8_t* levels, uint8_t* bgra) {
    const uint8_t* bgr = row.ScanLine(0);
    if (!bgr_.empty()) {
      row.ReadBgrRow(0, bgr_.data());
      bgr = bgr_.data();
    }
    InterleaveLevels(bgr, levels, row.Width(), bgra);
  }

 private:
  std::vector<uint8_t> bgr_;  ///< For colours with a palette.
};

PixelFormat FormatFor(const SampleLayout& layout) {
  return layout.components > 1 ? PixelFormat::k24Bit : layout.bits > 1 ? PixelFormat::k8Bit : PixelFormat::k1Bit;
}

/// Paints every row into `result`, marking the opaque pixels of keyed colours; false when there was not even one row.
/// Missing rows are white.
bool PaintRows(SamplePainter& painter, PaintedSamples& result) {
  Bitmap& colors = result.colors;
  const bool keyed = painter.IsKeyed();
  if (!painter.Palette().empty()) colors.SetPalette(painter.Palette());
  int y = 0;
  while (y < colors.Height() && painter.PaintRow(colors.ScanLine(y), keyed ? result.opacity.ScanLine(y) : nullptr)) {
    ++y;
  }
  if (y == 0) return false;
  if (y < colors.Height()) WhitenFrom(y, colors);
  return true;
}

/// Paints each row as it would be without an opacity, then lays it into `colors`, of 32 bits, with its levels of
/// `opacity`; false when there was not even one row.
bool PaintRowsWithLevels(SamplePainter& painter, OpacityRows& opacity, Bitmap& colors) {
  PaintedRow row(painter, colors.Width());
  if (!row.IsValid() || !row.Next()) return false;
  LevelsLayer layer(row.Row());
  colors.SetHasAlpha(true);
  for (int y = 0; y < colors.Height(); ++y) {
    if (y > 0) row.Next();
    layer.LayRow(row.Row(), opacity.Row(y), colors.ScanLine(y));
  }
  return true;
}

}  // namespace

SamplePainter::SamplePainter(SampleSource& source, const SampleMeaning& meaning, std::span<const double> color_key)
    : source_(source), format_(FormatFor(source.Layout())) {
  const SampleLayout& layout = source.Layout();
  if (std::ssize(color_key) >= 2 * layout.components) color_key_ = color_key;
  const int highest_sample = (1 << std::min(layout.bits, 8)) - 1;
  if (layout.components == 1) {
    palette_ = MakePalette(meaning, highest_sample);
  } else {
    converter_ = RowColors::Create(meaning, highest_sample);
    if (converter_->IsPlainRgb() && !IsKeyed() && source.SwitchToBgr()) converter_.reset();
  }
  // A step that is not needed is left out, and the one before it writes straight into the pixels.
  unpacks_ = layout.bits != 8 && format_ != PixelFormat::k1Bit;
  if (unpacks_) packed_.resize(layout.RowSize());
  if (converter_) unpacked_.resize(static_cast<size_t>(layout.width) * layout.components);
}

bool SamplePainter::PaintRow(uint8_t* pixels, uint8_t* opaque) {
  const SampleLayout& layout = source_.Layout();
  uint8_t* const samples = converter_ ? unpacked_.data() : pixels;
  uint8_t* const row = unpacks_ ? packed_.data() : samples;
  if (!source_.ReadRow(row)) return false;
  if (IsKeyed()) MarkOpaquePixels(row, layout, color_key_, opaque);
  if (unpacks_) Unpack(row, layout, samples);
  if (converter_) converter_->Convert(samples, pixels, layout.width);
  return true;
}

PaintedRow::PaintedRow(SamplePainter& painter, int width) : painter_(painter), row_(width, 1, painter.Format()) {
  row_.SetPalette(painter.Palette());
}

bool PaintedRow::Next() {
  if (ended_) return false;
  ended_ = !painter_.PaintRow(row_.ScanLine(0), nullptr);
  if (ended_) row_.Fill(kWhiteColor);
  return !ended_;
}

PaintedSamples PaintSamples(SampleSource& source, const SampleMeaning& meaning, std::span<const double> color_key,
                            OpacityRows* opacity) {
  const SampleLayout& layout = source.Layout();
  SamplePainter painter(source, meaning, color_key);
  const bool keyed = painter.IsKeyed();
  if (keyed || !opacity || opacity->Width() != layout.width || opacity->Height() != layout.height) opacity = nullptr;
  PaintedSamples result{Bitmap(layout.width, layout.height, opacity ? PixelFormat::k32Bit : painter.Format())};
  if (result.colors.Empty()) return {};
  if (keyed) result.opacity = Bitmap(layout.width, layout.height, PixelFormat::k1Bit);
  if (keyed && result.opacity.Empty()) return {};
  const bool painted = opacity ? PaintRowsWithLevels(painter, *opacity, result.colors) : PaintRows(painter, result);
  return painted ? std::move(result) : PaintedSamples{};
}

}  // namespace veldomark

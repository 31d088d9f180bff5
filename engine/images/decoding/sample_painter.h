// Reads the samples of an image into a bitmap, or a row at a time.
#pragma once

#include <memory>
#include <span>

#include "engine/images/decoding/row_colors.h"
#include "engine/images/decoding/sample_source.h"

namespace veldomark {

/// The levels of an opacity of the colours' own size, one byte for each pixel, a row at a time.
class OpacityRows {
 public:
  virtual ~OpacityRows() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  /// Each row is asked for once, from the top down.
  virtual const uint8_t* Row(int y) = 0;
};

/// The rows of a source as pixels: one component gives one or eight bits with a palette, several give 24.
class SamplePainter {
 public:
  /// The space must have as many components as the source. `color_key` holds the lowest and highest transparent sample
  /// of each component; it is ignored when it is too short. Both are borrowed.
  SamplePainter(SampleSource& source, const SampleMeaning& meaning, std::span<const double> color_key = {});

  PixelFormat Format() const { return format_; }
  /// Empty for several components.
  const std::vector<TColor>& Palette() const { return palette_; }
  bool IsKeyed() const { return !color_key_.empty(); }

  /// Writes the next row and, when keyed, sets the bits of its opaque pixels in `opaque`; false when the data ended.
  bool PaintRow(uint8_t* pixels, uint8_t* opaque);

 private:
  SampleSource& source_;
  std::span<const double> color_key_;
  PixelFormat format_;
  std::vector<TColor> palette_;
  std::unique_ptr<RowColors> converter_;
  bool unpacks_ = false;
  std::vector<uint8_t> packed_;
  std::vector<uint8_t> unpacked_;
};

/// The rows of a painter one at a time, in a bitmap of one row that has its palette. Past the end of the data they are
/// white, as PaintSamples makes them.
class PaintedRow {
 public:
  PaintedRow(SamplePainter& painter, int width);

  /// False when the row could not be made.
  bool IsValid() const { return !row_.Empty(); }
  /// Paints the next row; false, and white, once the data has ended.
  bool Next();
  const Bitmap& Row() const { return row_; }

 private:
  SamplePainter& painter_;
  Bitmap row_;
  bool ended_ = false;
};

struct PaintedSamples {
  /// As SamplePainter paints them, or 32 bits with alpha when they took an opacity. Empty when there was not even one
  /// row.
  Bitmap colors;
  /// Made from the colour key, if there is one: one bit, set where the image is opaque.
  Bitmap opacity;
};

/// All the rows of a source, as SamplePainter paints them. Missing rows are white. Colours without a key take an
/// `opacity` of their own size into their pixels as they are painted, as ApplyOpacity would: so that they are never
/// held in a form of their own beside their final one.
PaintedSamples PaintSamples(SampleSource& source, const SampleMeaning& meaning, std::span<const double> color_key = {},
                            OpacityRows* opacity = nullptr);

}  // namespace veldomark

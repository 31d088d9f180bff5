// A mask read a row at a time, for colours that take it into their pixels as they are painted.
#pragma once

#include <array>
#include <memory>

#include "engine/images/decoding/sample_painter.h"

namespace veldomark {

/// The levels of a mask of one component, as OpacityFromBrightness, or OpacityFromDarkness for a stencil, gives them
/// for the whole of it. Rows past the end of the data are those of white samples, as PaintSamples makes them.
class MaskRows final : public OpacityRows {
 public:
  /// Whether a mask with these samples can be read a row at a time.
  static bool CanRead(const SampleLayout& layout) { return layout.components == 1; }
  /// Reads the first row. Null when there is none, and then the mask cannot be decoded. Both are borrowed.
  static std::unique_ptr<MaskRows> Open(SampleSource& source, const SampleMeaning& meaning, bool stencil);

  int Width() const override { return row_.Row().Width(); }
  int Height() const override { return height_; }
  const uint8_t* Row(int y) override;

 private:
  MaskRows(SampleSource& source, const SampleMeaning& meaning);
  bool MakeLevels(bool stencil);

  enum class Mapping { kSame, kInverted, kTable, kBits };

  SamplePainter painter_;
  int height_;
  PaintedRow row_;
  std::array<uint8_t, 256> level_of_sample_{};
  Mapping mapping_ = Mapping::kTable;
  std::vector<uint8_t> levels_;
};

}  // namespace veldomark

// Pixels of three or four channels mixed from the samples of a row, two pixels side by side in wide vectors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "renderer/pixel.h"

namespace veldomark::raster {

/// The samples that make one pixel: from the `first` of the row on, one for each weight. The weights add up to
/// `kFullWeight`.
struct PixelTaps {
  int first = 0;
  std::span<const uint16_t> weights;
};

/// Mixes each pixel as `(kHalfWeight + the sum of sample x weight) >> kWeightBits` in each channel, the alpha of three
/// channels opaque, with AVX2: a pixel's samples are taken in groups of two or four, in products that add pairs of
/// 16-bit lanes, each half of a vector working on its own pixel.
class WideColumnMixer {
 public:
  /// Rows given to `Mix` are read this many bytes past their last sample, whose values weigh nothing.
  static constexpr size_t kRoomPastRow = 16;

  /// Whether the machine has the instructions it needs.
  static bool IsAvailable();
  /// `channels` is 3 or 4; a pixel's first sample is counted from the row's first.
  WideColumnMixer(std::span<const PixelTaps> pixels, int channels);

  void Mix(const uint8_t* samples, Pixel* out) const;

 private:
  size_t pixels_ = 0;
  int channels_ = 4;
  int samples_per_group_ = 4;
  /// For each pair of pixels: how many groups of samples it takes; empty when each takes one.
  std::vector<uint32_t> groups_;
  /// For each group, where the samples of each of the pair's two pixels start, in bytes.
  std::vector<int32_t> offsets_;
  /// For each group, a vector of 8 products' weights for each two samples of the group.
  std::vector<uint32_t> weights_;
};

}  // namespace veldomark::raster

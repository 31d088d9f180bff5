// Pixels mixed from the samples of a row, two pixels side by side in wide vectors.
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

/// Mixes each channel of each pixel as `(kHalfWeight + the sum of sample x weight) >> kWeightBits`, with AVX2: a
/// pixel's samples are taken in groups, in products that add pairs of 16-bit lanes, each half of a vector working on a
/// pixel of its own. Three channels are opaque; one channel gives the colour of its level.
class ColumnMixer {
 public:
  /// Rows given to `Mix` are read this many bytes past their last sample, whose values weigh nothing.
  static constexpr size_t kRoomPastRow = 16;

  /// Whether the machine has the instructions it needs.
  static bool IsAvailable();
  /// `channels` is 1, 3 or 4; a pixel's first sample is counted from the row's first.
  ColumnMixer(std::span<const PixelTaps> pixels, int channels);

  /// `ramp` gives the colour of each level of one channel.
  void Mix(const uint8_t* samples, const Pixel* ramp, Pixel* out) const;

 private:
  size_t pixels_ = 0;
  int channels_ = 4;
  /// Eight for one channel, whose samples are side by side; two or four for three or four channels, each of
  /// whose groups is read as four samples.
  int samples_per_group_ = 4;
  /// For each pair of pixels: how many groups of samples it takes; empty when each takes one.
  std::vector<uint32_t> groups_;
  /// For each group, where the samples of each of the pair's two pixels start, in bytes.
  std::vector<int32_t> offsets_;
  /// For each group, a vector of 16 weights for the products of each eight of its samples' channels: the first
  /// pixel's in the low half.
  std::vector<uint16_t> weights_;
};

}  // namespace veldomark::raster

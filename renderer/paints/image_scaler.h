// Scales an image along its own two axes.
#pragma once

#include <optional>

#include "renderer/paints/column_mixing.h"
#include "renderer/paints/image_rows.h"
#include "renderer/paints/paint.h"

namespace veldomark::raster {

/// A pixel of three or four channels mixed from one sample, or from two or three neighbouring ones.
struct PairedTaps {
  /// The weights of a sample taken whole.
  static constexpr uint32_t kWhole = 0;
  int32_t offset = 0;        ///< Of the first sample's bytes, from those of the first sample that is read.
  uint32_t weights = 0;      ///< Of the first sample in the low half, of the second in the high one; or `kWhole`.
  int32_t third_offset = 0;  ///< The third sample's, or the first's when there are two, whose weight is then 0.
  uint32_t third_weight = 0;
  bool careful = false;  ///< Whether reading whole words of its samples would read past the row.
};

/// Each pixel is the average of the samples under it, which when enlarging is the nearest sample; an image that asks
/// for interpolation is enlarged bilinearly instead. Only the samples under `area` are read.
class ImageScaler final : public Paint {
 public:
  /// The image's top left corner goes to (x0, y0) of `placement` and its bottom right to (x1, y1), which may flip it.
  /// Pixels that it covers only in part are that much transparent.
  ImageScaler(const Image& image, const Rect& placement, const IntRect& area);

  const Pixel* Pixels(int x, int y, int count, Pixel* storage) override;
  bool IsOpaque() const override;

 private:
  /// For each pixel along one axis, the samples that make it and their weights.
  struct Filter {
    struct Taps {
      int first = 0;
      int count = 0;
      size_t weights = 0;  ///< Index of the first weight.
    };

    Filter(int samples, double start, double end, int first_pixel, int end_pixel, bool interpolate);
    void AddBox(double low, double high, int samples);
    void AddLinear(double position, int samples);

    std::vector<Taps> taps;
    std::vector<uint16_t> weights;
    std::vector<uint8_t> covered;  ///< The share of each pixel that the image lies under.
    int first_sample = 0;
    int end_sample = 0;
    bool has_partial_pixels = false;
  };

  void ScaleRow(int row);
  const uint8_t* MixRows(const Filter::Taps& taps);
  void GroupWeights();
  void PairTaps();
  /// The samples where a group may be read past the last: in `mixed_`, copied there if need be.
  const uint8_t* PaddedSamples(const uint8_t* samples);
  void TakeNearestSamples(const uint8_t* samples);

  IntRect area_;
  Filter columns_;
  Filter rows_;
  ImageRows source_;
  std::vector<uint32_t> sums_;
  std::vector<uint8_t> mixed_;  ///< With room for a group past the last sample.
  std::vector<Pixel> pixels_;
  /// When each pixel of a row lies over one sample, as in most enlarged images: that sample for each, counted from
  /// the first that is read; empty otherwise. The samples' colours are then made once each, not once for each pixel.
  std::vector<int32_t> nearest_;
  std::vector<Pixel> sample_colors_;
  /// For one channel: the columns' taps, counting groups of weights, each pixel's followed by zeros up to a whole
  /// group, so that its samples are mixed a group at a time. Empty otherwise.
  std::vector<Filter::Taps> grouped_taps_;
  std::vector<uint16_t> grouped_weights_;
  /// For three or four channels, when no pixel takes more than three samples of a row: each pixel's. Empty otherwise.
  std::vector<PairedTaps> paired_taps_;
  /// Where the machine has wide vectors; else none.
  std::optional<ColumnMixer> wide_columns_;
  int scaled_row_ = -1;
};

}  // namespace veldomark::raster

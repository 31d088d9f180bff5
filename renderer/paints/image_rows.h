// A caller's image, and its rows in the few layouts that the scaler works on.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "renderer/pixel.h"

namespace veldomark::raster {

enum class ImageFormat { kBgra, kBgr, kGray, kMono, kPalette8, kPalette1 };

struct Image {
  const uint8_t* rows = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  ImageFormat format = ImageFormat::kBgra;
  bool interpolate = false;
  const uint32_t* palette = nullptr;  ///< Straight alpha.
  int key_min = -1;
  int key_max = -1;

  bool IsValid() const;
};

/// Gives rows as bytes that may be averaged: levels of a ramp (1 channel), BGR (3), or premultiplied BGRA (4).
class ImageRows {
 public:
  /// Reads the columns from `x0` up to `x1`.
  ImageRows(const Image& image, int x0, int x1);

  int Channels() const { return channels_; }
  /// Whether every sample that it gives is opaque; false when that is not known.
  bool IsOpaque() const;
  /// The colour of each level, when there is one channel.
  const std::array<Pixel, 256>& Ramp() const { return colors_; }
  /// How many successive rows stay valid together: up to 16, fewer when rows are long.
  int HeldRows() const { return expanded_.empty() ? kMostHeldRows : static_cast<int>(expanded_.size()); }
  /// Valid until a row that lies a multiple of `HeldRows()` away is asked for.
  const uint8_t* Row(int y);

 private:
  /// A row made from the image's, when its samples are not the image's own bytes.
  static constexpr int kMostHeldRows = 16;

  struct ExpandedRow {
    const uint8_t* samples = nullptr;
    int y = -1;
  };

  void BuildColors();
  bool IsKeyed(uint32_t red, uint32_t green, uint32_t blue) const;
  const uint8_t* ExpandBits(const uint8_t* row, Pixel* target) const;
  const uint8_t* ExpandColors(const uint8_t* row, Pixel* target) const;

  const Image& image_;
  int x0_;
  int x1_;
  int channels_ = 4;
  std::array<Pixel, 256> colors_{};
  size_t row_pixels_ = 0;  ///< The room of each expanded row.
  std::unique_ptr<Pixel[]> storage_;
  /// Row y is made in `storage_` at `y % expanded_.size()` rows, and kept there until another takes its place.
  std::vector<ExpandedRow> expanded_;
};

}  // namespace veldomark::raster

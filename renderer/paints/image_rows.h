// A caller's image, and its rows in the few layouts that the scaler works on.
#pragma once

#include <array>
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
  /// Valid until the next call.
  const uint8_t* Row(int y);

 private:
  void BuildColors();
  bool IsKeyed(uint32_t red, uint32_t green, uint32_t blue) const;
  const uint8_t* ExpandBits(const uint8_t* row);
  const uint8_t* ExpandColors(const uint8_t* row);

  const Image& image_;
  int x0_;
  int x1_;
  int channels_ = 4;
  std::array<Pixel, 256> colors_{};
  std::vector<Pixel> storage_;
  const uint8_t* expanded_ = nullptr;  ///< Row `expanded_y_`, made in `storage_`.
  int expanded_y_ = -1;
};

}  // namespace veldomark::raster

// Decodes baseline and progressive JPEG data row by row.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/images/raster_image.h"

namespace veldomark {

struct JpegOptions {
  /// The ColorTransform parameter of the DCTDecode filter. An Adobe marker in the data overrules it.
  std::optional<bool> color_transform;
  /// The size that the image dictionary gives, for data that announces its own height only at the end.
  int expected_width = 0;
  int expected_height = 0;
};

class JpegReader {
 public:
  /// The most halvings of the size that decoding can do for free.
  static constexpr int kMaxReduction = 3;

  /// Reads the headers; null when they are unsound. The data is borrowed.
  static std::unique_ptr<JpegReader> Open(std::string_view data, const JpegOptions& options = {});
  ~JpegReader();

  /// Grey, RGB or CMYK samples as stored: CMYK is not inverted.
  SampleLayout Layout() const;
  Resolution Density() const;
  /// Programs that write this marker store CMYK inverted.
  bool HasAdobeMarker() const;
  /// Whether PDF readers can be expected to decode the data: arithmetic coding is not part of the DCTDecode filter.
  bool IsPortable() const;
  std::string IccProfile() const;

  /// Before the first row: halves the size `reduction` times, rounding up.
  void Reduce(int reduction);
  /// Before the first row: delivers three components as blue, green, red. False when that is not possible.
  bool SwitchToBgr();
  /// False after the last row and after an error. Data that ends early goes on in grey.
  bool ReadRow(uint8_t* row);

 private:
  struct State;
  JpegReader();

  std::unique_ptr<State> state_;
};

/// A JPEG file, with the inversion of its CMYK samples undone.
std::optional<RasterImage> ReadJpeg(std::string_view file);

}  // namespace veldomark

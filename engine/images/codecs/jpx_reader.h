// Decodes JPEG 2000: JP2 and JPX files, and bare code streams.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/images/raster_image.h"

struct opj_image;
struct opj_image_comp;

namespace veldomark {

struct JpxOptions {
  /// The number of colour components, when a PDF colour space dictates it; a further channel is then the alpha.
  int components = 0;
  /// The samples are indices into a palette that the PDF gives: they are neither scaled nor looked up.
  bool indices = false;
  /// How often the size may be halved, which saves most of the work. The data may allow less.
  int reduction = 0;
};

bool IsJpx(std::string_view data);

/// A decoded image, whose channels become rows of 8-bit samples only as those are read, so that its samples are never
/// held twice.
class JpxImage {
 public:
  /// Null when the data cannot be decoded or is too large. Data that ends early gives a coarser or partial image.
  static std::unique_ptr<JpxImage> Decode(std::string_view data, const JpxOptions& options = {});
  /// The image as its header gives it, with the layout and channels that Decode would give a sound image, and no
  /// sample decoded: its rows read as zeros and its alpha is empty. Null where Decode would refuse the header.
  static std::unique_ptr<JpxImage> ReadHeader(std::string_view data, const JpxOptions& options = {});
  ~JpxImage();

  const SampleLayout& Layout() const { return layout_; }
  /// Writes Layout().RowSize() bytes of row `y`, with YCbCr turned into RGB; `bgr` reverses three components.
  void ReadRow(int y, uint8_t* row, bool bgr = false);
  /// One byte for each pixel, not premultiplied; empty for an opaque image.
  std::string_view Alpha() const { return alpha_; }
  bool HasAlpha() const { return has_alpha_; }
  std::string_view IccProfile() const;
  Resolution GetResolution() const { return resolution_; }

 private:
  struct Destroy {
    void operator()(opj_image* image) const;
  };

  JpxImage() = default;
  static std::unique_ptr<JpxImage> Open(std::string_view data, const JpxOptions& options, bool decode);

  std::unique_ptr<opj_image, Destroy> image_;
  std::vector<const opj_image_comp*> colors_;
  SampleLayout layout_;
  bool indices_ = false;
  bool ycbcr_ = false;
  bool premultiplied_ = false;
  bool decoded_ = false;
  bool has_alpha_ = false;
  std::string alpha_;
  Resolution resolution_;
  std::vector<uint8_t> planes_;  ///< The row of each channel, before they are interleaved.
};

/// 8-bit samples, with YCbCr turned into RGB. Data that ends early gives a coarser or partial image.
std::optional<RasterImage> ReadJpx(std::string_view data, const JpxOptions& options = {});

}  // namespace veldomark

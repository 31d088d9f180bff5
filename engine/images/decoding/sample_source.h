// The samples of an image, row by row, whichever filter they were stored with.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/filters/filter_chain.h"
#include "engine/images/raster_image.h"

namespace veldomark {

class SampleSource {
 public:
  virtual ~SampleSource() = default;

  /// What the data really holds, which for JPEG and JPEG 2000 need not be what the dictionary says.
  const SampleLayout& Layout() const { return layout_; }
  /// Writes Layout().RowSize() bytes; false when the data has ended.
  virtual bool ReadRow(uint8_t* row) = 0;

  /// Before the first row: asks for three 8-bit components in reverse order. False when the source cannot do that.
  virtual bool SwitchToBgr() { return false; }
  /// One byte for each pixel, when the data has an alpha channel.
  virtual std::string_view Alpha() const { return {}; }
  virtual bool HasAlpha() const { return !Alpha().empty(); }
  virtual std::string_view IccProfile() const { return {}; }

 protected:
  explicit SampleSource(const SampleLayout& layout) : layout_(layout) {}

 private:
  SampleLayout layout_;
};

/// The rows of an image that is in memory.
class RasterSource final : public SampleSource {
 public:
  explicit RasterSource(RasterImage image) : SampleSource(image.layout), image_(std::move(image)) {}

  /// A last row that is cut short is completed with zeros.
  bool ReadRow(uint8_t* row) override;
  std::string_view Alpha() const override { return image_.alpha; }
  std::string_view IccProfile() const override { return image_.icc_profile; }

 private:
  RasterImage image_;
  size_t position_ = 0;
};

struct SampleRequest {
  SampleLayout declared;
  bool has_color_space = true;  ///< Without one, JPEG 2000 data says itself which channels are colours.
  bool indexed = false;
  int reduction = 0;  ///< How often the size may be halved, where that saves work.
  /// Only the layout is wanted: JPEG 2000 and JBIG2 data are then read no further than their headers, and give rows of
  /// zeros.
  bool header_only = false;
};

/// Null when the data cannot be decoded or is too large. The stream must outlive the source.
std::unique_ptr<SampleSource> OpenSamples(const TPDFStream& stream, const SampleRequest& request);

/// The step that only an image can have or, without one, the last step; an unknown filter for plain data.
FilterStep ImageFilterOf(const TPDFStream& stream);

}  // namespace veldomark

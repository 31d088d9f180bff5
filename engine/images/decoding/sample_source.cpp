#include "engine/images/decoding/sample_source.h"

#include <algorithm>
#include <optional>

#include "engine/core/filters/decoded_reader.h"
#include "engine/core/filters/flate.h"
#include "engine/images/codecs/ccitt_decoder.h"
#include "engine/images/codecs/jbig2_decoder.h"
#include "engine/images/codecs/jpeg_reader.h"
#include "engine/images/codecs/jpx_reader.h"

namespace veldomark {
namespace {

bool IsImageFilter(Filter filter) {
  return filter == Filter::kDCT || filter == Filter::kJPX || filter == Filter::kCCITTFax || filter == Filter::kJBIG2;
}

/// The input of an image codec: the stream's own bytes unless another filter comes first.
class CodecInput {
 public:
  explicit CodecInput(const TPDFStream& stream) : view_(stream.Stream()) {
    if (FiltersOf(*stream.Dictionary()).size() == 1) return;
    decoded_ = std::make_unique<std::string>(stream.GetDecodedStream());
    view_ = *decoded_;
  }

  std::string_view View() const { return view_; }

 private:
  std::unique_ptr<std::string> decoded_;  // Stays in place when this object is moved.
  std::string_view view_;
};

/// Completes a row of which only `count` bytes came; false when that is none.
bool CompleteRow(uint8_t* row, size_t count, const SampleLayout& layout) {
  std::fill(row + count, row + layout.RowSize(), 0);
  return count > 0;
}

/// The general filters of a stream undone a row at a time, so that an image is never held decoded whole here; but the
/// samples of a small image whose one filter is Flate, with no parameters, are inflated whole, in a fraction of the
/// time that inflating them a row at a time takes.
class DecodedSource final : public SampleSource {
 public:
  DecodedSource(const TPDFStream& stream, const SampleLayout& layout) : SampleSource(layout) {
    constexpr size_t kMostInflatedWhole = 4 << 20;
    const std::vector<FilterStep> steps = FiltersOf(*stream.Dictionary());
    const size_t size = Layout().RowSize() * static_cast<size_t>(Layout().height);
    if (steps.size() == 1 && steps[0].filter == Filter::kFlate && !steps[0].parms && size <= kMostInflatedWhole) {
      inflated_ = FlateDecompressString(stream.Stream(), size);
    } else {
      reader_.emplace(stream.Stream(), steps);
    }
  }

  bool ReadRow(uint8_t* row) override {
    auto* const bytes = reinterpret_cast<char*>(row);
    if (reader_) return CompleteRow(row, reader_->Read({bytes, Layout().RowSize()}), Layout());
    const size_t count = inflated_.copy(bytes, Layout().RowSize(), read_);
    read_ += count;
    return CompleteRow(row, count, Layout());
  }

 private:
  std::optional<DecodedReader> reader_;
  std::string inflated_;
  size_t read_ = 0;  ///< Of `inflated_`.
};

class JpegSource final : public SampleSource {
 public:
  JpegSource(CodecInput input, std::unique_ptr<JpegReader> reader)
      : SampleSource(reader->Layout()), input_(std::move(input)), reader_(std::move(reader)) {}

  bool ReadRow(uint8_t* row) override { return reader_->ReadRow(row); }
  bool SwitchToBgr() override { return reader_->SwitchToBgr(); }

 private:
  CodecInput input_;
  std::unique_ptr<JpegReader> reader_;
};

/// The coded rows may be longer or shorter than those of the image.
class FaxSource final : public SampleSource {
 public:
  FaxSource(CodecInput input, const SampleLayout& layout, const CcittOptions& options)
      : SampleSource(layout),
        input_(std::move(input)),
        decoder_(input_.View(), options),
        row_(std::max<size_t>(layout.RowSize(), (options.columns + 7) / 8), options.black_is_1 ? 0x00 : 0xFF) {}

  bool ReadRow(uint8_t* row) override {
    if (!decoder_.ReadRow(row_.data())) return false;
    std::copy_n(row_.begin(), Layout().RowSize(), row);
    return true;
  }

 private:
  CodecInput input_;
  CcittDecoder decoder_;
  std::vector<uint8_t> row_;
};

std::unique_ptr<SampleSource> OpenJpeg(CodecInput input, const TPDFDictionary* parms, const SampleRequest& request) {
  JpegOptions options{.expected_width = request.declared.width, .expected_height = request.declared.height};
  if (parms && parms->Has("ColorTransform")) options.color_transform = parms->IntValue("ColorTransform") != 0;
  std::unique_ptr<JpegReader> reader = JpegReader::Open(input.View(), options);
  if (!reader) return nullptr;
  if (reader->Layout().width >= request.declared.width)
    reader->Reduce(std::min(request.reduction, JpegReader::kMaxReduction));
  if (!reader->Layout().IsAllowed()) return nullptr;
  return std::make_unique<JpegSource>(std::move(input), std::move(reader));
}

/// Interleaves the decoded channels a row at a time, straight into the rows asked for.
class JpxSource final : public SampleSource {
 public:
  explicit JpxSource(std::unique_ptr<JpxImage> image) : SampleSource(image->Layout()), image_(std::move(image)) {}

  bool ReadRow(uint8_t* row) override {
    if (next_row_ >= Layout().height) return CompleteRow(row, 0, Layout());
    image_->ReadRow(next_row_++, row, bgr_);
    return true;
  }
  bool SwitchToBgr() override { return bgr_ = Layout().components == 3; }
  std::string_view Alpha() const override { return image_->Alpha(); }
  bool HasAlpha() const override { return image_->HasAlpha(); }
  std::string_view IccProfile() const override { return image_->IccProfile(); }

 private:
  std::unique_ptr<JpxImage> image_;
  int next_row_ = 0;
  bool bgr_ = false;
};

std::unique_ptr<SampleSource> OpenJpx(const CodecInput& input, const SampleRequest& request) {
  const JpxOptions options{.components = request.has_color_space ? request.declared.components : 0,
                           .indices = request.indexed,
                           .reduction = request.reduction};
  auto image =
      request.header_only ? JpxImage::ReadHeader(input.View(), options) : JpxImage::Decode(input.View(), options);
  return image ? std::make_unique<JpxSource>(std::move(image)) : nullptr;
}

std::unique_ptr<SampleSource> OpenFax(CodecInput input, const TPDFDictionary* parms, const SampleLayout& layout) {
  CcittOptions options;
  if (parms) {
    options = {.k = parms->IntValue("K"),
               .columns = parms->IntValue("Columns", options.columns),
               .end_of_line = parms->BoolValue("EndOfLine"),
               .encoded_byte_align = parms->BoolValue("EncodedByteAlign"),
               .black_is_1 = parms->BoolValue("BlackIs1")};
  }
  if (!layout.IsAllowed() || !SampleLayout{options.columns, layout.height, 1, 1}.IsAllowed()) return nullptr;
  return std::make_unique<FaxSource>(std::move(input), layout, options);
}

/// The rows of a decoded page, where 1 is black, as samples, where 0 is: one copy of the page is enough.
class Jbig2Source final : public SampleSource {
 public:
  Jbig2Source(const SampleLayout& layout, jbig2::Bilevel page) : SampleSource(layout), page_(std::move(page)) {}

  bool ReadRow(uint8_t* row) override {
    if (next_row_ >= page_.Height()) return CompleteRow(row, 0, Layout());
    std::transform(page_.Row(next_row_), page_.Row(next_row_) + page_.Stride(), row,
                   [](uint8_t bits) { return static_cast<uint8_t>(~bits); });
    ++next_row_;
    return true;
  }

 private:
  jbig2::Bilevel page_;
  int next_row_ = 0;
};

/// Blank rows in the layout that a codec's headers give, for an image that is only described.
class BlankSource final : public SampleSource {
 public:
  explicit BlankSource(const SampleLayout& layout) : SampleSource(layout) {}

  bool ReadRow(uint8_t* row) override {
    if (next_row_ >= Layout().height) return false;
    std::fill_n(row, Layout().RowSize(), 0);
    ++next_row_;
    return true;
  }

 private:
  int next_row_ = 0;
};

std::unique_ptr<SampleSource> OpenJbig2(const CodecInput& input, const TPDFDictionary* parms,
                                        const SampleLayout& layout, bool header_only) {
  if (!layout.IsAllowed()) return nullptr;
  const auto* globals = parms ? parms->Find<TPDFStream>("JBIG2Globals") : nullptr;
  // Segments shared by the images of a file, symbols mostly: never near the bound, which a few bytes of a chain of
  // filters would otherwise fill with nothing.
  constexpr size_t kMostGlobalsBytes = size_t{64} << 20;
  const std::string shared = globals ? globals->GetDecodedStream(kMostGlobalsBytes) : std::string();
  if (header_only)
    return Jbig2HasPage(input.View(), shared, layout.width, layout.height) ? std::make_unique<BlankSource>(layout)
                                                                           : nullptr;
  auto page = DecodeJbig2(input.View(), shared, layout.width, layout.height);
  return page ? std::make_unique<Jbig2Source>(layout, std::move(*page)) : nullptr;
}

}  // namespace

bool RasterSource::ReadRow(uint8_t* row) {
  const size_t count = image_.samples.copy(reinterpret_cast<char*>(row), Layout().RowSize(), position_);
  position_ += count;
  return CompleteRow(row, count, Layout());
}

FilterStep ImageFilterOf(const TPDFStream& stream) {
  FilterStep found{Filter::kUnknown, nullptr};
  for (const FilterStep& step : FiltersOf(*stream.Dictionary())) {
    if (!IsImageFilter(found.filter)) found = step;
  }
  return found;
}

std::unique_ptr<SampleSource> OpenSamples(const TPDFStream& stream, const SampleRequest& request) {
  const SampleLayout bilevel{request.declared.width, request.declared.height, 1, 1};
  const auto [filter, parms] = ImageFilterOf(stream);
  switch (filter) {
    case Filter::kDCT:
      return OpenJpeg(CodecInput(stream), parms, request);
    case Filter::kJPX:
      return OpenJpx(CodecInput(stream), request);
    case Filter::kCCITTFax:
      return OpenFax(CodecInput(stream), parms, bilevel);
    case Filter::kJBIG2:
      return OpenJbig2(CodecInput(stream), parms, bilevel, request.header_only);
    default:
      if (!request.declared.IsAllowed()) return nullptr;
      // The image takes no more samples than its size asks for, whatever the data would decode to.
      return std::make_unique<DecodedSource>(stream, request.declared);
  }
}

}  // namespace veldomark

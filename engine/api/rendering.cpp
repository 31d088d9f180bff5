// Pages onto device contexts, and into streams and files.
#include "engine/api/render_state.h"
#include "engine/api/shared_content_readings.h"
#include "engine/core/page_ranges.h"
#include "engine/document/optional_content/ocg_states.h"
#include "engine/document/pages/page_tree.h"
#include "engine/images/codecs/tiff_writer.h"
#include "engine/render/interpreter/content_readings.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

// Clears the errors before any work, so that what is read afterwards belongs to this call.
RenderState& StartRendering(FacadeState& state) {
  RenderState& render = state.Family<RenderState>();
  render.Start(state);
  return render;
}

// Moves a page number into the document: of 10 pages, 0 gives the first and 99 the last. The lower
// limit is applied last, so even a count of 0 asks for page 1 and not for page 0.
const TPDFDictionary* NearestPage(FacadeState& state, int page) {
  return state.Pages().GetPage(std::max(std::min(page, state.Pages().PageCount()), 1));
}

// A checked request: the page numbers in the order of writing, at least one, and one format for
// all of them.
struct TiffPages {
  std::vector<int> numbers;
  PageFormat format;
};

std::optional<TiffPages> ChooseTiffPages(FacadeState& state, std::u16string_view ranges, int image_options,
                                         int output_options) {
  // Everything is checked before a target is opened, so a bad request creates no file.
  if ((image_options != 0 && image_options != 1) || output_options != 0) return std::nullopt;
  std::vector<int> numbers = ParsePageRangeList(WideToAnsi(ranges), 1, state.Pages().PageCount());
  if (numbers.empty()) return std::nullopt;
  return TiffPages{std::move(numbers), image_options == 1 ? PageFormat::kGroup4Tiff : PageFormat::kTiff};
}

// Renders and appends one page at a time, and stops at the first that fails. The pages appended
// before it stay in the target. Going through RenderPageToString gives them the same settings as
// single pages.
bool WriteTiffPages(TZaltoPDF& engine, double dpi, const TiffPages& pages, Stream& target) {
  return std::ranges::all_of(pages.numbers, [&](int number) {
    const std::string page = engine.RenderPageToString(dpi, number, static_cast<int>(pages.format));
    return !page.empty() && AppendTIFFToStream(page, target);
  });
}

}  // namespace

// Gathers the engine's settings with the render area and layers of the document, at the caller's
// resolution times the scale: 150 dpi at scale 2 becomes 300.
RenderJob RenderState::NewJob(FacadeState& state, TPDFDocument& document, double dpi) const {
  RenderJob job{back_end, {dpi * scale, crop_type, Rendering(document).Area(), GetViewOCGList(document), settings}};
  // Set on the job's copy of the back end; the engine's own choice stays unchanged.
  job.back_end.temp_path = state.Library().temp_path;
  return job;
}

// The JPEG quality goes along whatever the format is. The transparency colour isn't set here, but
// by RenderDocumentToFile.
std::optional<PictureOptions> RenderState::Picture(int format) const {
  const std::optional<PageFormat> known = ToEnum(format, PageFormat::kGroup4Tiff);
  return known ? std::optional(PictureOptions{*known, jpeg_quality}) : std::nullopt;
}

void RenderState::Start(FacadeState& state) {
  last_error.clear();
  state.ClearError();
}

int RenderState::Report(FacadeState& state, RenderResult result) {
  // Replaces the text on success too, so an earlier reason doesn't outlast a later result.
  last_error = std::move(result.error);
  // A missing back end is the one failure that also sets an error code; others leave just the
  // text.
  if (result.back_end_missing) return state.Fail(ErrorCode::kRendererUnavailable);
  return result.delivered;
}

int TZaltoPDF::CreateRenderer() {
  Rendering(state_->Document()).CreateRenderer();
  return 1;
}

int TZaltoPDF::ShareContentReadings(const SharedContentReadings& readings, uint64_t owner) {
  Rendering(state_->Document()).ShareContentReadings(readings.Readings(), owner);
  return 1;
}

SharedContentReadings::SharedContentReadings(size_t most_bytes)
    : readings_(std::make_shared<ContentReadings>(most_bytes)) {}

SharedContentReadings::~SharedContentReadings() = default;

// Takes the same owner number that was given to ShareContentReadings.
void SharedContentReadings::Forget(uint64_t owner) { readings_->Forget(owner); }

size_t SharedContentReadings::HeldBytes() const { return readings_->HeldBytes(); }

int TZaltoPDF::DestroyRenderer() {
  Rendering(state_->Document()).DestroyRenderer();
  return 1;
}

int TZaltoPDF::RenderPageToDC(double dpi, int page, DeviceContext& dc) {
  RenderState& render = StartRendering(*state_);
  TPDFDocument& document = state_->Document();
  return Guarded([&] {
    const RenderJob job = render.NewJob(*state_, document, dpi);
    // Report stands inside the guard, so the result is recorded in the same step that draws the
    // page.
    return render.Report(*state_,
                         Rendering(document).RenderPageToDC(NearestPage(*state_, page), job, dc, render.placement));
  });
}

int TZaltoPDF::RenderPageToStream(double dpi, int page, int options, Stream& target) {
  RenderState& render = StartRendering(*state_);
  TPDFDocument& document = state_->Document();
  const std::optional<PictureOptions> picture = render.Picture(options);
  // The format is tested first, because the picture options are read inside the guard. An unknown
  // format returns 0 without touching the target.
  return picture && Guarded([&] {
           const RenderJob job = render.NewJob(*state_, document, dpi);
           return render.Report(
               *state_, Rendering(document).RenderPageToStream(NearestPage(*state_, page), job, *picture, target));
         });
}

std::string TZaltoPDF::RenderPageToString(double dpi, int page, int options) {
  MemoryStream stream;
  // Bytes written before a failure are dropped with the stream, so an empty string means failure
  // and a picture is never half returned.
  return RenderPageToStream(dpi, page, options, stream) ? stream.TakeBytes() : std::string();
}

int TZaltoPDF::RenderPageToFile(double dpi, int page, int options, std::u16string_view file_name) {
  constexpr int kCannotCreate = 2;
  // RenderPageToStream clears the errors as well, but isn't reached if the file can't be created;
  // without this call an old reason would still be readable then.
  StartRendering(*state_);
  const auto file = FileReplacement::Begin(WideToPath(file_name));
  if (!file) return kCannotCreate;
  // Commit is reached only after the page has been rendered in full.
  return RenderPageToStream(dpi, page, options, file->Output()) && file->Commit();
}

// Unlike the single-page calls, it hands the file name to the rendering code, which gets the whole
// range at once.
int TZaltoPDF::RenderDocumentToFile(double dpi, int start_page, int end_page, int options,
                                    std::u16string_view file_name) {
  RenderState& render = StartRendering(*state_);
  TPDFDocument& document = state_->Document();
  std::optional<PictureOptions> picture = render.Picture(options);
  if (!picture) return 0;
  // The colour is added here because Picture leaves it out.
  picture->png_transparency = render.png_transparency;
  // A reversed range is turned round before it is limited: in a document of 10 pages, 12 to 3
  // becomes 3 to 12 and then 3 to 10.
  if (end_page < start_page) std::swap(start_page, end_page);
  return Guarded([&] {
    RenderJob job = render.NewJob(*state_, document, dpi);
    job.options.crop_type = CropType::kCropBox;  // Whatever box single pages are cut to.
    return render.Report(
        *state_, Rendering(document).RenderPageToFile(std::max(start_page, 1), std::min(end_page, PageCount()), job,
                                                      *picture, WideToPath(file_name)));
  });
}

int TZaltoPDF::RenderAsMultipageTIFFToFile(double dpi, std::u16string_view page_ranges, int image_options,
                                           int output_options, std::u16string_view file_name) {
  const auto pages = ChooseTiffPages(*state_, page_ranges, image_options, output_options);
  // No file is begun for a refused request, and the null then ends the chain below with 0. A file
  // that can't be created gives 0 as well, not the 2 of RenderPageToFile.
  const auto file = pages ? FileReplacement::Begin(WideToPath(file_name)) : nullptr;
  return file && WriteTiffPages(*this, dpi, *pages, file->Output()) && file->Commit();
}

// Writes straight into the caller's stream, with no commit step: after a failure it holds the
// pages that came before.
int TZaltoPDF::RenderAsMultipageTIFFToStream(double dpi, std::u16string_view page_ranges, int image_options,
                                             int output_options, Stream& target) {
  const auto pages = ChooseTiffPages(*state_, page_ranges, image_options, output_options);
  return pages && WriteTiffPages(*this, dpi, *pages, target);
}

// The reason of the latest reported result; empty after a success and after a call that has just
// cleared it.
std::u16string TZaltoPDF::LastRenderError() { return AnsiToWide(state_->Family<RenderState>().last_error); }

}  // namespace veldomark

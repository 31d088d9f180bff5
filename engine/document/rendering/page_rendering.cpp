/*
 * Renders pages to a device, a stream or a set of files, handing the job to PDFium when that back
 * end is chosen and to the built-in renderer class otherwise. Files are made through the stream
 * path, which uses a new renderer for each page, while drawing to a device can reuse a kept
 * renderer and its cached resources. The document's change count decides whether those caches and
 * the shared content readings still apply.
 */
#include "engine/document/rendering/page_rendering.h"

#include "engine/document/document.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/pages/page_tree.h"
#include "engine/document/rendering/pdfium_rendering.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

RenderResult Render(TPDFRenderer& renderer, const TPDFDictionary* page, RenderTarget& target) {
  const bool delivered = renderer.Render(page, target);
  return LastResult(renderer, delivered);
}

/// cairo draws with the default settings, whatever the caller has chosen.
RenderOptions OptionsOf(TPDFDocument& document, const RenderJob& job) {
  RenderOptions options = WithDocumentForm(document, job.options);
  // Only the settings group is reset; the resolution, angle and other options of the job still
  // hold.
  if (job.back_end.kind == RendererKind::kCairo) options.settings = {};
  return options;
}

/// Calls `write` once the page has been delivered to the target.
template <class Write>
RenderResult RenderAndWrite(TPDFRenderer& renderer, const TPDFDictionary* page, RenderTarget& target, Write write) {
  const RenderResult result = Render(renderer, page, target);
  // Nothing is written for a page that was not delivered. When writing succeeds, the result keeps
  // any error of a page delivered in part.
  return result.delivered && !write() ? RenderResult{false, "The picture cannot be written"} : result;
}

RenderResult RenderInFormat(TPDFRenderer& renderer, const TPDFDictionary* page, const RenderBackEnd& back_end,
                            const PictureOptions& picture, Stream& out) {
  if (!IsBitmapFormat(picture.format)) {
    // A vector target holds the whole file until the page is done, and only then is it written
    // out.
    const auto target = NewVectorTarget(picture.format);
    return RenderAndWrite(renderer, page, *target, [&] { return out.Write(target->File()) && out.Flush(); });
  }
  if (picture.format == PageFormat::kBmp) {
    // A back end that offers no target for writing BMP straight to the stream gives null here, and
    // the page takes the bitmap route below.
    if (const auto target = back_end.NewBmpStreamTarget(out)) {
      return RenderAndWrite(renderer, page, *target, [&] { return target->Written(); });
    }
  }
  const auto target = back_end.NewBitmapTarget();
  const RenderOptions& options = renderer.Options();
  return RenderAndWrite(renderer, page, *target, [&] {
    return WritePicture(target->Picture(), picture, options.dpi, options.settings.mono_threshold, out);
  });
}

}  // namespace

RenderResult LastResult(const TPDFRenderer& renderer, bool delivered) {
  return {delivered, renderer.ErrorDesc(), renderer.BackEndMissing()};
}

PageRendering::PageRendering(TPDFDocument& document) : document_(document) {}

// Defined here because the header only declares TPDFRenderer, and the unique_ptr needs the full
// type to delete it.
PageRendering::~PageRendering() = default;

void PageRendering::CreateRenderer() {
  kept_renderer_ = std::make_unique<TPDFRenderer>(Fonts(document_).Collection());
  kept_renderer_->KeepImagesAtFirstSight();
}

void PageRendering::DestroyRenderer() { kept_renderer_.reset(); }

// The change count is noted at this moment, so the call belongs before any edit; a later change
// ends the sharing until readings are given again.
void PageRendering::ShareContentReadings(std::shared_ptr<ContentReadings> readings, uint64_t owner) {
  readings_ = std::move(readings);
  readings_owner_ = owner;
  shared_change_count_ = document_.Settings().change_count;
}

void PageRendering::Share(TPDFRenderer& renderer) const {
  const bool as_loaded = readings_ && document_.Settings().change_count == shared_change_count_;
  // Null is passed on purpose: a kept renderer may still hold the readings from an earlier page.
  renderer.ShareContentReadings(as_loaded ? readings_.get() : nullptr, readings_owner_);
}

void PageRendering::OnEvent(DocumentEvent /*event*/) {
  if (kept_renderer_) kept_renderer_->ClearCachedResources();
}

RenderResult PageRendering::RenderPageToDC(const TPDFDictionary* page, const RenderJob& job, DeviceContext& device,
                                           const DevicePlacement& placement) {
  if (job.back_end.kind == RendererKind::kPDFium) return PDFiumRenderPageToDC(document_, page, job, device, placement);
  TPDFRenderer fresh(Fonts(document_).Collection());
  const uint64_t change_count = document_.Settings().change_count;
  // Comparing the count also catches changes that were announced by no event.
  if (kept_renderer_ && change_count != kept_change_count_) kept_renderer_->ClearCachedResources();
  kept_change_count_ = change_count;
  TPDFRenderer& renderer = kept_renderer_ ? *kept_renderer_ : fresh;
  // A kept renderer takes the options of each job anew, so nothing chosen for the previous page
  // lingers.
  renderer.Options() = OptionsOf(document_, job);
  Share(renderer);
  return Render(renderer, page, *job.back_end.NewDeviceTarget(device, placement));
}

RenderResult PageRendering::RenderPageToStream(const TPDFDictionary* page, const RenderJob& job,
                                               const PictureOptions& picture, Stream& target) {
  if (job.back_end.kind == RendererKind::kPDFium) {
    // Of the picture options only the format goes to PDFium.
    return PDFiumRenderPageToStream(document_, page, job, picture.format, target);
  }
  TPDFRenderer renderer(Fonts(document_).Collection(), OptionsOf(document_, job));
  Share(renderer);
  return RenderInFormat(renderer, page, job.back_end, picture, target);
}

RenderResult PageRendering::RenderPageToFile(int start_page, int end_page, const RenderJob& job,
                                             const PictureOptions& picture, const std::filesystem::path& file_name) {
  RenderResult all{.delivered = true};
  for (int number = start_page; number <= end_page; ++number) {
    // Each page gets its own replacement file, which is committed only after the page was
    // delivered.
    const auto file = FileReplacement::Begin(PageFileName(file_name, number));
    if (!file) return {false, "The file cannot be created"};
    RenderResult result = RenderPageToStream(PageTree(document_).GetPage(number), job, picture, file->Output());
    if (result.delivered && !file->Commit()) result = {false, "The picture cannot be written"};
    // If page 2 of three fails, page 3 is still rendered, but the result stays that of page 2. A
    // further failure would replace it. An empty range counts as delivered.
    if (all.delivered || !result.delivered) all = std::move(result);  // A failure is not hidden by later pages.
  }
  return all;
}

PageRendering& Rendering(TPDFDocument& document) { return document.Component<PageRendering>(); }

RenderOptions WithDocumentForm(TPDFDocument& document, RenderOptions options) {
  options.form = document.RootDict().Find<TPDFDictionary>("AcroForm");
  return options;
}

std::filesystem::path PageFileName(const std::filesystem::path& file_name, int page) {
  const std::string number = std::to_string(page);
  std::string name = file_name.native();
  if (Contains(name, "%p")) return ReplaceAll(name, "%p", number);
  // Looking for the slash as well keeps a dot in a folder name from being taken for an extension:
  // for page 3, page.png becomes page3.png and out.d/page becomes out.d/page3.
  const size_t dot = name.find_last_of("./");
  return name.insert(dot != name.npos && name[dot] == '.' ? dot : name.size(), number);
}

}  // namespace veldomark

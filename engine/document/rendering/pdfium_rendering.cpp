/*
 * Draws pages and reads their text with the PDFium library, which works on its own copy of the
 * document's state. For each call the library is attached, the document is loaded from its source
 * bytes or from a temporary saved file, and one page is opened, all of which is undone when the
 * call ends. Rendering to a stream draws into a bitmap through the device function and then
 * encodes it.
 */
#include "engine/document/rendering/pdfium_rendering.h"

#include <utility>

#include "engine/document/document.h"
#include "engine/document/pages/page_tree.h"
#include "engine/document/save.h"
#include "engine/render/page_layout.h"
#include "engine/render/pdfium_library.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/device_path.h"
#include "platform/system/files.h"
#include "platform/system/numbers.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr char kNotLoaded[] = "The page renderer library cannot load the page";
constexpr char kLibraryMissing[] = "The page renderer library cannot be loaded";

using Handle = std::unique_ptr<void, void (*)(void*)>;

/// The library with one page open in it.
class LibraryPage {
 public:
  // Each step needs the one before it, and a failure leaves the page handle null. A page that is
  // not in the tree returns before the library is tried, so it does not count as a missing
  // library.
  LibraryPage(TPDFDocument& document, const TPDFDictionary* page, const RenderBackEnd& back_end) {
    const int number = page ? PageTree(document).FindPage(page) : 0;
    if (number < 1) return;
    library_missing_ = !library_.Attach(back_end.pdfium_file_name);
    if (library_missing_) return;
    library_.FPDF_AddRef();
    document_ = {LoadDocument(document, back_end.temp_path), library_.FPDF_CloseDocument};
    // The library counts pages from 0, the page tree from 1.
    if (document_) page_ = {library_.FPDF_LoadPage(document_.get(), number - 1), library_.FPDF_ClosePage};
  }

  ~LibraryPage() {
    // The page must close before its document, and both before the library is released. The
    // temporary file, being a member, goes only after this body has run.
    page_.reset();
    document_.reset();
    // Release is unset when the constructor returned before attaching the library.
    if (library_.FPDF_Release) library_.FPDF_Release();
  }

  const TKemPDFiumDLL& Library() const { return library_; }
  /// Null when any step has failed.
  void* Page() const { return page_.get(); }
  bool LibraryMissing() const { return library_missing_; }

 private:
  void* LoadDocument(TPDFDocument& document, const std::filesystem::path& temp_path) {
    const std::string text = WideToUtf8(document.Security().Password());
    const char* password = text.empty() ? nullptr : text.c_str();
    const std::string_view source = document.Source();
    // PDFium reads from this buffer for as long as its document is open, so the source must stay
    // in place meanwhile. The size is passed as an int, which limits this route to 2147483647
    // bytes.
    if (!document.Settings().external_change && !source.empty() && source.size() <= INT32_MAX) {
      return library_.FPDF_LoadMemDocument(source.data(), static_cast<int>(source.size()), password);
    }
    // A changed document, or one without usable source bytes, is saved first. The flush must
    // precede the load, since the library opens the file by its path.
    copy_ = TempFile::Create(temp_path, "HalvikPDFiumRender", ".dat");
    const bool saved = copy_ && SaveToStream(document, copy_->Content()) && copy_->Content().Flush();
    return saved ? library_.FPDF_LoadDocument(copy_->Path().c_str(), password) : nullptr;
  }

  TKemPDFiumDLL library_;
  bool library_missing_ = false;
  std::unique_ptr<TempFile> copy_;
  // The null deleter is never called, as unique_ptr skips it while the pointer is null.
  Handle document_{nullptr, nullptr};
  Handle page_{nullptr, nullptr};
};

struct PagePicture {
  PagePicture(const TPDFDictionary& page, const RenderOptions& options) {
    PageLayout layout = PageLayout::Of(page, CropType::kCropBox);
    // The layout gets the wanted angle before it is measured, and the page's own angle is kept for
    // the difference below.
    const int own_angle = std::exchange(layout.angle, options.angle.value_or(layout.angle));
    // PDFium applies the page's own rotation itself, so only the extra turn is passed: own 90 and
    // wanted 0 gives 270 / 90 = 3 quarter turns. Adding 360 keeps the value from going negative.
    quarter_turns = (layout.angle - own_angle + 360) / 90 % 4;
    // 612 points at 150 dpi make 1275 pixels.
    width = RoundNearest(options.dpi * layout.Width() / 72);
    height = RoundNearest(options.dpi * layout.Height() / 72);
  }

  int width;
  int height;
  int quarter_turns;
};

}  // namespace

RenderResult PDFiumRenderPageToDC(TPDFDocument& document, const TPDFDictionary* page, const RenderJob& job,
                                  DeviceContext& device, const DevicePlacement& placement) {
  const LibraryPage opened(document, page, job.back_end);
  // This is tested first because a missing library leaves the page null too.
  if (opened.LibraryMissing()) return {false, kLibraryMissing, true};
  if (!opened.Page()) return {false, kNotLoaded};
  const PagePicture picture(*page, job.options);
  const Point corner{1.0 * placement.offset_x, 1.0 * placement.offset_y};
  if (placement.erase_page) {
    device.FillPath(DevicePath::Rectangle({corner.x, corner.y, corner.x + picture.width, corner.y + picture.height}),
                    SolidColor{kWhiteColor});
  }
  opened.Library().FPDF_RenderPage(&device, opened.Page(), placement.offset_x, placement.offset_y, picture.width,
                                   picture.height, picture.quarter_turns, /*flags=*/0);
  opened.Library().FPDF_RenderPage_Close(opened.Page());
  return {device.Flush()};
}

RenderResult PDFiumRenderPageToStream(TPDFDocument& document, const TPDFDictionary* page, const RenderJob& job,
                                      PageFormat format, Stream& target) {
  // PagePicture dereferences the page, so null has to be turned away before it.
  if (!page) return {false, kNotLoaded};
  if (!IsBitmapFormat(format)) return {false, "The selected renderer cannot produce this output"};
  const PagePicture picture(*page, job.options);
  Bitmap bitmap(picture.width, picture.height, PixelFormat::k24Bit);
  if (bitmap.Empty()) return {false, "The page cannot be drawn at this size"};
  bitmap.Fill(kWhiteColor);
  BitmapDeviceContext device(bitmap);
  // The bitmap is already white, so the page area need not be erased again.
  const RenderResult result = PDFiumRenderPageToDC(document, page, job, device, {.erase_page = false});
  if (result.delivered && !WritePicture(bitmap, {format}, job.options.dpi, /*mono_threshold=*/0, target)) {
    return {false, "The picture cannot be written"};
  }
  return result;
}

std::u16string PDFiumGetPageText(TPDFDocument& document, const TPDFDictionary* page, const RenderBackEnd& back_end,
                                 const Rect& area) {
  const LibraryPage opened(document, page, back_end);
  if (!opened.Page()) return {};
  const TKemPDFiumDLL& library = opened.Library();
  const Handle text_page(library.FPDFText_LoadPage(opened.Page()), library.FPDFText_ClosePage);
  if (!text_page) return {};
  // Negative results count as no text. The area's upper edge y1 is passed before the lower y0, in
  // the order left, top, right, bottom.
  const auto read = [&](char16_t* buffer, int length) {
    return std::max(
        library.FPDFText_GetBoundedText(text_page.get(), area.x0, area.y1, area.x1, area.y0, buffer, length), 0);
  };
  // The first call only asks for the length. For 5 units the buffer gets 6, leaving room for a
  // terminator, and is then cut to what was read, at most 5.
  const int length = read(nullptr, 0);
  std::u16string text(length + size_t{1}, u'\0');
  text.resize(std::min(read(text.data(), length), length));
  return text;
}

}  // namespace veldomark

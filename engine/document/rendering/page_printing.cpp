/*
 * Picks the pages to print and draws them one after another on the sheets of a running print job.
 * Both ways of printing share one loop, which changes sheets, watches for cancellation and gathers
 * errors. One draws through a renderer of its own to a printer target, the other through the
 * document's page rendering to the printer's canvas.
 */
#include "engine/document/rendering/page_printing.h"

#include "engine/core/page_ranges.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/optional_content/ocg_states.h"
#include "engine/document/pages/page_tree.h"
#include "engine/document/rendering/page_rendering.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "platform/printing/zov_printer.h"

namespace veldomark {
namespace {

constexpr int kProgressOfFirstPage = 1050;

/// Calls `print` with each page once its sheet has begun. The result has the last error of any page.
template <class Print>
RenderResult PrintEach(TPDFDocument& document, TZovPrinter& printer, std::span<const int> pages, Print print) {
  // Starting as delivered makes an empty list of pages a success.
  RenderResult all{.delivered = true};
  for (size_t index = 0; index < pages.size() && all.delivered; ++index) {
    if (printer.Aborted()) return {false, "Printing was cancelled"};
    const TPDFDictionary* page = PageTree(document).GetPage(pages[index]);
    if (!page) return {false, "A page is missing"};
    // The job already has its first sheet, so three pages need two calls.
    if (index > 0) printer.NewPage();
    RenderResult result = print(*page);
    // A later page without an error does not wipe out an earlier one's message. A page that was
    // not delivered ends the loop through its condition.
    if (!result.delivered || !result.error.empty()) all = std::move(result);
  }
  return all;
}

/// A page that is shown on its side, or wider than high, loses its rotation; one that never had any is turned instead.
int AngleOnPaper(const PageLayout& page) {
  // A wide page at 0 gives 90, a wide one at 180 gives 0, a high one at 90 gives 0, and a high one
  // at 180 keeps 180.
  const bool is_wide = page.Width() > page.Height();
  if (is_wide && page.angle == 0) return 90;
  return is_wide || page.angle % 180 != 0 ? 0 : page.angle;
}

}  // namespace

std::vector<int> ChoosePagesToPrint(std::string_view page_ranges, int page_count) {
  const bool odd = page_ranges.starts_with("Odd"), even = page_ranges.starts_with("Even");
  const bool whole = page_ranges == "All" || page_ranges == "Odd" || page_ranges == "Even";
  std::vector<int> pages =
      ParsePageRangeList(whole ? "1-" + std::to_string(page_count) : std::string(page_ranges), 1, page_count);
  // Of five pages, "Odd" leaves 1, 3 and 5, and "Even" leaves 2 and 4.
  if (odd || even) std::erase_if(pages, [odd](int page) { return (page % 2 != 0) != odd; });
  return pages;
}

RenderResult RenderPageToPrinter(TPDFDocument& document, TZovPrinter& printer, std::span<const int> pages,
                                 const TPDFPrintOptions& placement, RenderJob job) {
  job.options.dpi = printer.GetDPI();
  job.options.crop_type = CropType::kCropBox;
  job.options.ocg_states = GetPrintOCGList(document);
  job.options.settings.is_printing = true;
  const TGDIPlusSettings& settings = job.options.settings;
  // One renderer serves the whole run, but its cached resources are cleared before each page.
  TPDFRenderer renderer(Fonts(document).Collection(), WithDocumentForm(document, job.options));
  settings.SendProgress(kProgressOfFirstPage);
  size_t done = 0;
  return PrintEach(document, printer, pages, [&](const TPDFDictionary& page) {
    renderer.ClearCachedResources();
    const bool delivered = renderer.Render(&page, *job.back_end.NewPrinterTarget(printer, placement));
    // Four pages report 25, 50, 75 and 100.
    settings.SendProgress(static_cast<int>(++done * 100 / pages.size()));
    return LastResult(renderer, delivered);
  });
}

RenderResult RenderPagesToPrinterDC(TPDFDocument& document, TZovPrinter& printer, std::span<const int> pages,
                                    RenderJob job) {
  const IntRect& printable = printer.Sheet().printable;
  return PrintEach(document, printer, pages, [&](const TPDFDictionary& page) {
    PageLayout layout = PageLayout::Of(page, job.options.crop_type);
    // The layout takes the new angle before its width and height are read for the scale.
    job.options.angle = layout.angle = AngleOnPaper(layout);
    // The smaller ratio makes both sides fit: a layout of 600 by 800 points on 4800 by 5600
    // printable pixels has the ratios 8 and 7, hence 504 dpi and a picture of 4200 by 5600.
    job.options.dpi = 72 * std::min(printable.Width() / layout.Width(), printable.Height() / layout.Height());
    return Rendering(document).RenderPageToDC(&page, job, printer.Canvas(), {});
  });
}

}  // namespace veldomark

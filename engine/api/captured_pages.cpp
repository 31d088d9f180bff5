// Normalising pages, and capturing them to be drawn on other pages.
#include "engine/api/facade_state.h"
#include "engine/content/xobject_drawing.h"
#include "engine/document/pages/page_capture.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/pages/page_normalization.h"

namespace veldomark {
namespace {

/// Empty for an unknown code.
std::string_view GroupColorSpace(int cs) { return cs == 1 ? "DeviceRGB" : cs == 2 ? "DeviceCMYK" : ""; }

/// The captured page, entered in the selected page's resources; null for a bad ID.
const TPDFCapturedPage* UseCapturedPage(FacadeState& state, int capture_id) {
  const auto* captured = state.IDToDocumentObject<TPDFCapturedPage>(capture_id);
  // Content can only draw an XObject by a name its page's resources know, so this must come before
  // the drawing calls. The check of the ID comes first, so a bad one adds nothing.
  if (captured) state.ChangePages().Resources().UseXObject(captured->xobject_name, captured->xobject);
  return captured;
}

BoxSize SizeOf(const TPDFCapturedPage& page) { return {page.original_width, page.original_height}; }
Point CornerOf(const TPDFCapturedPage& page) { return {page.x_offset, page.y_offset}; }

}  // namespace

int TZaltoPDF::NormalizePage(int normalize_options) {
  if (normalize_options < 0 || normalize_options > 3) return 0;
  // Options 0 to 3 are accepted, but only whether the number is odd is passed on: 1 and 3 act
  // alike, and so do 0 and 2.
  const bool normalized =
      Guarded([&] { return veldomark::NormalizePage(state_->ChangeDocument(), normalize_options % 2 == 1); });
  // Runs after a failed attempt too, not only after a successful one.
  state_->ReselectFont();
  return normalized;
}

int TZaltoPDF::CapturePage(int page) { return CapturePageEx(page, 0); }

int TZaltoPDF::CapturePageEx(int page, int options) {
  static constexpr std::string_view kBoxes[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};
  TPDFDocument& document = state_->ChangeDocument();
  // Comes before the page count is read and a page is selected, so that both work from repaired
  // counts.
  state_->Pages().Index().RepairCounts();
  // A captured page is hidden afterwards, so there must be another one left in the document.
  // SelectPage also sets up the steps below, which take no page number and work on the selection.
  if (PageCount() < 2 || !SelectPage(page)) return 0;
  // Options are positions in the table, so 1 is the CropBox. Values outside it, such as -1 or 7,
  // fall back to the MediaBox.
  const std::string_view box = kBoxes[options >= 0 && options < std::ssize(kBoxes) ? options : 0];
  TPDFCapturedPage* captured = Guarded([&] { return document.Component<CapturedPages>().CapturePage(box); });
  // Hidden only when the capture worked, so a failure leaves the page where it was.
  if (captured) HidePage();
  return state_->ObjectToID(captured);
}

int TZaltoPDF::DrawCapturedPage(int capture_id, double left, double top, double width, double height) {
  // The numbers are tested before UseCapturedPage runs, so a box that is not finite leaves the
  // page's resources as they are.
  const TPDFCapturedPage* page = AllFinite(left, top, width, height) ? UseCapturedPage(*state_, capture_id) : nullptr;
  if (page) DrawXObject(state_->Painter(), *page, state_->ToBox(left, top, width, height));
  return page != nullptr;
}

int TZaltoPDF::DrawRotatedCapturedPage(int capture_id, double left, double bottom, double width, double height,
                                       double angle) {
  const TPDFCapturedPage* page =
      AllFinite(left, bottom, width, height, angle) ? UseCapturedPage(*state_, capture_id) : nullptr;
  if (!page) return 0;
  const PageBox box = state_->ToBox(left, bottom, width, height);
  DrawXObjectAngle(state_->Painter(), page->xobject_name, {box.left, box.top, box.width, box.height, angle},
                   SizeOf(*page), CornerOf(*page));
  return 1;
}

int TZaltoPDF::DrawCapturedPageMatrix(int capture_id, double m11, double m12, double m21, double m22, double mdx,
                                      double mdy) {
  const Matrix matrix{m11, m12, m21, m22, mdx, mdy};
  // The matrix is used as given, with no conversion from the caller's unit, unlike the boxes of
  // the two functions above.
  const TPDFCapturedPage* page = matrix.IsFinite() ? UseCapturedPage(*state_, capture_id) : nullptr;
  if (page) DrawXObjectMatrix(state_->Painter(), page->xobject_name, matrix, SizeOf(*page), CornerOf(*page));
  return page != nullptr;
}

int TZaltoPDF::SetPageTransparencyGroup(int cs, int isolate, int knockout) {
  // An unknown code is refused before the page is asked for as one to be changed. Of the two flags
  // below, only the exact value 1 turns each on.
  if (GroupColorSpace(cs).empty()) return 0;
  veldomark::SetPageTransparencyGroup(state_->ChangePages().ThisPage(), GroupColorSpace(cs), isolate == 1,
                                      knockout == 1);
  return 1;
}

int TZaltoPDF::SetCapturedPageTransparencyGroup(int capture_id, int cs, int isolate, int knockout) {
  const auto* page = state_->IDToDocumentObject<TPDFCapturedPage>(capture_id);
  if (!page || GroupColorSpace(cs).empty()) return 0;
  // The group is set on the captured page itself and not on the selected one, so the change goes
  // through the document, and only after both tests have passed.
  state_->ChangeDocument();
  SetTransparencyGroup(*page, GroupColorSpace(cs), isolate == 1, knockout == 1);
  return 1;
}

}  // namespace veldomark

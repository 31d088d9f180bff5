// Direct access: pages.
#include "engine/document/direct/direct_pages.h"

#include "engine/api/direct_access.h"
#include "engine/document/pages/page_geometry.h"

namespace veldomark {
namespace {

/// `index` counts from 1; empty when it is out of range.
std::string_view BoxName(int64_t index) {
  return index >= 1 && index <= std::ssize(kPageBoxNames) ? kPageBoxNames[index - 1] : "";
}

/// The ID of an object that dies with the open file.
int FileObjectToID(FacadeState& state, int file_handle, TPDFObject* object) {
  return state.ObjectToID(object, state.IDToObject<TSmartPDFLink>(file_handle));
}

int DrawCapture(FacadeState& state, int file_handle, int capture_id, int page_ref, const Rect& area,
                std::optional<double> angle) {
  TPDFDictionary* page = IDToDAPage(state, file_handle, page_ref);
  auto* captured =
      page ? state.IDToObject<TPDFStream>(capture_id, state.IDToObject<TSmartPDFLink>(file_handle)) : nullptr;
  if (captured) DrawCapturedPage(*page, *captured, area, angle);
  return captured != nullptr;
}

}  // namespace

int TZaltoPDF::DAGetPageCount(int file_handle) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  return document ? PageTree(*document).PageCount() : 0;
}

int TZaltoPDF::DAFindPage(int file_handle, int page) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  return document ? FileObjectToID(*state_, file_handle, PageTree(*document).GetPage(page)) : 0;
}

int TZaltoPDF::DANewPage(int file_handle) {
  TPDFDocument* document = IDToOpenDocument(*state_, file_handle);
  return document ? FileObjectToID(*state_, file_handle, AppendBlankPages(*document, 1)) : 0;
}

int TZaltoPDF::DANewPages(int file_handle, int page_count) {
  if (TPDFDocument* document = IDToOpenDocument(*state_, file_handle)) AppendBlankPages(*document, page_count);
  return DAGetPageCount(file_handle);
}

int TZaltoPDF::DAHidePage(int file_handle, int page_ref) {
  TPDFDictionary* page = IDToDAPage(*state_, file_handle, page_ref);
  return page && veldomark::HidePage(*IDToOpenDocument(*state_, file_handle), *page);
}

int TZaltoPDF::DAMovePage(int file_handle, int page_ref, int target_page_ref, int options) {
  TPDFDictionary* page = IDToDAPage(*state_, file_handle, page_ref);
  const TPDFDictionary* target = IDToDAPage(*state_, file_handle, target_page_ref);
  return page && target &&
         MovePageNextTo(*IDToOpenDocument(*state_, file_handle), *page, *target,
                        options == 0 ? Placement::kBefore : Placement::kAfter);
}

double TZaltoPDF::DAGetPageWidth(int file_handle, int page_ref) {
  return PageBoxProperties(IDToDAPage(*state_, file_handle, page_ref), "MediaBox", TPDFDimension::kWidth);
}

double TZaltoPDF::DAGetPageHeight(int file_handle, int page_ref) {
  return PageBoxProperties(IDToDAPage(*state_, file_handle, page_ref), "MediaBox", TPDFDimension::kHeight);
}

int TZaltoPDF::DASetPageSize(int file_handle, int page_ref, double pnt_width, double pnt_height) {
  TPDFDictionary* page = IDToDAPage(*state_, file_handle, page_ref);
  veldomark::SetPageSize(page, pnt_width, pnt_height);
  return page != nullptr;
}

int TZaltoPDF::DASetPageBox(int file_handle, int page_ref, int box_index, double x1, double y1, double x2, double y2) {
  TPDFDictionary* page = IDToDAPage(*state_, file_handle, page_ref);
  if (!page || BoxName(box_index).empty()) return 0;
  page->AddRect(BoxName(box_index), {x1, y1, x2, y2});
  return 1;
}

double TZaltoPDF::DAGetPageBox(int file_handle, int page_ref, int box_index, int dimension) {
  const std::optional<TPDFDimension> wanted = ToEnum(dimension, TPDFDimension::kBottom);
  if (!wanted || BoxName(box_index).empty()) return 0;
  return PageBoxProperties(IDToDAPage(*state_, file_handle, page_ref), BoxName(box_index), *wanted);
}

int TZaltoPDF::DAHasPageBox(int file_handle, int page_ref, int box_index) {
  const TPDFDictionary* page = IDToDAPage(*state_, file_handle, page_ref);
  return page && !BoxName(box_index).empty() && page->Has(BoxName(box_index));
}

int TZaltoPDF::DAPageRotation(int file_handle, int page_ref) {
  return veldomark::PageRotation(IDToDAPage(*state_, file_handle, page_ref));
}

int TZaltoPDF::DARotatePage(int file_handle, int page_ref, int angle, int /*options*/) {
  return veldomark::RotatePage(IDToDAPage(*state_, file_handle, page_ref), angle);
}

std::string TZaltoPDF::DAGetPageContentToString(int file_handle, int page_ref) {
  const TPDFDictionary* page = IDToDAPage(*state_, file_handle, page_ref);
  return page ? Guarded([&] { return GetPageContents(*page); }) : "";
}

int TZaltoPDF::DACapturePage(int file_handle, int page_ref) { return DACapturePageEx(file_handle, page_ref, 0); }

int TZaltoPDF::DACapturePageEx(int file_handle, int page_ref, int options) {
  TPDFDictionary* page = IDToDAPage(*state_, file_handle, page_ref);
  if (!page) return 0;
  const std::string_view box = BoxName(int64_t{options} + 1);
  return Guarded([&] {
    TPDFStream* captured =
        veldomark::CapturePage(*IDToOpenDocument(*state_, file_handle), *page, box.empty() ? "MediaBox" : box);
    return FileObjectToID(*state_, file_handle, captured);
  });
}

int TZaltoPDF::DADrawCapturedPage(int file_handle, int da_capture_id, int dest_page_ref, double pnt_left,
                                  double pnt_bottom, double pnt_width, double pnt_height) {
  const Rect area = {pnt_left, pnt_bottom, pnt_left + pnt_width, pnt_bottom + pnt_height};
  return DrawCapture(*state_, file_handle, da_capture_id, dest_page_ref, area, std::nullopt);
}

int TZaltoPDF::DADrawRotatedCapturedPage(int file_handle, int da_capture_id, int dest_page_ref, double pnt_left,
                                         double pnt_bottom, double pnt_width, double pnt_height, double angle) {
  const Rect area = {pnt_left, pnt_bottom, pnt_left + pnt_width, pnt_bottom + pnt_height};
  return DrawCapture(*state_, file_handle, da_capture_id, dest_page_ref, area, angle);
}

int TZaltoPDF::DANormalizePage(int file_handle, int page_ref, int /*normalize_options*/) {
  TPDFDictionary* page = IDToDAPage(*state_, file_handle, page_ref);
  if (page) NormalizeDirectPage(*page);
  return page != nullptr;
}

}  // namespace veldomark

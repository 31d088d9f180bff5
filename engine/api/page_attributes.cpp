// The size, boxes, rotation and other attributes of pages.
#include <algorithm>
#include <array>
#include <bit>

#include "engine/api/facade_codes.h"
#include "engine/api/facade_state.h"
#include "engine/api/paper_sizes.h"
#include "engine/core/inheritance.h"
#include "engine/document/metadata/document_metadata.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/pages/resource_reports.h"
#include "engine/images/image.h"
#include "platform/system/byte_order.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr int kMediaBoxType = page_box::kMedia;
constexpr int kCropBoxType = page_box::kCrop;
constexpr double kUserUnitLimit = 75000;
constexpr int kBinaryMetrics = 1;
constexpr int kTextMetrics = 2;

/// Empty for an unknown type.
std::string_view BoxName(int box_type) {
  return box_type >= 1 && box_type <= std::ssize(kPageBoxNames) ? kPageBoxNames[box_type - 1] : "";
}

std::optional<Rect> StoredBox(const TPDFDictionary* page, std::string_view name) {
  const auto* box = FindInheritedValue<TPDFArray>(page, name);
  return box && box->Count() == 4 ? box->AsRect() : std::nullopt;
}

std::array<double, 9> PageMetrics(const TPDFDictionary* page) {
  const Rect media = StoredBox(page, "MediaBox").value_or(Rect());
  const Rect crop = StoredBox(page, "CropBox").value_or(media);
  const double rotation = PageRotation(page);
  return {media.x0, media.y0, media.x1, media.y1, crop.x0, crop.y0, crop.x1, crop.y1, rotation};
}

}  // namespace

double TZaltoPDF::PageWidth() { return state_->FromPoints(state_->Pages().PageWidth()); }

double TZaltoPDF::PageHeight() { return state_->FromPoints(state_->Pages().PageHeight()); }

int TZaltoPDF::SetPageDimensions(double new_page_width, double new_page_height) {
  TPDFDictionary* page = state_->ChangePages().ThisPage();
  const double width = state_->ToPoints(new_page_width);
  const double height = state_->ToPoints(new_page_height);
  if (!page || !AllFinite(width, height) || width < 0 || height < 0) return 0;
  veldomark::SetPageSize(page, width, height);
  return 1;
}

int TZaltoPDF::SetPageSize(std::u16string_view paper_name) {
  TPDFDictionary* page = state_->ChangePages().ThisPage();
  const std::optional<PaperDimensions> size = FindPaperSize(WideToAnsi(paper_name));
  if (size) veldomark::SetPageSize(page, size->width, size->height);
  return size.has_value();
}

double TZaltoPDF::GetPageUserUnit() { return GetUserUnit(state_->Pages().ThisPage()); }

int TZaltoPDF::SetPageUserUnit(double user_unit) {
  TPDFDictionary* page = state_->ChangePages().ThisPage();
  if (!(user_unit >= 1 && user_unit < kUserUnitLimit)) return 0;
  SetUserUnit(page, user_unit);
  return 1;
}

int TZaltoPDF::SetCropBox(double left, double top, double width, double height) {
  return SetPageBox(kCropBoxType, left, top, width, height);
}

double TZaltoPDF::GetPageBox(int box_type, int dimension) {
  const std::optional<TPDFDimension> which = ToEnum(dimension, TPDFDimension::kBottom);
  if (BoxName(box_type).empty() || !which) return 0;
  const double value = PageBoxProperties(state_->Pages().ThisPage(), BoxName(box_type), *which);
  if (which == TPDFDimension::kLeft || which == TPDFDimension::kRight) return state_->FromPointsX(value);
  if (which == TPDFDimension::kTop || which == TPDFDimension::kBottom) return state_->FromPointsY(value);
  return state_->FromPoints(value);
}

int TZaltoPDF::SetPageBox(int box_type, double left, double top, double width, double height) {
  TPDFDictionary* page = state_->ChangePages().ThisPage();
  if (BoxName(box_type).empty() || !AllFinite(left, top, width, height)) return 0;
  SetPageBoxProperties(page, BoxName(box_type), state_->ToBox(left, top, width, height));
  return 1;
}

int TZaltoPDF::RemovePageBox(int box_type) {
  TPDFDictionary* page = state_->ChangePages().ThisPage();
  if (BoxName(box_type).empty() || box_type == kMediaBoxType) return 0;
  veldomark::RemovePageBox(page, BoxName(box_type));
  return 1;
}

int TZaltoPDF::HasPageBox(int box_type) {
  if (BoxName(box_type).empty()) return 0;
  return static_cast<int>(veldomark::HasPageBox(state_->Pages().ThisPage(), BoxName(box_type)));
}

int TZaltoPDF::PageRotation() { return veldomark::PageRotation(state_->Pages().ThisPage()); }

int TZaltoPDF::RotatePage(int page_rotation) {
  return veldomark::RotatePage(state_->ChangePages().ThisPage(), page_rotation);
}

std::string TZaltoPDF::GetPageMetricsToString(int start_page, int end_page, int options) {
  if (options != kBinaryMetrics && options != kTextMetrics) return {};
  const auto limit = [&](int page) { return std::max(std::min(page, PageCount()), 1); };
  std::string result;
  for (int page = limit(start_page); page <= limit(end_page); ++page) {
    for (const double value : PageMetrics(state_->Pages().GetPage(page))) {
      if (options == kBinaryMetrics) {
        AppendLittleEndian(result, std::bit_cast<uint64_t>(value));
      } else {
        result += FormatDecimalPlaces(value) + '\t';
      }
    }
    if (options == kTextMetrics) result.replace(result.size() - 1, 1, "\r\n");
  }
  return result;
}

int TZaltoPDF::SetPageThumbnail() {
  TPDFDictionary* page = state_->ChangePages().ThisPage();
  const TPDFImage* image = state_->Selection().image;
  if (image) SetThumb(page, image->IndRef());
  return image != nullptr;
}

int TZaltoPDF::SetPageMetadata(std::u16string_view xmp) {
  TPDFDictionary* page = state_->ChangePages().ThisPage();
  if (!page || EncryptionStatus() != 0) return 0;
  WriteMetadataStream(*page, WideToUtf8(xmp));
  return 1;
}

int TZaltoPDF::RemoveStructParents(int /*options*/) {
  if (TPDFDictionary* page = state_->Pages().ThisPage()) page->PurgeKey("StructParents");
  return 1;
}

std::u16string TZaltoPDF::GetTabOrderMode() {
  return AnsiToWide(veldomark::GetTabOrderMode(state_->Pages().ThisPage()));
}

int TZaltoPDF::SetTabOrderMode(std::u16string_view mode) {
  return veldomark::SetTabOrderMode(state_->ChangePages().ThisPage(), WideToAnsi(mode));
}

int TZaltoPDF::PageHasFontResources(int page_number) {
  return veldomark::HasFontResources(state_->Pages(), page_number);
}

int TZaltoPDF::HasFontResources() { return PageHasFontResources(0); }

std::u16string TZaltoPDF::GetDocumentResourceList() {
  std::u16string list;
  for (const std::string_view category : GetResourceCategories(state_->Pages())) list += AnsiToWide(category) + u"\r\n";
  return list;
}

std::u16string TZaltoPDF::GetPageColorSpaces(int /*options*/) {
  return AnsiToWide(FindColorSpaces(state_->Pages().ThisPage()));
}

int TZaltoPDF::GetPageViewPortCount() { return GetViewPortCount(state_->Pages().ThisPage()); }

int TZaltoPDF::GetPageViewPortID(int index) {
  return index >= 1 ? state_->ObjectToID(GetViewPort(state_->Pages().ThisPage(), index - 1)) : 0;
}

std::u16string TZaltoPDF::GetViewPortName(int view_port_id) {
  const auto* viewport = state_->IDToObject<TPDFDictionary>(view_port_id);
  return viewport ? viewport->TextValue("Name") : u"";
}

double TZaltoPDF::GetViewPortBBox(int view_port_id, int dimension) {
  const auto* viewport = state_->IDToObject<TPDFDictionary>(view_port_id);
  const std::optional<Rect> box = viewport ? viewport->RectValue("BBox") : std::nullopt;
  return box ? GetDimension(*box, static_cast<TPDFDimension>(dimension)) : 0;
}

}  // namespace veldomark

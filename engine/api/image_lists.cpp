// Lists of the images that a page places.
#include "engine/api/facade_codes.h"
#include "engine/api/facade_state.h"
#include "engine/document/extraction/page_extraction.h"
#include "engine/document/images/document_images.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

// The values are the property numbers that callers pass in. After kType they count up by one, so
// the order of the enumerators is part of the interface.
enum class IntProperty {
  kType = image_tag::kType,
  kPixelWidth,
  kPixelHeight,
  kBitsPerPixel,
  kColorSpaceType,
  kNewImageID,
  kStoredImageID,
  kObjectNumber,
  kDrawing
};
// Checks several points along the run, so that an enumerator added or removed between them stops
// the build instead of silently shifting the numbers after it.
static_assert(static_cast<int>(IntProperty::kColorSpaceType) == image_tag::kColorSpaceType &&
              static_cast<int>(IntProperty::kStoredImageID) == image_tag::kStoredImageId &&
              static_cast<int>(IntProperty::kObjectNumber) == image_tag::kObjectNumber &&
              static_cast<int>(IntProperty::kDrawing) == image_tag::kDrawing);

/// The x and then the y of each of these corners.
constexpr int kFirstCornerProperty = image_tag::kFirstCorner;
// The order sets the property numbers: offsets 0 and 1 are the top left corner's x and y, 2 and 3
// the top right's, up to 7 for the bottom left's y.
constexpr TPDFImageListItemCorner kCorners[] = {TPDFImageListItemCorner::kTopLeft, TPDFImageListItemCorner::kTopRight,
                                                TPDFImageListItemCorner::kBottomRight,
                                                TPDFImageListItemCorner::kBottomLeft};

// Makes an image from the item's stream at each call and gives its ID. An item without a stream
// gives 0.
int AddImageFor(FacadeState& state, const TPDFImageListItem& item) {
  if (!item.image) return 0;
  auto& images = state.Document().Component<DocumentImages>();
  return Guarded([&] { return state.ObjectToID(images.AddImageFromStream(*item.image, /*full_convert=*/false)); });
}

/// The image is made on the first call, and again after it has been released.
int StoredImageID(FacadeState& state, TPDFImageList& list, int index) {
  const TPDFImageListItem& item = list.Image(index);
  // A released image's ID finds nothing, since IDs are not used twice, and that is what triggers a
  // new one. If making the image gives 0, that 0 is stored and the next call tries again.
  if (item.image && !state.IDToObject<TPDFImage>(item.image_id)) list.SetImageID(index, AddImageFor(state, item));
  // Relies on `item` referring to the list's own entry, which SetImageID has just updated; a copy
  // would still hold the old ID.
  return item.image_id;
}

}  // namespace

int TZaltoPDF::GetPageImageList(int /*options*/) {
  const TPDFDictionary* page = state_->Pages().ThisPage();
  // The ID stands for the address of the list that GetImageList returns by reference, so the list
  // has to stay in place for as long as its ID is in use.
  return Guarded([&] { return state_->ObjectToID(&Extraction(state_->Document()).GetImageList(page)); });
}

int TZaltoPDF::GetImageListCount(int image_list_id) {
  const auto* list = state_->IDToDocumentObject<TPDFImageList>(image_list_id);
  return list ? list->ImageCount() : 0;
}

int TZaltoPDF::GetImageListItemIntProperty(int image_list_id, int image_index, int property_id) {
  auto* list = state_->IDToDocumentObject<TPDFImageList>(image_list_id);
  if (!list) return 0;
  const TPDFImageListItem& item = list->Image(image_index);
  // Any int may be cast to this enum. A number without an enumerator matches no case and reaches
  // the final return of 0.
  switch (static_cast<IntProperty>(property_id)) {
    case IntProperty::kType:
      return static_cast<int>(item.image_type);
    case IntProperty::kPixelWidth:
      return item.pixel_width;
    case IntProperty::kPixelHeight:
      return item.pixel_height;
    case IntProperty::kBitsPerPixel:
      return item.bits_per_pixel;
    case IntProperty::kColorSpaceType:
      return static_cast<int>(item.color_space_type);
    case IntProperty::kNewImageID:
      // Asking twice makes two images. The stored ID below is the one to ask for when a single
      // image should be shared.
      return AddImageFor(*state_, item);
    case IntProperty::kStoredImageID:
      return StoredImageID(*state_, *list, image_index);
    case IntProperty::kObjectNumber:
      // The number is that of the image's object in the document, not a handle that other methods
      // accept.
      return item.image ? item.image->Id().number : 0;
    case IntProperty::kDrawing:
      return item.drawing;
  }
  return 0;
}

double TZaltoPDF::GetImageListItemDblProperty(int image_list_id, int image_index, int property_id) {
  const auto* list = state_->IDToDocumentObject<TPDFImageList>(image_list_id);
  // Four corners with two coordinates make eight valid numbers, starting at kFirstCornerProperty.
  if (!list || property_id < kFirstCornerProperty || property_id >= kFirstCornerProperty + 2 * std::ssize(kCorners))
    return 0;
  const int coordinate = property_id - kFirstCornerProperty;
  // An offset of 5 picks corner 5 / 2 = 2, the bottom right one, and its remainder of 1 picks y.
  const Point corner = list->Image(image_index).Corner(kCorners[coordinate / 2]);
  // The axes are converted separately because these are positions and not lengths.
  return coordinate % 2 == 0 ? state_->FromPointsX(corner.x) : state_->FromPointsY(corner.y);
}

std::string TZaltoPDF::GetImageListItemDataToString(int image_list_id, int image_index, int /*options*/) {
  const auto* list = state_->IDToDocumentObject<TPDFImageList>(image_list_id);
  return Guarded([&] { return list ? list->Image(image_index).ImageData() : std::string(); });
}

int TZaltoPDF::SaveImageListItemDataToFile(int image_list_id, int image_index, int /*options*/,
                                           std::u16string_view image_file_name) {
  const auto* list = state_->IDToDocumentObject<TPDFImageList>(image_list_id);
  // With a dead list ID, ReplaceFileWith is not called, so a file that already has this name is
  // left alone.
  return list && ReplaceFileWith(WideToPath(image_file_name),
                                 [&](Stream& out) { return list->Image(image_index).WriteImageData(out); });
}

std::u16string TZaltoPDF::GetImageListItemFormatDesc(int image_list_id, int image_index, int options) {
  const auto* list = state_->IDToDocumentObject<TPDFImageList>(image_list_id);
  return list ? AnsiToWide(list->Image(image_index).FormatDesc(options)) : std::u16string();
}

int TZaltoPDF::ReleaseImageList(int image_list_id) {
  const auto* list = state_->IDToDocumentObject<TPDFImageList>(image_list_id);
  if (!list) return 0;
  // The registry must drop the ID before Release lets the list go. Otherwise the ID would lead to
  // a dead address, or to another list that later takes its place.
  state_->Forget(list);
  Extraction(state_->Document()).Release(list);
  return 1;
}

}  // namespace veldomark

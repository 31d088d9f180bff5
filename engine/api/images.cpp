// Adding, finding, masking and drawing images.
#include "engine/api/facade_state.h"
#include "engine/api/metafiles.h"
#include "engine/content/xobject_drawing.h"
#include "engine/document/images/document_images.h"
#include "engine/document/metadata/document_metadata.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

// The numbers are those that callers pass to SetFindImagesMode, from 1 without gaps; its range
// check depends on that.
enum class FindImagesMode { kOnPages = 1, kAmongObjects, kOnPagesAsBitmaps, kAmongObjectsAsBitmaps };

// Reached through Family<ImageSettings>(), so that SetFindImagesMode and a later FindImages share
// the mode.
struct ImageSettings : FamilyState {
  FindImagesMode find_mode = FindImagesMode::kOnPages;
};

// The values match the caller's alignment numbers, and Indent also calculates with them, as halves
// of the free room. A new enumerator or another order would misplace images.
enum class FitAlignment { kStart, kCenter, kEnd };
enum class FitRotation { kNone, kAnticlockwise, kClockwise, kHalfTurn };

DocumentImages& Images(TPDFDocument& document) { return document.Component<DocumentImages>(); }

/// Selects a new image and gives its ID; 0, with the selection as it was, for none.
int SelectNew(FacadeState& state, TPDFImage* image) {
  if (image) state.Selection().image = image;
  return state.ObjectToID(image);
}

// Metafiles are not read by DocumentImages: AddImage hands them to NewImageFromMetafile, which
// needs the whole facade state.
bool IsMetafile(std::string_view file) {
  const TPDFImageType type = DetectImageType(file);
  return type == TPDFImageType::kEMF || type == TPDFImageType::kWMF;
}

/// `read` gives the bytes of the file, or nothing.
template <class Read>
int AddImage(FacadeState& state, int options, Read read) {
  // Marks the document before the bytes are read, hence also when reading or decoding yields
  // nothing.
  DocumentImages& images = Images(state.ChangeDocument());
  return Guarded([&] {
    // Holds the bytes while the image is made from them. For a source in memory this is a view, so
    // the caller's buffer is used without a copy.
    const auto file = read();
    if (file && IsMetafile(*file)) return SelectNew(state, NewImageFromMetafile(state, *file, options));
    return file ? SelectNew(state, images.NewImageFromStream(*file, options)) : 0;
  });
}

/// The selected image, if any, in a document that is marked as changed.
TPDFImage* ImageToChange(FacadeState& state) {
  // Happens whether or not an image is selected, so callers that go on to return 0 have marked the
  // document nonetheless.
  state.ChangeDocument();
  return state.Selection().image;
}

/// Clears the error, and gives `property` of the selected image, or 0.
template <class Property>
int ReadProperty(FacadeState& state, Property property) {
  // With the error cleared, a 0 from here may mean that nothing is selected or that the property
  // itself is 0.
  state.ClearError();
  const TPDFImage* image = state.Selection().image;
  return image ? static_cast<int>((image->*property)()) : 0;
}

// Without a selection the parts of a default ImageResolution are reported. Unlike ReadProperty,
// this leaves the last error alone.
ImageResolution SelectedResolution(FacadeState& state) {
  return state.Selection().image ? state.Selection().image->GetResolution() : ImageResolution();
}

/// Calls `draw` with the selected page's painter and the selected image, which the page can then refer to.
template <class Draw>
int DrawSelectedImage(FacadeState& state, Draw draw) {
  TPDFImage* image = ImageToChange(state);
  if (!image) return 0;
  // Has to come before the drawing, so that the name written into the page's content has a
  // resource to refer to.
  UseImage(state.Document(), *image);
  draw(state.Painter(), *image);
  return 1;
}

/// The size in pixels, widened or narrowed where the pixels are not square.
BoxSize ProportionsOf(const TPDFImage& image) {
  const ImageResolution& resolution = image.GetResolution();
  // A zero in either direction counts as unknown resolution, and the pixels are then taken as
  // square. This also avoids a division by zero below.
  const bool known = resolution.horizontal != 0 && resolution.vertical != 0;
  const double width = image.Width();
  // The height stays and the width is adjusted: 200 pixels at 100 across and 50 down become 200 *
  // 50 / 100 = 100. The units do not matter, as they cancel out.
  return {known ? std::rint(width * resolution.vertical / resolution.horizontal) : width,
          static_cast<double>(image.Height())};
}

// With 30 to spare this gives 0, 15 or 30 for start, centre and end.
double Indent(FitAlignment alignment, double room) { return room * static_cast<int>(alignment) / 2; }

/// Fills `box` with the image, turned.
void DrawTurned(TPDFPainter& painter, const TPDFImage& image, const PageBox& box, FitRotation rotation) {
  // A rotated image is anchored at its own bottom left corner, so each turn starts from the corner
  // of the box from which the turned image covers it. For a box with left 10, top 100, width 40
  // and height 20, the anticlockwise turn starts at (50, 80): the image's width of 20 runs up to
  // 100 and its height of 40 runs left to 10. Quarter turns therefore swap width and height.
  switch (rotation) {
    case FitRotation::kNone:
      return DrawImage(painter, image, box);
    case FitRotation::kAnticlockwise:
      return DrawRotatedImage(painter, image, {box.Right(), box.Bottom(), box.height, box.width, 90});
    case FitRotation::kClockwise:
      return DrawRotatedImage(painter, image, {box.left, box.top, box.height, box.width, -90});
    case FitRotation::kHalfTurn:
      return DrawRotatedImage(painter, image, {box.Right(), box.top, box.width, box.height, 180});
  }
}

}  // namespace

int TZaltoPDF::ImageCount() {
  state_->ClearError();
  return Images(state_->Document()).ImageCount();
}

int TZaltoPDF::GetImageID(int index) {
  state_->ClearError();
  // Callers count from 1 and the document from 0. The result is an ID, not a position, and is what
  // the other methods take.
  return index > 0 ? state_->ObjectToID(Images(state_->Document()).Image(index - 1)) : 0;
}

int TZaltoPDF::SelectedImage() { return state_->ObjectToID(state_->Selection().image); }

int TZaltoPDF::SelectImage(int image_id) {
  return SelectNew(*state_, state_->IDToDocumentObject<TPDFImage>(image_id)) != 0;
}

int TZaltoPDF::ImageWidth() { return ReadProperty(*state_, &TPDFImage::Width); }

int TZaltoPDF::ImageHeight() { return ReadProperty(*state_, &TPDFImage::Height); }

int TZaltoPDF::ImageType() { return ReadProperty(*state_, &TPDFImage::ImageType); }

int TZaltoPDF::ImageFillColor() { return ReadProperty(*state_, &TPDFImage::FillColor); }

int TZaltoPDF::ImageHorizontalResolution() { return SelectedResolution(*state_).horizontal; }

int TZaltoPDF::ImageVerticalResolution() { return SelectedResolution(*state_).vertical; }

int TZaltoPDF::ImageResolutionUnits() { return SelectedResolution(*state_).units; }

int TZaltoPDF::SetImageResolution(int horizontal, int vertical, int units) {
  TPDFImage* image = ImageToChange(*state_);
  // The new values also change what FitImage draws, since it takes the shape of the pixels from
  // them. DrawScaledImage goes by pixel counts alone.
  if (image) image->SetResolution({horizontal, vertical, units});
  return image != nullptr;
}

int TZaltoPDF::SaveImageToFile(std::u16string_view file_name) {
  const TPDFImage* image = state_->Selection().image;
  // Without a selected image, ReplaceFileWith is not reached and an existing file keeps its
  // contents.
  return image && ReplaceFileWith(WideToPath(file_name), [&](Stream& out) { return image->WriteImageData(out); });
}

int TZaltoPDF::SaveImageToStream(Stream& out_stream) {
  const TPDFImage* image = state_->Selection().image;
  // Flushing is part of the result, so that 1 also covers bytes which the stream was still holding
  // back. It is skipped when writing has failed.
  return image && Guarded([&] { return image->WriteImageData(out_stream); }) && out_stream.Flush();
}

std::string TZaltoPDF::SaveImageToString() {
  const TPDFImage* image = state_->Selection().image;
  return Guarded([&] { return image ? image->ImageData() : std::string(); });
}

int TZaltoPDF::AddImageFromFile(std::u16string_view file_name, int options) {
  return AddImage(*state_, options, [&] { return ReadFile(WideToPath(file_name)); });
}

int TZaltoPDF::AddImageFromFileOffset(std::u16string_view file_name, int offset, int data_length, int options) {
  // The return type is spelled out because the lambda returns both nullopt and a string, from
  // which no common type can be deduced.
  return AddImage(*state_, options, [&]() -> std::optional<std::string> {
    const std::unique_ptr<FileStream> file = FileStream::OpenForReading(WideToPath(file_name));
    // A negative offset or a length of 0 or less counts as no data: AddImage then gives 0 and
    // keeps the selection.
    if (!file || offset < 0 || data_length <= 0) return std::nullopt;
    return file->ReadAt(offset, data_length);
  });
}

int TZaltoPDF::AddImageFromStream(Stream& in_stream, int options) {
  return AddImage(*state_, options,
                  [&] { return std::optional(in_stream.ReadAt(in_stream.Position(), in_stream.Size())); });
}

int TZaltoPDF::AddImageFromString(std::string_view source, int options) {
  return AddImage(*state_, options, [&] { return std::optional(source); });
}

int TZaltoPDF::AddImageDirectFromString(std::string_view source, int width, int height, int bits_per_component,
                                        std::u16string_view color_space, std::u16string_view filter,
                                        std::u16string_view decode, int interpolate) {
  // No type is detected here, and metafiles get no special path: the caller's numbers and names
  // describe the data. Any nonzero `interpolate` counts as true.
  const EncodedImage encoded{.data = source,
                             .width = width,
                             .height = height,
                             .bits_per_component = bits_per_component,
                             .color_space = WideToAnsi(color_space),
                             .filter = WideToAnsi(filter),
                             .decode = WideToAnsi(decode),
                             .interpolate = interpolate != 0};
  return SelectNew(*state_, Images(state_->Document()).NewImageDirectFromString(encoded));
}

int TZaltoPDF::ReplaceImage(int original_image_id, int new_image_id) {
  TPDFDocument& document = state_->ChangeDocument();
  const auto* original = state_->IDToDocumentObject<TPDFImage>(original_image_id);
  auto* replacement = state_->IDToDocumentObject<TPDFImage>(new_image_id);
  // Both IDs must lead to images before anything is replaced. The selection is not moved to the
  // replacement.
  return original && replacement && veldomark::ReplaceImage(document, *original, *replacement);
}

int TZaltoPDF::ClearImage(int image_id) {
  state_->ChangeDocument();
  // Works on the image with this ID, not on the selected one, and does not change the selection.
  auto* image = state_->IDToDocumentObject<TPDFImage>(image_id);
  return image && Guarded([&] { return image->ClearImage(); });
}

int TZaltoPDF::ReleaseImage(int image_id) {
  const auto* image = state_->IDToDocumentObject<TPDFImage>(image_id);
  if (!image) return 0;
  // The selection is a bare pointer, so it is cleared first, and the ID is forgotten next.
  // ReleaseImage comes last because after it neither may still refer to the image.
  if (state_->Selection().image == image) state_->Selection().image = nullptr;
  state_->Forget(image);
  return Images(state_->Document()).ReleaseImage(image);
}

int TZaltoPDF::CompressImages(int compress) {
  if (compress != 0 && compress != 1) return 0;
  // The flag is stored in the document's settings, so another document has its own.
  state_->Document().Settings().compress_images = compress == 1;
  return 1;
}

int TZaltoPDF::GetImagePageCount(std::u16string_view file_name) {
  // A file that cannot be read is treated as empty data, so the counting function decides on the
  // result in that case.
  return Guarded([&] { return GetImageStreamPageCount(ReadFile(WideToPath(file_name)).value_or("")); });
}

int TZaltoPDF::GetImagePageCountFromString(std::string_view source) {
  return Guarded([&] { return GetImageStreamPageCount(source); });
}

int TZaltoPDF::SetImageMask(double from_red, double from_green, double from_blue, double to_red, double to_green,
                            double to_blue) {
  TPDFImage* image = ImageToChange(*state_);
  return image && Guarded([&] {
           return image->SetImageMask({from_red, from_green, from_blue}, {to_red, to_green, to_blue});
         });
}

int TZaltoPDF::SetImageMaskCMYK(double from_c, double from_m, double from_y, double from_k, double to_c, double to_m,
                                double to_y, double to_k) {
  TPDFImage* image = ImageToChange(*state_);
  // Tested before the selection, so that the PDF/A error is reported even when no image is
  // selected. By then the document is already marked as changed.
  if (!PDFAModeFeature(state_->Document(), TZovPDFAFeature::kCMYKColor))
    return state_->Fail(ErrorCode::kNotAllowedInPDFA);
  return image && Guarded([&] {
           return image->SetImageMaskCMYK({from_c, from_m, from_y, from_k}, {to_c, to_m, to_y, to_k});
         });
}

int TZaltoPDF::SetImageMaskFromImage(int image_id) {
  TPDFImage* image = ImageToChange(*state_);
  const auto* mask = state_->IDToDocumentObject<TPDFImage>(image_id);
  // The mask is applied to the selected image; the one named by the ID only supplies it and is
  // passed as const.
  return image && mask && Guarded([&] { return image->SetImageMaskFromImage(*mask); });
}

int TZaltoPDF::SetImageAsMask(int mask_type) {
  TPDFImage* image = ImageToChange(*state_);
  // A number that ToEnum cannot map gives 0 before the image is touched.
  const std::optional<TPDFMaskType> type = ToEnum(mask_type, TPDFMaskType::kSoftMask);
  return image && type && Guarded([&] { return image->SetImageAsMask(*type); });
}

int TZaltoPDF::ReverseImage(int reset) {
  TPDFImage* image = ImageToChange(*state_);
  // Only 1 asks for a reset; other numbers, including other nonzero ones, count as false.
  return image && Guarded([&] { return image->Reverse(reset == 1); });
}

int TZaltoPDF::FindImages() {
  using enum FindImagesMode;
  const FindImagesMode mode = state_->Family<ImageSettings>().find_mode;
  // One mode number answers two questions: 3 and 4 ask for full conversion, while 1 and 3 search
  // the pages. Mode 3 thus calls FindImagesMode1(true), and mode 2 calls FindImagesMode2(false).
  const bool full_convert = mode == kOnPagesAsBitmaps || mode == kAmongObjectsAsBitmaps;
  const bool on_pages = mode == kOnPages || mode == kOnPagesAsBitmaps;
  DocumentImages& images = Images(state_->Document());
  return Guarded(
      [&] { return on_pages ? images.FindImagesMode1(full_convert) : images.FindImagesMode2(full_convert); });
}

int TZaltoPDF::SetFindImagesMode(int new_find_images_mode) {
  const auto mode = static_cast<FindImagesMode>(new_find_images_mode);
  // The cast accepts any int, so the range is checked afterwards. A refused number leaves the
  // earlier mode in force.
  if (mode < FindImagesMode::kOnPages || mode > FindImagesMode::kAmongObjectsAsBitmaps) return 0;
  state_->Family<ImageSettings>().find_mode = mode;
  return 1;
}

int TZaltoPDF::DrawImage(double left, double top, double width, double height) {
  return DrawSelectedImage(*state_, [&](TPDFPainter& painter, const TPDFImage& image) {
    veldomark::DrawImage(painter, image, state_->ToBox(left, top, width, height));
  });
}

int TZaltoPDF::DrawRotatedImage(double left, double bottom, double width, double height, double angle) {
  return DrawSelectedImage(*state_, [&](TPDFPainter& painter, const TPDFImage& image) {
    // The position is given by the bottom edge here, not by the top as in DrawImage. The angle is
    // passed on unchanged, while the positions and lengths are converted to points.
    veldomark::DrawRotatedImage(
        painter, image,
        {state_->ToPointsX(left), state_->ToPointsY(bottom), state_->ToPoints(width), state_->ToPoints(height), angle});
  });
}

int TZaltoPDF::DrawScaledImage(double left, double top, double scale) {
  return DrawSelectedImage(*state_, [&](TPDFPainter& painter, const TPDFImage& image) {
    veldomark::DrawImage(
        painter, image,
        {state_->ToPointsX(left), state_->ToPointsY(top), scale * image.Width(), scale * image.Height()});
  });
}

int TZaltoPDF::DrawImageMatrix(double m11, double m12, double m21, double m22, double mdx, double mdy) {
  return DrawSelectedImage(*state_, [&](TPDFPainter& painter, const TPDFImage& image) {
    // The matrix is passed on without conversion, so the caller's unit and origin have no effect
    // on it.
    veldomark::DrawImageMatrix(painter, image, {m11, m12, m21, m22, mdx, mdy});
  });
}

int TZaltoPDF::FitImage(double left, double top, double width, double height, int h_align, int v_align, int rotate) {
  const TPDFImage* selected = ImageToChange(*state_);
  const auto across = ToEnum(h_align, FitAlignment::kEnd);
  const auto down = ToEnum(v_align, FitAlignment::kEnd);
  const auto rotation = ToEnum(rotate, FitRotation::kHalfTurn);
  const BoxSize shape = selected ? ProportionsOf(*selected) : BoxSize();
  // Also covers a missing selection, through the sizes of a default BoxSize. Shapes without an
  // extent must stop here because the scale below divides by both sides.
  if (!across || !down || !rotation || shape.width <= 0 || shape.height <= 0) return 0;

  const bool quarter_turn = rotation == FitRotation::kAnticlockwise || rotation == FitRotation::kClockwise;
  // The fit is measured on the image as it will appear, so a quarter turn swaps the sides first.
  // DrawTurned swaps them back for the unturned image.
  const BoxSize turned = quarter_turn ? BoxSize{shape.height, shape.width} : shape;
  const PageBox box = state_->ToBox(left, top, width, height);
  // The smaller ratio lets both sides fit. An image of 200 by 100 in a box of 100 by 100 gets
  // min(0.5, 1) = 0.5 and covers 100 by 50; after a quarter turn it covers 50 by 100.
  const double scale = std::min(box.width / turned.width, box.height / turned.height);
  PageBox fitted{.width = turned.width * scale, .height = turned.height * scale};
  fitted.left = box.left + Indent(*across, box.width - fitted.width);
  // Subtracted because y grows upwards in points. With 50 to spare, centring lowers the top edge
  // by 25.
  fitted.top = box.top - Indent(*down, box.height - fitted.height);
  return DrawSelectedImage(
      *state_, [&](TPDFPainter& painter, const TPDFImage& image) { DrawTurned(painter, image, fitted, *rotation); });
}

}  // namespace veldomark

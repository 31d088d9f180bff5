#include "engine/render/extract/image_list.h"

#include "engine/images/image_decoder.h"
#include "engine/images/image_snapshot.h"
#include "engine/render/interpreter/image_decoding_room.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"
#include "platform/system/stop_signal.h"

namespace veldomark {
namespace {

using enum TPDFImageListItemCorner;

/// Where a BMP file's header gives the pixels per metre across and down.
constexpr size_t kBmpResolutionOffset = 38;

int PixelsPerMetre(int pixels, Point from, Point to) {
  constexpr double kPointsPerMetre = 72 * 1000 / 25.4;
  return RoundNearest(pixels * kPointsPerMetre / std::hypot(to.x - from.x, to.y - from.y));
}

/// The most bytes of decoded images that a list holds for files not yet written; past that, files are written at once.
constexpr size_t kMostHeldBytes = 100'000'000;

/// Everything but the file is known at once. The file, which may take long to write, waits until it is asked for: that
/// of an image XObject is decoded only then, and that of an inline image, which is loaded, as long as the decoded
/// images that wait with it stay within `held_bytes`.
TPDFImageListItem Describe(const ObservedImage& image, size_t& held_bytes) {
  const TPDFImageDecoder& decoder = *image.decoder;
  const std::string_view space = decoder.ColorSpaceName();
  const int bits = decoder.BitsPerComponent();
  TPDFImageListItem item{.pixel_width = decoder.Width(), .pixel_height = decoder.Height(), .image = image.stream};
  item.format_desc = {decoder.GetFormatDesc(0), decoder.GetFormatDesc(1)};

  bool keeps_native_form = true;
  if (space == "DeviceGray" || (space.empty() && bits == 1)) {
    item.color_space_type = ImageColorSpaceType::kGray;
    item.bits_per_pixel = bits;
  } else if (space == "DeviceCMYK" && !image.stream) {
    item.color_space_type = ImageColorSpaceType::kCMYK;
    item.bits_per_pixel = 4 * bits;
  } else {
    item.color_space_type = ImageColorSpaceType::kRGB;
    item.bits_per_pixel = 3 * bits;
    keeps_native_form = space == "DeviceRGB" || (space == "Indexed" && decoder.MaskType() != DecodedMaskType::kNone);
  }
  // The two enumerations agree in their numbers.
  item.image_type =
      static_cast<TPDFImageListItemType>(keeps_native_form ? decoder.NativeType() : NativeImageType::kBMP);
  // JPEG data are kept as they came, and holding the pixels for them would cost far more. A BMP file is as large as
  // the pixels it is written from: writing it at once would hold both, and saves nothing.
  const bool is_jpeg = keeps_native_form && decoder.NativeType() == NativeImageType::kJPEG;
  const bool is_bmp = item.image_type == TPDFImageListItemType::kBMP;
  if (image.stream) {
    item.data = std::make_shared<const ListedImageFile>(*image.stream, decoder, keeps_native_form);
  } else if (!is_jpeg && (is_bmp || held_bytes + decoder.GetImageDataSize() <= kMostHeldBytes)) {
    held_bytes += decoder.GetImageDataSize();
    item.data = std::make_shared<const ListedImageFile>(image.decoder, keeps_native_form);
  } else {
    item.data = std::make_shared<const ListedImageFile>(keeps_native_form ? decoder.NativeImageData()
                                                                          : decoder.BitmapAsString());
  }
  return item;
}

}  // namespace

ListedImageFile::ListedImageFile(const TPDFStream& image, const TPDFImageDecoder& described, bool native)
    : image_(std::make_shared<const ImageSnapshot>(image)), options_(described.Options()), native_(native) {
  options_.color_spaces = nullptr;  // Those of the reading that described it, which has ended.
  options_.placement.reset();
}

const std::string& ListedImageFile::Bytes() const {
  if (!file_ && image_) {
    static const std::string kNone;
    std::string file = DecodedFile();
    if (file.empty() && StopRequested()) return kNone;  // Another asking may yet have it.
    file_ = std::move(file);
  } else if (!file_) {
    file_ = native_ ? decoder_->NativeImageData() : decoder_->BitmapAsString();
    decoder_.reset();
  }
  return *file_;
}

bool ListedImageFile::WriteTo(Stream& out) const {
  if (file_) return !file_->empty() && out.Write(*file_);
  if (decoder_) return WriteDecoded(*decoder_, out);
  if (!image_) return false;
  const ImageDecodingRoom room(image_->Image());
  if (!room) return false;
  TPDFImageDecoder decoder(options_);
  return decoder.LoadFromPDFStream(image_->Image()) && WriteDecoded(decoder, out);
}

bool ListedImageFile::WriteDecoded(const TPDFImageDecoder& decoder, Stream& out) const {
  return native_ ? decoder.WriteNativeImageData(out) : decoder.WriteBitmap(out);
}

std::string ListedImageFile::DecodedFile() const {
  const ImageDecodingRoom room(image_->Image());
  if (!room) return {};
  TPDFImageDecoder decoder(options_);
  if (!decoder.LoadFromPDFStream(image_->Image())) return {};
  return native_ ? decoder.NativeImageData() : decoder.BitmapAsString();
}

std::string TPDFImageListItem::PlacedResolution() const {
  const int across = PixelsPerMetre(pixel_width, Corner(kTopLeft), Corner(kTopRight));
  const int down = PixelsPerMetre(pixel_height, Corner(kTopLeft), Corner(kBottomLeft));
  if (image_type != TPDFImageListItemType::kBMP || across == 0 || down == 0) return {};
  std::string resolution;
  AppendLittleEndian<int32_t>(resolution, across);
  AppendLittleEndian<int32_t>(resolution, down);
  return resolution;
}

std::string TPDFImageListItem::ImageData() const {
  std::string file = data ? data->Bytes() : std::string();
  const std::string resolution = PlacedResolution();
  if (!resolution.empty() && file.starts_with("BM") && file.size() >= kBmpResolutionOffset + resolution.size())
    file.replace(kBmpResolutionOffset, resolution.size(), resolution);
  return file;
}

bool TPDFImageListItem::WriteImageData(Stream& out) const {
  const int64_t start = out.Position();
  if (!data || !data->WriteTo(out)) return false;
  const std::string resolution = PlacedResolution();
  const int64_t end = out.Position();
  if (resolution.empty() || end - start < static_cast<int64_t>(kBmpResolutionOffset + resolution.size()) ||
      out.ReadAt(start, 2) != "BM") {
    out.Seek(end);
    return true;
  }
  out.Seek(start + kBmpResolutionOffset);
  const bool written = out.Write(resolution);
  out.Seek(end);
  return written;
}

void TPDFImageList::AddImage(TPDFImageListItem item) {
  item.image_id = -1;
  items_.push_back(std::move(item));
}

void TPDFImageList::SetImageID(int index, int image_id) {
  if (HasIndex(index)) items_[index - 1].image_id = image_id;
}

void TPDFImageList::ShowImage(const ObservedImage& image) {
  const auto [first, is_new] = first_placements_.try_emplace(image.stream, items_.size());
  TPDFImageListItem item = is_new || !image.stream ? Describe(image, held_bytes_) : items_[first->second];
  const Matrix& m = image.matrix;
  item.corners = {m.Apply({0, 1}), m.Apply({1, 1}), m.Apply({0, 0}), m.Apply({1, 0})};
  item.drawing = image.drawing;
  AddImage(std::move(item));
}

}  // namespace veldomark

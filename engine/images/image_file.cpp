/*
 * Tells image files apart by their content, not by a file name, and hands each to the reader for
 * its format. A reader gives samples that may come with a palette, a colour profile and alpha, and
 * RasterToBitmap paints these into one bitmap. Metafiles are recognised but give no raster image.
 */
#include "engine/images/image_file.h"

#include "engine/images/codecs/gif_file.h"
#include "engine/images/codecs/jpeg_reader.h"
#include "engine/images/codecs/jpx_reader.h"
#include "engine/images/codecs/png_file.h"
#include "engine/images/codecs/tiff_reader.h"
#include "engine/images/decoding/opacity.h"
#include "engine/images/decoding/sample_painter.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/emf/wmf_format.h"
#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

bool IsEmf(std::string_view file) {
  constexpr size_t kSignatureOffset = 40;
  // The size test comes before substr, which throws when the offset lies beyond the end.
  return ReadLittleEndian<uint32_t>(file, 0) == 1 && file.size() > kSignatureOffset &&
         file.substr(kSignatureOffset).starts_with(" EMF");
}

bool IsWmf(std::string_view file) {
  // A metafile without the placeable header starts with a 16-bit type, 1 or 2, and a 16-bit header
  // size of 9 words. Read as one little-endian number, the size lands in the upper half.
  constexpr uint32_t kInMemory = 0x00090001;
  constexpr uint32_t kOnDisk = 0x00090002;
  const auto start = ReadLittleEndian<uint32_t>(file, 0);
  return start == wmf::kPlaceableKey || start == kInMemory || start == kOnDisk;
}

std::optional<RasterImage> ReadBmpSamples(std::string_view file) {
  const std::optional<BmpImage> bmp = ReadBmp(file);
  if (!bmp) return std::nullopt;
  RasterImage image = RasterImage::FromBitmap(bmp->bitmap);
  image.resolution = bmp->resolution;
  return image;
}

}  // namespace

TPDFImageType DetectImageType(std::string_view file) {
  using enum TPDFImageType;
  if (file.starts_with("\xFF\xD8") || IsJpx(file)) return kJPEG;
  if (file.starts_with("BM")) return kBMP;
  if (IsTiff(file)) return kTIFF;
  if (IsPng(file)) return kPNG;
  if (IsGif(file)) return kGIF;
  if (IsEmf(file)) return kEMF;
  return IsWmf(file) ? kWMF : kUnknown;
}

int GetImageStreamPageCount(std::string_view file) {
  const TPDFImageType type = DetectImageType(file);
  if (type == TPDFImageType::kTIFF) return CountTiffPages(file);
  // A plain JPEG file is only opened here. JPEG 2000, which has the same type, falls through to
  // the full read below.
  if (type == TPDFImageType::kJPEG && !IsJpx(file)) return JpegReader::Open(file) ? 1 : 0;
  return ReadImageFile(file) ? 1 : 0;
}

std::optional<RasterImage> ReadImageFile(std::string_view file, int page) {
  switch (DetectImageType(file)) {
    using enum TPDFImageType;
    case kJPEG:
      return IsJpx(file) ? ReadJpx(file) : ReadJpeg(file);
    case kBMP:
      return ReadBmpSamples(file);
    case kTIFF:
      return ReadTiff(file, page);
    case kPNG:
      return ReadPng(file);
    case kGIF:
      return ReadGif(file);
    case kUnknown:
    case kWMF:
    case kEMF:
      break;
  }
  return std::nullopt;
}

Bitmap RasterToBitmap(RasterImage image) {
  const SampleLayout layout = image.layout;
  // The palette leaves the image before the image moves into the source. The samples are thus
  // painted as plain device components, and the palette is put on the finished bitmap.
  const std::vector<TColor> palette = std::move(image.palette);
  ColorSpaceCache spaces;
  const ColorSpace* space = spaces.DeviceSpace(layout.components);
  // A component count without a device space gives an empty bitmap.
  if (!space) return {};
  RasterSource source(std::move(image));
  SampleMeaning meaning{*space, spaces.ColorManager()};
  if (!source.IccProfile().empty()) meaning.profile = IccTransform::Find(source.IccProfile(), layout.components);

  Bitmap colors = PaintSamples(source, meaning).colors;
  if (!palette.empty()) colors.SetPalette(palette);
  if (source.Alpha().empty()) return colors;
  // The alpha has one value for each pixel, so it takes the size of the image.
  return ApplyOpacity(colors, OpacityFromAlpha(source.Alpha(), layout.width, layout.height));
}

Bitmap ImageFileToBitmap(std::string_view file, int page) {
  std::optional<RasterImage> image = ReadImageFile(file, page);
  return image ? RasterToBitmap(std::move(*image)) : Bitmap();
}

}  // namespace veldomark

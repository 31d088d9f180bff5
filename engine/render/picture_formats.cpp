#include "engine/render/picture_formats.h"

#include "engine/images/codecs/gif_file.h"
#include "engine/images/codecs/jpeg_writer.h"
#include "engine/images/codecs/png_file.h"
#include "engine/images/codecs/tiff_writer.h"
#include "platform/gdi/bmp_file.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

bool WriteJpeg(const Bitmap& bitmap, int quality, double dpi, Stream& out) {
  TPDFJPEGImage jpeg;
  jpeg.LoadFromBitmap(bitmap);
  jpeg.SetQuality(quality);
  jpeg.SetDPI(RoundNearest(dpi));
  return jpeg.SaveToStream(out);
}

bool WritePng(const Bitmap& bitmap, std::optional<TColor> transparency, double dpi, Stream& out) {
  TPNGWriter png(bitmap);
  png.SetDPI(RoundNearest(dpi));
  if (transparency) png.SetTransparencyColor(*transparency);
  return png.SaveToStream(out);
}

bool WriteGif(const Bitmap& bitmap, Stream& out) {
  TPDFGIFWriter gif;
  gif.Assign(bitmap);
  return gif.SaveToStream(out);
}

}  // namespace

bool IsBitmapFormat(PageFormat format) {
  using enum PageFormat;
  return format != kWmf && format != kEmf && format != kEps && format != kEmfPlus && format != kHtml5;
}

bool WritePicture(const Bitmap& bitmap, const PictureOptions& options, double dpi, int mono_threshold, Stream& out) {
  switch (options.format) {
    case PageFormat::kBmp:
      return WriteBmp(bitmap, out, {dpi, dpi});
    case PageFormat::kJpeg:
      return WriteJpeg(bitmap, options.jpeg_quality, dpi, out);
    case PageFormat::kPng:
      return WritePng(bitmap, options.png_transparency, dpi, out);
    case PageFormat::kGif:
      return WriteGif(bitmap, out);
    case PageFormat::kTiff:
      return BitmapToTIFFStream(bitmap, out, dpi);
    case PageFormat::kGroup4Tiff:
      return BitmapToG4TIFFStream(bitmap, out, dpi, mono_threshold);
    default:
      return false;
  }
}

}  // namespace veldomark

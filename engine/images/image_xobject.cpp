/*
 * Builds image XObjects from plain samples, from samples that are already compressed, or around a
 * whole JPEG file. These routes meet in NewImageStream, which writes the entries that they share;
 * each caller then adds its colour space, decode parameters or mask. A JPEG file must yield pixels
 * here before it is embedded, since its bytes go into the document unchanged.
 */
#include "engine/images/image_xobject.h"

#include "engine/core/filters/flate.h"
#include "engine/graphics/color/icc_profiles.h"
#include "engine/images/codecs/jpeg_reader.h"
#include "engine/images/codecs/jpx_reader.h"

namespace veldomark {
namespace {

// Announces PNG prediction, where each row starts with a byte that names its own filter.
constexpr int kPngPredictor = 15;

// A profile counts only if its number of components fits the samples; otherwise the device space
// stands alone. Any count but 1 and 3 becomes DeviceCMYK, so callers must keep out the rest.
TPDFObject* NewDeviceSpace(TPDFStructure& store, int components, const std::string& profile) {
  TPDFName* device = store.NewName(components == 1 ? "DeviceGray" : components == 3 ? "DeviceRGB" : "DeviceCMYK");
  if (profile.empty() || IccComponentCount(profile) != components) return device;
  TPDFStream* stream = store.MakeIndirect(store.NewStream(profile, /*compress=*/true));
  stream->Dictionary()->AddNumber("N", components);
  stream->Dictionary()->Add("Alternate", device);
  return store.NewArray({store.NewName("ICCBased"), stream});
}

TPDFObject* NewColorSpace(TPDFStructure& store, const RasterImage& image) {
  if (image.palette.empty()) return NewDeviceSpace(store, image.layout.components, image.icc_profile);
  std::string table;
  for (const TColor color : image.palette) {
    // Three bytes for each entry, in the order of the DeviceRGB base, whatever the order within
    // TColor.
    table += {static_cast<char>(RedOf(color)), static_cast<char>(GreenOf(color)), static_cast<char>(BlueOf(color))};
  }
  return store.NewArray({store.NewName("Indexed"), NewDeviceSpace(store, 3, image.icc_profile),
                         store.NewNumeric(image.palette.size() - 1.0), store.NewString(table, TPDFStringMode::kHex)});
}

TPDFStream* NewCompressedStream(TPDFStructure& store, const SampleLayout& layout, CompressedSamples samples) {
  const bool png = samples.coding == CompressedSamples::Coding::kPng;
  TPDFStream* stream = NewImageStream(store, layout, std::move(samples.data), png ? "FlateDecode" : "CCITTFaxDecode");
  TPDFDictionary* parms = stream->Dictionary()->AddDictionary("DecodeParms");
  // The filters need the row width to undo their coding, and their default would rarely match it.
  parms->AddNumber("Columns", layout.width);
  if (png) {
    parms->AddNumber("Predictor", kPngPredictor);
    parms->AddNumber("Colors", layout.components);
    parms->AddNumber("BitsPerComponent", layout.bits);
  } else {
    // A negative K means Group 4 coding.
    parms->AddNumber("K", -1);
    parms->AddNumber("Rows", layout.height);
    // The filter gives black as 0 unless told otherwise.
    if (samples.coding == CompressedSamples::Coding::kGroup4BlackIsOne) parms->AddBool("BlackIs1", true);
  }
  return stream;
}

TPDFStream* NewJpxXObject(TPDFStructure& store, std::string_view file, Resolution& resolution) {
  const std::optional<RasterImage> image = ReadJpx(file);
  // Readers differ on alpha channels, and the filter calls for a file, not a bare code stream.
  if (!image || !image->alpha.empty() || file.front() != '\0') return nullptr;
  resolution = image->resolution;
  TPDFStream* stream = NewImageStream(store, image->layout, std::string(file), "JPXDecode");
  stream->Dictionary()->Add("ColorSpace", NewColorSpace(store, *image));
  return stream;
}

/// The headers of a file say nothing of its data, so one row is decoded.
bool HasPixels(JpegReader& reader) {
  // The strongest reduction makes the test cheap. It changes the layout, so the row is measured
  // afterwards.
  reader.Reduce(JpegReader::kMaxReduction);
  std::vector<uint8_t> row(reader.Layout().RowSize());
  return reader.ReadRow(row.data());
}

}  // namespace

// `data` must already be coded as `filter` says. An empty filter means raw samples, and no Filter
// entry is written.
TPDFStream* NewImageStream(TPDFStructure& store, const SampleLayout& layout, std::string data,
                           std::string_view filter) {
  TPDFDictionary* dictionary = store.NewDictionary();
  dictionary->AddName("Type", "XObject");
  dictionary->AddName("Subtype", "Image");
  dictionary->AddNumber("Width", layout.width);
  dictionary->AddNumber("Height", layout.height);
  dictionary->AddNumber("BitsPerComponent", layout.bits);
  if (!filter.empty()) dictionary->AddName("Filter", filter);
  TPDFStream* stream = store.NewStreamWithDict({}, dictionary);
  stream->SetStream(std::move(data));
  return stream;
}

TPDFStream* NewImageXObject(TPDFStructure& store, RasterImage image, bool compress) {
  const SampleLayout& layout = image.layout;
  // Samples that come compressed are taken first, whatever `compress` says. Only the sample data
  // is moved out, so the layout, palette, profile and alpha can still be read below.
  TPDFStream* stream = image.compressed ? NewCompressedStream(store, layout, std::move(*image.compressed))
                       : compress ? NewImageStream(store, layout, FlateCompressString(image.samples), "FlateDecode")
                                  : NewImageStream(store, layout, std::move(image.samples), {});
  stream->Dictionary()->Add("ColorSpace", NewColorSpace(store, image));
  if (!image.alpha.empty()) {
    // The alpha becomes an 8-bit gray image of the same size. It has no alpha itself, so the
    // recursion ends after one step.
    RasterImage mask{{layout.width, layout.height, 1, 8}, std::move(image.alpha)};
    stream->Dictionary()->Add("SMask", store.MakeIndirect(NewImageXObject(store, std::move(mask), compress)));
  }
  return stream;
}

TPDFStream* NewJpegXObject(TPDFStructure& store, std::string_view file, Resolution& resolution) {
  if (IsJpx(file)) return NewJpxXObject(store, file, resolution);
  const std::unique_ptr<JpegReader> reader = JpegReader::Open(file);
  if (!reader || !reader->IsPortable()) return nullptr;
  // Layout and profile are read before HasPixels, which switches the reader to a reduced size. The
  // dictionary must state the full size of the embedded file.
  const SampleLayout layout = reader->Layout();
  const std::string profile = reader->IccProfile();
  if (layout.components == 2 || layout.components > 4 || !HasPixels(*reader)) return nullptr;

  resolution = reader->Density();
  TPDFStream* stream = NewImageStream(store, layout, std::string(file), "DCTDecode");
  stream->Dictionary()->Add("ColorSpace", NewDeviceSpace(store, layout.components, profile));
  // Files with this marker store CMYK inverted, with 255 for no ink. The array turns 255 back into
  // 0.
  if (layout.components == 4 && reader->HasAdobeMarker())
    stream->Dictionary()->AddNumbers("Decode", {1, 0, 1, 0, 1, 0, 1, 0});
  return stream;
}

TPDFStream* NewStencilXObject(TPDFStructure& store, const Bitmap& opacity) {
  RasterImage image = RasterImage::FromBitmap(opacity);
  // A byte F0, whose first four pixels are opaque, becomes 0F. The stream gets no colour space, as
  // a stencil takes its colour from the drawing state.
  for (char& bits : image.samples) bits = static_cast<char>(~bits);  // In PDF, 0 paints.
  TPDFStream* stream = NewImageStream(store, image.layout, FlateCompressString(image.samples), "FlateDecode");
  stream->Dictionary()->AddBool("ImageMask", true);
  return stream;
}

}  // namespace veldomark

/*
 * Makes an image XObject from a raster file, a metafile's form or data that is already encoded, or
 * binds to one that exists, and gives the image back as a file. The object is held by reference
 * and resolved anew at each use, so it may have gone in the meantime. The bytes of the file come
 * from file_, from the snapshot that Populate leaves in pending_file_, or, when both are empty,
 * from decoding the XObject itself. Changes to the pixels go through ReplacePixels, which secures
 * those bytes first.
 */
#include "engine/images/image.h"

#include "engine/images/codecs/tiff_reader.h"
#include "engine/images/codecs/tiff_writer.h"
#include "engine/images/decoding/opacity.h"
#include "engine/images/decoding/sample_source.h"
#include "engine/images/image_decoder.h"
#include "engine/images/image_snapshot.h"
#include "engine/images/image_xobject.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

// Both axes must round to something positive, or neither counts: 300.2 by 0.3 rounds to 300 by 0
// and gives the default, whose units of 0 mean that no resolution is known.
ImageResolution InDotsPerInch(Resolution resolution) {
  const ImageResolution rounded{RoundNearest(resolution.x), RoundNearest(resolution.y), ImageResolution::kDotsPerInch};
  return rounded.horizontal > 0 && rounded.vertical > 0 ? rounded : ImageResolution();
}

TPDFImageType TypeOfNativeData(NativeImageType type) {
  switch (type) {
    case NativeImageType::kJPEG:
      return TPDFImageType::kJPEG;
    case NativeImageType::kTIFF:
      return TPDFImageType::kTIFF;
    case NativeImageType::kPNG:
      return TPDFImageType::kPNG;
    case NativeImageType::kBMP:
      break;
  }
  return TPDFImageType::kBMP;
}

RasterImage OnWhitePaper(RasterImage image) {
  return RasterImage::FromBitmap(BlendOverWhite(RasterToBitmap(std::move(image))));
}

// The first character decides how the text is read. "DeviceRGB" starts with a letter and becomes a
// name, "/DeviceRGB" and "[1 0]" are parsed as PDF syntax, and bare numbers such as "1 0" are put
// in brackets first and so become an array.
void AddEntry(TPDFDictionary& dictionary, std::string_view key, std::string_view text) {
  text = Trim(text);
  if (text.empty()) return;
  TPDFStructure& store = dictionary.Owner();
  if (IsAsciiLetter(text[0])) {
    dictionary.AddName(key, text);
  } else {
    dictionary.Add(key,
                   text[0] == '/' || text[0] == '[' ? store.Decode(text) : store.Decode("[" + std::string(text) + "]"));
  }
}

}  // namespace

// The type, resolution and reference are set only once a stream has been built, so a file that
// cannot be read leaves them as they were.
bool TPDFImage::NewImageFromStream(std::string_view file, int options) {
  const TPDFImageType type = DetectImageType(file);
  Resolution resolution;
  TPDFStream* stream = nullptr;
  try {
    // A JPEG file is embedded as it is where possible. If that yields no stream, or recompression
    // is asked for, its pixels are decoded like those of other formats.
    if (type == TPDFImageType::kJPEG && options != kRecompress) stream = NewJpegXObject(store_, file, resolution);
    const bool embedded_whole = stream != nullptr;
    if (!stream) stream = BuildFromPixels(file, type, options, resolution);
    if (!stream) return false;
    // A copy of a long TIFF file for each of its pages would fill the memory.
    const bool one_of_many = type == TPDFImageType::kTIFF && CountTiffPages(file) > 1;
    // An embedded JPEG needs no copy either, since WriteDecodedFile can take the file out of the
    // XObject again.
    if (!embedded_whole && !one_of_many) file_ = file;
  } catch (const std::bad_alloc&) {
    return false;
  }
  type_ = type;
  resolution_ = InDotsPerInch(resolution);
  Adopt(*stream);
  return true;
}

// The size is passed in because Adopt would look for Width and Height in the dictionary, where a
// form has none. The file has to be kept, as ImageDictionary is null for a form and ImageData then
// has only file_ to return.
void TPDFImage::NewImageFromMetafile(std::string_view file, TPDFStream& form, int width, int height) {
  file_ = file;
  type_ = DetectImageType(file);
  reference_ = store_.NewObjRef(&form);
  width_ = width;
  height_ = height;
}

TPDFStream* TPDFImage::BuildFromPixels(std::string_view file, TPDFImageType type, int options,
                                       Resolution& resolution) const {
  const bool tiff = type == TPDFImageType::kTIFF;
  // Pages are counted from 1 outside and from 0 here: options 3 reads page 2, while 0 and 1 both
  // read page 0.
  std::optional<RasterImage> image = ReadImageFile(file, tiff ? std::max(options, 1) - 1 : 0);
  if (!image) return nullptr;
  // Taken now because blending over white replaces the image with one that is made from a bitmap
  // alone.
  resolution = image->resolution;
  if (type == TPDFImageType::kPNG && options != kKeepPngTransparency && !image->alpha.empty()) {
    image = OnWhitePaper(std::move(*image));
  }
  if (!image->layout.IsAllowed() || image->layout.components == 2 || image->layout.components > 4) return nullptr;
  // For TIFF the options are a page number, so page 2 must not be mistaken for kRecompress, which
  // is also 2.
  const bool recompress = !tiff && options == kRecompress;
  if (recompress) image->compressed.reset();
  return NewImageXObject(store_, std::move(*image), compress_ || recompress || type != TPDFImageType::kBMP);
}

bool TPDFImage::NewImageDirectFromString(const EncodedImage& image) {
  // The layout names one component whatever the colour space is, so the check concerns the size
  // and the bit depth.
  const SampleLayout layout{image.width, image.height, 1, image.bits_per_component};
  if (!layout.IsAllowed() || image.data.empty()) return false;
  TPDFStream* stream = NewImageStream(store_, layout, std::string(image.data), {});
  TPDFDictionary& dictionary = *stream->Dictionary();
  AddEntry(dictionary, "ColorSpace", image.color_space);
  AddEntry(dictionary, "Filter", image.filter);
  AddEntry(dictionary, "Decode", image.decode);
  if (image.interpolate) dictionary.AddBool("Interpolate", true);

  // Read back from the dictionary, where AddEntry has made the same name of the filter with and
  // without its slash.
  const Filter filter = FilterNamed(dictionary.NameValue("Filter"));
  if (filter == Filter::kCCITTFax) {  // There is no way to give parameters; fax data in files is Group 4.
    TPDFDictionary* parms = dictionary.AddDictionary("DecodeParms");
    parms->AddNumber("K", -1);
    // Without Columns a PDF reader assumes rows of 1728 pixels and would break those of other
    // widths in the wrong places.
    parms->AddNumber("Columns", image.width);
    parms->AddNumber("Rows", image.height);
  }
  // JPEG 2000 counts as JPEG here because for both the stream's data is a file in itself, which
  // WriteDecodedFile hands out unchanged.
  const bool jpeg = filter == Filter::kDCT || filter == Filter::kJPX;
  type_ = jpeg ? TPDFImageType::kJPEG : filter == Filter::kCCITTFax ? TPDFImageType::kTIFF : TPDFImageType::kBMP;
  Adopt(*stream);
  return true;
}

void TPDFImage::Populate(TPDFStream& stream, bool full_convert) {
  Adopt(stream);
  TPDFImageDecoder decoder;
  // The size that Adopt read from the dictionary stands if the stream cannot be described.
  if (decoder.DescribePDFStream(stream)) {
    width_ = decoder.Width();
    height_ = decoder.Height();
  }
  // A full conversion keeps no native form.
  type_ = TypeOfNativeData(full_convert ? NativeImageType::kBMP : decoder.NativeType());
  full_convert_ = full_convert;
  file_.clear();
  pending_file_ = std::make_shared<const ImageSnapshot>(stream);
}

// Runs from const methods and fills mutable members, so calls on one image from several threads
// need a lock. The snapshot is released last, because the decoder reads from it and an exception
// before that leaves it for another attempt.
void TPDFImage::WritePendingFile() const {
  if (!pending_file_) return;
  TPDFImageDecoder decoder({.mode = full_convert_ ? TPDFImageDecodeMode::kToBitmap : TPDFImageDecodeMode::kToNative});
  decoder.LoadFromPDFStream(pending_file_->Image());
  file_ = decoder.NativeImageData();
  fill_color_ = decoder.GetCenterColor();
  pending_file_.reset();
}

TColor TPDFImage::FillColor() const {
  WritePendingFile();
  return fill_color_;
}

void TPDFImage::Adopt(TPDFStream& stream) {
  reference_ = store_.NewObjRef(&stream);
  width_ = stream.Dictionary()->IntValue("Width");
  height_ = stream.Dictionary()->IntValue("Height");
}

TPDFStream* TPDFImage::XObject() const { return Resolve<TPDFStream>(reference_); }

// The Subtype tells a raster image from the form of a metafile. A result that is not null also
// proves that XObject() is not null, which callers rely on when they dereference it.
TPDFDictionary* TPDFImage::ImageDictionary() const {
  TPDFDictionary* dictionary = DictionaryOf(XObject());
  return dictionary && dictionary->NameValue("Subtype") == "Image" ? dictionary : nullptr;
}

bool TPDFImage::NeedsVersion15() const {
  const TPDFDictionary* image = ImageDictionary();
  return image && (image->IntValue("BitsPerComponent") == 16 || ImageFilterOf(*XObject()).filter == Filter::kJPX);
}

// A file decoded from the XObject is not stored in file_, so it is made anew at each call and
// follows later changes to the object.
std::string TPDFImage::ImageData() const {
  WritePendingFile();
  if (!file_.empty() || !ImageDictionary()) return file_;
  MemoryStream file;
  return WriteDecodedFile(file) ? file.TakeBytes() : std::string();
}

bool TPDFImage::WriteImageData(Stream& out) const {
  // The snapshot stays pending, so a later ImageData or FillColor still decodes it.
  if (pending_file_) {
    TPDFImageDecoder decoder({.mode = full_convert_ ? TPDFImageDecodeMode::kToBitmap : TPDFImageDecodeMode::kToNative});
    return decoder.LoadFromPDFStream(pending_file_->Image()) && decoder.WriteNativeImageData(out);
  }
  if (!file_.empty() || !ImageDictionary()) return !file_.empty() && out.Write(file_);
  return WriteDecodedFile(out);
}

// Callers must have checked ImageDictionary, since the XObject is dereferenced without a test.
bool TPDFImage::WriteDecodedFile(Stream& out) const {
  if (type_ == TPDFImageType::kJPEG) {
    const std::string file = XObject()->GetDecodedStream();
    return !file.empty() && out.Write(file);
  }
  TPDFImageDecoder decoder;
  decoder.LoadFromPDFStream(*XObject());
  if (type_ != TPDFImageType::kTIFF) return decoder.WriteBitmap(out);
  const Bitmap& bitmap = decoder.GetBitmap();
  // Group 4 can hold only one bit for each pixel, so deeper bitmaps take the other writer.
  return bitmap.Format() == PixelFormat::k1Bit ? BitmapToG4TIFFStream(bitmap, out, resolution_.horizontal)
                                               : BitmapToTIFFStream(bitmap, out, resolution_.horizontal);
}

// The XObject stays the same object, so pages that refer to it show the new pixels. It must be a
// raster image, and its old file is secured before anything in the dictionary changes.
void TPDFImage::ReplacePixels(const TPDFStream& replacement) {
  if (file_.empty() && !pending_file_) file_ = ImageData();  // What was bound is kept as it was in any case.
  TPDFDictionary& dictionary = *ImageDictionary();
  // These entries describe the old pixels. The replacement may lack some of them, and an SMask or
  // Decode left behind would then act on the new pixels. Others, such as OC and Measure, stay.
  for (const char* key : {"ColorSpace", "Decode", "DecodeParms", "DL", "Filter", "ImageMask", "Mask", "SMask",
                          "SMaskInData", "Alternates"}) {
    dictionary.PurgeKey(key);
  }
  for (const auto& [key, value] : replacement.Dictionary()->Entries()) dictionary.Add(key, value);
  XObject()->SetStream(std::string(replacement.Stream()));
}

bool TPDFImage::ClearImage() {
  if (!ImageDictionary()) return false;
  TPDFStream* pixel = NewImageXObject(store_, {{1, 1, 3, 8}, "\xFF\xFF\xFF"}, /*compress=*/false);
  pixel->Dictionary()->AddBool("ImageMask", false);
  // One range for each of the three components, and each takes in every 8-bit value. The white
  // pixel, 255 255 255, therefore matches the colour key and is not painted.
  pixel->Dictionary()->AddNumbers("Mask", {0, 255, 0, 255, 0, 255});
  ReplacePixels(*pixel);
  width_ = height_ = 1;
  return true;
}

// Goes by XObject and not ImageDictionary, so the form of a metafile can join a group too.
bool TPDFImage::SetOCG(TPDFIndRef& group) {
  TPDFStream* stream = XObject();
  if (stream) stream->Dictionary()->Add("OC", &group);
  return stream != nullptr;
}

TPDFDictionary* TPDFImage::GetMeasureDict() const {
  const TPDFStream* stream = XObject();
  return stream ? stream->Dictionary()->Find<TPDFDictionary>("Measure") : nullptr;
}

TPDFDictionary* TPDFImage::GetPtDataDict() const {
  const TPDFStream* stream = XObject();
  return stream ? stream->Dictionary()->Find<TPDFDictionary>("PtData") : nullptr;
}

}  // namespace veldomark

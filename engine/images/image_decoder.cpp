/*
 * Decodes an image stream of a PDF into a bitmap, and keeps its opacity in a second one or merges
 * it into the pixels. A load resets the decoder, then LoadColors paints the colours and brings in
 * the mask, and the mode decides what follows: kToKemR merges the mask, kToNative settles the type
 * of file to give out. Describe takes the same decisions from the headers alone, so a change to
 * one path usually needs the same change in the other. Layers may be decoded smaller than stored
 * when a placement is given, and reduced_size_ records this for Serves.
 */
#include "engine/images/image_decoder.h"

#include <utility>

#include "engine/graphics/generic_canvas.h"
#include "engine/images/codecs/png_file.h"
#include "engine/images/codecs/tiff_writer.h"
#include "engine/images/decoding/image_layer.h"
#include "engine/images/decoding/mask_rows.h"
#include "engine/images/decoding/opacity.h"
#include "engine/images/decoding/sample_source.h"
#include "platform/gdi/bmp_file.h"

namespace veldomark {
namespace {

// The lengths of the two sides onto which the matrix maps the unit square, so that rotation does
// not matter: a = 3 and b = 4 give a width of 5.
Point SizeOnDevice(const Matrix& placement) {
  return {std::hypot(placement.a, placement.b), std::hypot(placement.c, placement.d)};
}

// A pattern space cannot give colours to samples, so it is treated as if there were none. The
// resources serve to look up spaces that an inline image names.
const ColorSpace* FindImageSpace(const TPDFDictionary& image, ColorSpaceCache& spaces,
                                 const TPDFDictionary* resources) {
  const ColorSpace* space = spaces.Find(image.Find("ColorSpace"), resources);
  return space && space->Family() != ColorFamily::kPattern ? space : nullptr;
}

std::string_view CompressionName(Filter filter) {
  constexpr std::pair<Filter, std::string_view> kNames[] = {
      {Filter::kFlate, "Flate"}, {Filter::kLZW, "LZW"},        {Filter::kRunLength, "RunLength"}, {Filter::kDCT, "DCT"},
      {Filter::kJPX, "JPX"},     {Filter::kCCITTFax, "CCITT"}, {Filter::kJBIG2, "JBIG2"}};
  for (const auto& [known, name] : kNames) {
    if (known == filter) return name;
  }
  return "Raw";
}

// SMask wins where both are present. A Mask that is an array of colour ranges is not a stream and
// is not returned; it reaches the layer as its colour key.
const TPDFStream* FindMask(const TPDFDictionary& image) {
  const auto* soft_mask = image.Find<TPDFStream>("SMask");
  return soft_mask ? soft_mask : image.Find<TPDFStream>("Mask");
}

/// Files also give grey images as Mask and stencils as SMask; each is taken for what it is.
bool IsStencil(const TPDFStream& mask) { return mask.Dictionary()->BoolValue("ImageMask"); }

// Rows are merged one for one with those of the colours, so the sizes must be equal. A mask of
// another size is painted whole in UseMask.
bool FitsInto(const SampleLayout& mask, const SampleLayout& colors) {
  return MaskRows::CanRead(mask) && mask.width == colors.width && mask.height == colors.height;
}

/// Whether the colours may take the rows of `mask` into their pixels as they are painted, so that neither is held whole
/// apart from the result. Colours or a mask that JPEG 2000 decodes whole would be held so anyway, and a Matte is
/// removed with the whole mask.
bool MayTakeMaskRows(const OpenedLayer& colors, const TPDFStream& mask) {
  return colors.CanTakeMask() && !colors.decoded_whole && ImageFilterOf(mask).filter != Filter::kJPX &&
         !mask.Dictionary()->Has("Matte");
}

// A mask without a usable colour space is read as grey. Profiles are left out, as its samples
// serve as opacity and not as colours.
std::unique_ptr<OpenedLayer> OpenMask(const TPDFStream& mask, ColorSpaceCache& color_spaces,
                                      std::optional<Point> shown_size, bool header_only = false) {
  const ColorSpace* space = FindImageSpace(*mask.Dictionary(), color_spaces, nullptr);
  return OpenLayer(mask, {.color_spaces = color_spaces,
                          .space = space ? space : &color_spaces.DeviceGray(),
                          .use_profiles = false,
                          .shown_size = shown_size,
                          .is_mask = true,
                          .header_only = header_only});
}

/// A mask opened for colours that may take its rows into their pixels as they are painted.
struct MaskBeside {
  std::unique_ptr<OpenedLayer> mask;  ///< Null when the colours may not take it, or it does not open.
  std::unique_ptr<MaskRows> rows;     ///< Null when they do not take it.
  bool has_no_rows = false;           ///< It fits them, but not a row can be read: the image stays opaque.
};

// A mask that opens but does not fit is still returned, so that LoadColors can use it without
// opening it again. The rows read from the mask's source, so the mask must outlive them;
// MaskBeside declares it first, and members are destroyed in reverse order.
MaskBeside OpenMaskBeside(const OpenedLayer& colors, const TPDFStream& mask_stream, ColorSpaceCache& color_spaces,
                          std::optional<Point> shown_size) {
  if (!MayTakeMaskRows(colors, mask_stream)) return {};
  MaskBeside beside{.mask = OpenMask(mask_stream, color_spaces, shown_size)};
  if (!beside.mask || !FitsInto(beside.mask->source->Layout(), colors.source->Layout())) return beside;
  beside.rows = MaskRows::Open(*beside.mask->source, beside.mask->meaning, IsStencil(mask_stream));
  beside.has_no_rows = !beside.rows;
  return beside;
}

/// What KeepNativeData keeps, for an image that holds an opacity beside its colours or none.
NativeImageType NativeTypeFor(Filter filter, bool has_opacity) {
  // DCT is tested first, so a JPEG image stays JPEG even with a mask, whose opacity is then not in
  // the file. Fax data with a mask becomes PNG, because a Group 4 file has no place for opacity.
  if (filter == Filter::kDCT) return NativeImageType::kJPEG;
  if (has_opacity) return NativeImageType::kPNG;
  return filter == Filter::kCCITTFax ? NativeImageType::kTIFF : NativeImageType::kBMP;
}

// One pixel is enough, as the shape of a stencil comes from the opacity that Draw lays over this
// colour.
Bitmap SolidColor(TColor color) {
  Bitmap pixel(1, 1, PixelFormat::k24Bit);
  pixel.Fill(color);
  return pixel;
}

}  // namespace

bool TPDFImageDecoder::LoadFromPDFStream(const TPDFStream& source) {
  return Load(source, options_.color_spaces, nullptr);
}

bool TPDFImageDecoder::LoadFromInlineImage(const TPDFInlineImage& image) {
  // A colour space that is written out in the image dies with it, and must not get into a shared cache.
  const bool own_space = image.stream->Dictionary()->Find<TPDFArray>("ColorSpace");
  // Null makes Load use a cache of its own, which ends with the load.
  return Load(*image.stream, own_space ? nullptr : options_.color_spaces, image.resources);
}

bool TPDFImageDecoder::Load(const TPDFStream& source, ColorSpaceCache* shared_spaces, const TPDFDictionary* resources) {
  *this = TPDFImageDecoder(options_);
  std::optional<ColorSpaceCache> own_spaces;
  try {
    LoadColors(source, shared_spaces ? *shared_spaces : own_spaces.emplace(), resources);
    if (LoadException()) return false;
    if (options_.mode == TPDFImageDecodeMode::kToKemR && !mask_.Empty()) {
      // The mask is emptied as it is merged, or Draw would apply it a second time. mask_type_
      // still tells what kind it was.
      bitmap_ = ApplyOpacity(bitmap_, std::exchange(mask_, {}));
    }
    // Needs mask_ to be still apart, as it is in this mode, to see whether the image has an
    // opacity.
    if (options_.mode == TPDFImageDecodeMode::kToNative) KeepNativeData(source);
  } catch (const std::bad_alloc&) {
    // Both are dropped, so that colours are not left without the mask that should cover them.
    bitmap_ = mask_ = Bitmap();
  }
  described_ = !LoadException();
  return described_;
}

// Fills in the properties but no pixels: bitmap_ stays empty, and Draw paints nothing until a
// load.
bool TPDFImageDecoder::DescribePDFStream(const TPDFStream& source) {
  *this = TPDFImageDecoder(options_);
  std::optional<ColorSpaceCache> own_spaces;
  try {
    described_ = Describe(source, options_.color_spaces ? *options_.color_spaces : own_spaces.emplace());
  } catch (const std::bad_alloc&) {
    described_ = false;
  }
  return described_;
}

// Follows LoadColors and UseMask step by step, and stops where they would paint.
bool TPDFImageDecoder::Describe(const TPDFStream& source, ColorSpaceCache& color_spaces) {
  const TPDFDictionary& image = *source.Dictionary();
  const std::unique_ptr<OpenedLayer> opened = OpenLayer(source, {.color_spaces = color_spaces,
                                                                 .space = FindImageSpace(image, color_spaces, nullptr),
                                                                 .use_profiles = false,
                                                                 .header_only = true});
  // Stands in for painting: where LoadColors would look for an empty bitmap, this asks whether
  // there could be one.
  if (!opened || !CanPaint(*opened)) return false;
  const SampleLayout& layout = opened->source->Layout();
  width_ = layout.width;
  height_ = layout.height;
  interpolate_ = image.BoolValue("Interpolate");
  const Filter filter = ImageFilterOf(source).filter;
  compression_name_ = CompressionName(filter);
  // A stencil has no colour space or mask of its own, so it is settled here, before opened->space
  // is read.
  if (image.BoolValue("ImageMask")) {
    bits_per_component_ = 1;
    mask_type_ = DecodedMaskType::kStencil;
    native_type_ = NativeTypeFor(filter, false);
    return true;
  }
  bits_per_component_ = opened->stored_bits;
  color_space_name_ = opened->space->Name();
  // A colour key needs a lowest and a highest value for each component, so an RGB image needs six
  // numbers. A shorter list is ignored.
  if (std::ssize(opened->color_key) >= 2 * layout.components) {
    mask_type_ = DecodedMaskType::kColorKey;
  } else if (opened->alpha_is_opacity) {
    mask_type_ = DecodedMaskType::kSoft;
  }
  // A mask stream overrides the colour key or alpha found above, just as UseMask replaces mask_.
  // One that could not be painted leaves that type in place.
  if (const TPDFStream* mask_stream = FindMask(image)) {
    const std::unique_ptr<OpenedLayer> mask = OpenMask(*mask_stream, color_spaces, std::nullopt, /*header_only=*/true);
    if (mask && CanPaint(*mask))
      mask_type_ = IsStencil(*mask_stream) ? DecodedMaskType::kExplicit : DecodedMaskType::kSoft;
  }
  if (opened->space->PaintsNothing()) mask_type_ = DecodedMaskType::kExplicit;
  // Comes after the last change to mask_type_, as any kind of mask can turn the native type into
  // PNG.
  native_type_ = NativeTypeFor(filter, mask_type_ != DecodedMaskType::kNone);
  return true;
}

void TPDFImageDecoder::LoadColors(const TPDFStream& source, ColorSpaceCache& color_spaces,
                                  const TPDFDictionary* resources) {
  const TPDFDictionary& image = *source.Dictionary();
  std::unique_ptr<OpenedLayer> opened = OpenLayer(source, {.color_spaces = color_spaces,
                                                           .space = FindImageSpace(image, color_spaces, resources),
                                                           .use_profiles = !options_.ignore_icc_profiles,
                                                           .shown_size = ShownSize()});
  // bitmap_ is still empty here, which is how Load learns of the failure.
  if (!opened) return;
  const bool stencil = image.BoolValue("ImageMask");
  const TPDFStream* mask_stream = stencil ? nullptr : FindMask(image);
  MaskBeside beside;
  // Only this mode wants the opacity inside the pixels. The others need it apart in mask_, so the
  // mask is not offered to the painter.
  if (mask_stream && options_.mode == TPDFImageDecodeMode::kToKemR) {
    beside = OpenMaskBeside(*opened, *mask_stream, color_spaces, ShownSize());
  }
  // Keeps the code below from trying the unreadable mask again.
  if (beside.has_no_rows) mask_stream = nullptr;
  std::unique_ptr<OpenedLayer>& mask = beside.mask;
  ImageLayer layer = PaintLayer(*opened, beside.rows.get());
  // Frees what the colours were read with before a mask may have to be decoded whole.
  opened.reset();
  if (layer.colors.Empty()) return;
  if (layer.reduced) NoteReduction(layer.colors.Width(), layer.colors.Height());
  // The reported size is that of the stored image: one of 8000 pixels a row that was halved twice
  // has a bitmap 2000 wide, but width_ is 8000. Without a reduction the decoded size counts,
  // whatever the dictionary says.
  width_ = layer.reduced ? image.IntValue("Width") : layer.colors.Width();
  height_ = layer.reduced ? image.IntValue("Height") : layer.colors.Height();
  interpolate_ = image.BoolValue("Interpolate");
  compression_name_ = CompressionName(ImageFilterOf(source).filter);

  if (stencil) {
    bits_per_component_ = 1;
    mask_type_ = DecodedMaskType::kStencil;
    bitmap_ = OpacityFromInk(std::move(layer.colors));
    // With index 0 white and index 1 black, the same bitmap serves as opacity in Draw and as a
    // black and white picture in a file.
    bitmap_.SetPalette({kWhiteColor, kBlackColor});
    return;
  }
  bits_per_component_ = layer.bits;
  color_space_name_ = layer.space->Name();
  bitmap_ = std::move(layer.colors);
  mask_ = std::move(layer.opacity);
  if (!mask_.Empty()) mask_type_ = layer.has_color_key ? DecodedMaskType::kColorKey : DecodedMaskType::kSoft;
  // Rows that were offered count as taken only if the painted bitmap has alpha. Otherwise the mask
  // is painted by itself, and is opened here unless OpenMaskBeside already did so.
  if (beside.rows && bitmap_.HasAlpha()) {
    TookMask(*mask, *mask_stream);
  } else if (mask_stream) {
    if (!mask) mask = OpenMask(*mask_stream, color_spaces, ShownSize());
    if (mask) UseMask(*mask, *mask_stream, *layer.space);
  }
  // Comes last because a space that paints nothing hides the whole image, whatever its masks say.
  // A single pixel stands for the opacity of all of it.
  if (layer.space->PaintsNothing()) {
    mask_type_ = DecodedMaskType::kExplicit;
    mask_ = Bitmap(1, 1, PixelFormat::k1Bit);
  }
}

// The opacity is already in the pixels, so only the reduction and the type are noted. Setting
// mask_ as well would apply it twice.
void TPDFImageDecoder::TookMask(const OpenedLayer& mask, const TPDFStream& stream) {
  const SampleLayout& layout = mask.source->Layout();
  if (mask.reduced) NoteReduction(layout.width, layout.height);
  mask_type_ = IsStencil(stream) ? DecodedMaskType::kExplicit : DecodedMaskType::kSoft;
}

// A mask that cannot be decoded leaves the image opaque.
void TPDFImageDecoder::UseMask(OpenedLayer& mask, const TPDFStream& stream, const ColorSpace& image_space) {
  ImageLayer layer = PaintLayer(mask);
  if (layer.colors.Empty()) return;
  if (layer.reduced) NoteReduction(layer.colors.Width(), layer.colors.Height());
  const bool stencil = IsStencil(stream);
  mask_type_ = stencil ? DecodedMaskType::kExplicit : DecodedMaskType::kSoft;
  // The two kinds run in opposite directions: a black sample is opaque in a stencil but
  // transparent in a soft mask.
  mask_ = stencil ? OpacityFromDarkness(std::move(layer.colors)) : OpacityFromBrightness(std::move(layer.colors));
  // The stored colours were blended with the matte in advance. In PDF the true one is matte +
  // (stored - matte) / opacity: over a matte of 0, a stored 0.4 at half opacity was 0.8. The matte
  // is given in the image's own colour space, so that space converts it.
  if (const std::vector<double> matte = stream.Dictionary()->NumbersValue("Matte"); !matte.empty() && !mask_.Empty()) {
    bitmap_ = RemoveMatte(bitmap_, mask_, image_space.GetColor(matte));
  }
}

void TPDFImageDecoder::KeepNativeData(const TPDFStream& source) {
  native_type_ = NativeTypeFor(ImageFilterOf(source).filter, !mask_.Empty());
  // The JPEG data is kept as it came, as encoding the bitmap again would lose quality.
  if (native_type_ == NativeImageType::kJPEG) jpeg_ = source.GetDecodedStream();
}

// A native file must have all its pixels, so in that mode a placement is disregarded.
std::optional<Point> TPDFImageDecoder::ShownSize() const {
  if (!options_.placement || options_.mode == TPDFImageDecodeMode::kToNative) return std::nullopt;
  return SizeOnDevice(*options_.placement);
}

// Keeps the smaller value on each axis over colours and mask: 2000 by 1500 followed by 1000 by
// 1600 leaves 1000 by 1500. The coarser of the two thus limits how large the image may be shown.
void TPDFImageDecoder::NoteReduction(int width, int height) {
  const Point size{static_cast<double>(width), static_cast<double>(height)};
  const Point before = reduced_size_.value_or(size);
  reduced_size_ = {std::min(before.x, size.x), std::min(before.y, size.y)};
}

// An image that was not reduced has all its detail and serves any placement. A reduced one must be
// loaded again once it is shown too large for the pixels it kept.
bool TPDFImageDecoder::Serves(const Matrix& placement) const {
  return !reduced_size_ || IsFineEnough(*reduced_size_, SizeOnDevice(placement));
}

// A stencil has only a shape in bitmap_ and takes its colour from fill_color, which other images
// ignore. A mask still held apart is merged at each call, while after kToKemR the bitmap is drawn
// as it is.
void TPDFImageDecoder::Draw(TPDFGenericCanvas& canvas, const Matrix& matrix, TColor fill_color) const {
  Bitmap masked;
  if (mask_type_ == DecodedMaskType::kStencil) masked = ApplyOpacity(SolidColor(fill_color), bitmap_);
  if (!mask_.Empty()) masked = ApplyOpacity(bitmap_, mask_);
  const Bitmap& picture = masked.Empty() ? bitmap_ : masked;
  if (!picture.Empty()) canvas.DrawBitmap(picture, ImageCorners::OfUnitSquare(matrix));
}

// Meant for use after a load in kToNative mode, as only that one fills jpeg_ and settles the type
// from the loaded pixels. The string is empty when the TIFF or PNG writer fails.
std::string TPDFImageDecoder::NativeImageData() const {
  MemoryStream file;
  switch (native_type_) {
    case NativeImageType::kJPEG:
      return jpeg_;
    case NativeImageType::kTIFF:
      return BitmapToG4TIFFStream(bitmap_, file, /*dpi=*/0) ? file.TakeBytes() : std::string();
    case NativeImageType::kPNG:
      return TPNGWriter(ApplyOpacity(bitmap_, mask_)).SaveToStream(file) ? file.TakeBytes() : std::string();
    case NativeImageType::kBMP:
      break;
  }
  return BitmapAsString();
}

std::string TPDFImageDecoder::BitmapAsString() const { return BitmapToBmp(bitmap_); }

// A BMP file goes straight to the stream, without a second copy in memory. The others are built
// whole first, so nothing is written if encoding fails.
bool TPDFImageDecoder::WriteNativeImageData(Stream& out) const {
  if (native_type_ == NativeImageType::kBMP) return WriteBitmap(out);
  const std::string file = NativeImageData();
  return !file.empty() && out.Write(file);
}

bool TPDFImageDecoder::WriteBitmap(Stream& out) const { return WriteBmp(bitmap_, out); }

// Integer division picks the later of two middle pixels, column 2 of 4, and stays in range for a
// single pixel. The opacity in mask_ plays no part.
TColor TPDFImageDecoder::GetCenterColor() const {
  return bitmap_.Empty() ? kWhiteColor : bitmap_.Pixel(bitmap_.Width() / 2, bitmap_.Height() / 2);
}

// Option 1 gives the short form, such as "Image 640x480 Mask 1 CCITT" for a fax stencil. "Mask"
// stands where no colour space was recorded, as LoadColors and Describe leave the name empty for
// stencils.
std::string TPDFImageDecoder::GetFormatDesc(int option) const {
  const std::string width = std::to_string(width_);
  const std::string height = std::to_string(height_);
  const std::string bits = std::to_string(bits_per_component_);
  const std::string space(color_space_name_.empty() ? "Mask" : color_space_name_);
  const std::string compression(compression_name_);
  if (option == 1) return "Image " + width + "x" + height + " " + space + " " + bits + " " + compression;
  return "Image of " + width + " x " + height + " pixels, " + space + ", " + bits + "-bit components, " + compression;
}

}  // namespace veldomark

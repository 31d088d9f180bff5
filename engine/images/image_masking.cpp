// The operations of TPDFImage on masks and on the Decode array.
#include <algorithm>
#include <utility>

#include "engine/images/decoding/opacity.h"
#include "engine/images/image.h"
#include "engine/images/image_decoder.h"
#include "engine/images/image_xobject.h"

namespace veldomark {
namespace {

// The largest value that a sample can have: 255 for 8 bits, 1 for one bit. The clamp keeps the
// shift within an int when the entry is out of range.
int HighestSample(const TPDFDictionary& image) {
  return (1 << std::clamp(image.IntValue("BitsPerComponent", 8), 1, 16)) - 1;
}

// Returns the family by value, as the space comes from a cache that ends with this call. Nothing
// without a dictionary or a colour space that can be read.
std::optional<ColorFamily> FamilyOf(const TPDFDictionary* image) {
  ColorSpaceCache spaces;
  const ColorSpace* space = image ? spaces.Find(image->Find("ColorSpace")) : nullptr;
  return space ? std::optional(space->Family()) : std::nullopt;
}

/// `bounds` holds the lowest and the highest transparent value, from 0 to 1, of each component.
void SetColorKey(TPDFDictionary& image, std::vector<double> bounds) {
  const std::vector<double> decode = image.NumbersValue("Decode");
  const int highest = HighestSample(image);
  // A falling Decode pair mirrors the range and swaps its ends. With Decode 1 0, the bounds 0.2
  // and 0.5 become 0.5 and 0.8, which for 8 bits are stored as 128 and 204. Without a Decode array
  // the bounds stay as they are.
  for (size_t i = 0; i < bounds.size(); i += 2) {
    // The key is compared with the samples before they are decoded.
    if (i + 1 < decode.size() && decode[i] > decode[i + 1]) bounds[i] = 1 - std::exchange(bounds[i + 1], 1 - bounds[i]);
  }
  for (double& bound : bounds) bound = ClampToInt(std::rint(bound * highest), 0, highest);
  image.AddNumbers("Mask", bounds);
}

// Both ends count as inside. If `from` exceeds `to` in one channel, no colour matches.
bool IsBetween(TColor color, TColor from, TColor to) {
  const auto within = [&](auto channel) { return channel(from) <= channel(color) && channel(color) <= channel(to); };
  return within(RedOf) && within(GreenOf) && within(BlueOf);
}

}  // namespace

bool TPDFImage::SetImageMask(const TPDFRGBColor& from, const TPDFRGBColor& to) {
  // The dictionary is fetched only after this, so that the edit goes to the one that is there once
  // the file has been written.
  WritePendingFile();
  TPDFDictionary* image = ImageDictionary();
  const std::optional<ColorFamily> family = FamilyOf(image);
  if (family == ColorFamily::kDeviceRGB) {
    SetColorKey(*image, {from.red, to.red, from.green, to.green, from.blue, to.blue});
    return true;
  }
  const TPDFSimpleColorManager manager;
  // The test of `family` also guards the dictionary: without one there is no family, and
  // MaskPaletteColors dereferences it unchecked.
  return family && MaskPaletteColors(manager.RGB2Color(from), manager.RGB2Color(to));
}

// A colour key is one range of samples. Where the colours are scattered over the palette, a stencil does the same.
bool TPDFImage::MaskPaletteColors(TColor from, TColor to) {
  TPDFDictionary& image = *ImageDictionary();
  TPDFImageDecoder decoder({.ignore_icc_profiles = true});
  if (!decoder.LoadFromPDFStream(*XObject()) || decoder.GetBitmap().Palette().empty()) return false;
  Bitmap picture = decoder.GetBitmap();
  std::vector<TColor> inks = picture.Palette();
  // Entries beyond the highest sample cannot occur in the image. A 2-bit image keeps at most four,
  // so a match further up cannot split the range.
  inks.resize(std::min<size_t>(inks.size(), HighestSample(image) + 1));
  // From here on white means transparent and black means opaque.
  for (TColor& color : inks) color = IsBetween(color, from, to) ? kWhiteColor : kBlackColor;

  // Finds the first run of white as a half-open range. With black, white, white, black it runs
  // from 1 to 3, and the key becomes 1 2, as a key includes its last value.
  const auto first = std::ranges::find(inks, kWhiteColor);
  const auto end = std::find(first, inks.end(), kBlackColor);
  // No colour matches, so an earlier mask goes and the call still succeeds.
  if (first == end) {
    image.PurgeKey("Mask");
  } else if (std::find(end, inks.end(), kWhiteColor) == inks.end() && decoder.BitsPerComponent() <= 8) {
    image.AddNumbers("Mask", {static_cast<double>(first - inks.begin()), end - inks.begin() - 1.0});
  } else {
    // With the new palette the picture itself shows the mask: its black pixels become the ink that
    // the stencil paints.
    picture.SetPalette(inks);
    image.Add("Mask", store_.MakeIndirect(NewStencilXObject(store_, OpacityFromInk(std::move(picture)))));
  }
  return true;
}

bool TPDFImage::SetImageMaskCMYK(const TPDFCMYKColor& from, const TPDFCMYKColor& to) {
  WritePendingFile();
  TPDFDictionary* image = ImageDictionary();
  // There is no way through the palette here; an indexed image is refused even if its base is
  // CMYK.
  if (FamilyOf(image) != ColorFamily::kDeviceCMYK) return false;
  SetColorKey(*image, {from.cyan, to.cyan, from.magenta, to.magenta, from.yellow, to.yellow, from.black, to.black});
  return true;
}

bool TPDFImage::SetImageMaskFromImage(const TPDFImage& mask) {
  WritePendingFile();
  TPDFDictionary* image = ImageDictionary();
  const TPDFMaskType type = mask.GetMaskType();
  // An image cannot be its own mask, as its dictionary would then refer to itself.
  if (!image || type == TPDFMaskType::kUnknown || mask.XObject() == XObject()) return false;
  if (type == TPDFMaskType::kStencilMask) image->PurgeKey("SMask");  // It would overrule the stencil.
  // A soft mask needs no purge, since SMask takes precedence over a Mask entry that stays behind.
  image->Add(type == TPDFMaskType::kStencilMask ? "Mask" : "SMask", mask.XObject());
  return true;
}

TPDFMaskType TPDFImage::GetMaskType() const {
  const TPDFDictionary* image = ImageDictionary();
  if (!image) return TPDFMaskType::kUnknown;
  if (image->BoolValue("ImageMask")) return TPDFMaskType::kStencilMask;
  // An image with a mask of its own does not qualify, nor does gray given in another way than by
  // the name DeviceGray.
  const bool plain_gray = image->NameValue("ColorSpace") == "DeviceGray" && !image->Has("Mask") && !image->Has("SMask");
  return plain_gray ? TPDFMaskType::kSoftMask : TPDFMaskType::kUnknown;
}

bool TPDFImage::SetImageAsMask(TPDFMaskType type) {
  if (type == TPDFMaskType::kUnknown || !ImageDictionary()) return false;
  if (type == GetMaskType()) return true;
  TPDFImageDecoder decoder;
  if (!decoder.LoadFromPDFStream(*XObject())) return false;
  const bool stencil = type == TPDFMaskType::kStencilMask;
  // A stencil takes its opacity from the ink, a soft mask from the brightness. The pixels are
  // replaced last, so a failure up to there leaves the image as it was.
  const Bitmap opacity = stencil ? OpacityFromInk(decoder.GetBitmap()) : OpacityFromBrightness(decoder.GetBitmap());
  if (opacity.Empty()) return false;
  ReplacePixels(stencil ? *NewStencilXObject(store_, opacity)
                        : *NewImageXObject(store_, RasterImage::FromBitmap(opacity), /*compress=*/true));
  return true;
}

bool TPDFImage::Reverse(bool reset) {
  WritePendingFile();
  TPDFDictionary* image = ImageDictionary();
  if (!image) return false;
  if (reset) {
    image->PurgeKey("Decode");
    return true;
  }
  ColorSpaceCache spaces;
  const ColorSpace* space =
      image->BoolValue("ImageMask") ? &spaces.DeviceGray() : spaces.Find(image->Find("ColorSpace"));
  if (!space || space->Family() == ColorFamily::kPattern) return false;
  std::vector<double> decode;
  // Writes each range from high to low, so DeviceRGB gets 1 0 1 0 1 0. This overwrites the array
  // without looking at it: a second call does not undo the first, only `reset` does.
  for (int i = 0; i < space->ComponentCount(); ++i)
    decode.insert(decode.end(), {space->Range(i).high, space->Range(i).low});
  // An indexed image decodes to palette indices, so the range must span the sample values. With 4
  // bits the array is 15 0, and sample 0 selects entry 15.
  if (space->Family() == ColorFamily::kIndexed) decode[0] = HighestSample(*image);
  image->AddNumbers("Decode", decode);
  return true;
}

}  // namespace veldomark

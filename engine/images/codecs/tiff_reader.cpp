/*
 * Reads one page of a TIFF file into a RasterImage, by one of two routes. ReadTiff selects the
 * page's directory first, because every later call asks libtiff about the current directory. If
 * HasPlainRows finds the stored rows usable as they are, ReadPlainRows keeps their depth, palette
 * and inks, and perhaps the Group 4 data as well. Any other page goes to ReadAsRgba, where libtiff
 * converts it to 8-bit RGB with alpha.
 */
#include "engine/images/codecs/tiff_reader.h"

#include <algorithm>
#include <bit>
#include <span>

#include "engine/images/codecs/tiff_handle.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

// Stands for a missing tag, for which libtiff has no default. ColorComponents then gives 0, which
// sends the page to ReadAsRgba.
constexpr uint16_t kNoPhotometric = 0xFFFF;

SampleLayout ReadLayout(const TiffHandle& tiff) {
  // The file stores sizes as unsigned 32-bit numbers, which may exceed an int.
  return {ClampToInt(tiff.Field<uint32_t>(TIFFTAG_IMAGEWIDTH)), ClampToInt(tiff.Field<uint32_t>(TIFFTAG_IMAGELENGTH)),
          tiff.Field<uint16_t>(TIFFTAG_SAMPLESPERPIXEL), tiff.Field<uint16_t>(TIFFTAG_BITSPERSAMPLE)};
}

uint16_t Photometric(const TiffHandle& tiff) { return tiff.Field<uint16_t>(TIFFTAG_PHOTOMETRIC, kNoPhotometric); }

int ColorComponents(const TiffHandle& tiff) {
  switch (Photometric(tiff)) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_PALETTE:
      return 1;
    case PHOTOMETRIC_RGB:
      return 3;
    case PHOTOMETRIC_SEPARATED:
      return 4;
  }
  // Kinds such as YCbCr or Lab need a conversion, so they never count as plain.
  return 0;
}

/// Whether the rows are already laid out as PDF wants them, but for an alpha channel.
bool HasPlainRows(const TiffHandle& tiff, const SampleLayout& layout) {
  const int colors = ColorComponents(tiff);
  // One channel more than the colours need is accepted as alpha: 8-bit RGB with 4 components
  // passes, 4-bit gray with 2 does not.
  const bool with_alpha = layout.components == colors + 1 && layout.bits >= 8;
  // The last test ensures that TIFFReadScanline fills exactly one row of the image. It also turns
  // away colours stored in separate planes: 100 pixels of 8-bit RGB need 300 bytes, but a scanline
  // of one plane has 100.
  return colors > 0 && (layout.components == colors || with_alpha) && std::has_single_bit<unsigned>(layout.bits) &&
         layout.bits <= (Photometric(tiff) == PHOTOMETRIC_PALETTE ? 8 : 16) && !libtiff::TIFFIsTiled(tiff.Get()) &&
         tiff.Field<uint16_t>(TIFFTAG_SAMPLEFORMAT) == SAMPLEFORMAT_UINT &&
         tiff.Field<uint16_t>(TIFFTAG_ORIENTATION) == ORIENTATION_TOPLEFT &&
         static_cast<size_t>(libtiff::TIFFScanlineSize(tiff.Get())) == layout.RowSize();
}

std::vector<TColor> ReadPalette(const TiffHandle& tiff, int bits) {
  uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
  if (!libtiff::TIFFGetFieldDefaulted(tiff.Get(), TIFFTAG_COLORMAP, &red, &green, &blue)) return {};
  std::vector<TColor> palette(size_t{1} << bits);
  int used_bits = 0;
  // The values should span 16 bits. If none exceeds 255 the map is taken as 8-bit and left
  // unshifted; otherwise 0xFFFF becomes 255.
  for (size_t i = 0; i < palette.size(); ++i) used_bits |= red[i] | green[i] | blue[i];
  const int shift = used_bits > 0xFF ? 8 : 0;  // Old writers store 8-bit values.
  for (size_t i = 0; i < palette.size(); ++i)
    palette[i] = MakeColor(red[i] >> shift, green[i] >> shift, blue[i] >> shift);
  return palette;
}

bool HasPremultipliedAlpha(const TiffHandle& tiff) {
  uint16_t count = 0;
  uint16_t* kinds = nullptr;
  libtiff::TIFFGetFieldDefaulted(tiff.Get(), TIFFTAG_EXTRASAMPLES, &count, &kinds);
  // The count is tested first, since without the tag there may be no array to look at.
  return count > 0 && kinds[0] == EXTRASAMPLE_ASSOCALPHA;
}

/// The data of a Group 4 page that lies in one strip.
std::optional<CompressedSamples> ReadGroup4Strip(const TiffHandle& tiff, size_t file_size) {
  // Several strips would be separate Group 4 streams, which cannot simply be joined into one.
  if (tiff.Field<uint16_t>(TIFFTAG_COMPRESSION) != COMPRESSION_CCITTFAX4 ||
      libtiff::TIFFNumberOfStrips(tiff.Get()) != 1 || tiff.Field<uint32_t>(TIFFTAG_GROUP4OPTIONS) != 0) {
    return std::nullopt;
  }
  const tmsize_t size = libtiff::TIFFRawStripSize(tiff.Get(), 0);
  // The size comes from the file, so it is checked before that much memory is allocated.
  if (size <= 0 || static_cast<size_t>(size) > file_size) return std::nullopt;
  std::string data(size, '\0');
  if (libtiff::TIFFReadRawStrip(tiff.Get(), 0, data.data(), size) != size) return std::nullopt;
  // A raw read leaves the bits in the file's order, while the data is passed on with the highest
  // bit first.
  if (tiff.Field<uint16_t>(TIFFTAG_FILLORDER) == FILLORDER_LSB2MSB)
    libtiff::TIFFReverseBits(AsWritableUnsigned(data), size);
  using enum CompressedSamples::Coding;
  // The coding has to decode to the same samples as the image holds. ReadPlainRows inverts
  // min-is-white pages, so there coded black is 0; elsewhere it stays 1.
  return CompressedSamples{Photometric(tiff) == PHOTOMETRIC_MINISWHITE ? kGroup4 : kGroup4BlackIsOne, std::move(data)};
}

std::optional<RasterImage> ReadPlainRows(const TiffHandle& tiff, const SampleLayout& layout, size_t file_size) {
  auto image = RasterImage::Create(layout);
  if (!image) return std::nullopt;
  const uint16_t photometric = Photometric(tiff);
  // Rows that a short file lacks should come out white: 0 means no ink in a separated page, and in
  // a min-is-white page the inversion below turns it into white.
  if (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_SEPARATED)
    std::ranges::fill(image->samples, 0);
  int rows = 0;
  while (rows < layout.height && libtiff::TIFFReadScanline(tiff.Get(), image->Row(rows), rows, 0) > 0) ++rows;
  if (rows == 0) return std::nullopt;

  std::string& samples = image->samples;
  // libtiff delivers 16-bit samples in the machine's byte order, but the image keeps the high byte
  // first: 0x1234 lies in memory as 34 12 and becomes 12 34.
  if (layout.bits == 16 && std::endian::native == std::endian::little) {
    for (size_t i = 0; i < samples.size(); i += 2) std::swap(samples[i], samples[i + 1]);
  }
  if (layout.components > ColorComponents(tiff)) image->SplitOffAlpha();
  if (HasPremultipliedAlpha(tiff)) image->Unpremultiply();
  if (photometric == PHOTOMETRIC_MINISWHITE) {
    // Flipping all bits inverts samples of any depth: a 4-bit 3 becomes 12, which is 15 - 3.
    for (char& sample : samples) sample = static_cast<char>(~sample);
  }
  if (photometric == PHOTOMETRIC_PALETTE) image->palette = ReadPalette(tiff, layout.bits);
  // After a failed row the strip is damaged or short, so only the decoded samples are kept.
  if (rows == layout.height) image->compressed = ReadGroup4Strip(tiff, file_size);

  uint32_t size = 0;
  void* profile = nullptr;
  if (libtiff::TIFFGetFieldDefaulted(tiff.Get(), TIFFTAG_ICCPROFILE, &size, &profile))
    image->icc_profile = AsBytes(profile, size);
  return image;
}

std::optional<RasterImage> ReadAsRgba(const TiffHandle& tiff, const SampleLayout& stored) {
  auto image = RasterImage::Create({stored.width, stored.height, 4, 8});
  if (!image) return std::nullopt;
  auto* pixels = reinterpret_cast<uint32_t*>(image->samples.data());
  // The final 0 tells libtiff to carry on after errors in the data, so a damaged page can still
  // give a picture.
  if (!libtiff::TIFFReadRGBAImageOriented(tiff.Get(), stored.width, stored.height, pixels, ORIENTATION_TOPLEFT, 0)) {
    return std::nullopt;
  }
  // libtiff packs a pixel with red in the lowest byte and alpha in the highest, which is the order
  // R, G, B, A in memory only on a little-endian machine.
  if (std::endian::native == std::endian::big) {
    for (uint32_t& pixel : std::span(pixels, image->layout.PixelCount())) pixel = __builtin_bswap32(pixel);
  }
  image->SplitOffAlpha();
  // libtiff returns colours already multiplied by their alpha, whichever kind of alpha the file
  // has.
  image->Unpremultiply();
  return image;
}

Resolution ReadResolution(const TiffHandle& tiff) {
  const auto unit = tiff.Field<uint16_t>(TIFFTAG_RESOLUTIONUNIT);
  // The result is in dots per inch: 100 per centimetre gives 254. A page without an absolute unit
  // gets 0.
  const double scale = unit == RESUNIT_INCH ? 1 : unit == RESUNIT_CENTIMETER ? 2.54 : 0;
  return {tiff.Field<float>(TIFFTAG_XRESOLUTION) * scale, tiff.Field<float>(TIFFTAG_YRESOLUTION) * scale};
}

}  // namespace

bool IsTiff(std::string_view file) {
  // The version is 42, or 43 for BigTIFF, in the byte order that the first two letters announce:
  // 2A 00 after II, 00 2A after MM.
  const auto is_version = [](int number) { return number == TIFF_VERSION_CLASSIC || number == TIFF_VERSION_BIG; };
  return (file.starts_with("II") && is_version(ReadLittleEndian<uint16_t>(file, 2))) ||
         (file.starts_with("MM") && is_version(ReadBigEndian<uint16_t>(file, 2)));
}

int CountTiffPages(std::string_view file) {
  const TiffHandle tiff(file);
  return tiff ? static_cast<int>(libtiff::TIFFNumberOfDirectories(tiff.Get())) : 0;
}

std::optional<RasterImage> ReadTiff(std::string_view file, int page) {
  const TiffHandle tiff(file);
  // libtiff's directory number is unsigned, so a negative page has to be refused beforehand.
  if (!tiff || page < 0 || !libtiff::TIFFSetDirectory(tiff.Get(), page)) return std::nullopt;
  const SampleLayout layout = ReadLayout(tiff);
  auto image = HasPlainRows(tiff, layout) ? ReadPlainRows(tiff, layout, file.size()) : ReadAsRgba(tiff, layout);
  if (image) image->resolution = ReadResolution(tiff);
  return image;
}

}  // namespace veldomark

/*
 * Makes one-page TIFF files and chains them into files of many pages. The bitmap writers and
 * TPDFTIFFMaker differ only in the data they hand to WritePage, which has libtiff build the page
 * in memory and then copies it out. AppendTIFFToStream works without libtiff: it moves the offsets
 * inside a finished page to where the page will lie, and hooks its directory onto the last link of
 * the target. Both sides must therefore be classic little-endian files, as TiffHandle writes them.
 */
#include "engine/images/codecs/tiff_writer.h"

#include <algorithm>
#include <limits>

#include "engine/images/codecs/tiff_handle.h"
#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

// The length is given because the text ends in a zero byte, at which a plain literal would be cut
// off.
constexpr std::string_view kSignature{"II*\0", 4};
constexpr size_t kFirstLinkOffset = 4;
// An entry is a 2-byte tag, a 2-byte type, a 4-byte count, and 4 bytes for the value or its
// offset.
constexpr size_t kEntrySize = 12;
constexpr int kRgbRowsPerStrip = 64;

// Group 4 compression implies one bit per pixel; any other scheme means 8-bit RGB. A resolution
// that is not positive is left out of the file.
struct PageFormat {
  int width;
  int height;
  int compression;
  Resolution resolution;
};

void DescribePage(const TiffHandle& tiff, const PageFormat& format) {
  const bool bilevel = format.compression == COMPRESSION_CCITTFAX4;
  tiff.SetField(TIFFTAG_IMAGEWIDTH, format.width);
  tiff.SetField(TIFFTAG_IMAGELENGTH, format.height);
  tiff.SetField(TIFFTAG_BITSPERSAMPLE, bilevel ? 1 : 8);
  tiff.SetField(TIFFTAG_SAMPLESPERPIXEL, bilevel ? 1 : 3);
  tiff.SetField(TIFFTAG_PHOTOMETRIC, bilevel ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_RGB);
  tiff.SetField(TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  tiff.SetField(TIFFTAG_COMPRESSION, format.compression);
  // A Group 4 page is a single strip, because TPDFTIFFMaker supplies its data as one piece.
  tiff.SetField(TIFFTAG_ROWSPERSTRIP, bilevel ? format.height : kRgbRowsPerStrip);
  if (format.resolution.x > 0 && format.resolution.y > 0) {
    tiff.SetField(TIFFTAG_XRESOLUTION, format.resolution.x);
    tiff.SetField(TIFFTAG_YRESOLUTION, format.resolution.y);
    tiff.SetField(TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  }
}

/// The offsets in a file count from its start, which need not be the start of `out`; so it is made in memory.
template <typename DataWriter>
bool WritePage(const PageFormat& format, Stream& out, DataWriter write_data) {
  if (format.width <= 0 || format.height <= 0) return false;
  // Declared before the handle, so that it still exists when the handle closes. `out` receives
  // nothing unless the whole page succeeded.
  MemoryStream file;
  const TiffHandle tiff(file);
  if (!tiff) return false;
  DescribePage(tiff, format);
  return write_data(tiff) && libtiff::TIFFWriteDirectory(tiff.Get()) && out.Write(file.Bytes());
}

/// `convert` turns a row of blue, green and red bytes into the file's samples, in place.
template <typename RowConverter>
bool WriteBitmap(const Bitmap& bitmap, Stream& out, int compression, double dpi, RowConverter convert) {
  return WritePage({bitmap.Width(), bitmap.Height(), compression, {dpi, dpi}}, out, [&](const TiffHandle& tiff) {
    std::vector<uint8_t> row(static_cast<size_t>(bitmap.Width()) * 3);
    for (int y = 0; y < bitmap.Height(); ++y) {
      bitmap.ReadBgrRow(y, row.data());
      convert(row.data());
      if (libtiff::TIFFWriteScanline(tiff.Get(), row.data(), y, 0) < 0) return false;
    }
    return true;
  });
}

size_t SizeOfType(int type) {
  // Indexed by the TIFF type number; 5, a rational, takes 8 bytes. An unknown type gives 0, so its
  // entry is left unshifted.
  constexpr size_t kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
  return type < std::ssize(kSizes) ? kSizes[type] : 0;
}

std::string OffsetBytes(uint32_t offset) {
  std::string bytes;
  AppendLittleEndian(bytes, offset);
  return bytes;
}

/// Adds `distance` to every offset of a one-page file.
void ShiftOffsets(std::string& page, uint32_t distance) {
  const auto offset_at = [&](size_t position) { return ReadLittleEndian<uint32_t>(page, position); };
  const auto shift = [&](size_t position) {
    if (position + 4 <= page.size()) page.replace(position, 4, OffsetBytes(offset_at(position) + distance));
  };
  const size_t directory = offset_at(kFirstLinkOffset);
  for (size_t i = 0; i < ReadLittleEndian<uint16_t>(page, directory); ++i) {
    const size_t entry = directory + 2 + i * kEntrySize;
    // Limiting the count to the page size keeps the loop below short when the page is damaged.
    const size_t count = std::min<size_t>(offset_at(entry + 4), page.size());
    // Values of more than 4 bytes lie elsewhere, with their offset in the entry. A rational
    // resolution takes 8 and is shifted; a 4-byte width is the value itself.
    const bool stored_apart = count * SizeOfType(ReadLittleEndian<uint16_t>(page, entry + 2)) > 4;
    // Strip offsets are themselves positions in the file, so each 4-byte value is shifted as well.
    // This must happen before the entry's own offset changes, as that is still needed to find
    // them.
    if (ReadLittleEndian<uint16_t>(page, entry) == TIFFTAG_STRIPOFFSETS) {
      const size_t values = stored_apart ? offset_at(entry + 8) : entry + 8;
      for (size_t strip = 0; strip < count; ++strip) shift(values + 4 * strip);
    }
    if (stored_apart) shift(entry + 8);
  }
  // The header's link now tells where the directory will lie in the target. The zero link after
  // the directory is left alone and ends the new chain.
  shift(kFirstLinkOffset);
}

/// The position of the empty link that ends the chain of directories.
std::optional<int64_t> FindLastLink(Stream& file) {
  if (file.ReadAt(0, kSignature.size()) != kSignature) return std::nullopt;
  for (int64_t link = kFirstLinkOffset; link + 4 <= file.Size();) {
    const int64_t directory = ReadLittleEndian<uint32_t>(file.ReadAt(link, 4), 0);
    if (directory == 0) return link;
    // Following only links that lead forward guarantees an end, even if the chain loops.
    if (directory <= link) break;
    // The next link follows the entries: a directory at 8 with 10 entries has it at 8 + 2 + 120 =
    // 130.
    link = directory + 2 + ReadLittleEndian<uint16_t>(file.ReadAt(directory, 2), 0) * int64_t{kEntrySize};
  }
  return std::nullopt;
}

}  // namespace

bool BitmapToTIFFStream(const Bitmap& bitmap, Stream& out, double dpi, TiffCompression compression) {
  const int scheme = compression == TiffCompression::kLzw ? COMPRESSION_LZW : COMPRESSION_NONE;
  return WriteBitmap(bitmap, out, scheme, dpi, [&](uint8_t* pixel) {
    for (int x = 0; x < bitmap.Width(); ++x, pixel += 3) std::swap(pixel[0], pixel[2]);
  });
}

bool BitmapToG4TIFFStream(const Bitmap& bitmap, Stream& out, double dpi, int mono_threshold) {
  const auto is_black = [threshold = int64_t{mono_threshold}](const uint8_t* pixel) {
    // Compares the mean of the three channels without dividing: at 128, a sum of 383 is black and
    // 384 is white. The 64-bit threshold keeps the product from overflowing.
    if (threshold >= 1) return pixel[0] + pixel[1] + pixel[2] < 3 * threshold;
    return LuminanceOf(MakeColor(pixel[2], pixel[1], pixel[0])) < 128;
  };
  return WriteBitmap(bitmap, out, COMPRESSION_CCITTFAX4, dpi, [&](uint8_t* row) {
    unsigned bits = 0;
    for (int x = 0; x < bitmap.Width(); ++x) {
      bits = bits << 1 | is_black(row + x * 3);
      // Packs the row in place. Byte x / 8 never reaches a pixel that is still to be read, and
      // rewriting it each time leaves a last, partial byte aligned to the left: with 10 pixels,
      // the last two end in the top bits of byte 1.
      row[x >> 3] = static_cast<uint8_t>(bits << (7 - (x & 7)));
    }
  });
}

bool TPDFTIFFMaker::WriteTIFFToStream(Stream& out) const {
  return WritePage({width, height, COMPRESSION_CCITTFAX4, resolution}, out, [&](const TiffHandle& tiff) {
    // The data is already Group 4 and is stored unchanged; the copy is there because libtiff takes
    // a pointer to mutable bytes.
    std::string strip(source);
    return libtiff::TIFFWriteRawStrip(tiff.Get(), 0, strip.data(), std::ssize(strip)) > 0;
  });
}

bool AppendTIFFToStream(std::string_view page, Stream& target) {
  if (!page.starts_with(kSignature)) return false;
  if (target.Size() == 0) {
    target.Seek(0);
    return target.Write(page);
  }
  const std::optional<int64_t> link = FindLastLink(target);
  const int64_t start = (target.Size() + 1) / 2 * 2;  // Directories and values lie on even offsets.
  // Offsets have 32 bits, so the page must end below 4 GiB. Nothing has been written yet, and a
  // refusal leaves the target as it was.
  if (!link || start + std::ssize(page) > std::numeric_limits<uint32_t>::max()) return false;

  std::string shifted(page);
  // The page is appended with its header, so every offset grows by `start`: at 1000, a directory
  // at 8 moves to 1008, and that number goes into the target's last link.
  ShiftOffsets(shifted, static_cast<uint32_t>(start));
  target.Seek(*link);
  target.Write(std::string_view(shifted).substr(kFirstLinkOffset, 4));
  target.SeekToEnd();
  // Needed only after an odd size: 1001 bytes get one byte of padding, and the page starts at
  // 1002.
  if (target.Size() < start) target.Write({"\0", 1});
  return target.Write(shifted);
}

}  // namespace veldomark

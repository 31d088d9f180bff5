/*
 * Translates between Bitmap and the BMP format. For reading, ReadHeader boils the header variants
 * down to one DibHeader, from which the pixel format, palette, masks and row order all follow;
 * ReadBmp only locates the two parts of a file and leaves the work to ReadDib. That checks size
 * and plausibility before it allocates, then decodes either plain rows or runs. For writing,
 * MakeHeaders produces everything before the pixels, and the rows follow from the bottom up, just
 * as they lie in memory.
 */
#include "platform/gdi/bmp_file.h"

#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "platform/system/bit_reader.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;  // The oldest form, with 16-bit sizes and three bytes for a colour.
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kAlphaHeaderSize = 56;  // The first form that holds an alpha mask.
constexpr size_t kV4HeaderSize = 108;
constexpr double kInchesPerMetre = 1000 / 25.4;

enum class Compression : uint32_t { kNone = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

/// Blue, green, red, alpha.
using ChannelMasks = std::array<uint32_t, 4>;
constexpr ChannelMasks kByteMasks = {0xFF, 0xFF00, 0xFF0000, 0xFF000000};

struct DibHeader {
  int64_t width = 0;
  int64_t height = 0;
  bool top_down = false;
  int bits = 0;
  Compression compression = Compression::kNone;
  Resolution resolution;
  ChannelMasks masks{};
  size_t table_offset = 0;
  size_t color_size = 4;
  size_t color_count = 0;

  // The length of a stored row, which differs from the bitmap's stride when the depth changes on
  // reading, as from 4 bits to 8.
  size_t Stride() const { return (width * bits + 31) / 32 * 4; }
  // Stored rows run from the bottom up unless the height was negative: in a picture of 10 rows,
  // stored row 0 is then row 9 of the bitmap.
  int RowOf(int64_t stored_row) const { return static_cast<int>(top_down ? stored_row : height - 1 - stored_row); }
  bool IsRunLengthCoded() const { return compression == Compression::kRle8 || compression == Compression::kRle4; }
};

void ReadMasks(std::string_view info, size_t header_size, DibHeader& header) {
  const bool alpha_fields = header.compression == Compression::kAlphaBitFields;
  if (header.compression != Compression::kBitFields && !alpha_fields) {
    // Without explicit masks, 16 bits hold five for each colour and the top bit is ignored; the
    // other direct formats use whole bytes. A zero alpha mask means that there is no alpha.
    header.masks = header.bits == 16 ? ChannelMasks{0x1F, 0x3E0, 0x7C00, 0} : ChannelMasks{0xFF, 0xFF00, 0xFF0000, 0};
    return;
  }
  // Reads from the whole of the data and not just the header, since the masks follow a 40-byte
  // header but lie inside a longer one, at the same offset in both cases.
  const auto mask = [&](size_t index) { return ReadLittleEndian<uint32_t>(info, kInfoHeaderSize + 4 * index); };
  // The file stores red, green, blue, alpha, so the first three are turned round to match
  // ChannelMasks.
  header.masks = {mask(2), mask(1), mask(0), alpha_fields || header_size >= kAlphaHeaderSize ? mask(3) : 0};
  // The colour table begins after the masks: at 40 + 12 = 52 for the short header, but still at
  // 108 for a header of 108 bytes, which contains them.
  header.table_offset = std::max(header_size, kInfoHeaderSize + (alpha_fields ? 16 : 12));
}

DibHeader ReadHeader(std::string_view info) {
  DibHeader header;
  const size_t size = header.table_offset = ReadLittleEndian<uint32_t>(info, 0);
  // Cut to the declared size, so that a short header does not take the bytes after it for fields
  // of its own.
  const std::string_view fields = info.substr(0, size);
  if (size == kCoreHeaderSize) {
    header.width = ReadLittleEndian<uint16_t>(fields, 4);
    header.height = ReadLittleEndian<uint16_t>(fields, 6);
    header.bits = ReadLittleEndian<uint16_t>(fields, 10);
    header.color_size = 3;
  } else {
    header.width = ReadLittleEndian<int32_t>(fields, 4);
    header.height = ReadLittleEndian<int32_t>(fields, 8);
    header.top_down = header.height < 0;
    // The height is held in 64 bits, so even the lowest 32-bit value can be negated.
    header.height = std::abs(header.height);
    header.bits = ReadLittleEndian<uint16_t>(fields, 14);
    header.compression = static_cast<Compression>(ReadLittleEndian<uint32_t>(fields, 16));
    // The file counts pixels per metre, so 2835 becomes about 72 dots per inch. Negative values
    // become 0, which stands for unknown.
    header.resolution = {std::max(0, ReadLittleEndian<int32_t>(fields, 24)) / kInchesPerMetre,
                         std::max(0, ReadLittleEndian<int32_t>(fields, 28)) / kInchesPerMetre};
    header.color_count = ReadLittleEndian<uint32_t>(fields, 32);
  }
  // A count of zero means a full table, such as 16 colours for 4 bits.
  if (header.color_count == 0 && header.bits <= 8) header.color_count = size_t{1} << header.bits;
  ReadMasks(info, size, header);
  return header;
}

// Picks the smallest bitmap format that holds the stored pixels without loss of depth. Sixteen
// bits with an alpha mask need 32, since 24 have no room for alpha. Plain 16 and 32 bits fall
// through to the cases for masks, and a compression value outside the enum matches no case and
// gives nothing.
std::optional<PixelFormat> FormatFor(const DibHeader& header) {
  const int bits = header.bits;
  switch (header.compression) {
    case Compression::kRle8:
    case Compression::kRle4:
      return bits == (header.compression == Compression::kRle8 ? 8 : 4) ? std::optional(PixelFormat::k8Bit)
                                                                        : std::nullopt;
    case Compression::kNone:
      if (bits == 1) return PixelFormat::k1Bit;
      if (bits == 2 || bits == 4 || bits == 8) return PixelFormat::k8Bit;
      if (bits == 24) return PixelFormat::k24Bit;
      [[fallthrough]];
    case Compression::kBitFields:
    case Compression::kAlphaBitFields:
      if (bits == 32 || (bits == 16 && header.masks[3] != 0)) return PixelFormat::k32Bit;
      if (bits == 16) return PixelFormat::k24Bit;
  }
  return std::nullopt;
}

/// A few bytes cannot be a picture of hundreds of megabytes, however well they are coded and whatever is missing.
bool IsPlausible(const DibHeader& header, size_t data_size) {
  constexpr size_t kAlwaysPlausible = 1 << 24;
  constexpr size_t kMostExpansion = 4096;
  // Pictures of up to 16 MiB pass whatever the data; one of 100 MiB needs at least 25600 bytes
  // behind it.
  return header.Stride() * header.height <= std::max(kAlwaysPlausible, data_size * kMostExpansion);
}

std::vector<TColor> ReadPalette(std::string_view info, const DibHeader& header) {
  // The count comes from the file and may be huge, so it is capped before memory is taken.
  // SetPalette later fits the table to the format.
  std::vector<TColor> palette(std::min<size_t>(header.color_count, 256));
  for (size_t i = 0; i < palette.size(); ++i) {
    const size_t offset = header.table_offset + i * header.color_size;
    palette[i] = MakeColor(ByteAt(info, offset + 2), ByteAt(info, offset + 1), ByteAt(info, offset));
  }
  return palette;
}

// Scales a channel of any width to 0..255, rounding to the nearest. With mask 0x7C00 the highest
// value is 31, so 16 becomes (16 * 255 + 15) / 31 = 132. The product needs 64 bits because a mask
// may cover all 32. A zero mask is answered first, as it would lead to a shift by 32 and a
// division by zero.
uint8_t ExtractChannel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint64_t highest = mask >> shift;
  return static_cast<uint8_t>((((pixel & mask) >> shift) * uint64_t{255} + highest / 2) / highest);
}

void ReadRow(std::string_view stored, const DibHeader& header, const Bitmap& bitmap, uint8_t* out) {
  // The alpha mask is compared only when the bitmap uses alpha; otherwise the fourth byte does not
  // matter.
  const bool byte_channels =
      std::equal(kByteMasks.begin(), kByteMasks.end() - !bitmap.HasAlpha(), header.masks.begin());
  // Also takes rows of 1 and 8 bits, whose default masks match. The depths are equal, so the
  // strides are too and the copy fits. A cut-off last row copies only what there is.
  if (header.bits == bitmap.BitsPerPixel() && byte_channels) {
    std::memcpy(out, stored.data(), stored.size());
  } else if (header.bits < 8) {
    BitReader indices(stored);
    for (int x = 0; x < bitmap.Width(); ++x) out[x] = static_cast<uint8_t>(indices.Read(header.bits));
  } else {
    const size_t size = header.bits / 8;
    for (int x = 0; x < bitmap.Width(); ++x) {
      const auto pixel = ReadLittleEndian<uint32_t>(stored, x * size, size);
      for (int i = 0; i < bitmap.BitsPerPixel() / 8; ++i) *out++ = ExtractChannel(pixel, header.masks[i]);
    }
  }
}

void ReadRows(std::string_view pixels, const DibHeader& header, Bitmap& bitmap) {
  const size_t stride = header.Stride();
  // Filled beforehand, so that whatever the data does not reach stays white, or the nearest colour
  // in the palette.
  if (pixels.size() < stride * header.height) bitmap.Fill(kWhiteColor);
  // The second condition also keeps the start of substr within the data, beyond which it would
  // throw.
  for (int64_t row = 0; row < header.height && row * stride < pixels.size(); ++row) {
    ReadRow(pixels.substr(row * stride, stride), header, bitmap, bitmap.ScanLine(header.RowOf(row)));
  }
}

// Decodes pairs of bytes: a count and a value for a run, or a zero count and an escape. The row is
// checked before each pair and the column in put, so no run or move can write outside the bitmap.
// Pixels that a move passes over keep index 0.
void ReadRuns(std::string_view pixels, const DibHeader& header, Bitmap& bitmap) {
  enum Escape { kEndOfRow, kEndOfPicture, kMove };
  BitReader in(pixels);
  int64_t x = 0;
  int64_t row = 0;
  const auto put = [&](unsigned index) {
    if (x < header.width) bitmap.ScanLine(header.RowOf(row))[x++] = static_cast<uint8_t>(index);
  };
  while (!in.AtEnd() && row < header.height) {
    const unsigned count = in.Read(8);
    const unsigned value = in.Read(8);
    if (count > 0) {
      // With 4 bits the value holds two indices that take turns: a count of 3 with 0x5A gives 5,
      // 10, 5.
      for (unsigned i = 0; i < count; ++i) put(header.bits == 8 ? value : i % 2 == 0 ? value >> 4 : value & 0xF);
    } else if (value == kEndOfRow) {
      x = 0;
      ++row;
    } else if (value == kEndOfPicture) {
      return;
    } else if (value == kMove) {
      x += in.Read(8);
      row += in.Read(8);
    } else {
      // The index is read even if put drops it at the right edge, which keeps the reader in step
      // with the data.
      for (unsigned i = 0; i < value; ++i) put(in.Read(header.bits));
      // Literal indices are padded to 16 bits: three of 8 bits take 24, so 8 more are skipped. The
      // negation relies on unsigned arithmetic, as a signed remainder would be negative.
      in.Skip(-(value * header.bits) % 16);
    }
  }
}

/// What the headers of a file say of its pixels.
struct PixelShape {
  int width = 0;
  int height = 0;
  int bits = 24;
  bool has_alpha = false;
  std::span<const TColor> palette;

  // Starting from size_t keeps the product of width and bits from overflowing an int.
  size_t ByteSize() const { return (size_t{1} * width * bits + 31) / 32 * 4 * height; }
};

std::string MakeHeaders(const PixelShape& shape, Resolution resolution) {
  const size_t header_size = shape.has_alpha ? kV4HeaderSize : kInfoHeaderSize;
  // For 8 bits this is 14 + 40 + 4 * 256 = 1078, and for 24 bits 54. The layout appended below has
  // to add up to it.
  const size_t pixel_offset = kFileHeaderSize + header_size + 4 * shape.palette.size();
  std::string out = "BM";
  // Appends each value as 32 bits, in the order given. A single 0 can therefore stand for two
  // adjacent 16-bit fields.
  const auto append = [&](auto... values) { (AppendLittleEndian(out, static_cast<uint32_t>(values)), ...); };
  append(pixel_offset + shape.ByteSize(), 0, pixel_offset);
  // The height goes out positive, which declares the bottom row first; the writers must send the
  // rows in that order.
  append(header_size, shape.width, shape.height);
  AppendLittleEndian<uint16_t>(out, 1);  // Planes.
  AppendLittleEndian<uint16_t>(out, shape.bits);
  append(shape.has_alpha ? Compression::kBitFields : Compression::kNone, shape.ByteSize());
  append(RoundNearest(resolution.x * kInchesPerMetre), RoundNearest(resolution.y * kInchesPerMetre));
  append(shape.palette.size(), 0);
  if (shape.has_alpha) {
    append(kByteMasks[2], kByteMasks[1], kByteMasks[0], kByteMasks[3]);
    out += "BGRs";  // The colour space, sRGB.
    // Fills the rest of the longer header with zeros.
    out.resize(kFileHeaderSize + header_size);
  }
  for (const TColor color : shape.palette) append(RedOf(color) << 16 | GreenOf(color) << 8 | BlueOf(color));
  return out;
}

std::string MakeHeaders(const Bitmap& bitmap, Resolution resolution) {
  return MakeHeaders({bitmap.Width(), bitmap.Height(), bitmap.BitsPerPixel(), bitmap.HasAlpha(), bitmap.Palette()},
                     resolution);
}

}  // namespace

size_t DibInfoSize(std::string_view info) {
  const DibHeader header = ReadHeader(info);
  // Uses the count that the header declares, not the 256 that ReadPalette stops at, since the
  // whole table takes up room before the pixels.
  return header.table_offset + header.color_count * header.color_size;
}

std::optional<BmpImage> ReadBmp(std::string_view file) {
  if (!file.starts_with("BM") || file.size() < kFileHeaderSize + kCoreHeaderSize) return std::nullopt;
  const std::string_view info = file.substr(kFileHeaderSize);
  size_t pixel_offset = ReadLittleEndian<uint32_t>(file, 10);
  // An offset that points into the smallest possible headers cannot be right, so the pixels are
  // taken to follow the colour table directly.
  if (pixel_offset < kFileHeaderSize + kCoreHeaderSize) pixel_offset = kFileHeaderSize + DibInfoSize(info);
  return pixel_offset < file.size() ? ReadDib(info, file.substr(pixel_offset)) : std::nullopt;
}

std::optional<BmpImage> ReadDib(std::string_view info, std::string_view pixels) {
  const DibHeader header = ReadHeader(info);
  const std::optional<PixelFormat> format = FormatFor(header);
  // Comes before the sums below, which need positive and bounded sides.
  if (!format || !Bitmap::IsSizeAllowed(header.width, header.height, *format)) return std::nullopt;
  // The least data worth decoding: one pair of bytes for runs, otherwise the first row without its
  // padding.
  const size_t one_row = header.IsRunLengthCoded() ? 2 : (header.width * header.bits + 7) / 8;
  if (pixels.size() < one_row || !IsPlausible(header, pixels.size())) return std::nullopt;

  Bitmap bitmap(static_cast<int>(header.width), static_cast<int>(header.height), *format);
  if (bitmap.Empty()) return std::nullopt;
  bitmap.SetPalette(ReadPalette(info, header));
  bitmap.SetHasAlpha(header.masks[3] != 0);
  header.IsRunLengthCoded() ? ReadRuns(pixels, header, bitmap) : ReadRows(pixels, header, bitmap);
  return BmpImage{std::move(bitmap), header.resolution};
}

bool WriteBmp(const Bitmap& bitmap, Stream& out, Resolution resolution) {
  if (bitmap.Empty()) return false;
  bool written = out.Write(MakeHeaders(bitmap, resolution));
  // Rows in memory already have the padding of the file, so each goes out whole. The first failed
  // write ends the loop.
  for (int y = bitmap.Height() - 1; written && y >= 0; --y)
    written = out.Write(AsBytes(bitmap.ScanLine(y), bitmap.Stride()));
  return written;
}

std::string Bmp24Headers(int width, int height, Resolution resolution) {
  return MakeHeaders(PixelShape{width, height}, resolution);
}

std::string BitmapToBmp(const Bitmap& bitmap, Resolution resolution) {
  if (bitmap.Empty()) return {};
  std::string file = MakeHeaders(bitmap, resolution);
  file.reserve(file.size() + bitmap.ByteSize());
  for (int y = bitmap.Height() - 1; y >= 0; --y) file += AsBytes(bitmap.ScanLine(y), bitmap.Stride());
  return file;
}

}  // namespace veldomark

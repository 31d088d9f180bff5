/*
 * Turns PNG data in memory into a RasterImage, and a Bitmap into a PNG stream, both through
 * libpng. libpng moves bytes through ReadBytes and WriteBytes and reports errors through OnError,
 * which jumps back to the GuardedCall around the failing calls. ReadPng guards the header and the
 * rows separately, so the image is created between the two and rows decoded before an error are
 * kept. Only then does it settle how transparency is stored and whether the file's compressed data
 * can go along.
 */
#include "engine/images/codecs/png_file.h"

#include <png.h>

#include "engine/images/codecs/guarded_call.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
constexpr double kMetresPerInch = 0.0254;

// libpng requires that its error handler does not return; the jump uses the buffer that png_jmpbuf
// gives.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// The I/O pointer is `rest` in ReadPng, which shrinks from the front with each read. Asking for
// more than is left ends the current guarded call.
void ReadBytes(png_structp png, png_bytep out, size_t size) {
  auto& rest = *static_cast<std::string_view*>(png_get_io_ptr(png));
  if (size > rest.size()) png_error(png, "cut short");
  rest.remove_prefix(rest.copy(reinterpret_cast<char*>(out), size));
}

void WriteBytes(png_structp png, png_bytep bytes, size_t size) {
  if (!static_cast<Stream*>(png_get_io_ptr(png))->Write(AsBytes(bytes, size))) png_error(png, "cannot write");
}

// A chunk is a 4-byte size, a 4-byte type, the data and a 4-byte checksum, hence 12 bytes beside
// the data. After the 8-byte signature, an IHDR of 13 bytes leads to offset 8 + 13 + 12 = 33. The
// joined IDAT chunks form one zlib stream.
std::string JoinDataChunks(std::string_view file) {
  std::string data;
  for (size_t offset = kSignature.size(); offset + 8 <= file.size();) {
    const size_t size = ReadBigEndian<uint32_t>(file, offset);
    if (file.substr(offset + 4, 4) == "IDAT") data += file.substr(offset + 8, size);
    offset += size + 12;
  }
  return data;
}

void ReadDescription(png_structp png, png_infop info, RasterImage& image) {
  image.resolution = {png_get_x_pixels_per_meter(png, info) * kMetresPerInch,
                      png_get_y_pixels_per_meter(png, info) * kMetresPerInch};
  png_colorp colors = nullptr;
  int count = 0;
  // An RGB file may carry a PLTE chunk too, as a mere suggestion for display; that one is passed
  // over.
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) png_get_PLTE(png, info, &colors, &count);
  for (int i = 0; i < count; ++i) image.palette.push_back(MakeColor(colors[i].red, colors[i].green, colors[i].blue));

  png_charp name = nullptr;
  int compression = 0;
  png_bytep profile = nullptr;
  png_uint_32 size = 0;
  if (png_get_iCCP(png, info, &name, &compression, &profile, &size)) image.icc_profile = AsBytes(profile, size);
}

void WriteHeader(png_structp png, png_infop info, const Bitmap& bitmap, std::optional<TColor> transparent) {
  // A transparent colour makes even a gray palette an indexed one, where each entry can have its
  // own opacity.
  const bool gray = bitmap.HasGrayPalette() && !transparent;
  const bool indexed = !gray && !bitmap.Palette().empty();
  const int color_type = gray                ? PNG_COLOR_TYPE_GRAY
                         : indexed           ? PNG_COLOR_TYPE_PALETTE
                         : bitmap.HasAlpha() ? PNG_COLOR_TYPE_RGBA
                                             : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, bitmap.Width(), bitmap.Height(), std::min(bitmap.BitsPerPixel(), 8), color_type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed) {
    png_color colors[PNG_MAX_PALETTE_LENGTH];
    png_byte opacities[PNG_MAX_PALETTE_LENGTH];
    int count = 0;
    for (const TColor color : bitmap.Palette()) {
      colors[count] = {RedOf(color), GreenOf(color), BlueOf(color)};
      opacities[count++] = color == transparent ? 0 : 255;
    }
    png_set_PLTE(png, info, colors, count);
    if (transparent) png_set_tRNS(png, info, opacities, count, nullptr);
  } else if (transparent && color_type == PNG_COLOR_TYPE_RGB) {
    png_color_16 key{.red = RedOf(*transparent), .green = GreenOf(*transparent), .blue = BlueOf(*transparent)};
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
}

}  // namespace

bool IsPng(std::string_view file) { return file.starts_with(kSignature); }

std::optional<RasterImage> ReadPng(std::string_view file) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  // A null `png` gives a null `info`, so the one test below covers both.
  png_infop info = png_create_info_struct(png);
  const ScopeExit destroy([&] { png_destroy_read_struct(&png, &info, nullptr); });
  if (!info) return std::nullopt;
  std::jmp_buf& on_error = png_jmpbuf(png);

  std::string_view rest = file;
  int passes = 0;
  const bool has_header = GuardedCall(on_error, [&] {
    png_set_read_fn(png, &rest, ReadBytes);
    png_read_info(png, info);
    // A transparent gray or RGB value becomes an alpha channel, while a palette image keeps its
    // indices and gets its opacities after the rows. The getters report the new format only after
    // png_read_update_info.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE && png_get_valid(png, info, PNG_INFO_tRNS)) {
      png_set_tRNS_to_alpha(png);
    }
    passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
  });
  if (!has_header) return std::nullopt;
  auto image = RasterImage::Create({static_cast<int>(png_get_image_width(png, info)),
                                    static_cast<int>(png_get_image_height(png, info)), png_get_channels(png, info),
                                    png_get_bit_depth(png, info)});
  if (!image) return std::nullopt;
  ReadDescription(png, info, *image);

  bool has_rows = false;
  const bool complete = GuardedCall(on_error, [&] {
    for (int pass = 0; pass < passes; ++pass) {
      // Each pass of an interlaced file adds its pixels to the same rows, so they must keep what
      // earlier passes left.
      for (int y = 0; y < image->layout.height; ++y, has_rows = true) png_read_row(png, image->Row(y), nullptr);
    }
  });
  if (!has_rows) return std::nullopt;

  png_bytep opacities = nullptr;
  int count = 0;
  if (!image->palette.empty() && png_get_tRNS(png, info, &opacities, &count, nullptr)) {
    image->SetPaletteAlpha(AsBytes(opacities, count));
  }
  // The IDAT data matches the samples only if all rows were read, in plain order, and no alpha was
  // split off.
  if (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) {
    image->SplitOffAlpha();
  } else if (complete && passes == 1) {
    image->compressed = {CompressedSamples::Coding::kPng, JoinDataChunks(file)};
  }
  return image;
}

bool TPNGWriter::SaveToStream(Stream& out) const {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png_create_info_struct(png);
  const ScopeExit destroy([&] { png_destroy_write_struct(&png, &info); });
  if (!info || bitmap_.Empty()) return false;

  return GuardedCall(png_jmpbuf(png), [&] {
    // Without a flush function libpng would use its default, which takes the I/O pointer for a
    // FILE.
    png_set_write_fn(png, &out, WriteBytes, [](png_structp) {});
    WriteHeader(png, info, bitmap_, transparent_color_);
    if (dpi_ > 0) {
      // For example, 300 dpi gives 300 / 0.0254, or 11811 pixels per metre.
      const auto per_metre = RoundNearest<png_uint_32>(dpi_ / kMetresPerInch);
      png_set_pHYs(png, info, per_metre, per_metre, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    // Rows hold blue first. These settings come after png_write_info, because the filler depends
    // on the colour type and depth that it puts in place.
    png_set_bgr(png);
    if (bitmap_.Format() == PixelFormat::k32Bit && !bitmap_.HasAlpha()) png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < bitmap_.Height(); ++y) png_write_row(png, bitmap_.ScanLine(y));
    png_write_end(png, nullptr);
  });
}

}  // namespace veldomark

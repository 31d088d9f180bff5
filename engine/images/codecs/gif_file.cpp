/*
 * Decodes the first frame of a GIF file held in memory into a picture with a palette, and encodes
 * a bitmap as a file of one frame, both through giflib. The library moves its data through
 * ReadBytes and WriteBytes, which find their source or target in its UserData pointer. Reading
 * walks the records up to the first image, noting the transparent colour on the way, then fills
 * the picture and lays the frame's rows over it. Writing needs Assign first, which does the
 * reduction to a palette; SaveToStream then encodes the result row by row.
 */
#include "engine/images/codecs/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <span>

#include "engine/images/codecs/color_quantizer.h"
#include "platform/system/byte_order.h"
#include "platform/system/scope_guards.h"
#include "platform/system/shared_library.h"

namespace veldomark {
namespace libgif {

// Every function of the library that this file calls. It is bound on first use: most runs meet no GIF file.
#define VELDOMARK_GIFLIB_FUNCTIONS(X) \
  X(DGifCloseFile)                    \
  X(DGifExtensionToGCB)               \
  X(DGifGetExtension)                 \
  X(DGifGetExtensionNext)             \
  X(DGifGetImageDesc)                 \
  X(DGifGetLine)                      \
  X(DGifGetRecordType)                \
  X(DGifOpen)                         \
  X(EGifCloseFile)                    \
  X(EGifOpen)                         \
  X(EGifPutImageDesc)                 \
  X(EGifPutLine)                      \
  X(EGifPutScreenDesc)

VELDOMARK_BOUND_LIBRARY(VELDOMARK_GIFLIB_FUNCTIONS)
VELDOMARK_BIND_LIBRARY(VELDOMARK_GIFLIB_FUNCTIONS, "libgif.so.7", "giflib")

}  // namespace libgif

namespace {

constexpr int kWrittenColors = 254;
// The format stores widths and heights in 16 bits.
constexpr int kMaxSide = 0xFFFF;

// Takes bytes off the front of the view that ReadGif passed to DGifOpen, so the view itself is the
// read position. Near the end of the data it gives fewer bytes than asked, and after that 0.
int ReadBytes(GifFileType* gif, GifByteType* out, int size) {
  auto& rest = *static_cast<std::string_view*>(gif->UserData);
  const size_t count = rest.copy(reinterpret_cast<char*>(out), size);
  rest.remove_prefix(count);
  return static_cast<int>(count);
}

int WriteBytes(GifFileType* gif, const GifByteType* bytes, int size) {
  return static_cast<Stream*>(gif->UserData)->Write(AsBytes(bytes, size)) ? size : 0;
}

bool ReadExtension(GifFileType* gif, GraphicsControlBlock& control) {
  int code = 0;
  GifByteType* block = nullptr;
  if (libgif::DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
  if (block && code == GRAPHICS_EXT_FUNC_CODE) libgif::DGifExtensionToGCB(block[0], block + 1, &control);
  // The remaining blocks are read and dropped, up to the null that ends the extension, because the
  // next record begins after them.
  while (block) {
    if (libgif::DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
  }
  return true;
}

bool SeekFirstFrame(GifFileType* gif, GraphicsControlBlock& control) {
  GifRecordType type;
  while (libgif::DGifGetRecordType(gif, &type) == GIF_OK) {
    if (type == IMAGE_DESC_RECORD_TYPE) return libgif::DGifGetImageDesc(gif) == GIF_OK;
    if (type != EXTENSION_RECORD_TYPE || !ReadExtension(gif, control)) break;
  }
  return false;
}

/// False when not even one row could be read.
bool ReadFrame(GifFileType* gif, RasterImage& image, int left, int top) {
  struct Pass {
    int first_row;
    int step;
  };
  // A frame of 10 interlaced rows arrives in the order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
  static constexpr Pass kInterlaced[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  static constexpr Pass kSequential[] = {{0, 1}};
  const GifImageDesc& frame = gif->Image;
  bool has_rows = false;
  for (const Pass& pass : frame.Interlace ? std::span<const Pass>(kInterlaced) : kSequential) {
    // `has_rows` is set in the loop's step, so it turns true only after DGifGetLine has succeeded
    // for a row.
    for (int y = pass.first_row; y < frame.Height; y += pass.step, has_rows = true) {
      if (libgif::DGifGetLine(gif, image.Row(top + y) + left, frame.Width) != GIF_OK) return has_rows;
    }
  }
  return has_rows;
}

}  // namespace

bool IsGif(std::string_view file) { return file.starts_with("GIF87a") || file.starts_with("GIF89a"); }

std::optional<RasterImage> ReadGif(std::string_view file) {
  int error = 0;
  GifFileType* gif = libgif::DGifOpen(&file, ReadBytes, &error);
  if (!gif) return std::nullopt;
  const ScopeExit close([&] { libgif::DGifCloseFile(gif, &error); });
  // A file without a graphics control keeps this value, and its picture gets no transparent entry.
  GraphicsControlBlock control{.TransparentColor = NO_TRANSPARENT_COLOR};
  if (!SeekFirstFrame(gif, control)) return std::nullopt;

  const GifImageDesc& frame = gif->Image;
  const ColorMapObject* colors = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!colors || frame.Width <= 0) return std::nullopt;
  // The picture grows to hold a frame larger than the screen, but a frame placed far beyond it would only make a
  // huge empty picture out of a few bytes: such a frame is moved to the screen's edge.
  const int left = std::min(frame.Left, gif->SWidth);
  // With a screen 100 rows high, a frame of 10 rows placed at 60000 moves to row 100, and the
  // picture becomes 110 rows high.
  const int top = std::min(frame.Top, gif->SHeight);
  // The size covers both the screen and the moved frame, which keeps the rows that ReadFrame
  // writes inside the picture.
  auto image = RasterImage::Create(
      {std::max(gif->SWidth, left + frame.Width), std::max(gif->SHeight, top + frame.Height), 1, 8});
  if (!image) return std::nullopt;
  for (const GifColorType& color : std::span(colors->Colors, colors->ColorCount)) {
    image->palette.push_back(MakeColor(color.Red, color.Green, color.Blue));
  }
  const bool transparent = control.TransparentColor != NO_TRANSPARENT_COLOR;
  // This must come before the frame is read: the pixels around the frame, and the rows that a
  // short file lacks, keep this index.
  std::ranges::fill(image->samples, static_cast<char>(transparent ? control.TransparentColor : gif->SBackGroundColor));
  if (!ReadFrame(gif, *image, left, top)) return std::nullopt;
  // Transparent index 3 gives the alpha bytes FF FF FF 00.
  if (transparent) image->SetPaletteAlpha(std::string(control.TransparentColor, '\xFF') + '\0');
  return image;
}

void TPDFGIFWriter::Assign(const Bitmap& bitmap) { bitmap_ = QuantizeColors(bitmap, kWrittenColors); }

bool TPDFGIFWriter::SaveToStream(Stream& out) const {
  const int width = bitmap_.Width();
  const int height = bitmap_.Height();
  if (bitmap_.Empty() || width > kMaxSide || height > kMaxSide) return false;
  std::array<GifColorType, 256> colors;
  std::ranges::transform(bitmap_.Palette(), colors.begin(), [](TColor color) {
    return GifColorType{RedOf(color), GreenOf(color), BlueOf(color)};
  });
  const ColorMapObject color_map{.ColorCount = colors.size(), .BitsPerPixel = 8, .Colors = colors.data()};

  int error = 0;
  GifFileType* gif = libgif::EGifOpen(&out, WriteBytes, &error);
  if (!gif) return false;
  // The screen has to be described before the image. The image passes no colour map of its own and
  // so uses the screen's.
  bool written = libgif::EGifPutScreenDesc(gif, width, height, 8, 0, &color_map) == GIF_OK &&
                 libgif::EGifPutImageDesc(gif, 0, 0, width, height, /*interlace=*/false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(width);  // The library writes to the row that it is given.
  for (int y = 0; written && y < height; ++y) {
    std::copy_n(bitmap_.ScanLine(y), width, row.begin());
    written = libgif::EGifPutLine(gif, row.data(), width) == GIF_OK;
  }
  // The close stands first in the condition so that it runs even after a failed row. The stream is
  // flushed only when all before it succeeded.
  return libgif::EGifCloseFile(gif, &error) == GIF_OK && written && out.Flush();
}

}  // namespace veldomark

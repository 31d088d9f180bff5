/*
 * Writes bitmaps as PNG, JPEG, GIF and TIFF and checks the bytes in two ways. ImageMagick's
 * identify reports format, compression and resolution, while the pixels are read back and compared
 * with the source bitmap. Further tests cover a transparent PNG colour, GIF frames moved by
 * patching the finished file, and TIFF files appended to one another and read page by page.
 * Written collects the output of a writer for all of them.
 */
#include "engine/images/codecs/gif_file.h"
#include "engine/images/codecs/jpeg_writer.h"
#include "engine/images/codecs/png_file.h"
#include "engine/images/codecs/tiff_writer.h"
#include "engine/images/image_file.h"
#include "tests/engine/images/image_fixtures.h"
#include "tests/support/process.h"

namespace veldomark::test {
namespace {

// A failed write is recorded without ending the test, so the bytes written so far are still
// returned and checked.
template <typename Writer>
std::string Written(Writer write) {
  MemoryStream file;
  EXPECT_TRUE(write(file));
  return file.TakeBytes();
}

// Three significant digits hide rounding in the file: PNG stores whole pixels per metre, so 150
// per inch becomes 5906, which reads back as about 150.01.
std::string Identify(std::string_view file, const std::string& format) {
  return OutputOf({"identify", "-units", "PixelsPerInch", "-precision", "3", "-format", format, "-"}, file);
}

TEST(ImageWriters, EveryFormatReadsBackWithItsResolution) {
  const Bitmap rose = ImageFileToBitmap(Rose("png"));
  for (const PixelFormat format : {PixelFormat::k1Bit, PixelFormat::k8Bit, PixelFormat::k24Bit, PixelFormat::k32Bit}) {
    SCOPED_TRACE(static_cast<int>(format));
    const Bitmap bitmap = rose.Converted(format);
    const auto check = [&](const std::string& file, const std::string& description, int tolerance) {
      EXPECT_EQ(Identify(file, "%m %C %[fx:resolution.x] %[fx:resolution.y]"), description);
      EXPECT_TRUE(LooksLike(Picture::FromImageFile(file), PictureOf(bitmap), tolerance)) << description;
    };
    TPNGWriter png(bitmap);
    png.SetDPI(150);
    check(Written([&](Stream& out) { return png.SaveToStream(out); }), "PNG Zip 150 150", 0);

    TPDFJPEGImage jpeg;
    jpeg.LoadFromBitmap(bitmap);
    jpeg.SetQuality(100);
    jpeg.SetDPI(200);
    // JPEG is lossy even at quality 100, so no format is held to an exact match; colour gets far
    // more room than the one- and eight-bit bitmaps. The comparison relies on the order of the
    // PixelFormat enumerators.
    check(Written([&](Stream& out) { return jpeg.SaveToStream(out); }), "JPEG JPEG 200 200",
          format > PixelFormat::k8Bit ? 80 : 2);

    TPDFGIFWriter gif;
    gif.Assign(bitmap);
    const std::string gif_file = Written([&](Stream& out) { return gif.SaveToStream(out); });
    EXPECT_TRUE(gif_file.starts_with("GIF87a"));
    // A GIF palette holds at most 256 colours, so only the deeper formats may deviate. The format
    // has no field for dots per inch, hence the zeros.
    check(gif_file, "GIF LZW 0 0", format > PixelFormat::k8Bit ? 28 : 0);

    check(Written([&](Stream& out) { return BitmapToTIFFStream(bitmap, out, 300); }), "TIFF LZW 300 300", 0);
  }
}

TEST(ImageWriters, APngColourCanBeTransparent) {
  for (const PixelFormat format : {PixelFormat::k8Bit, PixelFormat::k24Bit}) {
    const Bitmap black(2, 2, format);
    TPNGWriter png(black);
    png.SetTransparencyColor(kBlackColor);
    EXPECT_EQ(Picture::FromImageFile(Written([&](Stream& out) { return png.SaveToStream(out); })).Ink(), 0);
  }
}

TEST(ImageWriters, AGifFrameFarBeyondItsScreenMakesNoHugePicture) {
  constexpr size_t kFramePosition = 6 + 7 + 3 * 256 + 1;  // Header, screen, colours, the frame's separator.
  TPDFGIFWriter writer;
  writer.Assign(Bitmap(3, 2, PixelFormat::k8Bit));  // Black, on a screen of its own size.
  const std::string file = Written([&](Stream& out) { return writer.SaveToStream(out); });
  // The last two numbers are the expected size. Moving the 3 by 2 frame to (2, 1) gives 5 by 3,
  // but at (40000, 50000) the picture must stay 6 by 4 instead of growing to 40003 by 50002.
  const struct {
    uint16_t left, top;
    int width, height;
  } kCases[] = {{0, 0, 3, 2}, {2, 1, 5, 3}, {40000, 50000, 6, 4}};
  for (const auto& [left, top, width, height] : kCases) {
    std::string moved = file;
    // Left and top are 16-bit little-endian numbers, so 40000 (0x9C40) is stored as 0x40, 0x9C.
    moved.replace(
        kFramePosition, 4,
        {static_cast<char>(left), static_cast<char>(left >> 8), static_cast<char>(top), static_cast<char>(top >> 8)});
    const Bitmap picture = ImageFileToBitmap(moved);
    EXPECT_EQ(picture.Width(), width) << left;
    EXPECT_EQ(picture.Height(), height) << left;
  }
}

TEST(ImageWriters, TiffPagesJoinIntoOneFile) {
  // The exclamation mark makes ImageMagick ignore the aspect ratio, so the size is exactly 71 by
  // 150.
  const Bitmap rose = ImageFileToBitmap(Rose("-resize 71x150! png"));
  const std::string fax = Rose("group4");
  // The pages differ in compression, size or resolution, so a page that took over its neighbour's
  // tags or offsets would show up below.
  const std::string pages[] = {
      Written([&](Stream& out) { return BitmapToG4TIFFStream(rose, out, 200, 256); }),
      Written([&](Stream& out) { return BitmapToTIFFStream(rose, out, 96, TiffCompression::kNone); }),
      Written([&](Stream& out) {
        return TPDFTIFFMaker{kRoseWidth, kRoseHeight, {8, 4}, fax}.WriteTIFFToStream(out);
      }),
      Written([&](Stream& out) { return BitmapToTIFFStream(rose, out, 72); }),
  };
  MemoryStream file;
  for (const std::string& page : pages) ASSERT_TRUE(AppendTIFFToStream(page, file));

  EXPECT_EQ(Identify(file.Bytes(), "%C %w %y; "), "Group4 71 200; None 71 96; Group4 70 4; LZW 71 72; ");
  EXPECT_EQ(GetImageStreamPageCount(file.Bytes()), 4);
  EXPECT_EQ(PictureOf(ImageFileToBitmap(file.Bytes(), 0)).Ink(), 71 * 150);  // Everything is below the threshold.
  // Each page must look as it did in its own file, which shows that its data is still found after
  // joining.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(LooksLike(PictureOf(ImageFileToBitmap(file.Bytes(), i)), Picture::FromImageFile(pages[i]))) << i;
  }
}

}  // namespace
}  // namespace veldomark::test

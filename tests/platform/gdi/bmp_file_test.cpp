/*
 * Reads BMP files made by ImageMagick's convert, which must be installed, and checks the bitmap,
 * the resolution and the treatment of damaged files. The round trip compares a picture of the
 * original file with one of the bitmap written out again, so an error in either reading or writing
 * shows.
 */
#include "platform/gdi/bmp_file.h"

#include <gtest/gtest.h>

#include "tests/support/picture.h"
#include "tests/support/process.h"

namespace veldomark {
namespace {

using test::Picture;

/// A picture of odd width, written by ImageMagick with the given options.
std::string MakeBmp(std::vector<std::string> options) {
  // Put in front, because convert takes its input first and its output, here standard output,
  // last. At a width of 37, a 24-bit row has 111 bytes and needs one of padding.
  options.insert(options.begin(), {"convert", "rose:", "-crop", "37x21+9+9", "+repage"});
  return test::OutputOf(options);
}

TEST(BmpFile, ReadsEveryKindAndWritesItBack) {
  const std::vector<std::string> kinds[] = {
      {"-monochrome", "bmp3:-"},
      {"-colors", "16", "-compress", "none", "bmp3:-"},
      {"-colors", "200", "-compress", "none", "bmp3:-"},
      {"-colors", "200", "-compress", "rle", "bmp3:-"},
      {"-colors", "200", "bmp2:-"},
      {"-define", "bmp:subtype=RGB565", "bmp:-"},
      {"bmp3:-"},
      {"-alpha", "set", "-channel", "A", "-fx", "i/w", "bmp:-"},
  };
  for (const auto& options : kinds) {
    SCOPED_TRACE(testing::PrintToString(options));
    const std::string file = MakeBmp(options);
    const auto image = ReadBmp(file);
    ASSERT_TRUE(image);
    const Picture expected = Picture::FromImageFile(file);
    const Picture written = Picture::FromImageFile(BitmapToBmp(image->bitmap));
    ASSERT_EQ(written.pixels.size(), expected.pixels.size());
    for (int y = 0; y < expected.height; ++y) {
      for (int x = 0; x < expected.width; ++x) ASSERT_TRUE(written.At(x, y).Near(expected.At(x, y), 1));
    }
  }
}

TEST(BmpFile, KeepsTheResolutionInPixelsPerMetre) {
  const std::string file = BitmapToBmp(Bitmap(1, 1, PixelFormat::k24Bit), {96, 150});
  // Resolution is stored little-endian per metre: 96 / 0.0254 is 3779.5, rounded to 3780.
  EXPECT_EQ(file.substr(38, 8), std::string("\xC4\x0E\0\0\x12\x17\0\0", 8));  // 3780 and 5906.
  EXPECT_NEAR(ReadBmp(file)->resolution.y, 150, 0.02);
}

TEST(BmpFile, AShortFileGivesTheRowsItHasAndAnImpossibleOneNothing) {
  Bitmap bitmap(4, 4, PixelFormat::k24Bit);
  bitmap.Fill(MakeColor(1, 2, 3));
  std::string file = BitmapToBmp(bitmap);
  // Rows are stored from the bottom up, so cutting two strides off the end loses rows 0 and 1,
  // which come out white.
  const auto image = ReadBmp(file.substr(0, file.size() - 2 * bitmap.Stride()));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->bitmap.Pixel(0, 3), MakeColor(1, 2, 3));
  EXPECT_EQ(image->bitmap.Pixel(0, 0), kWhiteColor);

  // Little-endian for 2,147,483,647 rows, far more than the file could hold.
  file.replace(22, 4, "\xFF\xFF\xFF\x7F");  // The height.
  EXPECT_FALSE(ReadBmp(file));
}

}  // namespace
}  // namespace veldomark

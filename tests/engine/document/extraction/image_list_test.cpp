/*
 * Lists the images that a page places and checks the type, size, colors, corners and file data of
 * the items. Each document is built in memory, loaded and read through Extraction and
 * GetImageList. Items are numbered from 1 and stand for placements, so one image drawn twice gives
 * two items, and the image file is taken from an item through ImageData.
 */
#include <gtest/gtest.h>

#include "engine/document/document.h"
#include "engine/document/extraction/page_extraction.h"
#include "engine/document/pages/page_tree.h"
#include "platform/system/byte_order.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

using enum TPDFImageListItemCorner;

TEST(ImageList, HoldsEachPlacementWithItsDataAndCorners) {
  const std::string jpeg = test::OutputOf({"convert", "-size", "30x20", "gradient:red-blue", "jpeg:-"});
  test::PdfBuilder builder;
  const std::string photo = builder.AddStream(
      "/Subtype/Image /Width 30 /Height 20 /BitsPerComponent 8 /ColorSpace/DeviceRGB /Filter/DCTDecode", jpeg);
  const std::string strip = builder.AddStream(
      "/Subtype/Image /Width 300 /Height 1 /BitsPerComponent 8 /ColorSpace/DeviceGray", std::string(300, '\x40'));
  builder.AddPage(
      "q 60 0 0 40 10.125 20 cm /P Do Q q 0 60 -40 0 150 20 cm /P Do Q q 144 0 0 9 0 100 cm /S Do Q "
      "q 9 0 0 9 0 0 cm BI /W 2 /H 1 /BPC 8 /CS /CMYK ID 12345678 EI Q",
      "/Rotate 90 /Resources <</XObject <</P " + photo + " /S " + strip + ">> >>");
  TPDFDocument document;
  ASSERT_EQ(document.LoadFromString(builder.Build(), u""), LoadResult::kLoaded);
  const TPDFImageList& list = Extraction(document).GetImageList(PageTree(document).GetPage(1));
  ASSERT_EQ(list.ImageCount(), 4);

  EXPECT_EQ(list.Image(1).image_type, TPDFImageListItemType::kJPEG);
  EXPECT_TRUE(list.Image(2).ImageData() == jpeg);
  EXPECT_EQ(list.Image(1).pixel_width * 100 + list.Image(1).pixel_height, 3020);
  EXPECT_EQ(list.Image(1).Corner(kBottomLeft), (Point{10.125, 20}));
  // The matrix 0 60 -40 0 150 20 takes the corner (1, 1) to x = -40 + 150 = 110 and y = 60 + 20 =
  // 80; the Rotate of the page plays no part.
  EXPECT_EQ(list.Image(2).Corner(kTopRight), (Point{110, 80}));

  const std::string bmp = list.Image(3).ImageData();
  // The strip draws 300 pixels over 144 points, which is 2 inches; 150 pixels to the inch are
  // 5905.5 to the metre, rounded up. Byte 38 of a BMP file is where that horizontal resolution
  // starts.
  EXPECT_EQ(ReadLittleEndian<int32_t>(bmp, 38), 5906) << "150 pixels to the inch";
  EXPECT_EQ(test::Picture::FromImageFile(bmp).At(299, 0), (test::Rgb{64, 64, 64}));
  EXPECT_EQ(list.Image(3).color_space_type, ImageColorSpaceType::kGray);

  // An inline image is part of the page content, so it has no image object to point to.
  EXPECT_EQ(list.Image(4).image, nullptr);
  EXPECT_EQ(list.Image(4).bits_per_pixel, 32);
  EXPECT_EQ(list.Image(5).ImageData(), "");
}

TEST(ImageList, GivesTheFileOfTheImageAsItWasListed) {
  test::PdfBuilder builder;
  const std::string mask = builder.AddStream(
      "/Subtype/Image /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace/DeviceGray", std::string("\xFF\x00", 2));
  const std::string image =
      builder.AddStream("/Subtype/Image /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace/DeviceRGB /SMask " + mask,
                        std::string("\xFF\x00\x00\x00\x00\xFF", 6));
  builder.AddPage("q 20 0 0 10 0 0 cm /M Do Q q 20 0 0 10 0 50 cm /M Do Q",
                  "/Resources <</XObject <</M " + image + ">> >>");
  TPDFDocument document;
  ASSERT_EQ(document.LoadFromString(builder.Build(), u""), LoadResult::kLoaded);
  const TPDFImageList& list = Extraction(document).GetImageList(PageTree(document).GetPage(1));
  ASSERT_EQ(list.ImageCount(), 2);
  ASSERT_EQ(list.Image(2).image_type, TPDFImageListItemType::kPNG);

  // The file is written later than the list is made; what the page has become since must not get into it.
  list.Image(1).image->SetStream(std::string(6, '\x80'));
  const std::string file = list.Image(2).ImageData();
  const test::Picture picture = test::Picture::FromImageFile(file);
  EXPECT_EQ(picture.At(0, 0), test::kRed);
  // The second pixel is blue with a mask value of 0, so it shows the white behind it.
  EXPECT_EQ(picture.At(1, 0), test::kWhite) << "transparent";
  EXPECT_EQ(list.Image(1).ImageData(), file);
}

}  // namespace
}  // namespace veldomark

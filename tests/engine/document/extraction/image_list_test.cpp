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
  EXPECT_EQ(list.Image(2).Corner(kTopRight), (Point{110, 80}));

  const std::string bmp = list.Image(3).ImageData();
  EXPECT_EQ(ReadLittleEndian<int32_t>(bmp, 38), 5906) << "150 pixels to the inch";
  EXPECT_EQ(test::Picture::FromImageFile(bmp).At(299, 0), (test::Rgb{64, 64, 64}));
  EXPECT_EQ(list.Image(3).color_space_type, ImageColorSpaceType::kGray);

  EXPECT_EQ(list.Image(4).image, nullptr);
  EXPECT_EQ(list.Image(4).bits_per_pixel, 32);
  EXPECT_EQ(list.Image(5).ImageData(), "");
}

}  // namespace
}  // namespace veldomark

#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

using namespace std::string_literals;

constexpr int kLines = 3;

/// Exactly, as the shortest text that reads back as the same number.
std::string Exact(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

/// Every field of every block of a text list, one line each.
std::string TextReading(TZaltoPDF& pdf, int list) {
  std::string out;
  const auto number = [&](double value) { out += Exact(value) + ' '; };
  for (int i = 1; i <= pdf.GetTextBlockCount(list); ++i) {
    out += WideToUtf8(pdf.GetTextBlockText(list, i)) + " | " + WideToUtf8(pdf.GetTextBlockFontName(list, i)) + " | ";
    for (const int value : {pdf.GetTextBlockObjNumber(list, i), pdf.GetTextBlockColorType(list, i),
                            pdf.GetTextBlockDrawnLeftward(list, i), pdf.GetTextBlockShow(list, i),
                            pdf.GetTextBlockFirstGlyphShow(list, i), pdf.GetTextBlockLastShow(list, i)})
      out += std::to_string(value) + ' ';
    number(pdf.GetTextBlockFontSize(list, i));
    number(pdf.GetTextBlockDescent(list, i));
    for (int c = 1; c <= 4; ++c) number(pdf.GetTextBlockColor(list, i, c));
    for (int b = 1; b <= 8; ++b) number(pdf.GetTextBlockBound(list, i, b));
    for (const PDFTextCharBox& box : pdf.GetTextBlockCharBoxes(list, i)) {
      for (const PDFTextCorner& corner : {box.bottom_left, box.bottom_right, box.top_right, box.top_left}) {
        number(corner.x);
        number(corner.y);
      }
    }
    out += '\n';
  }
  return out;
}

/// Every property of every item of an image list but the IDs of images made for it, one line each.
std::string ImageReading(TZaltoPDF& pdf, int list) {
  constexpr int kLastCorner = 507;
  constexpr int kIntProperties[] = {400, 401, 402, 403, 404, 407, 408};
  std::string out;
  for (int i = 1; i <= pdf.GetImageListCount(list); ++i) {
    for (const int property : kIntProperties)
      out += std::to_string(pdf.GetImageListItemIntProperty(list, i, property)) + ' ';
    for (int property = 500; property <= kLastCorner; ++property)
      out += Exact(pdf.GetImageListItemDblProperty(list, i, property)) + ' ';
    out += WideToUtf8(pdf.GetImageListItemFormatDesc(list, i, 0)) + " | " +
           WideToUtf8(pdf.GetImageListItemFormatDesc(list, i, 1)) + " | " +
           std::to_string(pdf.GetImageListItemDataToString(list, i, 0).size()) + '\n';
  }
  return out;
}

TEST(TextAndImageLists, AreThoseThatEachListGivesAlone) {
  const std::string gray = "/Subtype/Image/Width 2/Height 1/BitsPerComponent 8/ColorSpace/DeviceGray";
  const std::string type3 =
      "/G<</Type/Font/Subtype/Type3/FontMatrix[.01 0 0 .01 0 0]/FontBBox[0 0 100 100]/FirstChar 97/LastChar 97"
      "/Widths[100]/Encoding<</Differences[97/a]>>/CharProcs<</a %GLYPH%>>>>";
  const struct Case {
    const char* name;
    std::string content;
    bool type3 = false;
    std::string annotation;  // Drawn by an appearance that shows text and an image.
  } cases[] = {
      {"texts and images",
       "BT /F1 12 Tf 20 150 Td (Hello) Tj 0 -20 Td (world) Tj ET q 40 0 0 20 30 40 cm /Im Do Q "
       "q 10 0 0 10 100 100 cm BI /W 1 /H 1 /BPC 8 /CS /G ID x EI Q BT /F1 9 Tf 1 0 0 rg 20 20 "
       "Td (after) Tj ET"},
      {"an image twice, and a form", "q 20 0 0 20 10 10 cm /Im Do Q /Fm Do q 5 0 0 5 150 150 cm /Im Do Q"},
      {"a Type 3 font whose glyph is an image", "BT /G 20 Tf 20 100 Td (aa) Tj ET q 9 0 0 9 5 5 cm /Im Do Q", true},
      {"a Type 3 font, and no other image", "BT /G 20 Tf 20 100 Td (a) Tj ET", true},
      {"annotations", "BT /F1 12 Tf 20 150 Td (Page) Tj ET", false, "/Subtype/Square"},
      {"a highlight, read before the page", "BT /F1 12 Tf 20 150 Td (Page) Tj ET", false, "/Subtype/Highlight"},
  };
  for (const Case& c : cases) {
    test::PdfBuilder builder;
    const std::string image = builder.AddStream(gray, "\xFF\x00"s);
    const std::string form = builder.AddStream(
        "/Subtype/Form/BBox[0 0 200 200]/Resources<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>>>"
        "/XObject<</Im " +
            image + ">>>>",
        "BT /F1 8 Tf 50 60 Td (in the form) Tj ET q 30 0 0 10 60 70 cm /Im Do Q");
    std::string fonts = "/F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>";
    if (c.type3) {
      const std::string glyph = builder.AddStream("",
                                                  "100 0 0 0 100 100 d1 q 100 0 0 100 0 0 cm BI /W 1 /H 1 /BPC 1 "
                                                  "/IM true ID \x80 EI Q");
      std::string font = type3;
      font.replace(font.find("%GLYPH%"), 7, glyph);
      fonts += font;
    }
    std::string entries = "/Resources<</Font<<" + fonts + ">>/XObject<</Im " + image + "/Fm " + form + ">>>>";
    if (!c.annotation.empty()) {
      const std::string appearance = builder.AddStream(
          "/Subtype/Form/BBox[0 0 50 50]/Resources<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>>>"
          "/XObject<</Im " +
              image + ">>>>",
          "BT /F1 6 Tf 2 20 Td (noted) Tj ET q 10 0 0 10 30 30 cm /Im Do Q");
      entries += "/Annots[<<" + c.annotation + "/Rect[100 20 150 70]/QuadPoints[100 70 150 70 100 20 150 20]/AP<</N " +
                 appearance + ">>>>]";
    }
    builder.AddPage(c.content, entries);
    TZaltoPDF pdf;
    ASSERT_EQ(pdf.LoadFromString(builder.Build(), u""), 1) << c.name;
    const int text = pdf.ExtractPageTextBlocks(kLines);
    const int images = pdf.GetPageImageList(0);
    const PageTextAndImageLists both = pdf.ExtractPageTextAndImageLists(kLines);
    ASSERT_GT(both.text_blocks, 0) << c.name;
    ASSERT_GT(both.images, 0) << c.name;
    const std::string alone = TextReading(pdf, text);
    EXPECT_NE(alone, "") << c.name;
    EXPECT_EQ(TextReading(pdf, both.text_blocks), alone) << c.name;
    EXPECT_EQ(ImageReading(pdf, both.images), ImageReading(pdf, images)) << c.name;
  }
}

}  // namespace
}  // namespace veldomark

/*
 * Checks what a loaded page's fonts report once selected by resource name: their names, widths,
 * character coverage, program size and glyph shapes. The tests load a built or stored PDF, select
 * a font and question the API about it, and two of them save again to see that the document stayed
 * sound or did not grow. Selection comes first, since the font getters answer for the font
 * selected last.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/api/zalto_pdf.h"
#include "tests/support/app/subset_font.h"
#include "tests/support/judges.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"
#include "tests/support/test_files.h"

namespace veldomark {
namespace {

TEST(PageFontsTest, SelectsAPagesFontByItsResourceNameHeldDirectlyOrNot) {
  test::PdfBuilder builder;
  const std::string symbol = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  builder.AddPage(
      "BT /F1 12 Tf 10 10 Td (a) Tj /F2 12 Tf (b) Tj ET",
      "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F2 " + symbol + " >> >>");
  TZaltoPDF pdf;
  ASSERT_TRUE(pdf.LoadFromString(builder.Build(), u""));
  pdf.SetUpdateMode(1);

  // F1 sits inside the page's resources as a plain dictionary, while F2 refers to an object. Both
  // must be selectable in the same way.
  const int direct = pdf.SelectPageFont(u"F1");
  ASSERT_GT(direct, 0);
  EXPECT_EQ(pdf.FontName(), u"Helvetica");
  EXPECT_GT(pdf.GetFontObjectNumber(), 0) << "held directly, it became an object of its own";
  EXPECT_EQ(pdf.FontHasCharacter('A'), 1);
  EXPECT_EQ(pdf.FontHasCharacter(0x65E5), 0) << "a stand-in would show it";

  const int indirect = pdf.SelectPageFont(u"F2");
  ASSERT_GT(indirect, 0);
  EXPECT_EQ(pdf.FontName(), u"Courier");
  EXPECT_EQ(pdf.SelectPageFont(u"F2"), indirect) << "listed once";
  // A name that the page's resources lack gives 0.
  EXPECT_EQ(pdf.SelectPageFont(u"F3"), 0);

  pdf.SetUpdateMode(0);
  const std::string saved = pdf.SaveToString();
  EXPECT_TRUE(test::IsSoundPdf(saved));
  EXPECT_EQ(test::PdfText(saved), "ab");
}

// The embedded program cannot be used within reasonable bounds, so the page has to be drawn and
// its text read without it, quickly and in little memory.
TEST(PageFontsTest, AProgramThatDecodesToAGigabyteIsDrawnAsIfItWereNotEmbedded) {
  TZaltoPDF pdf;
  test::UseExternalRenderer(pdf);
  ASSERT_TRUE(pdf.LoadFromString(test::TestFile("endless_font_program.pdf"), u""));
  // A peak does not fall again, so the difference taken later covers the largest use during
  // drawing and text extraction.
  const size_t peak_before = test::PeakResidentBytes();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_GT(test::EnginePicture(pdf, 1, 72).Ink(), 20);
  EXPECT_NE(pdf.GetPageText(0).find(u"Font"), std::u16string::npos);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  if (test::kMeasuresMemory) {
    // The limit is 256 MiB, a quarter of a gigabyte, so decoding the program in full could not
    // pass unnoticed. It applies only where the build can measure memory.
    EXPECT_LT(test::PeakResidentBytes() - peak_before, size_t{256} << 20);
  }
  ASSERT_GT(pdf.SelectPageFont(u"F1"), 0);
  // The font can still be selected, but its program counts as having no size.
  EXPECT_EQ(pdf.FontSize(), 0);
}

}  // namespace
}  // namespace veldomark

namespace veldomark {
namespace {

/// Where a glyph's outline reaches, in thousandths of the size.
Rect OutlineBounds(const FontCharacterShape& shape) {
  // Starts inside out so that the first point replaces all four limits. A shape without points
  // returns these values unchanged, so callers must skip blanks.
  Rect bounds{1e9, 1e9, -1e9, -1e9};
  // Coordinates alternate x and y: the values 100, 0, 300, 700 give x from 100 to 300 and y from 0
  // to 700.
  for (std::size_t at = 0; at + 1 < shape.points.size(); at += 2) {
    bounds.x0 = std::min(bounds.x0, shape.points[at]);
    bounds.x1 = std::max(bounds.x1, shape.points[at]);
    bounds.y0 = std::min(bounds.y0, shape.points[at + 1]);
    bounds.y1 = std::max(bounds.y1, shape.points[at + 1]);
  }
  return bounds;
}

TEST(PageFontsTest, CharacterShapesAreThoseOfThePagesFontWhereItShowsThemElseOfTheFaceThatAnEditTakes) {
  test::PdfBuilder builder;
  // A subset whose codes have the widths of every character, but whose program kept only these glyphs.
  const std::string subset = test::AddSubsetFont(builder, "ABCDEF+Garamond", U"Helo");
  const std::string sans = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  builder.AddPage("BT /F1 12 Tf 10 10 Td (Hello) Tj /F2 12 Tf (Hello) Tj ET",
                  "/Resources << /Font << /F1 " + subset + " /F2 " + sans + " >> >>");
  TZaltoPDF pdf;
  ASSERT_TRUE(pdf.LoadFromString(builder.Build(), u""));
  // Selecting a page's font writes its objects anew in a save, the same objects.
  const auto objects = [](const std::string& pdf) {
    std::size_t count = 0;
    // The leading blank matters: it matches "12 0 obj" but not the "endobj" that closes an object
    // on a line of its own.
    for (std::size_t at = pdf.find(" obj"); at != std::string::npos; at = pdf.find(" obj", at + 1)) ++count;
    return count;
  };
  const std::size_t before = objects(pdf.SaveToString());
  pdf.SetUpdateMode(1);
  // F1's program kept H, e, l and o, so its blank, Z and z come from a similar face although the
  // font has widths for them. F2 has no embedded program and counts as drawing its characters
  // itself.
  const struct {
    const char16_t* font;
    char16_t character;
    int drawn_by;  // 1 the font, 2 a face like it.
    bool inked;
  } cases[] = {
      {u"F1", u'H', 1, true}, {u"F1", u'o', 1, true}, {u"F1", u' ', 2, false}, {u"F1", u'Z', 2, true},
      {u"F1", u'z', 2, true}, {u"F2", u'A', 1, true}, {u"F2", u' ', 1, false}, {u"F2", u'g', 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<char>(c.font[1]) << " '" << static_cast<char>(c.character) << "'");
    ASSERT_GT(pdf.SelectPageFont(c.font), 0);
    const std::vector<FontCharacterShape> shapes = pdf.GetFontCharacterShapes(std::u16string(1, c.character));
    ASSERT_EQ(shapes.size(), 1u);
    const FontCharacterShape& shape = shapes.front();
    EXPECT_EQ(shape.drawn_by, c.drawn_by);
    EXPECT_EQ(pdf.FontHasCharacter(c.character), c.drawn_by == 1 ? 1 : 0) << "the same answer as the write's";
    EXPECT_TRUE(shape.outlined);
    // A blank counts as outlined but has no elements.
    EXPECT_EQ(!shape.elements.empty(), c.inked);
    EXPECT_GT(shape.width, 200);
    if (c.drawn_by == 1) {
      EXPECT_NEAR(shape.width, pdf.CharWidth(c.character), 0.5) << "the font's own width";
    }
    if (!c.inked) continue;
    // Standing on the baseline, within its advance: a letter of the size of the font, not of its program's units.
    const Rect bounds = OutlineBounds(shape);
    EXPECT_GT(bounds.y1, 400);
    // Catches outlines left in the program's units: a letter 1400 high in a program of 2048 units
    // to the em is about 684 once scaled.
    EXPECT_LT(bounds.y1, 1000);
    EXPECT_GT(bounds.x1, bounds.x0);
    EXPECT_LT(bounds.x1, shape.width + 100);
  }
  pdf.SetUpdateMode(0);
  const std::string after = pdf.SaveToString();
  EXPECT_EQ(objects(after), before) << "nothing added to the document";
  // Searches again from just past the first match. The one program allowed is F1's own, so a
  // second would mean that the similar face was embedded.
  EXPECT_EQ(after.find("/FontFile2", after.find("/FontFile2") + 1), std::string::npos) << "no face embedded";
}

}  // namespace
}  // namespace veldomark

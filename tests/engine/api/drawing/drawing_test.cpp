/*
 * Draws through the engine's API and judges the outcome from outside: by pixels of a rendered
 * page, by the boxes of extracted words, or by text in the saved file. Where the exact operators
 * matter, the content stream is read instead. The tests on the fixture share its engine and its
 * page, 300 units square with y counted downwards from the top, so settings such as colour, font
 * and alignment carry over from one call to the next within a test.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"
#include "tests/engine/api/drawing/square_page.h"
#include "tests/engine/api/drawing/word_boxes.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::Not;

class Drawing : public SquarePage {};

TEST_F(Drawing, ShapesTakeTheirColoursAndStates) {
  engine_.SetFillColor(1, 0, 0);
  engine_.SetTextColor(0, 0, 1);
  engine_.DrawBox(0, 0, 20, 20, 1);
  // Text is drawn in its own colour between two shapes; the circle after it must still come out
  // red.
  engine_.DrawText(0, 290, u"between");
  engine_.DrawCircle(40, 10, 10, 1);

  engine_.SaveState();
  engine_.StartPath(60, 0);
  engine_.AddLineToPath(80, 0);
  engine_.AddLineToPath(80, 20);
  // The clip is the triangle (60,0), (80,0), (80,20). Of the rounded box, the point (76,4) lies
  // inside it and shows red at half strength over white, (255,128,128), while (64,16) lies outside
  // and stays white. The full green of the ellipse proves that LoadState lifts both the clip and
  // the transparency.
  engine_.SetClippingPath();
  engine_.SetTransparency(50);
  engine_.DrawRoundedBox(50, 0, 40, 30, 3, 1);
  engine_.LoadState();

  EXPECT_TRUE(engine_.AddRGBSeparationColor(u"Spot colour", 0, 1, 0, 0));
  // A name already taken and an empty name are both refused, so the first definition stays and the
  // ellipse is green.
  EXPECT_FALSE(engine_.AddSeparationColor(u"Spot colour", 0, 0, 0, 1, 0) || engine_.SetFillColorSep(u"", 1));
  engine_.SetFillColorSep(u"Spot colour", 1);
  engine_.DrawEllipse(110, 10, 30, 10, 1);
  // The blend runs from black at x = 100 to blue at x = 200. The box is wider on both sides, so
  // the probes at 50 and 250 check that the end colours continue, and 150 is halfway.
  engine_.NewRGBAxialShader(u"Fade", 100, 0, 0, 0, 0, 200, 0, 0, 0, 1, 1);
  engine_.SetFillShader(u"Fade");
  engine_.DrawBox(0, 40, 300, 20, 1);
  engine_.SetLineWidth(6);
  // Dash 20, gap 10: x = 10 falls on the first dash and x = 25 in the gap after it.
  EXPECT_TRUE(engine_.SetCustomLineDash(u"20, 10, 0, 5", 0));
  engine_.DrawLine(0, 80, 100, 80);

  const Picture picture = PopplerPicture(Saved());
  const std::tuple<int, int, Rgb> probes[] = {
      {10, 10, kRed},   {40, 10, kRed},         {76, 4, {255, 128, 128}}, {64, 16, kWhite}, {110, 10, kGreen},
      {50, 50, kBlack}, {150, 50, {0, 0, 128}}, {250, 50, kBlue},         {10, 80, kBlack}, {25, 80, kWhite}};
  for (const auto& [x, y, color] : probes) EXPECT_TRUE(picture.At(x, y).Near(color)) << x << " " << picture.At(x, y);
}

TEST(DrawingOnAPage, LandsWhereAskedWhateverTheContentLeavesInForce) {
  // Content that turns the page upside down and clips it, outside any saved state, and one that restores more than
  // it saved: what is drawn after it counts from the page's own corner all the same.
  const struct {
    const char* content;
    int blue_row;  ///< Where the content's own square shows, from the top.
  } kCases[] = {{"1 0 0 -1 0 200 cm 0 0 1 rg 0 0 10 10 re f", 5},
                {"0 0 100 100 re W n 2 0 0 2 0 0 cm 0 0 1 rg 0 0 5 5 re f", 195},
                {"Q 1 0 0 -1 0 200 cm 0 0 1 rg 0 0 10 10 re f", 5}};
  for (const auto& [content, blue_row] : kCases) {
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(OnePagePdf(content), u""));
    engine.SelectPage(1);
    engine.SetOrigin(0);
    engine.SetFillColor(1, 0, 0);
    // With origin 0, y counts from the bottom and names the box's top edge. On this page, 200
    // high, the box covers rows 10 to 30 from the top, hence the probe at row 20. It also lies
    // outside the second case's clip, which ends at 100.
    engine.DrawBox(150, 190, 20, 20, 1);
    const std::string pdf = engine.SaveToString();
    ASSERT_TRUE(IsSoundPdf(pdf)) << content;
    const Picture picture = PopplerPicture(pdf);
    EXPECT_TRUE(picture.At(160, 20).Near(kRed)) << content << ": " << picture.At(160, 20);
    EXPECT_TRUE(picture.At(5, blue_row).Near(kBlue)) << content << ": the page's own drawing stays";
  }
}

TEST_F(Drawing, BadArgumentsDrawNothing) {
  const double nan = std::nan("");
  // Each call must return false for the next one in the chain to run, so the first wrongly
  // accepted argument ends its chain and fails the expectation.
  EXPECT_FALSE(engine_.DrawBox(0, 0, nan, 9, 1) || engine_.DrawText(HUGE_VAL, 0, u"a") || engine_.SetLineWidth(nan));
  EXPECT_FALSE(engine_.DrawArc(0, 0, 9, 0, 370, 0, 0) || engine_.DrawTextArc(0, 0, 0, 0, u"a", 0));
  EXPECT_FALSE(engine_.DrawRotatedText(0, 0, -1, u"a") || engine_.DrawTextBox(0, 0, 2, 99, u"a", 0));
  EXPECT_FALSE(engine_.DrawTextBoxMatrix(99, 0, u"a", 0, 1, 0, 0, 1, 0, 0) ||
               engine_.FitTextBox(0, 0, 99, 99, u"a", 3));
  EXPECT_FALSE(engine_.SetTransparency(101) || engine_.SetBlendMode(16) || engine_.DrawPostScriptXObject(1));
  // Copied as it stands, this dash text would close the array and add operators of its own to the
  // content.
  EXPECT_FALSE(engine_.SetTextUnderlineCustomDash(u"1 ] 0 d Q [", 0) || engine_.DrawHTMLText(0, 0, 0, u"a"));
  EXPECT_EQ(engine_.GetContentStreamToString(), "");
}

// The refusal must set error 601, and the saved file must name the output intent that PDF/A wants
// for device colours.
TEST_F(Drawing, PDFARefusesCMYKAndHasAnOutputIntent) {
  engine_.SetPDFAMode(2);
  EXPECT_FALSE(engine_.SetTextColorCMYK(0, 0, 0, 1));
  EXPECT_EQ(engine_.LastErrorCode(), 601);
  EXPECT_THAT(Saved(), HasSubstr("/GTS_PDFA1"));
}

TEST_F(Drawing, TextIsAlignedInEveryKindOfFont) {
  // All three fonts are added before the first pass, so each pass has to select its own and empty
  // the page.
  for (const int font : {engine_.AddStandardFont(4), engine_.AddTrueTypeSubsettedFont(u"Liberation Sans", u"", 0),
                         engine_.AddUnicodeFont(u"Liberation Serif", 0, 0)}) {
    engine_.SetPageContentFromString("");
    ASSERT_TRUE(engine_.SelectFont(font));
    engine_.DrawText(20, 20, u"(gauche\\é)");
    engine_.SetTextAlign(1);
    engine_.DrawText(150, 40, u"milieu");
    engine_.SetTextAlign(2);
    // Right-aligned and turned by 90 degrees, the text runs upwards and ends at (290, 200), so 200
    // is the top of its box.
    engine_.DrawRotatedText(290, 200, 90, u"tourné");
    engine_.DrawText(280, 60, u"droite");
    engine_.SetTextAlign(3);
    // The box spans x = 20 to 120 and the text breaks after "three". The first line is stretched
    // to the right edge at 120; the last is not, so "end" stops short of it.
    EXPECT_EQ(engine_.DrawTextBox(20, 80, 100, 99, u"one two three extraordinary end", 1), 2);

    auto words = WordBoxes(Saved());
    EXPECT_NEAR(words["(gauche\\é)"].x0, 20, 0.1);
    EXPECT_NEAR(words["milieu"].x0 + words["milieu"].x1, 300, 0.2);
    EXPECT_NEAR(words["tourné"].y0, 200, 0.1);
    EXPECT_NEAR(words["droite"].x1, 280, 0.1);
    EXPECT_NEAR(words["three"].x1, 120, 0.1);
    EXPECT_LT(words["end"].x1, 115);
  }
}

TEST_F(Drawing, FittedTextStaysInsideItsBox) {
  engine_.SetTextSize(40);
  EXPECT_TRUE(engine_.FitTextBox(50, 50, 80, 40, u"a rather long sentence for so small a box", 100));
  EXPECT_EQ(engine_.GetTextSize(), 40);
  const auto words = WordBoxes(Saved());
  // The sentence has nine words, but "a" occurs twice and the map keeps one entry per word.
  EXPECT_EQ(words.size(), 8);
  // A union equal to the outer box means that the word does not stick out of it.
  for (const auto& [word, box] : words) EXPECT_EQ(box.Union({50, 50, 130, 90}), (Rect{50, 50, 130, 90})) << word;
}

TEST_F(Drawing, StylesBringBackFontAndFormat) {
  engine_.AddStandardFont(0);
  engine_.SetTextSize(20);
  engine_.SetTextUnderline(1);
  engine_.SaveStyle(u"code");
  engine_.NewPage();
  engine_.AddStandardFont(8);
  EXPECT_TRUE(engine_.ApplyStyle(u"code"));
  // Each Courier character is 0.6 of the text size wide: 2 * 0.6 * 20 = 24. Two letters i would be
  // narrower in a proportional font, so this shows that the font came back, and the size with it.
  EXPECT_EQ(engine_.GetTextWidth(u"ii"), 24);
  engine_.DrawText(0, 50, u"ii");
  // y = 50 from the top is 250 in PDF coordinates; the underline runs 2.5 below that and is as
  // long as the text.
  EXPECT_THAT(engine_.GetContentStreamToString(), testing::EndsWith("[] 0 d\n0 247.5 m 24 247.5 l S\n"));
  EXPECT_TRUE(engine_.RemoveStyle(u"code"));
  EXPECT_FALSE(engine_.ApplyStyle(u"code"));
}

TEST_F(Drawing, HTMLHasStylesListsAndLinks) {
  const std::u16string html =
      u"<b>bold <i>both</i></b><ol><li>first<li><a href=\"https://example.org/A\">web</a></ol><a "
      u"href=page:1,50>last</a>";
  engine_.SetTextSize(30);
  // Measuring must write nothing to the page, yet agree with the drawing: the last word's lower
  // edge is compared with this height below.
  const double height = engine_.GetHTMLTextHeight(200, html);
  EXPECT_EQ(engine_.GetContentStreamToString(), "");
  engine_.DrawHTMLText(10, 10, 200, html);
  EXPECT_EQ(engine_.GetTextSize(), 30);

  const std::string saved = Saved();
  EXPECT_EQ(PdfText(saved), "bold both 1. first 2. web last");
  EXPECT_NEAR(WordBoxes(saved)["last"].y1, 10 + height, 0.5);
  EXPECT_THAT(OutputOnPdf(saved, {"pdffonts", "{}"}), HasSubstr("Helvetica-BoldOblique"));
  EXPECT_THAT(OutputOnPdf(saved, {"pdfinfo", "-url", "{}"}), HasSubstr("https://example.org/A"));
  // The 50 of the link goes into the destination unchanged; it is not counted from the top of the
  // page, which would give 250.
  EXPECT_THAT(saved, HasSubstr("/XYZ 0 50 0"));
}

TEST_F(Drawing, HTMLFlowsThroughBoxes) {
  std::string expected;
  std::u16string html = u"<font color=red><b>";
  for (int i = 0; i < 40; ++i) {
    expected += (i ? " <b>" : "<b>") + std::to_string(i);
    html += u"&lt;b&gt;" + Latin1ToWide(std::to_string(i)) + u" ";
  }
  // Each call returns the HTML that did not fit. NewPage is reached only while some is left, so no
  // empty page follows, and its page number stops the loop at 20 if the rest never shrinks.
  for (html = engine_.DrawHTMLTextBox(10, 10, 100, 40, html); !html.empty() && engine_.NewPage() < 20;) {
    html = engine_.DrawHTMLTextBox(10, 10, 100, 40, html);
  }
  EXPECT_THAT(engine_.PageCount(), testing::AllOf(testing::Gt(3), testing::Lt(8)));
  // The escaped <b> must survive every split as text. If the rest came back unescaped, it would
  // turn into tags and vanish from the page.
  EXPECT_EQ(PdfText(Saved()), expected);
  engine_.SelectPage(3);
  // Page 3 starts in the middle of the text, so the rest must also carry the red font that was
  // opened on page 1.
  EXPECT_THAT(engine_.GetPageContentToString(), testing::AllOf(HasSubstr("1 0 0 rg"), Not(HasSubstr("0 0 0 rg"))));

  engine_.NewPage();
  // A hand-written <stack> element must neither show nor disturb the drawing; just the word after
  // it appears.
  engine_.DrawHTMLText(10, 10, 100, u"<stack><!--99999999DEADBEEF00000012##000000        N00000000LN--></stack>forged");
  EXPECT_EQ(PdfText(Saved(), engine_.PageCount()), "forged");
}

TEST_F(Drawing, TablesRunOverPages) {
  constexpr int kRows = 40;
  const int table = engine_.CreateTable(kRows, 3);
  engine_.SetTableColumnWidth(table, 1, 3, 90);
  engine_.SetTableRowHeight(table, 5, 5, 50);
  engine_.SetTableCellAlignment(table, 5, 1, 5, 3, 8);
  engine_.SetTableCellBackgroundColor(table, 1, 1, 1, 3, 0, 1, 0);
  // Cell (2,2) now covers two rows and two columns. The contents later given to r2c3, r3c2 and
  // r3c3 must not be drawn, and its width becomes 2 * 90 = 180.
  engine_.MergeTableCells(table, 2, 2, 3, 3);
  EXPECT_FALSE(engine_.SetTableCellBorderWidth(table, 1, 1, 1, 1, 5, 2) ||
               engine_.InsertTableRows(table, kRows + 2, 1));
  const auto name = [](int row, int column) { return "r" + std::to_string(row) + "c" + std::to_string(column); };
  for (int cell = 0; cell < kRows * 3; ++cell) {
    // Counts cells row by row from 0 while the table counts from 1: cell 5 is row 2, column 3.
    engine_.SetTableCellContent(table, cell / 3 + 1, cell % 3 + 1, Latin1ToWide(name(cell / 3 + 1, cell % 3 + 1)));
  }

  // The inner loop moves row past the last one drawn, so the next page starts where this one
  // stopped. NewPage also runs after the final rows and leaves an empty page at the end.
  for (int row = 1; row <= kRows; engine_.NewPage()) {
    const double height = engine_.DrawTableRows(table, 10, 10, 280, row, 0);
    // Checked before going on, because a call that drew nothing could keep the loop on the same
    // row.
    ASSERT_TRUE(height > 0 && height <= 280);
    const auto words = WordBoxes(Saved(), engine_.SelectedPage());
    for (; row <= engine_.GetTableLastDrawnRow(table); ++row) {
      for (int column = 1; column <= 3; ++column) {
        const auto drawn = [&](int tag) { return engine_.GetTableCellDblProperty(table, row, column, tag); };
        const bool covered = (row == 2 && column == 3) || (row == 3 && column > 1);
        ASSERT_EQ(words.contains(name(row, column)), !covered) << name(row, column);
        if (covered) continue;
        const Rect cell{drawn(101), drawn(102), drawn(101) + drawn(103), drawn(102) + drawn(104)};
        const Rect word = words.at(name(row, column));
        EXPECT_EQ(word.Union(cell), cell) << name(row, column);
        // Adds the gaps to the right and below the word; row 5 is 50 high, so a word placed higher
        // up would exceed 5.
        EXPECT_TRUE(row != 5 || cell.x1 - word.x1 + cell.y1 - word.y1 < 5) << "aligned to the bottom right";
      }
    }
  }
  EXPECT_EQ(engine_.GetTableCellDblProperty(table, 2, 2, 103), 180);
  EXPECT_EQ(PopplerPicture(Saved()).At(80, 18), kGreen);
  engine_.NewDocument();
  // Tables belong to their document: in a new one the old number finds no rows.
  EXPECT_EQ(engine_.GetTableRowCount(table), 0);
}

TEST_F(Drawing, TilingPatternsRepeatACapturedPage) {
  engine_.NewPage();
  engine_.SetPageDimensions(20, 20);
  engine_.SetFillColor(1, 0, 0);
  // Fills the lower left quarter of the 20 by 20 tile. CapturePage then takes the page out of the
  // document, which is why the count drops to 1.
  engine_.DrawBox(0, 10, 10, 10, 1);
  const int tile = engine_.CapturePage(2);
  EXPECT_EQ(engine_.PageCount(), 1);
  // Has to come before the successful call: it shows that an unknown capture does not create the
  // pattern, and afterwards the name is taken.
  EXPECT_FALSE(engine_.NewTilingPatternFromCapturedPage(u"Tiles", tile + 1) || engine_.SetFillTilingPattern(u"Tiles"));
  ASSERT_TRUE(engine_.NewTilingPatternFromCapturedPage(u"Tiles", tile));
  EXPECT_FALSE(engine_.NewTilingPatternFromCapturedPage(u"Tiles", tile));
  engine_.SelectPage(1);
  ASSERT_TRUE(engine_.SetFillTilingPattern(u"Tiles"));
  engine_.DrawBox(0, 200, 100, 100, 1);

  const Picture picture = PopplerPicture(Saved());
  // The tile repeats every 20 units: (25,295) and (5,275) match (5,295), while (95,215) falls in
  // the white right half. The last probe lies outside the box.
  const std::tuple<int, int, Rgb> probes[] = {{5, 295, kRed}, {15, 285, kWhite}, {25, 295, kRed},
                                              {5, 275, kRed}, {95, 215, kWhite}, {150, 295, kWhite}};
  for (const auto& [x, y, color] : probes) EXPECT_TRUE(picture.At(x, y).Near(color)) << x << " " << picture.At(x, y);
}

TEST_F(Drawing, FontGroupsLeaveNoCharacterWithoutAFont) {
  const int sans = engine_.AddUnicodeFont(u"Liberation Sans", 0, 0);
  const int cjk = engine_.AddUnicodeFont(u"Noto Sans CJK SC", 0, 0);
  ASSERT_TRUE(engine_.AddToUnicodeFontGroup(u"Mixed", sans) && engine_.AddToUnicodeFontGroup(u"Mixed", cjk));
  EXPECT_FALSE(engine_.DrawFontGroupText(u"Unknown", 20, 50, u"text"));
  EXPECT_TRUE(engine_.DrawFontGroupText(u"Mixed", 20, 50, u"Latin \u4E2D\u6587 \u0F40 end"));
  // Three runs: the character that neither font has goes with the first.
  const std::string content = engine_.GetPageContentToString();
  // Each run selects its font with one Tf operator, so counting the lines that end in it counts
  // the runs.
  EXPECT_EQ(std::ranges::count(Split(content, '\n'), true, [](std::string_view line) { return line.ends_with(" Tf"); }),
            3)
      << content;
  const std::string saved = Saved();
  // The character without a glyph is missing from the extracted text, but the words around it stay
  // whole.
  EXPECT_EQ(PdfText(saved), "Latin \u4E2D\u6587 end");
  EXPECT_THAT(OutputOnPdf(saved, {"pdffonts", "{}"}),
              testing::AllOf(HasSubstr("LiberationSans"), HasSubstr("NotoSansCJKsc")));
}

}  // namespace
}  // namespace veldomark

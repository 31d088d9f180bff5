/*
 * Builds small PDFs in memory, loads them into the fixture's document, reads their text back and
 * compares it with literals worked out from font widths or with what pdftotext and mutool print
 * for the same file. Text is read in two ways: as a whole page in a numbered layout, or as a list
 * of blocks or words whose corners, widths, colours and show numbers can be queried by index.
 * Options and units are set after a load and before the extraction they should affect. The last
 * tests set limits on time, output size and memory for very large or absurd pages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "engine/api/zalto_pdf.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

// Units for ExtractPageTextBlocks. The same line can give "abcde fg" as one block under kBlocks,
// but "abcde|fg" under kWords, which parts at blanks.
constexpr int kBlocks = 3;
constexpr int kWords = 4;

class TextExtraction : public testing::Test {
 protected:
  // A failed ASSERT leaves just this helper, so the calling test runs on with whatever document is
  // loaded.
  void Load(const std::string& file) { ASSERT_EQ(pdf_.LoadFromString(file, u""), 1); }
  // The operators land inside one BT/ET pair with F1 at size 10 already set. Content that needs
  // something outside a text object must close it with ET and open another with BT before it ends.
  void LoadText(const std::string& operators, const std::string& page_entries = {}) {
    Load(test::OnePagePdf("BT /F1 10 Tf " + operators + " ET", page_entries));
  }
  // Line ends are reduced to "\n" so that the expected literals need not spell out "\r\n".
  std::string Text(int layout) { return ReplaceAll(WideToUtf8(pdf_.GetPageText(layout)), "\r\n", "\n"); }

  /// The texts of the blocks, separated by "|".
  std::string Blocks(int unit) {
    // Makes a new list on each call, so options changed since the last call take effect. A list
    // number the test already holds stays usable beside it.
    const int list = pdf_.ExtractPageTextBlocks(unit);
    std::string texts;
    // Blocks count from 1, up to and including the count.
    for (int i = 1; i <= pdf_.GetTextBlockCount(list); ++i)
      texts += (i > 1 ? "|" : "") + WideToUtf8(pdf_.GetTextBlockText(list, i));
    return texts;
  }

  // The options and the command setting that stand for the editor in these tests. They stay on for
  // later extractions from the same document, so loops over both ways run the plain one first.
  void UseEditorSettings() {
    for (const int option : {1, 2, 3, 6, 7, 8, 11}) pdf_.SetTextExtractionOptions(option, 1);
    pdf_.SetTextExtractionCommands(true);
  }

  // GoogleTest makes a new fixture for each test, so settings do not pass from one test to the
  // next, though they are shared by all the loads within one.
  TZaltoPDF pdf_;
};

// The option numbers are shown by their effect: the same two-coloured "ab" and "cd" split without
// option 2 and join with it. Option 5 puts the higher line first, 7 and 8 together drop the second
// printing of "bold" 0.2 points along, and 12 leaves out turned text.
TEST_F(TextExtraction, RunsAreJoinedAndFilteredAsTheOptionsSay) {
  // TJ numbers are thousandths of the size, so at size 10 a step of -120 is 1.2 points and joins,
  // -500 is 5 points and becomes a blank, and -1100 is 11 points and starts a new block. In the
  // fifth case "ab" is 2 x 5.56 = 11.12 wide, so "cd" starts exactly where "ab" ended although "x"
  // was drawn in between.
  const struct {
    const char* content;
    std::vector<int> options;
    int unit;
    const char* blocks;
  } cases[] = {
      {"[(abc) -120 (de) -500 (fg) -1100 (h)] TJ", {}, kBlocks, "abcde fg|h"},
      {"[(abc) -120 (de) -500 (fg h)] TJ", {}, kWords, "abcde|fg|h"},
      {"(ab) Tj 1 0 0 rg (cd) Tj", {}, kBlocks, "ab|cd"},
      {"(ab) Tj 1 0 0 rg (cd) Tj", {2}, kBlocks, "abcd"},
      {"(ab) Tj 0 -20 Td (x) Tj 11.12 20 Td (cd) Tj", {}, kBlocks, "abcd|x"},
      {"(low) Tj 0 20 Td (high) Tj", {5}, kBlocks, "high|low"},
      {"(bold) Tj 0.2 0 Td (bold) Tj 0 0 Td (it) Tj", {7, 8}, kBlocks, "bold|it"},
      {"(a b  c) Tj", {9}, kBlocks, "a b |c"},
      {"(a) Tj 0 1 -1 0 50 50 Tm (up) Tj 0 -1 1 0 90 90 Tm (down) Tj", {12}, kBlocks, "a"},
      {"(  ab  ) Tj 0 20 Td (___) Tj 0 20 Td ( ) Tj", {13, 15}, kBlocks, "ab"},
      {"1.2 Tc (wide text) Tj", {}, kBlocks, "wide|text"},
      {"9 Tw (far apart) Tj", {}, kBlocks, "far|apart"},
      {"3 Tr (unseen) Tj", {}, kBlocks, "unseen"},
  };
  for (const auto& c : cases) {
    LoadText(std::string("20 100 Td ") + c.content);
    for (const int option : c.options) pdf_.SetTextExtractionOptions(option, 1);
    EXPECT_EQ(Blocks(c.unit), c.blocks) << c.content;
  }
}

// With the origin at the top of the 200 point page, the area covers x 30 to 50 and y 80 to 160
// down. The digits start at x 20, outside it, so the whole run is dropped at first. Option 10 cuts
// instead: digits are 5.56 wide, "2" starts at 31.12 and "5" at 47.8, while "6" at 53.36 is out.
TEST_F(TextExtraction, AnAreaKeepsWhatStartsInItOrCutsToIt) {
  LoadText("20 100 Td (0123456789) Tj 15 -50 Td (in) Tj 0 -40 Td (below) Tj");
  pdf_.SetOrigin(1);
  EXPECT_EQ(pdf_.SetTextExtractionArea(30, 80, 20, 80), 1);
  EXPECT_EQ(Blocks(kBlocks), "in");
  pdf_.SetTextExtractionOptions(10, 1);
  EXPECT_EQ(Blocks(kBlocks), "2345|in");
  // An area without height returns 2 and lifts the limit: all three runs come back whole, even
  // with option 10 still on.
  EXPECT_EQ(pdf_.SetTextExtractionArea(0, 0, 5, 0), 2);
  EXPECT_EQ(Blocks(kBlocks), "0123456789|in|below");
}

// The page mixes cases that move word edges: horizontal scaling with character and word spacing,
// kerning inside a word, a Type 3 font, a CID font with its own widths, and a form scaled by 2.
TEST_F(TextExtraction, WordsAndTheirEdgesAgreeWithPdftotext) {
  test::PdfBuilder builder;
  const std::string glyph = builder.AddStream("", "60 0 0 0 50 70 d1 0 0 50 70 re f");
  const std::string form =
      builder.AddStream("/Subtype/Form /BBox[0 0 200 200] /Matrix[2 0 0 2 10 0]", "BT /A 5 Tf 5 10 Td (in form) Tj ET");
  builder.AddPage(
      "BT /A 10 Tf 10 180 Td (Plain words) Tj 80 Tz 0.5 Tc 0.9 Tw 0 -20 Td [(Ker) 40 (ned and) -900 (moved)] TJ ( on) "
      "Tj "
      "100 Tz 0 Tc 0 Tw /B 10 Tf 0 -20 Td [(aa) -1000 (a)] TJ /A 10 Tf ( after) Tj /C 10 Tf 0 -20 Td "
      "<65E5672C002000410042> Tj ET /X Do",
      "/Resources <</XObject <</X " + form +
          ">> /Font <</A <</Type/Font /Subtype/Type1 /BaseFont/Times-Roman>> "
          "/B <</Type/Font /Subtype/Type3 /FontMatrix[.01 0 0 .01 0 0] /FontBBox[0 0 50 70] /FirstChar 97 /LastChar 97 "
          "/Widths[60] "
          "/Encoding <</Differences[97/a]>> /CharProcs <</a " +
          glyph +
          ">> >> "
          "/C <</Type/Font /Subtype/Type0 /BaseFont/J /Encoding/UniJIS-UCS2-H /DescendantFonts[<</Subtype/CIDFontType0 "
          "/BaseFont/J "
          "/W[1 99 500] /CIDSystemInfo <</Registry(Adobe) /Ordering(Japan1) /Supplement 2>> >>] >> >> >>");
  const std::string file = builder.Build();
  Load(file);
  const int list = pdf_.ExtractPageTextBlocks(kWords);

  // "-raw" keeps the words in content order, which lets them be paired with the extracted list by
  // position alone.
  const std::string boxes = test::OutputOnPdf(file, {"pdftotext", "-raw", "-bbox", "{}", "-"});
  int index = 0;
  for (const std::string_view line : Split(boxes, '\n')) {
    if (!Contains(line, "<word")) continue;
    // Splitting a word's tag at the quotes puts xMin in field 1, xMax in field 5 and
    // ">word</word>" in the last.
    const auto fields = Split(line, '"');
    const std::string word = WideToUtf8(pdf_.GetTextBlockText(list, ++index));
    EXPECT_EQ(">" + word + "</word>", fields.back());
    // Corner values 1 and 3 are the left and right ends of the baseline. The right end has a wider
    // tolerance, half a point.
    EXPECT_NEAR(pdf_.GetTextBlockBound(list, index, 1), std::stod(std::string(fields[1])), 0.01) << word;
    EXPECT_NEAR(pdf_.GetTextBlockBound(list, index, 3), std::stod(std::string(fields[5])), 0.5) << word;
  }
  // Without a fixed count the loop would pass having compared nothing if the tool printed no
  // words. The next check catches extracted words that the tool does not have.
  EXPECT_EQ(index, 13);
  EXPECT_EQ(pdf_.GetTextBlockCount(list), index);
}

// Reduces line breaks and runs of blanks to single blanks, so that "\n  Part\n\n Shown" becomes
// "Part Shown" and the padding of a layout does not matter to the comparison. Empty pieces between
// neighbouring blanks are skipped.
std::string Words(std::string_view text) {
  const std::string lines = ReplaceAll(text, "\n", " ");
  std::string words;
  for (const std::string_view word : Split(lines, ' ')) {
    if (!word.empty()) words += (words.empty() ? "" : " ") + std::string(word);
  }
  return words;
}

// The start of each glyph decides, not its end. At size 12 the "t" of "Partly" starts at 168.67,
// left of the crop edge at 170, and is kept; the "l" starts at 172.01 and is cut. "Cropped" at y
// 10 lies below the crop box but in the media box, and "Off" at y -40 lies outside both.
TEST_F(TextExtraction, PageTextKeepsTheGlyphsThatStartInsideTheCropBoxAndListsKeepAll) {
  const std::string pdf = test::OnePagePdf(
      "BT /F1 12 Tf 150 150 Td (Partly) Tj ET BT /F1 12 Tf 20 100 Td (Shown) Tj 0 -90 Td (Cropped) Tj 0 -50 Td (Off) "
      "Tj 3 Ts 0 40 Td (Risen) Tj ET",
      "/CropBox [0 50 170 210]");
  Load(pdf);
  EXPECT_EQ(Words(Text(7)), "Part Shown");
  EXPECT_EQ(Words(Text(7)), test::MutoolText(pdf));             // It shows the crop box,
  EXPECT_EQ(test::PdfText(pdf), "Partly Shown Cropped Risen");  // and pdftotext the media box.
  EXPECT_EQ(Blocks(kBlocks), "Partly|Shown|Cropped|Off|Risen");

  // The text rise counts towards the start: both runs have their baseline at 47, but a rise of 5
  // lifts the second to 52, above the crop edge at 50.
  Load(test::OnePagePdf("BT /F1 12 Tf 20 47 Td (Low) Tj 5 Ts (Risen) Tj ET", "/CropBox [0 50 170 210]"));
  EXPECT_EQ(Words(Text(7)), "Risen");
  // An empty media box must not cut everything away, so even text at y -20 is kept.
  Load(test::OnePagePdf("BT /F1 12 Tf 20 -20 Td (Kept) Tj ET", "/MediaBox [0 0 0 0]"));  // Readers differ on its size.
  EXPECT_EQ(Words(Text(7)), "Kept");
}

// The range first maps codes 40 to 43 to "abcd". The single mappings then turn 41 into "X", 42
// into "Z" and 41 again into "Y", so "@ABC" reads as "aYZd".
TEST_F(TextExtraction, TheLastToUnicodeMappingOfACodeWins) {
  test::PdfBuilder builder;
  const std::string cmap = builder.AddStream(
      "",
      "begincmap 1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfrange <40> <43> <0061> endbfrange "
      "3 beginbfchar <41> <0058> <42> <005A> <41> <0059> endbfchar endcmap");
  builder.AddPage("BT /F1 12 Tf 20 100 Td (@ABC) Tj ET",
                  "/Resources<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica/ToUnicode " + cmap + ">>>>>>");
  const std::string pdf = builder.Build();
  Load(pdf);
  EXPECT_EQ(Words(Text(7)), "aYZd");
  EXPECT_EQ(test::PdfText(pdf), "aYZd");
  EXPECT_EQ(test::MutoolText(pdf), "aYZd");
}

// In decimal 72, 105 and 44 are "H", "i" and ",", and in hexadecimal 48, 69 and 2c are the same
// three. Taken as decimal, "C48" and "C69" would read "0" and "E", so the choice has to be made
// for the whole font and not name by name.
TEST_F(TextExtraction, NumberedGlyphNamesAreHexadecimalWhenOneOfTheFontsNamesShowsIt) {
  const struct {
    const char* names;
    const char* text;
  } cases[] = {
      {"/C72/C105/C44", "Hi,"},  // Decimal, as most producers write them.
      {"/C48/C69/C2c", "Hi,"},   // "C2c" shows that the others are hexadecimal too.
  };
  for (const auto& [names, text] : cases) {
    test::PdfBuilder builder;
    const std::string glyph = builder.AddStream("", "500 0 0 0 500 500 d1 0 0 500 500 re f");
    std::string procedures;
    // The leading slash is dropped first, since splitting would otherwise give an empty name and
    // an entry "/" in CharProcs.
    for (const std::string_view name : Split(std::string_view(names).substr(1), '/'))
      procedures += "/" + std::string(name) + " " + glyph;
    builder.AddPage(
        "BT /T 12 Tf 20 100 Td (\\001\\002\\003) Tj ET",
        "/Resources<</Font<</T<</Type/Font/Subtype/Type3/FontBBox[0 0 500 500]/FontMatrix[.001 0 0 .001 0 0]"
        "/FirstChar 1/LastChar 3/Widths[500 500 500]/Encoding<</Differences[1" +
            std::string(names) + "]>>/CharProcs<<" + procedures + ">>>>>>>>");
    const std::string pdf = builder.Build();
    Load(pdf);
    EXPECT_EQ(Words(Text(7)), text) << names;
    EXPECT_EQ(test::PdfText(pdf), text) << names;
  }
}

// Both fonts must give the same page measures: a width of 0.6 with the unit matrix and 60 with a
// matrix of .01 are each 12 points at size 20.
TEST_F(TextExtraction, AType3FontsBoxIsItsFontBBoxInItsOwnUnits) {
  // Glyphs drawn in units of the size itself, or of a hundredth, with the same box on the page.
  struct Case {
    const char* matrix;
    const char* box;
    const char* width;
  };
  for (const Case& c : {Case{"1 0 0 1", "0 -0.2 0.6 0.7", "0.6"}, Case{".01 0 0 .01", "0 -20 60 70", "60"}}) {
    test::PdfBuilder builder;
    const std::string glyph = builder.AddStream("", std::string(c.width) + " 0 d0");
    builder.AddPage("BT /T 20 Tf 50 100 Td (aa) Tj ET",
                    std::string("/Resources << /Font << /T << /Type /Font /Subtype /Type3 /FontMatrix [") + c.matrix +
                        " 0 0] /FontBBox [" + c.box + "] /FirstChar 97 /LastChar 97 /Widths [" + c.width +
                        "] /Encoding << /Differences [97 /a] >> /CharProcs << /a " + glyph + " >> >> >> >>");
    Load(builder.Build());
    UseEditorSettings();
    const int list = pdf_.ExtractPageTextBlocks(kBlocks);
    ASSERT_EQ(pdf_.GetTextBlockCount(list), 1) << c.matrix;
    // Two glyphs of 12 points each.
    EXPECT_NEAR(pdf_.GetTextBlockBound(list, 1, 3) - pdf_.GetTextBlockBound(list, 1, 1), 24, 0.01) << c.matrix;
    const double bottom = pdf_.GetTextBlockBound(list, 1, 2), top = pdf_.GetTextBlockBound(list, 1, 6);
    // The box is 0.9 of the size high, 18 points at size 20. Under these settings the bottom
    // corners lie on the baseline, so the descent, a positive number, is added to reach the full
    // height.
    EXPECT_NEAR(top - bottom + pdf_.GetTextBlockDescent(list, 1), 18, 0.01) << c.matrix;
    // The baseline at 100 less a descent of 0.2 x 20 = 4 points.
    EXPECT_NEAR(bottom - pdf_.GetTextBlockDescent(list, 1), 96, 0.01) << c.matrix;
  }
}

// The rotation and the crop box must not shift the coordinates: corners come back as the numbers
// written in the Tm operators. The step of -3000 is 30 points, yet within one show it adds a blank
// here and does not start a new block.
TEST_F(TextExtraction, TheEditorFindsEachOperatorAtItsOrigin) {
  LoadText("1 0 0 1 31.234 140.567 Tm [(One) -3000 (block)] TJ 0 2 -2 0 90.5 40.25 Tm (Turned) Tj",
           "/Rotate 90 /CropBox [10 10 190 190]");
  UseEditorSettings();
  EXPECT_EQ(Blocks(kBlocks), "One block|Turned");
  const int list = pdf_.ExtractPageTextBlocks(kBlocks);
  EXPECT_NEAR(pdf_.GetTextBlockBound(list, 1, 1), 31.234, 0.001);
  EXPECT_NEAR(pdf_.GetTextBlockBound(list, 1, 2), 140.567, 0.001);
  EXPECT_NEAR(pdf_.GetTextBlockBound(list, 2, 1), 90.5, 0.001);
  EXPECT_NEAR(pdf_.GetTextBlockBound(list, 2, 2), 40.25, 0.001);
  // The matrix 0 2 -2 0 turns the text a quarter and doubles it, so size 10 counts as 20. "T" is
  // then 0.611 x 20 = 12.22 wide and "d" 0.556 x 20 = 11.12.
  EXPECT_DOUBLE_EQ(pdf_.GetTextBlockFontSize(list, 2), 20);
  EXPECT_NEAR(pdf_.GetTextBlockCharWidth(list, 2, 1), 12.22, 0.001);
  EXPECT_NEAR(pdf_.GetTextBlockCharWidth(list, 2, 6), 11.12, 0.001);

  // Unit 2 is inches, 72 points each.
  pdf_.SetMeasurementUnits(2);
  EXPECT_NEAR(pdf_.GetTextBlockCharWidth(pdf_.ExtractPageTextBlocks(kBlocks), 2, 1), 12.22 / 72, 0.0001);
  // There is no third block, and the colour query answers -1. A released list answers a count of
  // 0.
  EXPECT_EQ(pdf_.GetTextBlockColor(list, 3, 1), -1);
  EXPECT_EQ(pdf_.ReleaseTextBlocks(list), 1);
  EXPECT_EQ(pdf_.GetTextBlockCount(list), 0);
}

// In the second case one TJ is show 0 and holds both "One" and "two", which its 90 point step
// parts. The second block thus has -1 as its first show, 0 as the show of its first glyph, and 1
// as its last because "three" joins it.
TEST_F(TextExtraction, EachBlockSaysWhichShowsDrewItsFirstAndLastGlyphs) {
  // Shows are numbered from 0 as drawn; a block that begins inside a show another block began has no first show of
  // its own, but names the show of its first glyph.
  const struct {
    const char* content;
    bool editor;
    const char* blocks;
    std::vector<std::array<int, 3>> shows;  // First show, first glyph's show, last show.
  } cases[] = {
      {"20 100 Td (ab) Tj (cd) Tj 25 0 Td (ef) Tj", true, "abcd|ef", {{0, 0, 1}, {2, 2, 2}}},
      {"20 100 Td [(One) -9000 (two)] TJ (three) Tj", false, "One|twothree", {{0, 0, 0}, {-1, 0, 1}}},
      {"20 100 Td (up) Tj 0 -30 Td (down) Tj", true, "up|down", {{0, 0, 0}, {1, 1, 1}}},
  };
  for (const auto& c : cases) {
    LoadText(c.content);
    if (c.editor) UseEditorSettings();
    EXPECT_EQ(Blocks(kBlocks), c.blocks) << c.content;
    const int list = pdf_.ExtractPageTextBlocks(kBlocks);
    // Checked with ASSERT because the loop indexes the expected shows by block number.
    ASSERT_EQ(pdf_.GetTextBlockCount(list), std::ssize(c.shows)) << c.content;
    for (int i = 1; i <= pdf_.GetTextBlockCount(list); ++i) {
      const std::array<int, 3> shows{pdf_.GetTextBlockShow(list, i), pdf_.GetTextBlockFirstGlyphShow(list, i),
                                     pdf_.GetTextBlockLastShow(list, i)};
      EXPECT_EQ(shows, c.shows[static_cast<size_t>(i - 1)]) << c.content << " block " << i;
    }
    // Each case has fewer than three blocks, so this asks for one that does not exist.
    EXPECT_EQ(pdf_.GetTextBlockLastShow(list, 3), -1);
  }
}

// "aa" ends at 31.12; the 300 pulls the pen back 3 points to draw "b" at 28.12 and the -300
// returns it, so the next "a" at 31.12 continues the block. "c" has a width and lands 2 points
// into the second "aa", so it becomes a block of its own.
TEST_F(TextExtraction, MarksPulledBackOverALetterGoOnWithIt) {
  // "b" has no width, as a vowel or tone mark set over the letter before it; "c" is printed over the word.
  const std::string font =
      "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
      "/FirstChar 97 /LastChar 99 /Widths [556 0 500] >> >> >>";
  for (const bool editor : {false, true}) {
    LoadText("20 100 Td (aa) Tj [300 (b) -300] TJ 11.12 0 Td (a) Tj 40 0 Td (aa) Tj 2 0 Td (c) Tj", font);
    if (editor) UseEditorSettings();
    EXPECT_EQ(Blocks(kBlocks), "aaba|aa|c") << editor;
    // A combining mark of no width, shown where its letter ends, as producers that shape text write it.
    LoadText("20 100 Td (a) Tj (b) Tj (a) Tj [(a) 100 (b)] TJ", font);
    if (editor) UseEditorSettings();
    EXPECT_EQ(Blocks(kBlocks), "abaab") << editor;
  }
}

// "cd" ends at 41.68. If Q also brought back the pen, "ef" would be drawn at 31.12, on top of
// "cd", and the line could not read "abcdef".
TEST_F(TextExtraction, AStateRestoredInsideATextObjectLeavesThePenWhereTheShowsMovedIt) {
  // The text matrices are the text object's, not the graphics state's: "ef" follows "cd", as other readers show it.
  for (const bool editor : {false, true}) {
    LoadText("20 100 Td (ab) Tj q 2 w (cd) Tj Q (ef) Tj 0 -20 Td q (gh) Tj Q (ij) Tj");
    if (editor) UseEditorSettings();
    EXPECT_EQ(Blocks(kBlocks), "abcdef|ghij") << editor;
  }
}

TEST_F(TextExtraction, CharacterBoxesDivideEachBlockAlongItsBaseline) {
  const std::string file = test::OnePagePdf(
      "BT /F1 10 Tf 20 150 Td (find the needle here) Tj 0 2 -2 0 150 40 Tm (Turned) Tj "
      "0.866 0.5 -0.5 0.866 30 30 Tm (slanted) Tj ET");
  Load(file);
  const int list = pdf_.ExtractPageTextBlocks(kBlocks);
  ASSERT_EQ(Blocks(kBlocks), "find the needle here|Turned|slanted");
  for (int block = 1; block <= 3; ++block) {
    const std::vector<PDFTextCharBox> boxes = pdf_.GetTextBlockCharBoxes(list, block);
    // One box for each character of the text, blanks included, so an index into the text is also
    // an index into the boxes.
    ASSERT_EQ(boxes.size(), pdf_.GetTextBlockText(list, block).size()) << block;
    // From the block's first corners to its last, each character starting where the one before ends.
    EXPECT_NEAR(boxes.front().bottom_left.x, pdf_.GetTextBlockBound(list, block, 1), 1e-9);
    // The corner numbers go in pairs of x and y around the box: 1 and 2 bottom left, 3 and 4
    // bottom right, 5 and 6 top right, 7 and 8 top left. They follow the baseline, so on turned
    // text "bottom" need not be the lowest on the page.
    EXPECT_NEAR(boxes.front().top_left.y, pdf_.GetTextBlockBound(list, block, 8), 1e-9);
    EXPECT_NEAR(boxes.back().bottom_right.x, pdf_.GetTextBlockBound(list, block, 3), 1e-9);
    EXPECT_NEAR(boxes.back().top_right.y, pdf_.GetTextBlockBound(list, block, 6), 1e-9);
    for (size_t i = 1; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].bottom_left, boxes[i - 1].bottom_right) << block;
  }
  // The characters of a word span what pdftotext gives the word.
  const std::vector<PDFTextCharBox> line = pdf_.GetTextBlockCharBoxes(list, 1);
  const std::string words = test::OutputOnPdf(file, {"pdftotext", "-bbox", "{}", "-"});
  // The word is found by its text, then the search goes back to the start of its tag, whose quoted
  // values again give xMin and xMax in fields 1 and 5.
  const size_t needle = words.find(">needle<");
  ASSERT_NE(needle, std::string::npos);
  const size_t word = words.rfind("<word", needle);
  const std::string tag = words.substr(word, needle - word);
  const auto fields = Split(tag, '"');
  // Boxes count from 0 while blocks count from 1: in "find the needle here" the word takes
  // characters 9 to 14.
  EXPECT_NEAR(line[9].bottom_left.x, std::stod(std::string(fields[1])), 0.01);
  EXPECT_NEAR(line[14].bottom_right.x, std::stod(std::string(fields[5])), 0.01);
  // A quarter turn runs up the page: "T" is 6.11 points wide at size 10, twice that here.
  const std::vector<PDFTextCharBox> turned = pdf_.GetTextBlockCharBoxes(list, 2);
  EXPECT_NEAR(turned[0].bottom_right.y - turned[0].bottom_left.y, 12.22, 0.001);
  EXPECT_NEAR(turned[0].bottom_right.x, turned[0].bottom_left.x, 1e-9);

  pdf_.SetMeasurementUnits(2);
  EXPECT_NEAR(pdf_.GetTextBlockCharBoxes(pdf_.ExtractPageTextBlocks(kBlocks), 1)[9].bottom_left.x,
              line[9].bottom_left.x / 72, 1e-9);
  // A block past the end and a list number that does not exist both give an empty result.
  EXPECT_THAT(pdf_.GetTextBlockCharBoxes(list, 4), testing::IsEmpty());
  EXPECT_THAT(pdf_.GetTextBlockCharBoxes(0, 1), testing::IsEmpty());
}

// The codes are drawn left to right as 3, 2, 1 at x 50, 55 and 60, which is how the Hebrew word
// looks on paper. The text is turned into reading order, and the boxes have to be turned with it
// or a selection would mark the wrong letters.
TEST_F(TextExtraction, ARightToLeftWordsCharactersKeepTheirPlacesInReadingOrder) {
  test::PdfBuilder builder;
  const std::string to_unicode = builder.AddStream("",
                                                   "begincmap 1 begincodespacerange <0000> <FFFF> endcodespacerange "
                                                   "1 beginbfrange <0001> <0003> <05D0> endbfrange endcmap");
  builder.AddPage("BT /H 10 Tf 50 150 Td <000300020001> Tj ET",
                  "/Resources << /Font << /H << /Type /Font /Subtype /Type0 /BaseFont /Hebrew /Encoding /Identity-H "
                  "/ToUnicode " +
                      to_unicode +
                      " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Hebrew "
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /DW 500 "
                      "/FontDescriptor << /Type /FontDescriptor /FontName /Hebrew /Flags 4 >> >>] >> >> >>");
  Load(builder.Build());
  const int list = pdf_.ExtractPageTextBlocks(kBlocks);
  ASSERT_EQ(pdf_.GetTextBlockText(list, 1), u"\u05d0\u05d1\u05d2");
  const std::vector<PDFTextCharBox> boxes = pdf_.GetTextBlockCharBoxes(list, 1);
  ASSERT_EQ(boxes.size(), 3u);
  // Read first, drawn last: the alef stands rightmost.
  EXPECT_NEAR(boxes[0].bottom_left.x, 60, 1e-9);
  EXPECT_NEAR(boxes[1].bottom_left.x, 55, 1e-9);
  EXPECT_NEAR(boxes[2].bottom_left.x, 50, 1e-9);
  EXPECT_NEAR(boxes[0].bottom_right.x, 65, 1e-9);
}

/// A page in a simple font whose codes 1 to 4 draw alef, bet, gimel and dalet, each 5 points wide at size 10.
std::string HebrewPage(const std::string& content) {
  // The font has no ToUnicode map, so the letters can be known just from the glyph names in
  // Differences.
  return test::OnePagePdf(content,
                          "/Resources << /Font << /H << /Type /Font /Subtype /Type1 /BaseFont /Hebrew /FirstChar 1 "
                          "/LastChar 4 /Widths [500 500 500 500] /Encoding << /Differences [1 /afii57664 /afii57665 "
                          "/afii57666 /afii57667] >> >> >> >>");
}

// The letters come already in reading order, so the text must not be turned round here, unlike a
// word drawn from its last letter.
TEST_F(TextExtraction, ALineDrawnFromTheRightIsOneLineInReadingOrder) {
  // Each glyph stands left of the one before, and a wider step leaves a blank before the last.
  const char* const contents[] = {
      "BT /H 10 Tf 100 150 Td [(\\001) 1000 (\\002) 1000 (\\003) 1250 (\\004)] TJ ET",
      "BT /H 10 Tf 100 150 Td (\\001) Tj -5 0 Td (\\002) Tj -5 0 Td (\\003) Tj -7.5 0 Td (\\004) Tj ET",
  };
  for (const char* content : contents) {
    SCOPED_TRACE(content);
    Load(HebrewPage(content));
    for (const bool editor : {false, true}) {
      if (editor) UseEditorSettings();
      SCOPED_TRACE(editor ? "as the editor reads it" : "as page text");
      const int list = pdf_.ExtractPageTextBlocks(kBlocks);
      ASSERT_EQ(pdf_.GetTextBlockCount(list), 1) << Blocks(kBlocks);
      EXPECT_EQ(pdf_.GetTextBlockText(list, 1), u"\u05D0\u05D1\u05D2 \u05D3");
      // The box covers every glyph: from the last drawn, on the left, to the right end of the first.
      EXPECT_NEAR(pdf_.GetTextBlockBound(list, 1, 7), 82.5, 1e-9);
      EXPECT_NEAR(pdf_.GetTextBlockBound(list, 1, 3), 105, 1e-9);
      const std::vector<PDFTextCharBox> boxes = pdf_.GetTextBlockCharBoxes(list, 1);
      ASSERT_EQ(boxes.size(), 5u);
      // Each glyph advances 5 points and the TJ number then pulls back: 1000 is 10 points, giving
      // starts at 100, 95 and 90, and 1250 is 12.5 points, giving 82.5. The 2.5 points left
      // between 87.5 and 90 are the blank, which has a box of its own.
      const std::pair<double, double> expected[] = {{100, 105}, {95, 100}, {90, 95}, {87.5, 90}, {82.5, 87.5}};
      for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i].bottom_left.x, expected[i].first, 1e-9) << i;
        EXPECT_NEAR(boxes[i].bottom_right.x, expected[i].second, 1e-9) << i;
        // Character widths are asked for by a number from 1, the boxes are indexed from 0.
        EXPECT_NEAR(pdf_.GetTextBlockCharWidth(list, 1, static_cast<int>(i) + 1),
                    expected[i].second - expected[i].first, 1e-9);
      }
    }
    // Turns the editor settings off again, so that the first pass over the next content is a plain
    // reading.
    for (const int option : {1, 2, 3, 6, 7, 8, 11}) pdf_.SetTextExtractionOptions(option, 0);
    pdf_.SetTextExtractionCommands(false);
  }
  Load(HebrewPage(contents[0]));
  EXPECT_THAT(Text(7), testing::HasSubstr("\u05D0\u05D1\u05D2 \u05D3"));
}

// The first word spans 100 to 115 and the second 80 to 95. Inside each show the pen moves right,
// so each word is reversed by itself, and the blocks stay in the order they were drawn.
TEST_F(TextExtraction, RightToLeftWordsDrawnFromTheirLastLetterStayTurnedRoundEachOnItsOwn) {
  // Two words, each drawn forwards as it is seen, the second left of the first.
  Load(HebrewPage("BT /H 10 Tf 100 150 Td (\\003\\002\\001) Tj -20 0 Td (\\004\\003\\002) Tj ET"));
  EXPECT_EQ(Blocks(kBlocks), "\u05D0\u05D1\u05D2|\u05D1\u05D2\u05D3");
}

// The baseline of vertical text runs down the page, so the corner at its end, 3 and 4, lies 3 x 10
// points below the first, at 120, and the top corners lie to the right, at x 60.
TEST_F(TextExtraction, AVerticalFontsTextRunsDownFromItsOperator) {
  test::PdfBuilder builder;
  const std::string to_unicode = builder.AddStream("",
                                                   "begincmap 1 begincodespacerange <0000> <FFFF> endcodespacerange "
                                                   "1 beginbfrange <0001> <0003> <0041> endbfrange endcmap");
  builder.AddPage("BT /V 10 Tf 50 150 Td <000100020003> Tj ET",
                  "/Resources << /Font << /V << /Type /Font /Subtype /Type0 /BaseFont /Vertical /Encoding /Identity-V "
                  "/ToUnicode " +
                      to_unicode +
                      " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Vertical "
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /DW 1000 "
                      "/FontDescriptor << /Type /FontDescriptor /FontName /Vertical /Flags 4 >> >>] >> >> >>");
  Load(builder.Build());
  UseEditorSettings();
  EXPECT_EQ(Blocks(kBlocks), "ABC");
  const int list = pdf_.ExtractPageTextBlocks(kBlocks);
  const auto corner = [&](int i) { return pdf_.GetTextBlockBound(list, 1, i); };
  // Bottom left where the operator puts it; three advances of a size each down the page, one size wide.
  EXPECT_NEAR(corner(1), 50, 0.001);
  EXPECT_NEAR(corner(2), 150, 0.001);
  EXPECT_NEAR(corner(3), 50, 0.001);
  EXPECT_NEAR(corner(4), 120, 0.001);
  EXPECT_NEAR(corner(7), 60, 0.001);
  EXPECT_NEAR(corner(8), 150, 0.001);
}

// Red set with rg is written as "#FF0000", while the four CMYK parts 0 1 0 0 give "00FF0000"
// without the sign. From the top of the 200 point page the baseline is at 15.18; Helvetica's
// descent of 2.07 gives 17.25 and its ascent of 7.18 gives 8. The widths 6.67 and 3.55 add up to
// the right edge at 60.22.
TEST_F(TextExtraction, BlocksAreWrittenInEachLayout) {
  LoadText("1 0 0 rg 50 184.82 Td (A\") Tj 0 1 0 0 k 0 -40 Td (b) Tj 50 0 Td (c) Tj");
  EXPECT_EQ(Text(7), "           A\"\n\n\n\n           b         c\n");
  EXPECT_EQ(Text(8), "A\\\"\nb\nc\n");
  EXPECT_EQ(Text(9), "");
  pdf_.SetOrigin(1);
  pdf_.SetTextExtractionOptions(4, 1);
  EXPECT_THAT(Text(5),
              testing::StartsWith("\"Helvetica\",#FF0000,10,50,17.25,60.22,17.25,60.22,8,50,8,\"A\\\"\"\n6.67,3.55\n"
                                  "\"Helvetica\",00FF0000,"));
  EXPECT_EQ(ReplaceAll(WideToUtf8(pdf_.GetTextBlockAsString(pdf_.ExtractPageTextBlocks(kBlocks), 1)), "\r\n", " "),
            "CNT:2 FNT:Helvetica SIZ:10 CLR:#FF0000 TX1:50 TY1:17.25 TX2:60.22 TY2:17.25 TX3:60.22 TY3:8 TX4:50 TY4:8 "
            "WID:6.67,3.55 TXT:A\"");
}

// Things that look like text but are not have to be stepped over: an open parenthesis in a
// comment, and image data that holds "EI" and two more parentheses. The image is 5 samples of 8
// bits, so its data is exactly the five bytes "xEI((" and the real EI comes after them.
TEST_F(TextExtraction, TheDirectWayFollowsOnlyTheTextOperators) {
  LoadText(
      "72 150 Td (one) Tj % a stray (\n ET BI /W 5 /H 1 /BPC 8 /CS /G ID xEI(( EI BT 1 0 0 rg 72 136 Td "
      "[(t) -100 (wo) -300 (words)] TJ (next) '");
  EXPECT_EQ(Text(0), "\n\none \ntwo words\nnext");
  // Layout 2 writes the red of "1 0 0 rg" as #0000FF, where layout 5 writes #FF0000.
  EXPECT_THAT(Text(2), testing::StartsWith(
                           "72,150,#000000,10,\"Helvetica\",\"one\"\n72,136,#0000FF,10,\"Helvetica\",\"two words\"\n"));
}

TEST_F(TextExtraction, AbsurdPositionsAndSizesGiveBoundedText) {
  // "b" starts at 5 and is 0.556 times the huge size wide, so "i" already starts near 5.56e11, far
  // beyond the page edge at about 1e10. The length limit guards against padding that grows with
  // the coordinates.
  LoadText(
      "1 0 0 1 99999999999 -99999999999 Tm (far) Tj /F1 999999999999 Tf 1 0 0 1 5 5 Tm (big) Tj (ger) Tj /F1 0 Tf "
      "(none) Tj",
      "/MediaBox [0 0 9999999999 9999999999]");
  // Of all this only the first glyph of the huge text starts on the page.
  EXPECT_THAT(Text(7), testing::AllOf(testing::HasSubstr("b"), testing::Not(testing::HasSubstr("far")),
                                      testing::SizeIs(testing::Lt(100'000))));
}

// A double quote operator without its string shows nothing and adds no line, while the full form
// "1 2 (b)" moves to the next line and shows "b". In the last case a single quote without a string
// must not stop the "a" after it.
TEST_F(TextExtraction, TheQuoteOperatorsTakeMissingOperands) {
  const struct {
    const char* content;
    const char* text;
  } cases[] = {
      {"(a) Tj \" (b) '", "a\nb"},
      {"(a) Tj 1 \"", "a"},
      {"(a) Tj 1 2 (b) \"", "a\nb"},
      {"' (a) Tj", "a"},
  };
  for (const auto& [content, text] : cases) {
    LoadText("20 100 Td 12 TL " + std::string(content));
    // Trimming hides breaks before and after the text, so what counts is the break between "a" and
    // "b".
    EXPECT_EQ(Trim(Text(0)), text) << content;
    EXPECT_THAT(Text(7), testing::HasSubstr("a")) << content;
  }
}

TEST_F(TextExtraction, FiftyThousandWordsTakeNoTime) {
  std::string content = "/F1 2 Tf ";
  for (int i = 0; i < 50'000; ++i)
    content += "1 0 0 1 " + std::to_string(i % 200 * 9) + ' ' + std::to_string(i / 200 * 3) + " Tm (word) Tj ";
  LoadText(content, "/MediaBox [0 0 1800 750]");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(std::ranges::count(Text(7), 'w'), 50'000);
  UseEditorSettings();
  EXPECT_EQ(pdf_.GetTextBlockCount(pdf_.ExtractPageTextBlocks(kBlocks)), 50'000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// Half are squares and half highlights, none with an appearance stream of its own, so their look
// has to be made from their entries.
TEST_F(TextExtraction, AnnotationsWhoseMadeAppearanceHoldsNoTextCostNothingToRead) {
  test::PdfBuilder builder;
  std::string annotations;
  for (int i = 0; i < 100'000; ++i) {
    const char* kinds[] = {"/Subtype/Square/C[1 0 0]", "/Subtype/Highlight/QuadPoints[10 30 30 30 10 10 30 10]"};
    annotations += builder.Add(std::string("<</Type/Annot/Rect[10 10 30 30]") + kinds[i % 2] + ">>") + ' ';
  }
  builder.AddPage("BT /F1 10 Tf 20 100 Td (Heading) Tj ET", "/Annots[" + annotations + "]");
  Load(builder.Build());
  // Taken after loading, so that the limit of 64 MiB covers what the reading adds and not the
  // document itself.
  const size_t peak_before = test::PeakResidentBytes();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THAT(Text(0), testing::HasSubstr("Heading"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2) * test::kSanitizerSlowdown);
  if (test::kMeasuresMemory) {
    EXPECT_LT(test::PeakResidentBytes() - peak_before, size_t{64} << 20);
  }
}

/// The text of a page in every layout that reads its annotations, its lists of blocks and words, and its images.
std::string EveryReading(TZaltoPDF& pdf) {
  std::string texts;
  for (const int layout : {3, 4, 6, 7, 8}) texts += WideToUtf8(pdf.GetPageText(layout));
  // These lists and the image list are made and released for the work they cause; their contents
  // are not part of the returned text.
  for (const int unit : {kBlocks, kWords}) pdf.ReleaseTextBlocks(pdf.ExtractPageTextBlocks(unit));
  pdf.ReleaseImageList(pdf.GetPageImageList(0));
  return texts;
}

TEST_F(TextExtraction, AnnotationsThatShowNothingAreNotParsedAgainForEachReading) {
  test::PdfBuilder builder;
  std::string annotations;
  for (int i = 0; i < 100'000; ++i)
    annotations += builder.Add("<</Type/Annot/Subtype/Square/Rect[10 10 30 30]/C[1 0 0]/Border[0 0 1]>>") + ' ';
  builder.AddPage("BT /F1 10 Tf 20 100 Td (Heading) Tj ET", "/Annots[" + annotations + "]");
  Load(builder.Build());
  const auto start = std::chrono::steady_clock::now();
  // Each call makes five page texts, two lists of blocks and one of images, so three calls pass
  // over the 100,000 annotations 24 times within the limit.
  for (int reading = 0; reading < 3; ++reading) EXPECT_THAT(EveryReading(pdf_), testing::HasSubstr("Heading"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3) * test::kSanitizerSlowdown);
}

// The first reading finds no text in the square, and whatever is remembered from that must not
// outlive the change to the object. The page lists the same annotation twice.
TEST_F(TextExtraction, AnAnnotationChangedAfterAReadingShowsInTheNext) {
  test::PdfBuilder builder;
  const std::string note = builder.Add("<</Type/Annot/Subtype/Square/Rect[10 120 190 160]>>");
  builder.AddPage("BT /F1 10 Tf 20 100 Td (Heading) Tj ET", "/Annots[" + note + " " + note + "]");
  Load(builder.Build());
  EXPECT_THAT(EveryReading(pdf_), testing::Not(testing::HasSubstr("Remark")));
  // std::stoi reads the leading object number of the reference and stops at the blank after it.
  // The replacement keeps that number, so the page's Annots entries lead to the new free text.
  ASSERT_EQ(pdf_.SetObjectFromString(std::stoi(note),
                                     "<</Type/Annot/Subtype/FreeText/Rect[10 120 190 160]/Contents(Remark)"
                                     "/DA(/Helv 12 Tf 0 g)>>"),
            1);
  EXPECT_THAT(WideToUtf8(pdf_.GetPageText(7)), testing::HasSubstr("Remark"));
}

}  // namespace
}  // namespace veldomark

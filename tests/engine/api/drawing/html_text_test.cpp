/*
 * Checks which fonts HTML text takes, where a matrix puts it, what a box too low for it returns,
 * and how justified lines fill a column. The engine's return values are compared first; the saved
 * PDF then goes to outside tools that name its fonts and give each word's place. Heights passed in
 * count from the page's bottom, but those from WordBoxes count from its top, so height h is looked
 * for at 300 - h.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/api/zalto_pdf.h"
#include "tests/engine/api/drawing/word_boxes.h"

namespace veldomark {
namespace {

using namespace test;
using testing::ContainsRegex;
using testing::Not;

/// A page 300 points square, measured from its bottom-left corner.
class HTMLText : public testing::Test {
 protected:
  HTMLText() { engine_.SetPageDimensions(300, 300); }

  TZaltoPDF engine_;
};

TEST_F(HTMLText, ChosenFontsDrawTheirStyles) {
  TZaltoPDF other;
  // Runs before engine_ adds a font of its own: handles of two documents may be equal numbers, and
  // then this one could name a valid font.
  EXPECT_EQ(engine_.SetHTMLNormalFont(u"Set", other.AddStandardFont(0)), 0) << "a font of another document";
  const int times = engine_.AddStandardFont(8);
  const int courier = engine_.AddStandardFont(1);
  const int symbol = engine_.AddStandardFont(12);
  EXPECT_TRUE(engine_.SetHTMLNormalFont(u"Set", times) && engine_.SetHTMLBoldFont(u"Set", courier) &&
              engine_.SetHTMLItalicFont(u"Set", times) && engine_.SetHTMLBoldItalicFont(u"Set", symbol));
  EXPECT_EQ(engine_.DrawHTMLText(20, 280, 200, u"plain <b>bold</b> <i>slanted</i>"), 1);

  const std::string pdf = engine_.SaveToString();
  const std::string fonts = OutputOnPdf(pdf, {"pdffonts", "{}"});
  EXPECT_THAT(fonts, ContainsRegex("Times-Roman"));
  EXPECT_THAT(fonts, ContainsRegex("Courier-Bold"));
  EXPECT_THAT(fonts, Not(ContainsRegex("Helvetica"))) << "no default font was needed";
  EXPECT_EQ(PdfText(pdf, 1), "plain bold slanted");
}

TEST_F(HTMLText, AMatrixPlacesTheTextAndTheBoxReturnsTheRest) {
  // A break straight after a letter would mark a soft hyphen.
  const std::u16string three_lines = u"one <br>two <br>three";
  struct Case {
    double width;
    const char16_t* html;
    int lines;
  };
  const Case counts[] = {{200, three_lines.c_str(), 3}, {0, u"one", 0}, {200, u"", 0}, {1000, u"one two", 1}};
  for (const Case& c : counts) EXPECT_EQ(engine_.GetHTMLTextLineCount(c.width, c.html), c.lines) << c.width;
  const double width = engine_.GetHTMLTextWidth(200, three_lines);
  EXPECT_GT(width, 0);
  EXPECT_LT(width, 60) << "the widest line, not the column";
  EXPECT_EQ(engine_.GetHTMLTextWidth(-1, three_lines), 0);

  EXPECT_EQ(engine_.DrawHTMLTextMatrix(0, u"refused", 1, 0, 0, 1, 0, 0), 0);
  EXPECT_EQ(engine_.DrawHTMLTextMatrix(200, u"moved", 1, 0, 0, 1, 150, 100), 1);
  // One and a half lines of this height leave room for the first line only, whatever size the
  // default font has.
  const double height = engine_.GetHTMLTextHeight(200, u"one");
  // The matrix places the box as it would an image: its unit square becomes the box.
  const double box = height * 1.5;
  // The matrix puts the box's bottom at 250 - box and its top at 250, so counted from the page's
  // top it reaches from 50 to 50 + box.
  const std::u16string rest = engine_.DrawHTMLTextBoxMatrix(200, box, three_lines, 200, 0, 0, box, 20, 250 - box);
  EXPECT_NE(rest, u"");
  EXPECT_EQ(rest.find(u"one"), std::u16string::npos) << "the first line fitted";
  EXPECT_NE(rest.find(u"three"), std::u16string::npos);
  EXPECT_EQ(engine_.DrawHTMLTextBoxMatrix(200, 100, u"all", 200, 0, 0, 100, 20, 0), u"");

  const std::string pdf = engine_.SaveToString();
  const auto words = WordBoxes(pdf);
  // Fatal when a word is missing, since at() below would throw.
  ASSERT_TRUE(words.contains("moved") && words.contains("one") && words.contains("all"));
  EXPECT_FALSE(words.contains("refused") || words.contains("three"));
  EXPECT_NEAR(words.at("moved").x0, 150, 2);
  EXPECT_TRUE(words.at("moved").y1 > 190 && words.at("moved").y0 < 210) << "about the matrix's origin";
  EXPECT_NEAR(words.at("one").x0, 20, 2);
  EXPECT_TRUE(words.at("one").y0 > 48 && words.at("one").y1 < 50 + box) << "within the box";
  EXPECT_NEAR(words.at("all").x0, 20, 2);
  EXPECT_TRUE(words.at("all").y0 > 198 && words.at("all").y1 < 300);
}

TEST_F(HTMLText, JustifiedLinesReachBothEdges) {
  // No word comes twice here, as WordBoxes keeps one box for each distinct word.
  const std::u16string words =
      u"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma tau upsilon phi "
      u"chi psi omega";
  struct Case {
    const char16_t* paragraph;
    bool last_line_full;
    const char* what;
  };
  const Case cases[] = {{u"<p align=justified>", false, "justified"},
                        {u"<p align=forcejustified>", true, "justified to the last line"}};
  for (const Case& c : cases) {
    TZaltoPDF engine;
    engine.SetPageDimensions(300, 300);
    ASSERT_EQ(engine.DrawHTMLText(20, 280, 200, c.paragraph + words + u"</p>"), 1);
    ASSERT_GT(engine.GetHTMLTextLineCount(200, words), 2);
    const auto boxes = WordBoxes(engine.SaveToString());
    ASSERT_TRUE(boxes.contains("alpha") && boxes.contains("omega"));
    double first_line_end = 0;
    // The map is ordered by word, not by place: words whose tops are within a point of alpha's
    // share its line, and the rightmost edge among them ends it.
    for (const auto& [word, box] : boxes) {
      if (std::abs(box.y0 - boxes.at("alpha").y0) < 1) first_line_end = std::max(first_line_end, box.x1);
    }
    EXPECT_NEAR(boxes.at("alpha").x0, 20, 1.5);
    EXPECT_NEAR(first_line_end, 220, 1.5) << "the first line is stretched";
    // The column runs from 20 to 220. Plain justification must leave the last word short of 220,
    // so reaching the edge fails that case just as missing it fails the other.
    EXPECT_EQ(std::abs(boxes.at("omega").x1 - 220) < 1.5, c.last_line_full) << c.what;
  }
}

}  // namespace
}  // namespace veldomark

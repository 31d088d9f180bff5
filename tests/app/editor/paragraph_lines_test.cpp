#include "app/editor/paragraph_lines.h"

#include <gmock/gmock.h>

#include <vector>

namespace veldomark::app {
namespace {

using testing::ElementsAreArray;

/// A piece of text of `size` points, its box three quarters as high.
LineBox Piece(double left, double right, double baseline, double size) {
  return {.left = left, .right = right, .baseline = baseline, .height = 0.75 * size, .size = size};
}

/// The top of a page in two columns, drawn as one text object: a title, two centred lines of authors with raised
/// marks, an affiliation, then each column's lines at one step.
const std::vector<LineBox> kPage = {
    Piece(80, 530, 700, 18),   // 0 the title
    Piece(120, 250, 645, 11),  // 1 authors
    Piece(250, 255, 649, 8),   // 2 a mark raised on them
    Piece(255, 480, 645, 11),  // 3 the rest of the line
    Piece(95, 510, 632, 11),   // 4 more authors
    Piece(510, 514, 636, 8),   // 5 their mark
    Piece(265, 340, 604, 9),   // 6 an affiliation
    Piece(54, 293, 434, 9),    // 7 the left column
    Piece(54, 293, 424, 9),    // 8
    Piece(54, 200, 414, 9),    // 9 a short line
    Piece(317, 556, 434, 9),   // 10 the right column, on the same baselines
    Piece(317, 556, 424, 9),   // 11
    Piece(54, 293, 390, 9),    // 12 the left column again, after a wider gap
    Piece(54, 293, 380, 9),    // 13
};

TEST(ParagraphLines, AreOfOneColumnOneSizeAndEvenlySpaced) {
  struct Case {
    const char* what;
    std::size_t clicked;
    std::vector<std::size_t> paragraph;
  };
  const Case cases[] = {
      {"authors, with the marks that hang on their lines", 1, {1, 2, 3, 4, 5}},
      {"a raised mark clicked alone", 2, {2}},
      {"the title, of its own size", 0, {0}},
      {"an affiliation further down", 6, {6}},
      {"a column, without the other one or the lines past a wider gap", 8, {7, 8, 9}},
      {"the other column", 10, {10, 11}},
      {"the lines after the gap", 13, {12, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THAT(ParagraphOf(kPage, c.clicked), ElementsAreArray(c.paragraph));
  }
}

TEST(ParagraphLines, AnUnevenStepEndsTheParagraph) {
  // Steps of 12, 12 and then 15: the last line is another paragraph's.
  const std::vector<LineBox> lines = {Piece(50, 300, 500, 10), Piece(50, 300, 488, 10), Piece(50, 300, 476, 10),
                                      Piece(50, 300, 461, 10)};
  EXPECT_THAT(ParagraphOf(lines, 0), ElementsAreArray({0u, 1u, 2u}));
  EXPECT_THAT(ParagraphOf(lines, 3), ElementsAreArray({3u}));
}

TEST(ParagraphLines, AreFoundAtOnceAmongAPagesWorthOfLinesInOneTextObject) {
  // Two columns of 50,000 evenly spaced lines, each with a mark hanging on it.
  std::vector<LineBox> lines;
  for (int i = 0; i < 50000; ++i) {
    const double baseline = 600000 - 10.0 * i;
    lines.push_back(Piece(54, 293, baseline, 9));
    lines.push_back(Piece(317, 556, baseline, 9));
    lines.push_back(Piece(293, 297, baseline + 3, 6));
  }
  const std::vector<std::size_t> paragraph = ParagraphOf(lines, 3000);
  EXPECT_EQ(paragraph.size(), 100000u) << "the left column's lines and their marks";
  EXPECT_EQ(lines[paragraph.back()].left, 293);
}

}  // namespace
}  // namespace veldomark::app

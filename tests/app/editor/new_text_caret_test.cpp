#include "app/editor/new_text_caret.h"

#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// One character a point wide, as a fixed-pitch layout would measure it.
double Width(std::u16string_view part) { return static_cast<double>(part.size()); }

TEST(NewTextCaret, LinesFollowTheTypedTextAcrossTheirBreaks) {
  // Seventeen characters wrapped at the space after the eleventh: lines of 11 and 5.
  const std::u16string typed = u"abcdefghijk lmnop";
  NewTextLayout layout = AlignLines(typed, {{u"abcdefghijk", QRectF(0, 0, 11, 10)}, {u"lmnop", QRectF(0, 12, 5, 10)}});
  MeasureLines(layout, typed, Width);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[1].start, 12) << "after eleven characters and the one that broke the line";
  struct Case {
    int position;
    int line;
    double offset;
  };
  const Case cases[] = {{0, 0, 0}, {5, 0, 5}, {11, 0, 11}, {12, 1, 0}, {14, 1, 2}, {17, 1, 5}, {40, 1, 5}};
  for (const Case& c : cases) {
    const CaretSpot spot = CaretSpotOf(layout, c.position);
    EXPECT_EQ(spot.line, c.line) << c.position;
    EXPECT_DOUBLE_EQ(spot.offset, c.offset) << c.position;
  }
  EXPECT_EQ(CaretSpotOf({}, 0).line, -1) << "an empty text has the caret of no line";
  // Home and End keep to the caret's line: End on the second gives the whole text's length.
  EXPECT_EQ(LineEndOf(layout, 14), 17);
  EXPECT_EQ(LineStartOf(layout, 14), 12);
  EXPECT_EQ(LineEndOf(layout, 3), 11);

  // A press on the left half of a line's first character goes before it, anywhere else in a character after it.
  const NewTextLayout& measured = layout;
  const std::pair<QPointF, std::optional<int>> presses[] = {{{0.3, 5}, 0},   {{0.7, 5}, 1},   {{4.2, 5}, 5},
                                                            {{0.4, 15}, 12}, {{4.9, 15}, 17}, {{3, 11}, std::nullopt}};
  for (const auto& [point, position] : presses) EXPECT_EQ(PositionAt(measured, point), position) << point.x();
}

TEST(NewTextCaret, TheEnginesLayoutGivesTheLinesOfAWrappedText) {
  TZaltoPDF engine;
  engine.NewDocument();
  engine.SetPageDimensions(100, 60);
  engine.SetTextSize(12);
  ASSERT_GT(engine.DrawTextBox(0, 60, 100, 60, u"Bonjour tout le monde, voici un texte", 1), 0);
  const std::vector<ExtractedLine> lines = ReadTextLines(engine, 60);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].text, u"texte");
  EXPECT_LT(lines[0].area.top(), lines[1].area.top()) << "y runs downward";
  EXPECT_GE(lines[0].area.top(), 0);
  EXPECT_LE(lines.back().area.bottom(), 60);
}

TEST(NewTextCaret, ACaretIsRedAndASelectionHatched) {
  const NewTextLayout layout{{{0, 5, QRectF(10, 10, 50, 12)}}};
  QImage caret(100, 40, QImage::Format_ARGB32);
  caret.fill(Qt::white);
  DrawTextCursor(caret, layout, {0, 20}, std::nullopt, 1, {});
  EXPECT_EQ(caret.pixelColor(30, 16), QColor(Qt::red)) << "a line at the left plus the offset";
  QImage selection(100, 40, QImage::Format_ARGB32);
  selection.fill(Qt::white);
  DrawTextCursor(selection, layout, {0, 40}, CaretSpot{0, 5}, 1, {});
  EXPECT_EQ(selection.pixelColor(30, 16), QColor(Qt::white)) << "a selection leaves the caret out";
  int grey = 0;
  for (int x = 16; x < 50; ++x) grey += selection.pixelColor(x, 16) != QColor(Qt::white);
  EXPECT_GT(grey, 0) << "hatched between its ends, drawn backwards or forwards";
  QImage empty(100, 40, QImage::Format_ARGB32);
  empty.fill(Qt::white);
  DrawTextCursor(empty, {}, {}, std::nullopt, 1, {ContentAlignment::kCentre, 80, 14});
  EXPECT_EQ(empty.pixelColor(40, 8), QColor(Qt::red)) << "an empty text's caret stands where its alignment says";
}

}  // namespace
}  // namespace veldomark::app

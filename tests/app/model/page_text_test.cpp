#include "app/model/search/page_text.h"

#include <gmock/gmock.h>

#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using testing::ElementsAre;

/// Two lines of Helvetica at 10 points, and a third in the same row as the first, further right.
class PageTextTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(engine_.LoadFromString(test::OnePagePdf("BT /F1 10 Tf 20 150 Td (Hello brave world) Tj 0 -20 Td "
                                                      "(second line) Tj ET BT /F1 10 Tf 150 150 Td (aside) Tj ET"),
                                     u""),
              1);
    text_ = PageText::Read(engine_, ExtractionSettings{});
    ASSERT_EQ(text_.Lines().size(), 3u);
  }
  /// The middle of a character.
  TPointEx At(int line, int at) const {
    const Quad& box = text_.Lines()[line].boxes[at];
    return (box.top_left + box.bottom_right) / 2;
  }

  TZaltoPDF engine_;
  PageText text_;
};

TEST_F(PageTextTest, ASelectionRunsFromGapToGapAlongTheReadingOrder) {
  // "b" of "brave", just before its middle; "c" of "second", just after its middle.
  const auto from = text_.GapNearest(At(0, 6) - TPointEx(1, 0));
  const auto to = text_.GapNearest(At(1, 2) + TPointEx(1, 0));
  ASSERT_TRUE(from && to);
  EXPECT_EQ(*from, (TextPosition{0, 6}));
  EXPECT_EQ(*to, (TextPosition{1, 3}));
  EXPECT_EQ(text_.Text(*from, *to), "brave world\nsec");
  EXPECT_EQ(text_.Text(*to, *from), "brave world\nsec") << "dragged backwards";
  const std::vector<Quad> areas = text_.Areas(*from, *to);
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0].bottom_left, text_.Lines()[0].boxes[6].bottom_left);
  EXPECT_EQ(areas[0].top_right, text_.Lines()[0].boxes.back().top_right);
  EXPECT_EQ(areas[1].top_right, text_.Lines()[1].boxes[2].top_right);
  // Past the end of the text, the last line's end.
  EXPECT_EQ(text_.GapNearest({190, 100}), (TextPosition{2, 5}));
  EXPECT_EQ(text_.Text({0, 12}, {2, 5}), "world\nsecond line\naside");
  EXPECT_EQ(text_.Text({1, 7}, {2, 5}), "line\naside");
  EXPECT_EQ(text_.Text({0, 12}, {0, 17}) + "|" + text_.Text({0, 12}, {1, 0}), "world|world");
}

TEST_F(PageTextTest, AWordIsItsLettersAndACharacterIsFoundOnlyOnItsLine) {
  const auto on_r = text_.CharacterAt(At(0, 7));
  ASSERT_TRUE(on_r);
  const auto [from, to] = text_.WordAt(*on_r);
  EXPECT_EQ(text_.Text(from, to), "brave");
  EXPECT_EQ(text_.Text(text_.WordAt({0, 5}).first, text_.WordAt({0, 5}).second), " ");
  EXPECT_FALSE(text_.CharacterAt({100, 100})) << "between the lines";
  EXPECT_FALSE(text_.CharacterAt({100, 10}));
  EXPECT_TRUE(text_.CharacterAt(At(0, 0) - TPointEx(0, 5))) << "a little below the baseline";
}

TEST_F(PageTextTest, AnAreaTakesTheCharactersWhoseMiddleItHolds) {
  // Across "brave wo" and the end of "second line", not reaching "aside".
  const QRectF area(QPointF(At(0, 6).x() - 1, 125), QPointF(At(0, 13).x() + 1, 160));
  EXPECT_EQ(text_.TextIn(area), "brave wo\nd line");
  EXPECT_EQ(text_.TextIn(QRectF(0, 0, 200, 200)), "Hello brave world\nsecond line\naside");
  EXPECT_EQ(text_.TextIn(QRectF(0, 0, 10, 10)), "");
  // Lines of one row are joined by a blank.
  EXPECT_EQ(text_.TextIn(QRectF(0, 145, 200, 20)), "Hello brave world aside");
}

}  // namespace
}  // namespace veldomark::app

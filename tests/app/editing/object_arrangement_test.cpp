// Aligning, spacing and sizing objects: the arithmetic of the boxes, and the page as written at each rotation.
#include "app/editing/writers/object_arrangement.h"

#include <gmock/gmock.h>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/model/documents/doc_item.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/editing/listed_page.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

// Checks the arranging of chosen objects in two stages: SpaceBounds, AlignBounds and
// EqualizeBounds compute new boxes from old ones without a document, and ApplyArrangement moves
// the objects of a real page to such boxes. The arithmetic is compared with numbers worked out by
// hand, and results keep the order of the input, whatever order the boxes have on the page. The
// page test lists the objects, picks positions in that list, applies the boxes, then lists the
// document afresh to read what was written.
TEST(ArrangementTest, SpacesEquallyAndKeepsTheOrderOfBoxesAtOnePlace) {
  const std::vector<PageBounds> boxes = {{0, 0, 10, 10}, {50, 0, 60, 10}, {12, 0, 22, 10}, {12, 20, 22, 30}};
  const std::vector<PageBounds> spaced = SpaceBounds(boxes, SpacingAxis::kHorizontal, SpacingStep::kEqual);
  EXPECT_EQ(spaced[0].left, 0);
  EXPECT_EQ(spaced[1].left, 50) << "the first and the last stay";
  // Gaps of (60 - 40) / 3 between 0-10, then the two at 12 in their order, then 50-60.
  EXPECT_NEAR(spaced[2].left, 10 + 20.0 / 3, 1e-9);
  EXPECT_NEAR(spaced[3].left, 10 + 2 * 20.0 / 3 + 10, 1e-9);

  // Each click starts from the boxes of the click before, so the steps add up: 50 + 3 * 2 = 56.
  std::vector<PageBounds> wider = boxes;
  for (int click = 0; click < 3; ++click) wider = SpaceBounds(wider, SpacingAxis::kHorizontal, SpacingStep::kWider);
  EXPECT_EQ(wider[1].left, 56) << "each click moves the last box out by two points";

  const std::vector<PageBounds> column = {{0, 90, 10, 100}, {0, 0, 10, 10}, {0, 60, 10, 70}};
  // The heights take 30 of the 100 points and leave two gaps of 35, so the middle box, last in the
  // input, runs from 55 down to 45.
  const std::vector<PageBounds> down = SpaceBounds(column, SpacingAxis::kVertical, SpacingStep::kEqual);
  EXPECT_NEAR(down[2].top, 55, 1e-9) << "top to bottom: halfway between the first's bottom and the last's top";
}

TEST(ArrangementTest, AlignsEdgesAndCentresAndEqualizesSizes) {
  const std::vector<PageBounds> boxes = {{10, 10, 30, 20}, {50, 40, 90, 80}};
  const PageBounds page{0, 0, 200, 100};
  using A = Alignment;
  // The first box is the reference; the second moves and keeps its size. For kCenterH the first
  // has its middle at 20, so the second, 40 wide, runs from 0 to 40. For kPageCenterH the page's
  // middle at 100 gives 80 to 120. A result may leave the page, as -10 and -20 do.
  const struct {
    Alignment alignment;
    PageBounds second;
  } cases[] = {
      {A::kLeft, {10, 40, 50, 80}},         {A::kRight, {-10, 40, 30, 80}},      {A::kTop, {50, -20, 90, 20}},
      {A::kBottom, {50, 10, 90, 50}},       {A::kCenterH, {0, 40, 40, 80}},      {A::kCenterV, {50, -5, 90, 35}},
      {A::kPageCenterH, {80, 40, 120, 80}}, {A::kPageCenterV, {50, 30, 90, 70}},
  };
  for (const auto& c : cases) {
    const PageBounds b = AlignBounds(boxes, c.alignment, page)[1];
    EXPECT_EQ((std::array{b.left, b.bottom, b.right, b.top}),
              (std::array{c.second.left, c.second.bottom, c.second.right, c.second.top}))
        << static_cast<int>(c.alignment);
  }
  // The second box takes the first's 20 by 10 and keeps its left and top edges: 50 + 20 = 70 and
  // 80 - 10 = 70.
  const PageBounds sized = EqualizeBounds(boxes, SizeMode::kBoth)[1];
  EXPECT_EQ((std::array{sized.left, sized.bottom, sized.right, sized.top}), (std::array{50.0, 70.0, 70.0, 80.0}));
  EXPECT_EQ(EqualizeBounds(boxes, SizeMode::kWidth)[1].Height(), 40);
}

class ArrangementOnPageTest : public test::InBothSpeedModes {
 protected:
  PageObjectList Listed(TDocItem& document) { return ListedObjects(workspace_, document); }
  static std::vector<int> Rectangles(const PageObjectList& list) {
    std::vector<int> positions;
    for (int i = 0; i < std::ssize(list.Objects()); ++i) {
      if (list.Objects()[i].kind == ObjectKind::kVector) positions.push_back(i);
    }
    return positions;
  }
};
INSTANTIATE_TEST_SUITE_P(SpeedMode, ArrangementOnPageTest, testing::Bool());

TEST_P(ArrangementOnPageTest, AlignsAndSpacesOnThePageAtEveryRotation) {
  // Three squares and one turned by 45 degrees.
  const std::string content =
      "0 0 1 rg 20 20 20 20 re f 70 50 20 20 re f 150 30 30 30 re f "
      "q 0.7071 0.7071 -0.7071 0.7071 110 120 cm 0 0 20 20 re f Q";
  // The expected numbers are the same at each rotation, because the boxes are measured in the
  // page's own space and not as it is shown.
  for (const int rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotation);
    TDocItem& document = Open(QString("r%1.pdf").arg(rotation),
                              test::OnePagePdf(content, "/MediaBox [0 0 200 200] /Rotate " + std::to_string(rotation)));
    PageObjectList list = Listed(document);
    const std::vector<int> chosen = Rectangles(list);
    ASSERT_EQ(chosen.size(), 4u);
    const std::size_t recorded = document.History().Snapshots().size();

    const PageBounds page{0, 0, 200, 200};
    ASSERT_TRUE(ApplyArrangement(workspace_, document, 1, list, chosen,
                                 AlignBounds(BoundsOf(list, chosen), Alignment::kBottom, page), false));
    for (const PageBounds& b : BoundsOf(Listed(document), chosen)) EXPECT_NEAR(b.bottom, 20, 0.01);

    std::vector<PageBounds> boxes = BoundsOf(list, chosen);
    // Only boxes change in this loop; the document is written once, after the third click.
    for (int click = 0; click < 3; ++click) boxes = SpaceBounds(boxes, SpacingAxis::kHorizontal, SpacingStep::kWider);
    ASSERT_TRUE(ApplyArrangement(workspace_, document, 1, list, chosen, boxes, false));
    EXPECT_EQ(document.History().Snapshots().size(), recorded + 2) << "three clicks of spacing are one change";

    std::vector<PageBounds> written = BoundsOf(Listed(document), chosen);
    // The turned square is drawn last but stands third from the left, so the boxes are sorted
    // before their gaps are measured.
    std::ranges::sort(written, {}, &PageBounds::left);
    EXPECT_NEAR(written.back().right, 186, 0.01) << "the last moved out by three steps";
    const double gap = written[1].left - written[0].right;
    // The gaps began as 30, about 5.86 and 25.86, so equal ones show that kWider evens the spacing
    // as well as widening it.
    for (std::size_t i = 1; i + 1 < written.size(); ++i) EXPECT_NEAR(written[i + 1].left - written[i].right, gap, 0.02);
    EXPECT_TRUE(test::IsSoundPdf(EngineScope(document)->SaveToString()));
  }
}

}  // namespace
}  // namespace veldomark::app

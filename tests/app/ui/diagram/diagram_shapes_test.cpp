/*
 * Checks the geometry behind the diagram shapes, from plain numbers up to whole blocks. BoxFrame
 * holds an unturned rectangle and an angle, and its handles are dragged in screen coordinates.
 * Arrow outlines are computed on a grid of 100 by 100 from the length and width of a shaft, and
 * ArrowBlock scales and turns that grid into its frame. The last tests create shapes by name and
 * probe where they are hit.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "app/ui/diagram/arrow_shapes.h"
#include "app/ui/diagram/box_frame.h"
#include "app/ui/diagram/shape_blocks.h"

namespace veldomark::app {
namespace {

using testing::ElementsAre;

// Turning goes through sines and cosines, so points are compared with a small tolerance.
MATCHER_P2(Near, x, y, "") { return std::abs(arg.x() - x) < 1e-6 && std::abs(arg.y() - y) < 1e-6; }

TEST(BoxFrame, SideHandlesKeepTheOppositeSideOnTheScreenWhenTurned) {
  const BoxFrame start{QRectF(0, 0, 100, 50), 90};
  const QPointF left_before = BoxHandlePoint(start, 7, 0);
  // Handle 3 (right) of a box turned by 90 points down on the screen.
  const QPointF right = BoxHandlePoint(start, 3, 0);
  const BoxFrame grown = DragBoxHandle(start, 3, right + QPointF(0, 20), {});
  // The drag of 20 down the screen runs along the box's own width, which grows from 100 to 120. As
  // the box turns about its centre, the rectangle has to move as well: the centre goes from (50,
  // 25) to (50, 35), and the left handle stays at (50, -25).
  EXPECT_NEAR(grown.rect.width(), 120, 1e-9);
  EXPECT_NEAR(grown.rect.height(), 50, 1e-9);
  EXPECT_THAT(BoxHandlePoint(grown, 7, 0), Near(left_before.x(), left_before.y()));
}

TEST(BoxFrame, HandleDragsObeyTheirRules) {
  const BoxFrame start{QRectF(10, 10, 100, 50), 0};
  // Past the opposite side: the minimum size, never a flipped box.
  const BoxFrame flat = DragBoxHandle(start, 5, {60, -100}, {.min_height = 2});
  // Handle 5 moves just the bottom side, so the x of the pointer has no effect and the top stays
  // at 10.
  EXPECT_EQ(flat.rect, QRectF(10, 10, 100, 2));
  const BoxFrame ratio = DragBoxHandle(start, 4, {310, 70}, {.keep_ratio = true});
  EXPECT_NEAR(ratio.rect.width() / ratio.rect.height(), 2, 1e-9);
  EXPECT_EQ(ratio.rect.topLeft(), QPointF(10, 10));
  // The rotation handle turns about the centre, in steps.
  const BoxFrame turned = DragBoxHandle(start, kRotationHandle, {200, 35}, {.rotation_step = 90});
  EXPECT_EQ(turned.angle, 90);
  EXPECT_EQ(turned.rect, start.rect);
  const BoxFrame nan = DragBoxHandle(start, 4, {std::nan(""), 3}, {});
  // A pointer position that is not a number leaves the frame as it was.
  EXPECT_EQ(nan, start);
  // Angles end up from 0 to below 360; an infinite one has no remainder and becomes 0.
  EXPECT_EQ(NormalizeAngle(-90), 270);
  EXPECT_EQ(NormalizeAngle(1e300), NormalizeAngle(std::fmod(1e300, 360.0)));
  EXPECT_EQ(NormalizeAngle(INFINITY), 0);
}

TEST(ArrowShapes, DefaultsOutlinesAndHandles) {
  const ArrowShaft standard(ArrowKind::kStandard);
  EXPECT_THAT(ArrowOutline(ArrowKind::kStandard, standard.Length(), standard.Width()),
              ElementsAre(QPointF(0, 30), QPointF(60, 30), QPointF(60, 0), QPointF(100, 50), QPointF(60, 100),
                          QPointF(60, 70), QPointF(0, 70), QPointF(0, 30)));
  const ArrowShaft block_double(ArrowKind::kBlockDouble);
  EXPECT_EQ(block_double.Length(), 40);
  EXPECT_EQ(block_double.Width(), 20);
  const ArrowShaft corner_double(ArrowKind::kCornerDouble);
  EXPECT_EQ(corner_double.Width(), 20);
  EXPECT_EQ(corner_double.MaxWidth(), 69);
  // The counts include the closing point, which repeats the first: the standard arrow has seven
  // corners and eight points.
  const std::size_t sizes[kArrowKindCount] = {8, 11, 25, 18, 7, 12, 19, 10, 13};
  for (int k = 0; k < kArrowKindCount; ++k) {
    const auto outline = ArrowOutline(ArrowKind(k), 60, 40);
    EXPECT_EQ(outline.size(), sizes[k]) << k;
    EXPECT_EQ(outline.front(), outline.back()) << k;
  }
  // The width is the thickness of the shaft about the middle line, so a width of 40 puts its upper
  // edge at (100 - 40) / 2 = 30.
  EXPECT_EQ(ArrowShaftHandle(ArrowKind::kStandard, 60, 40), QPointF(60, 30));
  EXPECT_EQ(ArrowCaption(ArrowKind::kCornerDouble), "CornerDouble Arrow");
}

TEST(ArrowShapes, ShaftValuesStayWithinTheirLimits) {
  ArrowShaft standard(ArrowKind::kStandard);
  standard.SetLength(120);
  EXPECT_EQ(standard.Length(), 95);
  ArrowShaft chevron(ArrowKind::kChevron);
  chevron.SetLength(3);
  EXPECT_EQ(chevron.Length(), 10);
  ArrowShaft limits(ArrowKind::kStandard);
  // Tightening a limit pulls the current value along: the length drops from 60 to 50, and below,
  // the width rises from 40 to 45.
  limits.SetMaxLength(50);
  EXPECT_EQ(limits.Length(), 50);
  limits.SetMinWidth(45);
  EXPECT_EQ(limits.Width(), 45);
  const ArrowShaft dragged = ArrowShaft(ArrowKind::kStandard).Dragged(10, 5);
  EXPECT_EQ(dragged.Length(), 70);
  // Moving the upper edge down by 5 moves the lower one up by 5, so the width shrinks by 10, from
  // 40 to 30.
  EXPECT_EQ(dragged.Width(), 30);
  const ArrowShaft far = ArrowShaft(ArrowKind::kStandard).Dragged(1000, 1000);
  EXPECT_EQ(far.Length(), 95);
  EXPECT_EQ(far.Width(), 5);
}

TEST(ArrowBlock, TurnedOutlineIsTheGridOutlineTurnedAboutTheCentre) {
  ArrowBlock arrow(ArrowKind::kStandard, {QRectF(0, 0, 100, 100), 90});
  const std::vector<QPointF> outline = arrow.OutlinePoints();
  ASSERT_EQ(outline.size(), 8u);
  // (100, 50), the tip, turned by 90 clockwise about (50, 50), points down.
  EXPECT_THAT(outline[3], Near(50, 100));
  // The offset (-50, -20) from the centre turns into (20, -50), which gives (70, 0).
  EXPECT_THAT(outline[0], Near(70, 0));
}

TEST(ArrowBlock, ShaftHandleAppliesOnlyAfterARealDrag) {
  ArrowBlock arrow(ArrowKind::kStandard, {QRectF(0, 0, 200, 100), 0});
  const QPointF handle = arrow.HandlePoint(kShaftHandle, 0);
  // The frame is 200 wide, so a grid unit is 2 across and 1 down: (60, 30) on the grid lies at
  // (120, 30).
  EXPECT_THAT(handle, Near(120, 30));
  arrow.BeginHandleDrag(kShaftHandle);
  arrow.DragHandle(kShaftHandle, handle, handle + QPointF(20, 5), {});  // 10 and 5 grid units.
  EXPECT_EQ(arrow.EffectiveShaft().Length(), 70);
  // During the drag just the effective shaft changes; the stored one takes the new values when the
  // drag ends with true.
  EXPECT_EQ(arrow.Shaft().Length(), 60);
  arrow.EndHandleDrag(kShaftHandle, true);
  EXPECT_EQ(arrow.Shaft().Length(), 70);
  EXPECT_EQ(arrow.Shaft().Width(), 30);
  arrow.BeginHandleDrag(kShaftHandle);
  arrow.EndHandleDrag(kShaftHandle, false);
  EXPECT_EQ(arrow.Shaft().Length(), 70);
}

TEST(ShapeBlocks, AreOfferedByName) {
  ASSERT_EQ(Shapes().size(), 11u);
  EXPECT_EQ(Shapes()[4].id, "TChevronArrowBlock");
  EXPECT_EQ(Shapes()[4].caption, "Chevron Arrow");
  EXPECT_EQ(Shapes().back().category, "Primitive");
  const auto quad = MakeShape("TQuadArrowBlock");
  // An assertion that stops the test, so the static_cast below is reached only with an ArrowBlock.
  ASSERT_TRUE(dynamic_cast<ArrowBlock*>(quad.get()));
  EXPECT_EQ(static_cast<ArrowBlock&>(*quad).OutlinePoints().size(), 25u);
  // Names are matched with their case, and an unknown one gives an empty pointer.
  EXPECT_FALSE(MakeShape("tquadarrowblock"));
}

TEST(ShapeBlocks, EllipseAndRoundedRectangle) {
  const EllipseBlock ellipse;
  EXPECT_EQ(ellipse.Frame().rect.size(), QSizeF(32, 32));
  // (1, 1) lies inside the bounding square but outside the curve, and the tolerance of 0.1 does
  // not bridge the gap.
  EXPECT_FALSE(ellipse.Hits({1, 1}, 0.1));
  EXPECT_TRUE(ellipse.Hits({16, 16}, 0.1));
  const RoundedBlock rounded;
  EXPECT_EQ(rounded.Frame().rect.size(), QSizeF(100, 50));
  EXPECT_FALSE(rounded.Outline().contains(QPointF(1, 1)));
  EXPECT_TRUE(rounded.Hits({1, 1}, 0));  // The corners are hit too.
}

}  // namespace
}  // namespace veldomark::app

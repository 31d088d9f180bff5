#include "app/editing/content/block_geometry.h"

#include <gtest/gtest.h>

#include "app/editing/content/page_object.h"

namespace veldomark::app {
namespace {

constexpr double kNear = 1e-9;

void ExpectNear(Point actual, Point expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kNear) << what;
  EXPECT_NEAR(actual.y, expected.y, kNear) << what;
}

/// A 200 x 100 page whose shown box starts at (50, 20), on a canvas at two units a point.
CanvasPage Canvas(int rotation) {
  const bool turned = rotation == 90 || rotation == 270;
  const Rect page = turned ? Rect{10, 30, 60, 130} : Rect{10, 30, 110, 80};
  return {page, rotation, 2, {50, 20}};
}

TEST(BlockGeometryTest, CanvasPointsGoToThePageAndBackAtEveryQuarterTurn) {
  // The canvas's top-left corner shows a different corner of the page at each rotation.
  struct Case {
    int rotation;
    Point page_of_canvas_top_left;
  };
  for (const Case& c : {Case{0, {50, 120}}, Case{90, {50, 20}}, Case{180, {250, 20}}, Case{270, {250, 120}}}) {
    const CanvasPage canvas = Canvas(c.rotation);
    const std::string what = "rotation " + std::to_string(c.rotation);
    ExpectNear(canvas.ToPage({canvas.page.x0, canvas.page.y0}).value(), c.page_of_canvas_top_left, what);
    const Point inside{73.25, 41.5};
    ExpectNear(canvas.ToCanvas(canvas.ToPage(inside).value()).value(), inside, what);
  }
  EXPECT_FALSE(Canvas(45).ToPage({0, 0}));
  EXPECT_FALSE(BlockBoxToPage(Canvas(45), {0, 0, 1, 1}));
}

TEST(BlockGeometryTest, BlockBoxOnATurnedPageIsUprightInThePage) {
  // On a page shown a quarter turn, the block's canvas width runs along the page's height.
  const std::optional<PageBounds> box = BlockBoxToPage(Canvas(90), {20, 40, 30, 70});
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->left, 50 + 2 * (40 - 30), kNear);
  EXPECT_NEAR(box->right, 50 + 2 * (70 - 30), kNear);
  EXPECT_NEAR(box->bottom, 20 + 2 * (20 - 10), kNear);
  EXPECT_NEAR(box->top, 20 + 2 * (30 - 10), kNear);
}

TEST(BlockGeometryTest, BlockCornersFollowTheHandlesAndLeaveALineOnATurnedPage) {
  const CanvasPage upright{{0, 0, 200, 100}, 0, 1, {}};
  const Point handles[] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
  const std::optional<Corners> corners = BlockPageCorners(upright, BlockShape::kBox, handles);
  ASSERT_TRUE(corners);
  ExpectNear(corners->top_left, {0, 100}, "top left");
  ExpectNear(corners->bottom_right, {20, 90}, "bottom right");

  const Point ends[] = {{20, 10}, {0, 0}};
  PageObject object;
  object.corners = Corners::OfBox({1, 2, 3, 4});
  EXPECT_TRUE(UpdateBlockPageCorners(object, upright, BlockShape::kLine, ends));
  ExpectNear(object.corners.top_left, {0, 100}, "line");
  const Corners before = object.corners;
  EXPECT_FALSE(UpdateBlockPageCorners(object, Canvas(90), BlockShape::kLine, ends));
  EXPECT_EQ(object.corners, before);
}

TEST(BlockGeometryTest, TurnedBlockGoesBackOnItsAnchor) {
  // A 40 x 20 block at (100, 50), turned a quarter about its centre: its handle 0 moves, the anchor brings it back.
  const RotationAnchor anchor{{100, 50}};
  const Rect bounds{100, 50, 140, 70};
  const Point centre{120, 60};
  auto turned = [&](Point p, Point about) {
    return Point{about.x - (p.y - about.y), about.y + (p.x - about.x)};  // A quarter turn, clockwise on the canvas.
  };
  const Point handle = turned({100, 50}, centre);
  const Point left_top = anchor.BlockPosition(bounds, 90, handle);
  const Point new_centre = left_top + Point{20, 10};
  ExpectNear(turned(left_top, new_centre), anchor.point, "handle 0");
}

TEST(BlockGeometryTest, CornerMeasuresOfUprightAndTurnedObjects) {
  const CornerGeometry upright = ComputeCornerGeometry(Corners::OfBox({10, 20, 50, 30}));
  EXPECT_NEAR(upright.width, 40, kNear);
  EXPECT_NEAR(upright.height, 10, kNear);
  EXPECT_NEAR(upright.angle, 0, kNear);
  EXPECT_NEAR(upright.smallest_y, 20, kNear);
  EXPECT_NEAR(UprightAngle(Corners::OfBox({10, 20, 50, 30})), 0, kNear);

  // Turned a quarter anticlockwise in page space: its top edge now runs upward on the left.
  const Corners turned = Corners::OfMatrix(Matrix{0, 40, -10, 0, 10, 0});
  EXPECT_NEAR(UprightAngle(turned), 90, 1e-6);
  EXPECT_NEAR(ComputeCornerGeometry(turned).width, 40, kNear);
}

}  // namespace
}  // namespace veldomark::app

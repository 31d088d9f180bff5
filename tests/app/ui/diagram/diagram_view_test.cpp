/*
 * Drives a DiagramView with simulated mouse and key events, then checks the frames of its blocks
 * and the signals it sends. The Canvas fixture owns the view and keeps a pointer to the one box in
 * it; scene points become viewport pixels on their way into an event, and most gestures are a
 * press, two moves and a release. Signal spies count what a gesture reports, and taking an entry
 * out of a spy resets its count for the next step. The ruler test stands apart from the fixture
 * and reads its result from a rendered picture.
 */
#include "app/ui/diagram/diagram_view.h"

#include <gmock/gmock.h>

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <utility>

#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/diagram_ruler.h"
#include "app/ui/diagram/group_frame.h"
#include "app/ui/diagram/point_block.h"
#include "app/ui/diagram/shape_blocks.h"

namespace veldomark::app {
namespace {

/// What a widget repaints, as its paint events ask.
class PaintedRegion : public QObject {
 public:
  // Grows with each paint event for as long as the filter is installed, so a fresh object is
  // needed to tell one change from the next.
  QRegion region;
  // Returning false passes the event on, so the watched widget still paints itself.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

/// A canvas at 200 %, with one box block at (50, 50) of 100 x 40 points.
class Canvas : public testing::Test {
 protected:
  // At zoom 2 one scene point is two pixels, so a scene of 400 x 300 takes 800 x 600, the size of
  // the view.
  Canvas() {
    view.resize(800, 600);
    view.setSceneRect(0, 0, 400, 300);
    view.SetZoom(2);
    view.show();
    // The view takes over the block and box merely borrows it, so a test that removes the block
    // must stop using this pointer.
    box = static_cast<BoxBlock*>(view.Add(std::make_unique<BoxBlock>(BoxFrame{QRectF(50, 50, 100, 40), 0})));
    box->SetName("O1_0_1_a");
  }

  // The result has whole pixels; at 200 % a whole or half scene point needs no rounding for its
  // scale.
  QPoint Pixel(QPointF scene) const { return view.mapFromScene(scene); }
  // Goes by way of the midpoint, so the view sees a move that starts the gesture and another that
  // reaches the target. The modifier keys go with the press and the release, not with the moves.
  void Drag(QPointF from, QPointF to, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(view.viewport(), Qt::LeftButton, keys, Pixel(from));
    QTest::mouseMove(view.viewport(), Pixel((from + to) / 2));
    QTest::mouseMove(view.viewport(), Pixel(to));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, keys, Pixel(to));
  }

  DiagramView view;
  BoxBlock* box = nullptr;
};

TEST_F(Canvas, ClickAndAreaAreReleasesThatTheOwnerDecides) {
  QSignalSpy released(&view, &DiagramView::Released);
  // (100, 70) is the centre of the box, which spans 50 to 150 across and 50 to 90 down.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, Pixel({100, 70}));
  ASSERT_EQ(released.size(), 1);
  // The release travels through the spy as a QVariant. Taking it out empties the spy, so the
  // counts in the loop below start from zero.
  auto click = released.takeFirst().at(0).value<DiagramRelease>();
  EXPECT_EQ(click.item, box);
  EXPECT_FALSE(click.area);
  EXPECT_TRUE(click.press_modifiers & Qt::ControlModifier);
  EXPECT_FALSE(box->Chosen());  // The canvas chooses nothing by itself.

  // Five pixels away is still a click, six an area.
  for (const int offset : {5, 6}) {
    // This point lies outside the box, so the press lands on empty canvas. The offset is added
    // after the mapping and counts in pixels, not in scene points.
    const QPoint at = Pixel({10, 10});
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(view.viewport(), at + QPoint(offset, 0));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at + QPoint(offset, 0));
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released.takeFirst().at(0).value<DiagramRelease>().area.has_value(), offset == 6);
  }
}

TEST_F(Canvas, DragMovesChosenBlocksUnlessRestricted) {
  box->SetChosen(true);
  QSignalSpy moving(&view, &DiagramView::Moving);
  QSignalSpy after(&view, &DiagramView::AfterMove);
  QSignalSpy released(&view, &DiagramView::Released);
  Drag({100, 70}, {130, 90});
  // The drag goes 30 right and 20 down, so the corner moves from (50, 50) to (80, 70).
  EXPECT_EQ(box->Frame().rect.topLeft(), QPointF(80, 70));
  // The number of Moving signals depends on how many moves arrive, so just a lower bound is
  // checked, while AfterMove must come once for the whole drag.
  EXPECT_GE(moving.size(), 1);
  EXPECT_EQ(after.size(), 1);
  EXPECT_EQ(released.size(), 1);

  // One pixel of movement starts nothing.
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, Pixel({100, 80}));
  // One pixel is half a scene point here. The press hits the moved box, now 80 to 180 across and
  // 70 to 110 down, so it is the short distance that prevents a move.
  QTest::mouseMove(view.viewport(), Pixel({100, 80}) + QPoint(1, 1));
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, Pixel({100, 80}) + QPoint(1, 1));
  EXPECT_EQ(after.size(), 1);
  EXPECT_EQ(box->Frame().rect.topLeft(), QPointF(80, 70));

  box->SetRestrictions(BlockRestrictions::Fixed());
  // The press still lands on the block, so it is the restriction that keeps the frame and the
  // AfterMove count as they were.
  Drag({100, 80}, {200, 200});
  EXPECT_EQ(box->Frame().rect.topLeft(), QPointF(80, 70));
  EXPECT_EQ(after.size(), 1);
}

TEST_F(Canvas, HandlesResizeAndTurn) {
  box->SetChosen(true);
  QSignalSpy after(&view, &DiagramView::AfterResize);
  // Both ends are worked out before the drag begins, while the handle is still in its old place.
  // The pull is purely horizontal, so the width grows from 100 to 150 and the height stays 40.
  Drag(box->HandlePoint(3, 0), box->HandlePoint(3, 0) + QPointF(50, 0));
  EXPECT_EQ(box->Frame().rect, QRectF(50, 50, 150, 40));
  ASSERT_EQ(after.size(), 1);
  EXPECT_EQ(after.takeFirst().at(1).toInt(), 3);

  box->SetRotationStep(90);
  // The distance of 20 pixels is divided by the zoom to get scene points, here 10, so that the
  // handle is found where it stands on the screen.
  const QPointF turn = box->HandlePoint(kRotationHandle, 20 / view.Zoom());
  // After the resize the centre is (125, 70), so the drop at (225, 70) lies straight to its right,
  // a quarter turn.
  Drag(turn, box->Frame().rect.center() + QPointF(100, 0));
  EXPECT_EQ(box->Frame().angle, 90);
  ASSERT_EQ(after.size(), 1);
  EXPECT_EQ(after.takeFirst().at(1).toInt(), kRotationHandle);
}

TEST_F(Canvas, HandlesBeyondABlockAreRepaintedWhenItIsChosenOrDropped) {
  // A window that is not exposed yet gets no regular paint events, so the recording below could
  // miss the repaint it waits for.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QPoint turn = Pixel(box->HandlePoint(kRotationHandle, 20 / view.Zoom()));
  // The premise of the test: were the handle inside the block's own rectangle, repainting the
  // block would cover it and the checks below would prove nothing.
  ASSERT_FALSE(view.mapFromScene(box->sceneBoundingRect()).boundingRect().contains(turn));
  // Each in turn, from the state that the one before left.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"chosen", [&] { box->SetChosen(true); }},
      {"dropped", [&] { box->SetChosen(false); }},
      {"chosen again", [&] { box->SetChosen(true); }},
      {"removed while chosen", [&] { view.Remove(std::exchange(box, nullptr)); }}};
  // The last change clears box before the view removes the block, so no stale pointer stays in the
  // fixture.
  for (const auto& [name, change] : changes) {
    PaintedRegion painted;
    view.viewport()->installEventFilter(&painted);
    change();
    // Updates are painted later from the event loop, so the check has to wait instead of reading
    // the region at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted.region.contains(turn); })) << name;
    view.viewport()->removeEventFilter(&painted);
  }
}

TEST_F(Canvas, EscapeAndLostFocusPutABlockBack) {
  box->SetChosen(true);
  // The button stays down until after Escape, so the key arrives in the middle of a move of 40
  // points.
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, Pixel({100, 70}));
  QTest::mouseMove(view.viewport(), Pixel({140, 70}));
  QTest::keyClick(&view, Qt::Key_Escape);
  EXPECT_EQ(box->Frame().rect.topLeft(), QPointF(50, 50));
  EXPECT_EQ(view.CurrentGesture(), Gesture::kIdle);
  // Created after the cancel, so it counts just what the late button release causes, which must be
  // nothing.
  QSignalSpy after(&view, &DiagramView::AfterMove);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, Pixel({140, 70}));
  EXPECT_EQ(after.size(), 0);
}

TEST_F(Canvas, GroupsMoveTheirMembersOnce) {
  auto* second = static_cast<BoxBlock*>(view.Add(std::make_unique<BoxBlock>(BoxFrame{QRectF(50, 100, 100, 20), 0})));
  auto* group = static_cast<GroupFrame*>(view.Add(std::make_unique<GroupFrame>()));
  group->Add(box);
  group->Add(second);
  // The union of both members: from the top of the first at 50 to the bottom of the second at 120,
  // hence 70 high.
  EXPECT_EQ(group->SceneBox(), QRectF(50, 50, 100, 70));
  // With the group and both members chosen, a member could be moved for itself and again through
  // its group. A drag of 10 points must give 60, not 70.
  box->SetChosen(true);
  second->SetChosen(true);
  group->SetChosen(true);
  Drag({100, 70}, {110, 70});
  EXPECT_EQ(box->Frame().rect.left(), 60);
  EXPECT_EQ(second->Frame().rect.left(), 60);
  EXPECT_EQ(group->SceneBox().left(), 60);
  // Removing a block from the view also takes it out of the group that lists it.
  view.Remove(second);
  EXPECT_EQ(group->Members().size(), 1u);
}

TEST_F(Canvas, InsertionDrawsByDragOrClick) {
  QSignalSpy inserted(&view, &DiagramView::AfterInserted);
  // The view calls this maker with the rectangle that the user has drawn, and the item it returns
  // becomes the inserted one.
  view.StartInsert([](const QRectF& r) { return std::make_unique<EllipseBlock>(BoxFrame{r, 0}); });
  Drag({200, 100}, {260, 140});
  ASSERT_EQ(inserted.size(), 1);
  auto* drawn = dynamic_cast<EllipseBlock*>(inserted.at(0).at(0).value<DiagramItem*>());
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->Frame().rect, QRectF(200, 100, 60, 40));
  EXPECT_FALSE(inserted.takeFirst().at(1).toBool());
  EXPECT_FALSE(view.Inserting());

  // A block of points starts with one point, the top left of the rectangle that the maker is
  // given; the later clicks add the others.
  view.StartInsert([](const QRectF& r) {
    return std::make_unique<PointBlock>(PointStyle::kPolyLine, std::vector<QPointF>{r.topLeft()});
  });
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Pixel({10, 10}));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Pixel({40, 10}));
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, Pixel({40, 40}));
  ASSERT_EQ(inserted.size(), 1);
  auto* line = dynamic_cast<PointBlock*>(inserted.at(0).at(0).value<DiagramItem*>());
  ASSERT_TRUE(line);
  // A double click also sends ordinary presses, so its place may count more than once; three is
  // the least that the clicks must leave.
  EXPECT_GE(line->Points().size(), 3u);

  // A free-hand stroke keeps a point for each step of the pointer, and ends with the button.
  inserted.clear();
  view.StartInsert([](const QRectF& r) {
    return std::make_unique<PointBlock>(PointStyle::kFreeHand, std::vector<QPointF>{r.topLeft()});
  });
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, Pixel({10, 100}));
  // Runs over 12, 16 and so on to 40, which is eight moves, with y alternating between 104 and
  // 100. The last one is already where the button is released.
  for (int x = 12; x <= 40; x += 4) QTest::mouseMove(view.viewport(), Pixel({double(x), 100.0 + x % 8}));
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, Pixel({40, 100}));
  ASSERT_EQ(inserted.size(), 1);
  auto* stroke = dynamic_cast<PointBlock*>(inserted.at(0).at(0).value<DiagramItem*>());
  ASSERT_TRUE(stroke);
  // One point from the press and eight from the moves; the release at the last place adds none.
  EXPECT_EQ(stroke->Points().size(), 9u);
}

TEST_F(Canvas, KeysMoveByOnePoint) {
  QSignalSpy keyed(&view, &DiagramView::KeyMoved);
  box->SetChosen(true);
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(&view, Qt::Key_Down, Qt::ControlModifier);
  // Each key moves the box by one scene point, whatever the zoom, so 50 becomes 51 both ways.
  EXPECT_EQ(box->Frame().rect.topLeft(), QPointF(51, 51));
  EXPECT_EQ(keyed.size(), 2);
}

TEST(Ruler, CutsEachStepIntoItsDivisions) {
  QWidget parent;
  parent.resize(400, 100);
  // The ruler asks this callback for its scale, here an origin of 0 and a factor of 1.
  DiagramRuler ruler(parent, Qt::Horizontal, [](const DiagramRuler&) { return DiagramRuler::Scale{0, 1}; });
  ruler.setGeometry(0, 0, 400, DiagramRuler::kThickness);
  parent.show();
  for (const int divisions : {DiagramRuler::kDefaultDivisions, 5}) {
    ruler.SetDivisions(divisions);
    // At a pixel a point, numbers stand 100 points apart; every tick reaches the ruler's bottom rows.
    const QImage picture = ruler.grab().toImage();
    const QColor ink = ruler.palette().color(QPalette::ButtonText);
    int ticks = 0;
    // Each matching pixel adds one, so a tick must be one pixel wide. The range leaves out 100,
    // where the next step begins; five divisions put the ticks 20 pixels apart.
    for (int x = 0; x < 100; ++x) ticks += picture.pixelColor(x, DiagramRuler::kThickness - 3) == ink;
    EXPECT_EQ(ticks, divisions);
  }
}

}  // namespace
}  // namespace veldomark::app

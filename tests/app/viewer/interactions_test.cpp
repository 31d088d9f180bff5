/*
 * Checks how a page view hands its events and painting to an installed interaction, and how the
 * mode chosen for a view picks that interaction. A recording interaction takes the place of a real
 * one in the first test, which compares page coordinates with pixels. The second switches modes
 * across two documents and a widget that stands in for the views. Both open their documents
 * through the fixture, which shows the views and returns the active one.
 */
#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QTest>

#include "app/viewer/document_views.h"
#include "app/viewer/interaction/viewer_interactions.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;

/// Takes presses and the wheel, paints a red square at a place of page coordinates, and has a shortcut of its own.
class Recorder : public PageInteraction {
 public:
  Recorder() { shortcut_.setShortcut(QKeySequence("Ctrl+K")); }

  bool Press(PageView& view, const PagePointer& pointer, const QMouseEvent& /*event*/) override {
    pressed.push_back(pointer.point);
    // The bounds are in page coordinates, where y grows upward, so the top is the point's y plus
    // 20.
    square = Quad::FromBounds(pointer.point.x(), pointer.point.y() + 20, 20, 20);  // Above the point.
    // Asks for a repaint of just that part of the page, so that the new square comes to the
    // screen.
    view.UpdatePageArea(pointer.index, *square);
    return true;
  }
  // Claims the event, which keeps the view from scrolling by itself.
  bool Wheel(PageView& /*view*/, const QWheelEvent& /*event*/) override { return true; }
  QList<QAction*> Shortcuts() const override { return {&shortcut_}; }
  void Paint(QPainter& painter, const PageSheet& sheet) const override {
    if (square) painter.fillRect(sheet.transform.ToImage(*square).boundingRect(), Qt::red);
  }

  std::vector<TPointEx> pressed;
  std::optional<Quad> square;
  // Mutable because Shortcuts is const yet hands out a pointer through which the action can be
  // changed.
  mutable QAction shortcut_;
};

class Interactions : public WorkspaceFixture {
 protected:
  PageView& Show(int pages) {
    // The count of open documents gives each file a name of its own.
    Open(QString::number(documents_.Count()) + ".pdf", NumberedPagesPdf(pages));
    views_.resize(800, 600);
    views_.show();
    // Lets pending layout and show events run, so that page positions are settled before a test
    // uses them.
    QApplication::processEvents();
    return *views_.Active();
  }

  DocumentViews views_{workspace_};
};

TEST_F(Interactions, TheInstalledInteractionTakesEventsFirstAndPaintsInPageCoordinates) {
  PageView& view = Show(3);
  view.SetZoomValue(100);
  auto owned = std::make_unique<Recorder>();
  // The view takes over the object, so this reference is kept for looking inside and must not be
  // used once the interaction is replaced.
  Recorder& recorder = *owned;
  view.Install(std::move(owned));
  int triggered = 0;
  QObject::connect(&recorder.shortcut_, &QAction::triggered, [&] { ++triggered; });

  const QPoint centre = view.ItemRect(0).center().toPoint();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
  ASSERT_THAT(recorder.pressed, testing::SizeIs(1));
  // A tolerance of one unit, as converting between pixels and page coordinates may round.
  EXPECT_LT(GetPointsDistance(recorder.pressed[0], view.TransformOf(0).ToPage(centre)), 1);
  // Page coordinates have y upward.
  const QImage painted = view.viewport()->grab().toImage();
  // On the screen, five pixels up and to the right is inside the square, and five down is outside
  // it.
  EXPECT_EQ(painted.pixelColor(centre + QPoint(5, -5)), Qt::red);
  EXPECT_NE(painted.pixelColor(centre + QPoint(5, 5)), Qt::red);

  // One notch downward. The recorder claims it, so the view stays at the top; the same event
  // scrolls once the recorder is gone.
  QWheelEvent wheel(centre, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &wheel);
  EXPECT_EQ(view.ScrollPosition(), QPointF());

  views_.activateWindow();
  view.setFocus();
  // A shortcut fires just in the active window, so the key must wait for the activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&views_));
  QTest::keyClick(&view, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(triggered, 1);

  view.Install(nullptr);  // Drops the recorder and its shortcut.
  EXPECT_NE(view.viewport()->grab().toImage().pixelColor(centre + QPoint(5, -5)), Qt::red);
  QWheelEvent again(centre, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &again);
  EXPECT_GT(view.ScrollPosition().y(), 0);
}

TEST_F(Interactions, ModesAreOneChoiceOfEachViewOrOfAWidgetShownInstead) {
  ViewerModes& modes = views_.Modes();
  modes.Add("browse", [] { return std::make_unique<BrowseInteraction>(); });
  modes.Add("zoom", [] { return std::make_unique<ZoomInteraction>(); });
  QWidget cards;
  modes.AddInstead("cards", &cards);

  // Without a view the choice is not kept for later: the first view still opens in "browse".
  modes.Choose("zoom");  // Nothing to act on yet.
  PageView& first = Show(2);
  EXPECT_TRUE(modes.IsChosen("browse"));
  modes.Choose("zoom");
  EXPECT_EQ(first.Mode(), "zoom");

  // The widget replaces the views on the screen, but the first view keeps its own mode, as the
  // last check shows.
  modes.Choose("cards");
  EXPECT_EQ(views_.Instead(), &cards);
  EXPECT_TRUE(modes.IsChosen("cards"));
  EXPECT_FALSE(modes.IsChosen("zoom"));

  const PageView& second = Show(1);
  EXPECT_EQ(second.Mode(), "browse");
  // Choosing a mode of the views takes the widget away again.
  modes.Choose("browse");
  EXPECT_EQ(views_.Instead(), nullptr);
  // Making the first document active again brings back the mode it was left in, so the choice
  // belongs to the view.
  documents_.SetActive(first.Document().Id());
  EXPECT_TRUE(modes.IsChosen("zoom"));
}

}  // namespace
}  // namespace veldomark::app

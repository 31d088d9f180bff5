/*
 * Exercises the page views as a user would, with mouse, wheel and key events sent to the viewport,
 * and judges them by pixels, scroll positions and the chosen mode. Show opens a PDF and returns
 * the view of the document that has become active. Tiles and the list of a page's objects arrive
 * later, through the event loop, so pictures are compared after Settled or Grab, and links are
 * used after MoveOver. Answers to questions must be queued with user_.Will before the click that
 * asks them. Every test runs twice, once for each value of its speed mode parameter.
 */
#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "app/model/commands/changes.h"
#include "app/viewer/document_views.h"
#include "app/viewer/interaction/viewer_interactions.h"
#include "tests/support/app/settled_tiles.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;

Picture ToPicture(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  Picture picture{rgb.width(), rgb.height()};
  // Copied row by row because QImage pads each row to a multiple of 4 bytes, while a Picture has
  // none: a row 10 pixels wide holds 30 bytes of colour but takes 32 in the image.
  for (int y = 0; y < rgb.height(); ++y)
    picture.pixels.append(reinterpret_cast<const char*>(rgb.scanLine(y)), rgb.width() * 3);
  return picture;
}

// Gives the largest difference of one colour channel, from 0 to 255. The bytes are cast because
// char may be signed: 127 and 128 would otherwise be 255 apart and not 1. The second picture must
// be at least as long as the first, or at() throws.
int LargestDifference(const Picture& a, const Picture& b) {
  int largest = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    largest = std::max(largest, std::abs(uint8_t(a.pixels[i]) - uint8_t(b.pixels.at(i))));
  return largest;
}

/// Takes presses and the wheel, paints a red square at a place of page coordinates, and has a shortcut of its own.
class Recorder : public PageInteraction {
 public:
  Recorder() { shortcut_.setShortcut(QKeySequence("Ctrl+K")); }

  bool Press(PageView& view, const PagePointer& pointer, const QMouseEvent& /*event*/) override {
    pressed.push_back(pointer.point);
    // The second argument is the top edge: a press at (100, 150) gives a square from 150 up to 170
    // and from 100 to 120 across.
    square = Quad::FromBounds(pointer.point.x(), pointer.point.y() + 20, 20, 20);  // Above the point.
    view.UpdatePageArea(pointer.index, *square);
    return true;
  }
  // Returning true claims the event, which keeps the view from scrolling.
  bool Wheel(PageView& /*view*/, const QWheelEvent& /*event*/) override { return true; }
  // Hands out a plain pointer from a const method, which is why the action is mutable.
  QList<QAction*> Shortcuts() const override { return {&shortcut_}; }
  void Paint(QPainter& painter, const PageSheet& sheet) const override {
    if (square) painter.fillRect(sheet.transform.ToImage(*square).boundingRect(), Qt::red);
  }

  std::vector<TPointEx> pressed;
  std::optional<Quad> square;
  mutable QAction shortcut_;
};

class Views : public InBothSpeedModes {
 protected:
  Views() {
    // The modes are registered as factories before any document is opened, and a new view starts
    // in browse.
    views_.Modes().Add("browse", [this] {
      return std::make_unique<BrowseInteraction>(views_.Objects(),
                                                 ObjectMenu(views_.Objects(), views_.Modes(), {}, {}));
    });
    views_.Modes().Add("zoom", [this] {
      return std::make_unique<ZoomInteraction>(ObjectMenu(views_.Objects(), views_.Modes(), {}, {}));
    });
  }

  PageView& Show(const std::string& pdf) {
    // The count of open documents makes the name, so a second call in the same test opens 1.pdf
    // beside 0.pdf.
    Open(QString::number(documents_.Count()) + ".pdf", pdf);
    views_.resize(800, 600);
    views_.show();
    // Lets the resize and the show take effect before a test measures or clicks anything.
    QApplication::processEvents();
    return *views_.Active();
  }

  /// Moves the pointer over the first page, and waits for the page's objects, which come a moment later.
  void MoveOver(PageView& view, QPoint pixel) {
    QTest::mouseMove(view.viewport(), pixel);
    // Listed gives null until the objects have been read. Waiting this way keeps the event loop
    // running, without which the result could not be delivered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return views_.Objects().Listed(view.Document(), 1) != nullptr; }));
  }

  /// The page as shown once its tiles have come.
  QImage Grab(PageView& view, int index) {
    // Called for the waiting alone; the picture it returns is not needed, as only the page's own
    // rectangle is grabbed next.
    Settled(view);
    return view.viewport()->grab(view.ItemRect(index).toRect()).toImage();
  }
  QImage Settled(PageView& view) { return GrabSettled(*view.viewport(), views_.PageTiles()); }

  static void Drag(PageView& view, Qt::MouseButton button, QPoint from, QPoint to) {
    QTest::mousePress(view.viewport(), button, {}, from);
    QTest::mouseMove(view.viewport(), to);
    QTest::mouseRelease(view.viewport(), button, {}, to);
  }

  static void TurnWheel(PageView& view, int notches, Qt::KeyboardModifiers keys = {}) {
    // Qt counts 120 for one notch, negative towards the user, so positive notches scroll down. The
    // position is the middle of a view of 800 by 600.
    QWheelEvent event({400, 300}, {}, {}, {0, -120 * notches}, {}, keys, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
  }

  DocumentViews views_{workspace_};
};
INSTANTIATE_TEST_SUITE_P(SpeedMode, Views, testing::Bool());

TEST_P(Views, EveryRotationAndOrientationMatchesPopplerAndThePointer) {
  PdfBuilder builder;
  for (const char* rotation : {"0", "90", "180", "270"}) {
    // The crop box is off centre and not square, and the marks differ in colour and place, so a
    // wrong offset, a swapped side or a missed turn changes the picture.
    builder.AddPage(
        "1 0 0 rg 60 190 20 20 re f 0 0 1 RG 10 w 50 60 m 170 60 l S BT 0 g /F1 30 Tf 60 120 Td (Text) Tj ET",
        std::string("/MediaBox [0 0 240 300] /CropBox [30 45 180 255] /Rotate ") + rotation);
  }
  const std::string pdf = builder.Build();
  PageView& view = Show(pdf);
  documents_.Active()->SetRendering({.box = PageBox::kCrop});
  for (int turns = 0; turns < 4; ++turns) {
    view.ChangeLayout([&](ViewLayout& layout) {
      // Assigning a whole layout puts the fields not named here back to their defaults, so nothing
      // is carried over from the turn before.
      layout = {.zoom_mode = TZoomMode::kOriginalSize, .orientation = TPagesOrientation{turns}};
    });
    for (int index = 0; index < 4; ++index) {
      SCOPED_TRACE(testing::Message() << "page " << index + 1 << ", turned " << turns);
      view.SetPage(index + 1);
      // The view's own turn is undone before comparing, because Poppler is only given the page and
      // its /Rotate. With turns = 1 the picture is rotated back by 90 degrees.
      const QImage upright = Grab(view, index).transformed(QTransform().rotate(-90 * turns));
      EXPECT_LT(InkDifference(ToPicture(upright), PopplerPicture(pdf, index + 1, view.logicalDpiX())), 0.03);

      // The red square runs from 60 to 80 and from 190 to 210, so (70, 200) is its centre.
      const QPointF marker = view.TransformOf(index).ToImage({70, 200});
      EXPECT_EQ(Settled(view).pixelColor(marker.toPoint()), Qt::red);
      // The pointer's page position counts y down from the top of the media box, which gives 300 -
      // 200 = 100. It stays the same for each rotation and is not shifted by the crop box.
      EXPECT_LT(GetPointsDistance(view.TransformOf(index).MousePosToPagePos(marker), {70, 100}), 1e-6);
    }
  }
}

TEST_P(Views, TilesJoinExactlyAndAreRenderedOnce) {
  PageView& view =
      Show(OnePagePdf("10 w 0 0 m 200 170 l 13 200 l S 0 100 m 200 100 l S BT /F1 90 Tf 9 30 Td (Seam) Tj ET"));
  view.SetZoomValue(600);
  const QSize size = view.ItemRect(0).size().toSize();
  // Drawn in one piece, without tiles, as the reference in which no seam can exist.
  const QImage whole =
      RenderPageArea(view.Document(), {.page = 1, .shape = view.Pages()[0], .size = size}, QRect({}, size));
  const auto tour = [&] {
    for (const QPoint position : {QPoint(20, 20), QPoint(300, 450), QPoint(700, 900)}) {
      view.ScrollTo(position);
      const QRect shown = view.viewport()->rect();
      // ItemRect is relative to the viewport and goes negative when scrolled. A page whose corner
      // is at (-300, -450) is therefore compared from its own pixel (300, 450) on.
      const QImage expected = whole.copy(shown.translated(-view.ItemRect(0).topLeft().toPoint()));
      EXPECT_LE(LargestDifference(ToPicture(Settled(view)), ToPicture(expected)), 4);
    }
  };
  tour();
  const qint64 rendered = views_.PageTiles().RenderedPixels();
  // The second tour visits the same places, so each tile must come from the cache and the count of
  // rendered pixels must stand still.
  tour();
  EXPECT_EQ(views_.PageTiles().RenderedPixels(), rendered);

  int line_width = 0;
  // Counts the dark pixels of one column around the middle, where the level line crosses. It is 10
  // units thick on a page of 200, so a page 1600 pixels high should give 80.
  for (int y = size.height() / 2 - 100; y < size.height() / 2 + 100; ++y) line_width += qGray(whole.pixel(10, y)) < 128;
  EXPECT_NEAR(line_width, 10 * size.height() / 200.0, 1);
}

TEST_P(Views, APageFillsItsSheetAtEveryZoom) {
  // The fill reaches far past the page, and the boxes have fractional sizes and overlap only in
  // part. A sheet rounded differently from its drawing would leave a strip that is not black.
  PageView& view =
      Show(OnePagePdf("-999 -999 9999 9999 re f", "/MediaBox [0 0 119.3 168.7] /CropBox [-50 20 100 300]"));
  documents_.Active()->SetRendering({.box = PageBox::kCrop});
  for (int zoom = 90; zoom < 110; ++zoom) {
    view.SetZoomValue(zoom);
    const Picture sheet = ToPicture(Grab(view, 0));
    // Black is 0 in all three channels, so every byte of the sheet has to be 0.
    EXPECT_EQ(std::ranges::count(sheet.pixels, 0), sheet.pixels.size()) << zoom;
  }
}

TEST_P(Views, FiveThousandPagesAtHighZoomRenderOnlyWhatIsSeen) {
  PageView& view = Show(NumberedPagesPdf(5000));
  QTest::keyClick(&view, Qt::Key_End);
  view.SetZoomValue(6400);
  WaitForTiles(views_.PageTiles());  // What the first page asked for.
  const qint64 before = views_.PageTiles().RenderedPixels();
  Settled(view);
  EXPECT_EQ(documents_.Active()->CurrentPage(), 5000);
  // Items count from 0 and pages from 1, so page 5000 is item 4999.
  EXPECT_THAT(view.VisibleItems(), testing::ElementsAre(4999));
  // The limit is four times the window's area, 1,920,000 pixels, which leaves room for tiles that
  // stick out past its edges.
  EXPECT_LT(views_.PageTiles().RenderedPixels() - before, 4 * 800 * 600);

  view.verticalScrollBar()->setValue(0);
  // Scrolling the main view must also move the thumbnails to the page it has reached.
  EXPECT_EQ(views_.ActiveThumbnails()->Page(), 1);
}

TEST_P(Views, FollowChangesAndUndoOfTheirOwnDocument) {
  PageView& view = Show(NumberedPagesPdf(1));
  TDocItem& document = *documents_.Active();
  view.SetZoomMode(TZoomMode::kFitPage);
  const QImage before = Grab(view, 0);
  Show(OnePagePdf("0 0 200 200 re f"));
  // The changed document is now the one behind, since Show has made the second active. Its view
  // must still be up to date when it comes back.
  ChangeText(document, "changed");
  documents_.SetActive(document.Id());
  EXPECT_FALSE(Grab(view, 0) == before);
  Undo(workspace_, document);
  EXPECT_TRUE(Grab(view, 0) == before);
}

TEST_P(Views, OddPagesStayInTheirPlaces) {
  PdfBuilder builder;
  for (const char* entries :
       {"/Rotate 45", "/MediaBox [0 0 0 0]", "/MediaBox [0 0 1000000000000 3]", "/MediaBox [5 5 5.001 900000]"}) {
    // The content is broken as well, with a restore too many and a string that never ends.
    builder.AddPage("q Q Q (] Do", entries);
  }
  builder.AddPage("1 0 0 rg 0 0 200 200 re f");
  PageView& view = Show(builder.Build());
  ASSERT_EQ(view.PageCount(), 5);
  // The extremes come first and 100 last, so the colour check below sees the last page at an
  // ordinary zoom.
  for (const int zoom : {1, 10000, 100}) {
    view.SetZoomValue(zoom);
    for (int page = 1; page <= 5; ++page) {
      view.SetPage(page);
      Settled(view);
    }
  }
  EXPECT_EQ(Settled(view).pixelColor(view.ItemRect(4).center().toPoint()), Qt::red);
}

TEST_P(Views, ThePointerPansAndZoomsAndTheWheelFollowsTheMode) {
  PageView& view = Show(NumberedPagesPdf(9));
  Drag(view, Qt::LeftButton, {300, 400}, {300, 250});
  // Dragging the page up by 400 - 250 = 150 pixels scrolls down by as much.
  EXPECT_EQ(view.ScrollPosition().y(), 150);

  view.SetZoomValue(100);
  view.ScrollTo({});
  TurnWheel(view, 1);
  EXPECT_EQ(view.ScrollPosition().y(), 70);
  TurnWheel(view, 1, Qt::ControlModifier);
  EXPECT_EQ(view.Layout().zoom_value, 120);

  view.SetZoomValue(300);
  views_.Modes().Choose("zoom");
  view.ScrollTo({});
  // Both ends have the same y, so the area has no height and the zoom must stay as it is.
  Drag(view, Qt::LeftButton, {100, 100}, {300, 100});
  EXPECT_EQ(view.Layout().zoom_value, 300);
  // The middle of the drag that follows, kept in page coordinates because its pixel position
  // changes with the zoom.
  const TPointEx centre = view.TransformOf(0).ToPage({300, 150});
  // The area is half as wide as the viewport, so fitting it doubles the zoom from 300 to 600. Its
  // height of 100 pixels would allow more, so the width decides.
  Drag(view, Qt::LeftButton, {300 - view.viewport()->width() / 4, 100}, {300 + view.viewport()->width() / 4, 200});
  EXPECT_NEAR(view.Layout().zoom_value, 600, 5);
  EXPECT_TRUE(view.viewport()->rect().contains(view.TransformOf(0).ToImage(centre).toPoint()));
  const QImage zoomed = Settled(view);
  views_.Modes().Choose("browse");
  EXPECT_EQ(Settled(view), zoomed);  // No area is left marked.

  view.SetZoomMode(TZoomMode::kFitPage);
  view.SetPage(1);
  TurnWheel(view, 2);
  // With the whole page fitted, each notch turns a page: from 1, two notches lead to 3.
  EXPECT_EQ(view.Page(), 3);
}

TEST_P(Views, AnAreaDraggedPastItsPageIsMarkedOnlyOnThePage) {
  PageView& view = Show(NumberedPagesPdf(1));
  view.SetZoomValue(100);
  views_.Modes().Choose("zoom");
  const QRect page = view.ItemRect(0).toRect();
  // The drag runs from the page's centre to 38 pixels left of the page and 40 above the centre.
  // Both points lie within that rectangle, and only the page's edge separates them.
  const QPoint beside(page.left() - 8, page.center().y() - 10), on_page(page.left() + 10, page.center().y() - 10);
  const QImage before = Settled(view);
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, page.center());
  QTest::mouseMove(view.viewport(), beside - QPoint(30, 30));
  // Taken while the button is still down, because the release ends the marking and zooms.
  const QImage during = view.viewport()->grab().toImage();
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, beside - QPoint(30, 30));
  EXPECT_NE(during.pixel(on_page), before.pixel(on_page));
  EXPECT_EQ(during.pixel(beside), before.pixel(beside));
}

TEST_P(Views, TakeTheInitialViewOfTheDocument) {
  PdfBuilder builder;
  for (int page = 0; page < 5; ++page) builder.AddPage("", "/CropBox [0 0 100 100]");
  builder.AddToCatalog("/PageLayout /TwoPageLeft");
  const PageView& view = Show(builder.Build());
  // FieldsAre goes by the order of declaration and needs one matcher for each field, so a change
  // to the fields of ViewLayout must be repeated here.
  EXPECT_THAT(view.Layout(), testing::FieldsAre(2, 3, TZoomMode::kFitPage, testing::_, testing::_, testing::_));
  // The page is measured by its width of 200 and not by the crop box of 100.
  EXPECT_EQ(view.Pages()[0].box.width(), 200);
}

TEST_P(Views, TheInstalledInteractionTakesEventsFirstAndPaintsInPageCoordinates) {
  PageView& view = Show(NumberedPagesPdf(3));
  view.SetZoomValue(100);
  auto owned = std::make_unique<Recorder>();
  // The view takes ownership below. This reference is good only until Install replaces the
  // recorder.
  Recorder& recorder = *owned;
  view.Install(std::move(owned));
  int triggered = 0;
  QObject::connect(&recorder.shortcut_, &QAction::triggered, [&] { ++triggered; });

  const QPoint centre = view.ItemRect(0).center().toPoint();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
  ASSERT_THAT(recorder.pressed, testing::SizeIs(1));
  EXPECT_LT(GetPointsDistance(recorder.pressed[0], view.TransformOf(0).ToPage(centre)), 1);
  // Page coordinates have y upward.
  const QImage painted = view.viewport()->grab().toImage();
  EXPECT_EQ(painted.pixelColor(centre + QPoint(5, -5)), Qt::red);
  EXPECT_NE(painted.pixelColor(centre + QPoint(5, 5)), Qt::red);

  QWheelEvent wheel(centre, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &wheel);
  EXPECT_EQ(view.ScrollPosition(), QPointF());

  views_.activateWindow();
  view.setFocus();
  // Shortcuts are delivered only in the active window, and activation comes later from the window
  // system.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&views_));
  QTest::keyClick(&view, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(triggered, 1);

  view.Install(nullptr);  // Drops the recorder and its shortcut.
  EXPECT_NE(view.viewport()->grab().toImage().pixelColor(centre + QPoint(5, -5)), Qt::red);
  QWheelEvent again(centre, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &again);
  EXPECT_GT(view.ScrollPosition().y(), 0);
}

TEST_P(Views, ModesAreOneChoiceOfEachViewOrOfAWidgetShownInstead) {
  ViewerModes& modes = views_.Modes();
  QWidget cards;
  modes.AddInstead("cards", &cards);

  modes.Choose("zoom");  // Nothing to act on yet.
  PageView& first = Show(NumberedPagesPdf(2));
  EXPECT_TRUE(modes.IsChosen("browse"));
  modes.Choose("zoom");
  EXPECT_EQ(first.Mode(), "zoom");

  modes.Choose("cards");
  EXPECT_EQ(views_.Instead(), &cards);
  EXPECT_TRUE(modes.IsChosen("cards"));
  EXPECT_FALSE(modes.IsChosen("zoom"));

  // The new view has its own mode, browse, although zoom was chosen for the first. Choosing browse
  // then takes the cards away and leaves the first view's zoom alone.
  const PageView& second = Show(NumberedPagesPdf(1));
  EXPECT_EQ(second.Mode(), "browse");
  modes.Choose("browse");
  EXPECT_EQ(views_.Instead(), nullptr);
  documents_.SetActive(first.Document().Id());
  EXPECT_TRUE(modes.IsChosen("zoom"));
}

TEST_P(Views, ThePickerKeepsTheColourUnderAnyButtonAndLeavesTheRestToTheView) {
  PageView& view = Show(OnePagePdf("0 0 1 rg 0 0 2000 2000 re f"));
  view.Install(std::make_unique<PickColorInteraction>(workspace_.settings,
                                                      ObjectMenu(views_.Objects(), views_.Modes(), {}, {})));
  Settled(view);
  const QPoint centre = view.ItemRect(0).center().toPoint();
  view.SetHighlight(0, Quad::FromBounds(0, 2000, 2000, 2000), false);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(workspace_.settings->viewer.color_picked, Qt::blue);  // Not tinted: the click took the highlight away.
  EXPECT_TRUE(view.Highlight().Empty());

  // Set to another colour so that the blue expected next can only come from the right click.
  workspace_.settings.Change([](Settings& settings) { settings.viewer.color_picked = Qt::black; });
  QTest::mouseClick(view.viewport(), Qt::RightButton, {}, centre);
  EXPECT_EQ(workspace_.settings->viewer.color_picked, Qt::blue);
}

TEST_P(Views, AnAddressOpensOnlyOnceAgreedAndALinkToNoPageDoesNothing) {
  PdfBuilder pdf;
  const std::string web = pdf.Reserve(), nowhere = pdf.Reserve();
  pdf.AddPage("", "/Annots [" + web + " " + nowhere + "]");
  pdf.Set(web,
          "<< /Type /Annot /Subtype /Link /Rect [20 170 80 190] /A << /S /URI /URI (https://example.org/a b) >> >>");
  // Object 99 does not exist, so this destination leads to no page.
  pdf.Set(nowhere, "<< /Type /Annot /Subtype /Link /Rect [20 140 80 160] /Dest [99 0 R /Fit] >>");
  PageView& view = Show(pdf.Build());
  const auto click = [&](QPointF at) {
    const QPoint pixel = view.TransformOf(0).ToImage(at).toPoint();
    // The links are known only once the page's objects have come, so a click sent at once could
    // miss them.
    MoveOver(view, pixel);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, pixel);
  };
  user_.Will({Answer::kNo});
  click({50, 180});
  EXPECT_THAT(user_.TakeShown(),
              testing::ElementsAre(Tr("Désirez-vous ouvrir l'url \"%s\" ?", "https://example.org/a b")));
  EXPECT_TRUE(user_.opened_elsewhere.isEmpty());
  user_.Will({Answer::kYes});
  click({50, 180});
  EXPECT_EQ(user_.opened_elsewhere, QStringList("https://example.org/a b"));  // As one address, never a command.
  // TakeShown also empties the list, so the single entry is the question of this click alone.
  EXPECT_TRUE(user_.TakeShown().size() == 1 && user_.copied.isEmpty());

  // When no program takes it, the user hears so and may copy the address.
  user_.programs_open_files = false;
  for (const Answer copy : {Answer::kNo, Answer::kYes}) {
    // The first answer agrees to open the address, and the second replies to the offer to copy it
    // once opening has failed.
    user_.Will({Answer::kYes, copy});
    click({50, 180});
    EXPECT_EQ(user_.TakeShown().last(),
              Tr("Aucun programme n'a pu ouvrir l'adresse \"%s\".", "https://example.org/a b") + "\r" +
                  Tr("Désirez-vous copier l'adresse dans le presse-papiers ?"));
  }
  // One entry after two rounds: the refusal copied nothing.
  EXPECT_EQ(user_.copied, QStringList("https://example.org/a b"));

  const QPointF before = view.ScrollPosition();
  click({50, 150});
  EXPECT_FALSE(view.HoverHotSpot());
  EXPECT_EQ(view.ScrollPosition(), before);
  EXPECT_EQ(view.Page(), 1);
}

TEST_P(Views, AHintOverALinkSaysWhereItLeadsWhetherOrNotObjectsHaveHints) {
  PdfBuilder pdf;
  const std::string web = pdf.Reserve(), inside = pdf.Reserve();
  pdf.AddPage("", "/Annots [" + web + " " + inside + "]");
  const std::string second = pdf.AddPage("");
  pdf.Set(web, "<< /Type /Annot /Subtype /Link /Rect [20 170 80 190] /A << /S /URI /URI (https://example.org/) >> >>");
  pdf.Set(inside, "<< /Type /Annot /Subtype /Link /Rect [20 140 80 160] /Dest [" + second + " /Fit] >>");
  PageView& view = Show(pdf.Build());
  const auto hint = [&](QPointF at, int wait = 20) {
    MoveOver(view, view.TransformOf(0).ToImage(at).toPoint());
    QTest::qWait(wait);
    // The tool tip belongs to the whole application, and its text counts only while it is visible.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  for (const bool object_hints : {false, true}) {
    views_.Objects().SetHintsShown(object_hints);
    EXPECT_THAT(hint({50, 180}).toStdString(),
                testing::EndsWith(Tr("Lien vers l'adresse %s", "https://example.org/").toStdString()));
    EXPECT_THAT(hint({50, 150}).toStdString(), testing::EndsWith(Tr("Lien vers la page %d", qint64{2}).toStdString()));
    // With object hints on, the object's own line comes first and the link's follows after one
    // line break; with them off, the link's line stands alone.
    EXPECT_EQ(hint({50, 150}).count('\n'), object_hints ? 1 : 0);
    EXPECT_EQ(hint({150, 50}, 400), QString()) << "beside the links";  // A hint goes a moment after it is closed.
  }
}

}  // namespace
}  // namespace veldomark::app

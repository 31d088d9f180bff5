/*
 * Tests the layout preview at two levels. The geometry tests compare the blocks on the canvas with
 * the positions the layout computes, and read the blocks back into settings. The window tests drag
 * blocks with simulated mouse events, then apply the resulting request with LayoutPages and check
 * the saved PDF with Poppler's tools. The preview and the test share one settings object, so a
 * drag shows up in request_ and a direct change needs a Refresh.
 */
#include "app/tools/layout/layout_preview.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include "app/model/commands/changes.h"
#include "app/tools/layout/layout_geometry.h"
#include "app/tools/layout/layout_pages.h"
#include "app/tools/layout/page_layouter.h"
#include "app/tools/layout/preview_bar.h"
#include "app/tools/layout/preview_blocks.h"
#include "app/ui/diagram/diagram_ruler.h"
#include "app/ui/diagram/diagram_view.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/process.h"

namespace veldomark::app {
namespace {

using namespace test;

constexpr double kNear = 1e-6;

// Compares each coordinate on its own, so a failure tells which axis is off.
void ExpectNear(QPointF actual, QPointF expected, double tolerance = kNear) {
  EXPECT_NEAR(actual.x(), expected.x(), tolerance);
  EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// The two manual factors differ, so a mix-up of width and height shows. Content of 300 by 800
// becomes 150 by 200 on a sheet of 400 by 600.
LayoutSettings Sheet(int rotation, double angle, int origin, int anchor) {
  return {.media_width = 400,
          .media_height = 600,
          .rotation = rotation,
          .scale = ContentScale::kManual,
          .manual_scale = {0.5, 0.25},
          .origin = origin,
          .anchor = anchor,
          .angle = angle};
}

TEST(PreviewGeometry, ShowsTheContentWhereThePageGetsItAndReadsThePositionBack) {
  struct Case {
    int rotation;
    double angle;
    int origin, anchor;
  };
  const QSizeF content(300, 800);
  // The cases combine quarter turns of the page with content angles that differ from them, such as
  // 270 with 30, so the two rotations can't be taken for one another.
  for (const Case c :
       {Case{0, 0, 4, 4}, Case{90, 90, 0, 0}, Case{180, 200, 8, 2}, Case{270, 30, 5, 6}, Case{90, 135, 3, 7}}) {
    SCOPED_TRACE(testing::Message() << "R " << c.rotation << ", S " << c.angle << ", origin " << c.origin);
    const LayoutSettings settings = Sheet(c.rotation, c.angle, c.origin, c.anchor);
    const QPointF scale = ComputeContentScale(settings, content);
    const PreviewFrames frames = PlacePreview(settings, content, scale, Unit::kPoints);
    // The content's bottom-left corner, taken into the page's frame, is where the layout draws it.
    const QPointF corner =
        frames.media.Unmap(frames.content.Map(frames.content.rect.bottomLeft())) - frames.media.rect.topLeft();
    // The canvas counts y downwards from the top and the page upwards from the bottom, hence the
    // subtraction from the media height below.
    const ContentPlacement placement = ComputeContentOrigin(settings, content, scale);
    ExpectNear({corner.x(), settings.media_height - corner.y()}, placement.bottom_left);
    // The anchor stands on the origin, and reading the blocks gives both back.
    const QPointF origin((c.origin % 3) * 200.0, (c.origin / 3) * 300.0);
    // Origin and anchor number a grid of three by three, row by row from the top left. Its steps
    // are half the sheet, 200 and 300, or half the scaled content, 75 and 100. Origin 5 is column
    // 2, row 1, so (400, 300); anchor 6 is column 0, row 2, so (0, 200).
    const QPointF anchor((c.anchor % 3) * 75.0, (c.anchor / 3) * 100.0);
    const PreviewPosition read = ReadCustomPosition(frames.media, frames.content,
                                                    AnchorPoint(frames.content, frames.anchor_percent), Unit::kPoints);
    ExpectNear(read.free_origin, origin);
    ExpectNear(read.custom_anchor, anchor);
  }
}

TEST(PreviewGeometry, BoxBlockStandsOnTheDisplayedPageAtEachRotation) {
  // Four different margins make every swap of sides visible.
  const TBoxMargins m{.left = 10, .right = 20, .top = 30, .bottom = 40};
  // Left, top, width and height from the displayed page's top-left corner.
  struct Case {
    int rotation;
    QRectF box;
  };
  // Turned by 90, the page shows as 600 by 400 with its bottom edge on the left and its left edge
  // on top. The box then starts at (40, 10) and is 600 - 40 - 30 = 530 wide and 400 - 10 - 20 =
  // 370 high.
  for (const Case c : {Case{0, {10, 30, 370, 530}}, Case{90, {40, 10, 530, 370}}, Case{180, {20, 40, 370, 530}},
                       Case{270, {30, 20, 530, 370}}}) {
    SCOPED_TRACE(c.rotation);
    const PreviewFrames frames = PlacePreview(Sheet(c.rotation, c.rotation, 4, 4), {400, 600}, {1, 1}, Unit::kPoints);
    const QRectF page = frames.media.Bounds();
    const QRectF box = BoxBlockOf(m, frames.media, Unit::kPoints);
    ExpectNear(box.topLeft() - page.topLeft(), c.box.topLeft(), 1e-9);
    ExpectNear({box.width(), box.height()}, {c.box.width(), c.box.height()}, 1e-9);
    // Reading the block back must undo the placing at each rotation, or margins would change by
    // merely being shown.
    EXPECT_EQ(MarginsOfBoxBlock(box, frames.media, Unit::kPoints), m);
    // Pushed past the right edge, the box stops there and that margin reads 0.
    const QRectF pushed = KeepBoxInside(box.translated(1000, 0), frames.media);
    EXPECT_DOUBLE_EQ(pushed.right(), page.right());
    const TBoxMargins stopped = MarginsOfBoxBlock(pushed, frames.media, Unit::kPoints);
    // Lists which page margin lies at the right of the display for 0, 90, 180 and 270 degrees; the
    // rotation divided by 90 picks the entry.
    const double at_edge[] = {stopped.right, stopped.top, stopped.left, stopped.bottom};
    EXPECT_NEAR(at_edge[c.rotation / 90], 0, 1e-9);
  }
  // Millimetres go to the canvas and back unchanged.
  EXPECT_NEAR(PreviewToUnit(UnitToPreview(12.5, Unit::kMillimetres), Unit::kMillimetres), 12.5, 1e-12);
}

TEST(PreviewGeometry, TellsContentOffThePageFromContentLargerThanIt) {
  const BoxFrame page{{0, 0, 400, 600}, 0};
  struct Case {
    BoxFrame content;
    ContentOutside outside;
  };
  // Touching edges do not count as outside, so content of exactly the page's size gives kNone.
  // Content from 350 to 450 crosses the right edge at 400, and content larger than the page on all
  // sides is also kPart, since some of it does show.
  for (const Case c :
       {Case{{{10, 10, 100, 100}, 0}, ContentOutside::kNone}, Case{{{350, 10, 100, 100}, 0}, ContentOutside::kPart},
        Case{{{1000, 10, 100, 100}, 0}, ContentOutside::kAll}, Case{{{-50, -50, 500, 700}, 0}, ContentOutside::kPart},
        Case{{{0, 0, 400, 600}, 0}, ContentOutside::kNone}}) {
    EXPECT_EQ(FindContentOutside(page, c.content), c.outside) << c.content.rect.x() << " " << c.content.rect.width();
  }
  // Fitted or not: the same size elsewhere is unscaled only when the content has that size of its own.
  const BoxFrame moved{{20, 0, 400, 600}, 0};
  // Covering the page exactly counts as fitted even if the content's own size is smaller.
  EXPECT_EQ(DetectScaleMode(page, page, {200, 300}, Unit::kPoints), ContentScale::kFitMedia);
  EXPECT_EQ(DetectScaleMode(page, moved, {400, 600}, Unit::kPoints), ContentScale::kOriginal);
  // The block is 400 by 600 and the content 200 by 300, so it is enlarged twice and can be neither
  // original nor fitted.
  EXPECT_EQ(DetectScaleMode(page, moved, {200, 300}, Unit::kPoints), ContentScale::kManual);
}

/// The position of the first word of a page, as pdftotext gives it.
QPointF FirstWord(const std::string& pdf) {
  // With -bbox, pdftotext measures from the top left corner with y downwards, the same direction
  // as the canvas, so differences can be compared directly.
  const QRegularExpressionMatch word =
      QRegularExpression("xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\"")
          .match(QString::fromStdString(OutputOnPdf(pdf, {"pdftotext", "-bbox", "{}", "-"})));
  // A page without words gives (-1, -1), a position outside the page.
  return word.hasMatch() ? QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()) : QPointF(-1, -1);
}

// Shows a preview for a two-page document and plays the mouse on its canvas. Call Show first:
// document_ and preview_ are null until then.
class PreviewWindow : public WorkspaceFixture {
 protected:
  void Show(LayoutMode mode, const std::string& pdf) {
    document_ = &Open("sheet.pdf", pdf);
    request_.mode = mode;
    // The preview steps through these pages, so the PDF given must have at least two.
    request_.pages = {1, 2};
    {
      // The inner block releases the engine before the preview is built, whose callback renders
      // from the same document.
      EngineScope engine(*document_);
      request_.settings = LoadPageSettings(*engine, 1, Unit::kPoints);
    }
    // The settings go in as the object that the preview edits, which lets a test pass request_ on
    // to LayoutPages after a drag.
    preview_ = std::make_unique<LayoutPreview>(
        request_.settings, mode, Unit::kPoints, request_.pages,
        [this](int page, int area, QSize largest) {
          return RenderPreviewPage(*document_, page, area, Unit::kPoints, largest);
        },
        20);
    preview_->resize(600, 700);
    preview_->show();
    QTest::qWait(400);  // The canvas fits the blocks once its size has settled.
  }
  QWidget* Viewport() { return preview_->Canvas().viewport(); }
  // Blocks are placed in scene coordinates but mouse events need viewport pixels, and the factor
  // between them is the zoom.
  QPoint PixelOf(QPointF scene) { return preview_->Canvas().mapFromScene(scene); }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
    // The midpoint gives a move event with the button held before the final position, as a real
    // drag would.
    QTest::mouseMove(Viewport(), (from + to) / 2);
    QTest::mouseMove(Viewport(), to);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, to);
  }
  std::string Saved() const { return EngineScope(*document_)->SaveToString(); }

  LayoutRequest request_;
  TDocItem* document_ = nullptr;
  // Declared last and so destroyed first, while the settings and the document pointer it uses
  // still exist.
  std::unique_ptr<LayoutPreview> preview_;
};

TEST_F(PreviewWindow, DraggingTheContentGivesAFreeOriginThatTheLayoutApplies) {
  PdfBuilder builder;
  for (const char* text : {"(First) Tj", "(Second) Tj"})
    builder.AddPage(std::string("BT /F1 24 Tf 20 100 Td ") + text + " ET", "/MediaBox [0 0 400 600]");
  Show(LayoutMode::kLayout, builder.Build());
  // Kept for the end of the test, where the text's position before and after the layout is
  // compared.
  const std::string before = Saved();
  ContentBlock& content = *preview_->Content();
  // Fitted at first: the content covers the page, and the lamp is out.
  EXPECT_EQ(content.Frame().rect, preview_->Media()->Frame().rect);
  EXPECT_FALSE(preview_->Lamp()->isVisible());
  EXPECT_FALSE(content.Picture().isNull());
  // Expects two rulers on the canvas, both with five divisions.
  std::vector<int> divisions;
  for (const QWidget* child : preview_->Canvas().findChildren<QWidget*>()) {
    if (const auto* ruler = dynamic_cast<const DiagramRuler*>(child)) divisions.push_back(ruler->Divisions());
  }
  EXPECT_THAT(divisions, testing::ElementsAre(5, 5));

  // Drags are given in pixels and results are in points: 50 pixels at a zoom of 0.5 would be 100
  // points.
  const double zoom = preview_->Canvas().Zoom();
  // Away from the anchor in the middle, whose handle does not move the block.
  const QPoint from = PixelOf(content.Frame().rect.center()) + QPoint(40, 40);
  Drag(from, from + QPoint(50, 30));
  const QPointF moved(50 / zoom, 30 / zoom);
  // 0 to 8 are the fixed places of the grid; 9 means that free_origin holds the position.
  EXPECT_EQ(request_.settings.origin, 9);
  // The anchor was in the middle of the 400 by 600 page, at (200, 300), so the origin is that
  // point plus the drag.
  ExpectNear(request_.settings.free_origin, QPointF(200, 300) + moved, 0.01);
  // Moved off the page's frame, the block no longer counts as fitted, and its size is still the
  // content's own.
  EXPECT_EQ(request_.settings.scale, ContentScale::kOriginal);
  EXPECT_EQ(preview_->Outside(), ContentOutside::kPart);
  EXPECT_TRUE(preview_->Lamp()->isVisible());

  // Another anchor leaves the content where it is: the free origin goes to the anchor's place.
  const QRectF placed = content.Frame().rect;
  preview_->SetAnchor(0);
  EXPECT_EQ(content.Frame().rect, placed);
  // Anchor 0 is the top left corner. It started at (0, 0), so the drag alone remains.
  ExpectNear(request_.settings.free_origin, moved, 0.01);

  ASSERT_TRUE(LayoutPages(workspace_, *document_, {1}, request_));
  const std::string pdf = Saved();
  EXPECT_TRUE(IsSoundPdf(pdf));
  // The text in the saved file has moved as far as the block did on screen, within half a point to
  // allow for pixel rounding.
  ExpectNear(FirstWord(pdf) - FirstWord(before), moved, 0.5);

  // A corner dragged inwards keeps the content's ratio and makes the scale manual.
  const QPoint corner = PixelOf(content.Frame().rect.bottomRight());
  Drag(corner, corner - QPoint(100, 100));
  EXPECT_EQ(request_.settings.scale, ContentScale::kManual);
  EXPECT_LT(request_.settings.manual_scale.x(), 1);
  // Both factors must stay equal, or the corner would distort the content.
  EXPECT_NEAR(request_.settings.manual_scale.x(), request_.settings.manual_scale.y(), 1e-9);

  // Off the page altogether, the lamp says nothing will show.
  const QPoint now = PixelOf(content.Frame().rect.center()) + QPoint(40, 40);
  // 500 points to the right is more than the page's width of 400, so the content clears the right
  // edge whatever the zoom.
  Drag(now, now + QPoint(static_cast<int>(500 * zoom), 0));
  EXPECT_EQ(preview_->Outside(), ContentOutside::kAll);
}

TEST_F(PreviewWindow, ABoxDraggedAgainstTheEdgeStopsThereAndIsWritten) {
  PdfBuilder builder;
  builder.AddPage("BT /F1 24 Tf 20 100 Td (First) Tj ET", "/MediaBox [0 0 400 600] /CropBox [50 50 350 550]");
  builder.AddPage("BT /F1 24 Tf 20 100 Td (Second) Tj ET", "/MediaBox [0 0 400 600] /Rotate 90");
  Show(LayoutMode::kPageBoxes, builder.Build());
  // The crop box leaves 50 points on each side: 400 - 350 = 50 across and 600 - 550 = 50 up.
  EXPECT_EQ(request_.settings.boxes[0], (TBoxMargins{50, 50, 50, 50}));
  preview_->SetEditedBox(0);
  BoxBlock& box = *preview_->Box();
  ASSERT_TRUE(box.isVisible());
  const QPoint from = PixelOf(box.Frame().rect.center());
  Drag(from, from + QPoint(-400, -400));
  // The margins are left, right, top, bottom. The box keeps its 300 by 500 and stops in the top
  // left corner, so the 100 spare points in each direction go to the right and the bottom.
  EXPECT_EQ(request_.settings.boxes[0], (TBoxMargins{0, 100, 0, 100}));
  ASSERT_TRUE(LayoutPages(workspace_, *document_, {1}, request_));
  // The lower edge is 100 above the bottom and the upper one at 600, because PDF boxes count y
  // from the bottom.
  const QString boxes = QString::fromStdString(OutputOnPdf(Saved(), {"pdfinfo", "-box", "{}"})).simplified();
  EXPECT_TRUE(boxes.contains("CropBox: 0.00 100.00 300.00 600.00")) << boxes.toStdString();

  // The next page, turned a quarter, is drawn upright and shown turned as it is displayed.
  preview_->Bar().Step(PreviewBar::kNext)->trigger();
  EXPECT_EQ(preview_->ShownPage(), 2);
  // The request holds two pages, so there is no step beyond this one.
  EXPECT_FALSE(preview_->Bar().Step(PreviewBar::kNext)->isEnabled());
  EXPECT_EQ(preview_->Media()->Frame().angle, 0);  // The settings of the first page still hold.
  request_.settings.rotation = 90;
  request_.settings.angle = 90;
  // The settings were changed behind the preview's back, so it has to be told to place its blocks
  // again.
  preview_->Refresh();
  EXPECT_EQ(preview_->Content()->Frame().angle, 90);
  // The picture is taller than wide despite the page's quarter turn: the turn is applied by the
  // block's angle, and a turned picture would be rotated twice.
  EXPECT_GT(preview_->Content()->Picture().height(), preview_->Content()->Picture().width());
}

TEST_F(PreviewWindow, ThePictureLeavesTheBackgroundOutAndItsColoursAreReadBack) {
  TDocItem& document = Open("plain.pdf", NumberedPagesPdf(1));
  // The background is first written into the document by the layout itself, so the preview must
  // recognise it in the page and not in the request.
  LayoutRequest request{.mode = LayoutMode::kBackground};
  request.settings.background = {.style = BackgroundStyle::kVertical, .start = Qt::red, .end = Qt::blue};
  ASSERT_TRUE(LayoutPages(workspace_, document, {1}, request));
  const PreviewPicture shown = RenderPreviewPage(document, 1, 0, Unit::kPoints, {100, 100});
  ASSERT_TRUE(shown.background);
  EXPECT_EQ(shown.background->style, BackgroundStyle::kVertical);
  EXPECT_EQ(shown.background->start, QColor(Qt::red));
  EXPECT_EQ(shown.background->end, QColor(Qt::blue));
  // This point near the top right corner is clear of text, so with the gradient left out it is
  // plain white.
  EXPECT_EQ(shown.picture.pixelColor(90, 10), QColor(Qt::white));
  // The document itself still shows its background.
  EXPECT_GT(PopplerPicture(EngineScope(document)->SaveToString()).Ink(), 1000);
}

}  // namespace
}  // namespace veldomark::app

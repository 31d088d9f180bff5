// Objects pasted, drawn, placed and selected on the editor's canvas, as a user does it.
#include <gmock/gmock.h>

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include "app/editor/editor_surface.h"
#include "app/editor/object_inspector.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "app/model/translation.h"
#include "app/ui/diagram/diagram_item.h"
#include "app/viewer/page_view.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/shell/main_window_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::UnorderedElementsAre;

// Drives the editor on one document, with places given in page points. Edit comes first in a test:
// it sets document_ and puts the view in the editor's mode, on which the other helpers rely. The
// tests then act through Click, Drag, Key and Nudge, and read the outcome from the object list,
// the selection or the saved bytes.
class EditorObjects : public MainWindowFixture {
 protected:
  // The page is fitted to the view so that the points a test names fall inside the canvas; the
  // wait lets the new layout take effect before At turns points into pixels.
  EditorSurface& Edit(const std::string& pdf) {
    document_ = &Open("objects.pdf", pdf);
    EXPECT_TRUE(Run("EditorSelect"));
    View().SetZoomMode(TZoomMode::kFitPage);
    QTest::qWait(100);
    return Surface();
  }
  EditorSurface& Surface() const { return dynamic_cast<EditorSurface&>(View().Interaction()); }
  const std::vector<PageObject>& Objects() const { return Surface().Edited()->objects.Objects(); }
  // The pointers lead into the vector that Objects() gives, in its order, so the tests ask again
  // after an edit instead of keeping them across it.
  std::vector<const PageObject*> OfKind(ObjectKind kind) const {
    std::vector<const PageObject*> found;
    for (const PageObject& object : Objects()) {
      if (object.kind == kind) found.push_back(&object);
    }
    return found;
  }
  std::vector<const PageObject*> Chosen() const {
    std::vector<const PageObject*> chosen;
    for (const int position : Surface().Selected().Positions()) chosen.push_back(&Objects()[position]);
    return chosen;
  }
  QStringList ChosenTitles() const {
    QStringList titles;
    for (const PageObject* object : Chosen()) titles << object->title;
    return titles;
  }

  /// The canvas pixel that shows a point of the page.
  QPoint At(double x, double y) const {
    // ToImage gives a pixel of the view's viewport, whereas mouse events want one of the canvas,
    // so the canvas's origin within that viewport is taken off. With the canvas at (20, 10), for
    // instance, view pixel (120, 60) becomes (100, 50).
    const QPointF pixel = View().TransformOf(0).ToImage(TPointEx{x, y});
    const QWidget* canvas = Surface().Canvas()->viewport();
    return (pixel - QPointF(canvas->mapTo(View().viewport(), QPoint(0, 0)))).toPoint();
  }
  void Click(double x, double y) {
    QTest::mouseClick(Surface().Canvas()->viewport(), Qt::LeftButton, {}, At(x, y));
    QTest::qWait(50);
  }
  void Drag(QPointF from, QPointF to) {
    QWidget* canvas = Surface().Canvas()->viewport();
    const QPoint a = At(from.x(), from.y()), b = At(to.x(), to.y());
    QTest::mousePress(canvas, Qt::LeftButton, {}, a);
    QTest::mouseMove(canvas, (a + b) / 2);
    QTest::mouseMove(canvas, b);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, b);
    QTest::qWait(50);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(Surface().Canvas(), static_cast<Qt::Key>(key), modifiers);
    QTest::qWait(50);
  }
  /// Ctrl and an arrow, `times` over, and the pause after which the move is written.
  void Nudge(int key, int times) {
    // The presses follow without a wait, so that the pause runs out after the last one and not
    // between two; 200 ms more leave time for the write.
    for (int i = 0; i < times; ++i) QTest::keyClick(Surface().Canvas(), static_cast<Qt::Key>(key), Qt::ControlModifier);
    QTest::qWait(EditorSurface::kKeyMovePauseMs + 200);
  }
  std::string Saved() const { return EngineScope(*document_)->SaveToString(); }

  TDocItem* document_ = nullptr;
};

// The box's origin at (35, 20) matters: a paste placed from the wrong corner would be off by 35 or
// 20 points, far beyond the 0.01 allowed below.
TEST_F(EditorObjects, APasteLandsOnItsSourceAndIsLeftSelected) {
  // The page shows a box that starts neither at the left nor at the bottom of its space.
  PdfBuilder builder;
  const std::string font = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  builder.AddPage("BT /F1 20 Tf 1 0 0 1 60 150 Tm (HELLO) Tj ET\n0 0 1 rg 150 60 40 30 re f\n",
                  "/MediaBox [0 0 300 300] /CropBox [35 20 300 300] /Resources << /Font << /F1 " + font + " >> >>");
  Edit(builder.Build());
  Click(170, 75);
  ASSERT_EQ(OfKind(ObjectKind::kVector).size(), 1u);
  ASSERT_EQ(Chosen().size(), 1u);
  const Corners source = Chosen().front()->corners;
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(OfKind(ObjectKind::kVector).size(), 2u);
  // The copy, over its source, is what is selected, its frame shown, and what the keys move.
  ASSERT_EQ(Chosen().size(), 1u);
  const PageObject& pasted = *Chosen().front();
  // Both boxes have the same corners, so the index tells them apart; the source is the one listed
  // first.
  EXPECT_NE(pasted.listed.index, OfKind(ObjectKind::kVector).front()->listed.index) << "the copy, not its source";
  EXPECT_TRUE(pasted.corners.Matches(source, 0.01));
  ASSERT_TRUE(Surface().Selected().Blocks().contains(pasted.id));
  EXPECT_TRUE(Surface().Selected().Blocks().at(pasted.id)->isVisible());
  Nudge(Qt::Key_Right, 5);
  // The source must stay at 150 and the copy alone go to 155, one point a press. Had both been
  // selected, both would be at 155.
  std::vector<double> lefts;
  for (const PageObject* box : OfKind(ObjectKind::kVector)) lefts.push_back(box->corners.Box().x0);
  EXPECT_THAT(lefts, UnorderedElementsAre(testing::DoubleNear(150, 0.01), testing::DoubleNear(155, 0.01)));

  // A text lands on its own letters: the page looks as it did.
  Click(80, 157);
  ASSERT_THAT(ChosenTitles(), testing::ElementsAre("HELLO"));
  const Picture before = PopplerPicture(Saved());
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  // The pictures below would match just as well if nothing had been pasted, so the history is
  // checked for the paste first.
  ASSERT_EQ(document_->History().Snapshots().back().reason, Tr("Copie d'objets"));
  EXPECT_THAT(ChosenTitles(), testing::ElementsAre("HELLO")) << "what the paste laid over it is selected";
  const Picture after = PopplerPicture(Saved());
  // Two blank pictures would also match; this makes sure that there are letters to compare.
  EXPECT_GT(before.Ink(), 100);
  EXPECT_LT(InkDifference(after, before), 0.02);
  EXPECT_TRUE(IsSoundPdf(Saved()));
}

TEST_F(EditorObjects, TheInspectorMeasuresFromTheCornerOfTheBoxThatTheViewShows) {
  // The CropBox starts neither at the left nor at the top of the MediaBox, as the rulers and the pointer's place show.
  PdfBuilder builder;
  builder.AddPage("0 0 1 rg 150 60 40 30 re f\n", "/MediaBox [0 0 300 300] /CropBox [35 20 280 270]");
  Edit(builder.Build());
  ASSERT_TRUE(Run("EditorEnhanced"));
  const auto* inspector = window_.findChild<ObjectInspector*>();
  ASSERT_NE(inspector, nullptr);
  // The rectangle spans 150 to 190 across and 60 to 90 up, so its top-left corner is at (150, 90).
  // From the MediaBox's corner (0, 300) that is 150 and 210; from the CropBox's corner (35, 270)
  // it is 115 and 180. The MediaBox comes twice, so that the way back is tested too.
  const struct {
    PageBox box;
    double x, y;  // The rectangle's top-left corner from the shown box's, y down.
  } cases[] = {{PageBox::kMedia, 150, 300 - 90}, {PageBox::kCrop, 150 - 35, 270 - 90}, {PageBox::kMedia, 150, 210}};
  Click(170, 75);
  for (const auto& shown : cases) {
    // The selection stays, and its rows count anew from the box now shown.
    document_->SetRendering({.box = shown.box});
    QTest::qWait(100);
    ASSERT_EQ(Chosen().size(), 1u);
    ASSERT_TRUE(inspector->Shown());
    EXPECT_NEAR(inspector->CellText(InspectorRow::kPositionX).toDouble(), shown.x, 0.01) << int(shown.box);
    EXPECT_NEAR(inspector->CellText(InspectorRow::kPositionY).toDouble(), shown.y, 0.01) << int(shown.box);
  }
}

/// A page that a scan covers whole.
std::string ScannedPage() {
  // An image fills a unit square, which the cm operator stretches to 200 by 200 points. Its four
  // pixels take a byte each, hence the length of 4 given with the bytes.
  PdfBuilder builder;
  const std::string scan =
      builder.AddStream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8",
                        std::string("\xe0\xd0\xd0\xe0", 4));
  builder.AddPage("q 200 0 0 200 0 0 cm /Im1 Do Q", "/Resources << /XObject << /Im1 " + scan + " >> >>");
  return builder.Build();
}

TEST_F(EditorObjects, ARectangleDrawnOnAScanIsOneObjectThatMovesWhole) {
  Edit(ScannedPage());
  ASSERT_TRUE(Run("InsertVectorRectangle"));
  // From the top-left corner to the bottom-right one: 80 points wide and 60 high, the size checked
  // for both boxes further down.
  Drag({40, 160}, {120, 100});
  Key(Qt::Key_Return);
  ASSERT_EQ(OfKind(ObjectKind::kVector).size(), 1u) << "one object, not its edges";
  // Its fill selects it, as its border does, rather than the scan under it.
  for (const QPointF at : {QPointF(80, 130), QPointF(40, 130)}) {
    // The first point is the middle of the fill, the second lies on the left border. The second
    // click falls on what is already selected and must leave it so.
    Click(at.x(), at.y());
    ASSERT_EQ(Chosen().size(), 1u);
    EXPECT_EQ(Chosen().front()->kind, ObjectKind::kVector) << at.x();
  }
  // Copied, pasted and moved, the copy is the same rectangle further right.
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  // The paste left the copy selected, so three presses take it from 40 to 43 while the source
  // stays at 40.
  Nudge(Qt::Key_Right, 3);
  const std::vector<const PageObject*> boxes = OfKind(ObjectKind::kVector);
  ASSERT_EQ(boxes.size(), 2u);
  std::vector<double> lefts;
  for (const PageObject* box : boxes) {
    EXPECT_TRUE(box->corners.Upright());
    EXPECT_NEAR(box->corners.Box().x1 - box->corners.Box().x0, 80, 0.01);
    EXPECT_NEAR(box->corners.Box().y1 - box->corners.Box().y0, 60, 0.01);
    lefts.push_back(box->corners.Box().x0);
  }
  EXPECT_THAT(lefts, UnorderedElementsAre(testing::DoubleNear(40, 0.01), testing::DoubleNear(43, 0.01)));
  EXPECT_TRUE(IsSoundPdf(Saved()));
}

// The ellipse is listed as several objects, the segments of its outline, that must act as one: a
// click inside selects them together, and they move and are copied together.
TEST_F(EditorObjects, AClickOnTheFillOfAShapeDrawnByItsSegmentsSelectsItWhole) {
  Edit(ScannedPage());
  ASSERT_TRUE(Run("InsertVectorEllipse"));
  Drag({40, 160}, {120, 100});
  Key(Qt::Key_Return);
  const std::size_t segments = OfKind(ObjectKind::kVector).size();
  ASSERT_GT(segments, 1u);
  Click(80, 130);
  ASSERT_EQ(Chosen().size(), segments) << "the shape, not the scan under it";
  for (const PageObject* chosen : Chosen()) EXPECT_EQ(chosen->kind, ObjectKind::kVector);
  std::vector<double> before;
  for (const PageObject* segment : OfKind(ObjectKind::kVector)) before.push_back(segment->corners.Box().x0);
  Nudge(Qt::Key_Right, 4);
  const std::vector<const PageObject*> moved = OfKind(ObjectKind::kVector);
  ASSERT_EQ(moved.size(), segments);
  for (std::size_t i = 0; i < segments; ++i) EXPECT_NEAR(moved[i]->corners.Box().x0, before[i] + 4, 0.05);
  // Pasted, the copy is selected as one path.
  const int source = moved.front()->listed.index;
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(OfKind(ObjectKind::kVector).size(), 2 * segments);
  ASSERT_EQ(Chosen().size(), segments);
  EXPECT_EQ(Surface().Selected().GroupCount(), 1);
  for (const PageObject* chosen : Chosen()) EXPECT_NE(chosen->listed.index, source);
  EXPECT_TRUE(IsSoundPdf(Saved()));
}

TEST_F(EditorObjects, AnImagePlacedByAClickKeepsThePicturesProportions) {
  Edit(ScannedPage());
  QImage logo(200, 120, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  logo.save(&buffer, "PNG");
  const QString path = folders_.Write("logo.png", png.toStdString());
  ASSERT_TRUE(Run("InsertImage"));
  // The click below opens a modal dialog and does not return until it closes, so the answer is
  // timed beforehand and runs in the dialog's own event loop. If no file dialog is in front by
  // then, nothing is done.
  QTimer::singleShot(10, [path] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      dialog->selectFile(path);
      QMetaObject::invokeMethod(dialog, "accept");
    }
  });
  Click(30, 180);
  Key(Qt::Key_Return);
  const std::vector<const PageObject*> images = OfKind(ObjectKind::kImage);
  ASSERT_EQ(images.size(), 2u);
  const Rect placed = images.back()->corners.Box();
  // 120 by 72 is the picture's 200 by 120 at a scale of 0.6.
  EXPECT_NEAR(placed.x1 - placed.x0, 120, 0.5);
  EXPECT_NEAR(placed.y1 - placed.y0, 72, 0.5);
}

// Td counts from the start of the line before, so the baselines start at (20, 180) for the title,
// (30, 160) and (30, 144) for the authors, (92, 163) for the mark, (10, 114) and (10, 103) on the
// left, (110, 114) and (110, 103) on the right. The mark joins the authors in spite of its smaller
// size, while the two columns stay apart though their baselines are level.
TEST_F(EditorObjects, AParagraphIsTheLinesOfOneColumnOfOneSizeEvenlySpaced) {
  // As a typesetter writes a page's top, in one text object: a title, two lines of authors with a raised mark, and
  // two columns.
  Edit(
      OnePagePdf("BT /F1 18 Tf 20 180 Td (A Title) Tj /F1 11 Tf 10 -20 Td (Ann Author) Tj /F1 7 Tf 62 3 Td (1) Tj "
                 "/F1 11 Tf -62 -19 Td (Bob Writer) Tj /F1 9 Tf -20 -30 Td (Left one) Tj 0 -11 Td (Left two) Tj "
                 "100 11 Td (Right one) Tj 0 -11 Td (Right two) Tj ET"));
  ASSERT_TRUE(Run("EditorSelectParagraph"));
  struct Case {
    QPointF at;
    QStringList paragraph;
  };
  const Case cases[] = {
      {{45, 163}, {"Ann Author", "1", "Bob Writer"}},
      {{30, 105}, {"Left one", "Left two"}},
      {{130, 105}, {"Right one", "Right two"}},
      {{40, 185}, {"A Title"}},
  };
  for (const Case& c : cases) {
    Click(c.at.x(), c.at.y());
    EXPECT_THAT(ChosenTitles(), testing::UnorderedElementsAreArray(c.paragraph))
        << c.paragraph.join(", ").toStdString();
  }
}

}  // namespace
}  // namespace veldomark::app

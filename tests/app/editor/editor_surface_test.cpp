/*
 * Drives the page editor's canvas with simulated mouse and keyboard input on small PDFs, and
 * judges the outcome by the selection, the reasons recorded in the document's history, and the
 * geometry, text or pixels of the saved page. The fixture's Show opens a document and enters the
 * editing mode, At turns page points into canvas pixels, and Click and Drag send the input. Typing
 * and key moves are written after a pause, so such tests must wait, or press a key that confirms,
 * before they read the history or the saved file. Page coordinates run upwards from the bottom
 * left, while pixels run downwards.
 */
#include "app/editor/editor_surface.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "app/editing/barcodes/barcode_choice.h"
#include "app/editing/fields/drawn_signature.h"
#include "app/editing/insert_codes.h"
#include "app/editor/object_inspector.h"
#include "app/editor/tools/barcode_insert_tool.h"
#include "app/model/commands/changes.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/point_block.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/block_grip.h"
#include "tests/support/app/settled_tiles.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;

/// A line of text at (40, 150) and a blue rectangle, on a page of 200 points.
constexpr std::string_view kContent =
    "BT /F1 12 Tf 1 0 0 1 40 150 Tm (Hello world) Tj ET\n0 0 1 rg 100 40 50 30 re f\n";

/// The page of `kContent`, its font an object of its own.
std::string TextPagePdf(std::string_view entries = {}) {
  // `entries` goes into the page's dictionary behind its resources, so "/Rotate 90" turns the page
  // without changing the coordinates of its content.
  PdfBuilder builder;
  const std::string font = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  builder.AddPage(kContent, "/Resources << /Font << /F1 " + font + " >> >> " + std::string(entries));
  return builder.Build();
}

// Opens one document at a time in a view whose mode builds the editor. The helpers take page
// points, so a test reads the same whether the page is turned or not. `workspace_`, `user_` and
// `folders_` come from the base class.
class Editor : public InBothSpeedModes {
 protected:
  Editor() {
    views_.Modes().Add("browse", [] { return std::make_unique<PageInteraction>(); });
    // The editor is built when this mode is chosen, not when it is registered, so Show can still
    // prepare the view before the editor exists.
    views_.Modes().Add("EditorSelect", [this] { return std::make_unique<EditorSurface>(workspace_); });
  }

  // Opens the PDF, shows the view at the zoom that fits the page, and then enters the editing
  // mode. Events are processed after showing and again after the change of mode, so that sizes and
  // blocks are settled before a test asks for pixel positions.
  EditorSurface& Show(const std::string& pdf, const QString& name = "doc.pdf",
                      const std::optional<Quad>& marked = std::nullopt) {
    document_ = &Open(name, pdf);
    views_.resize(900, 700);
    views_.show();
    QApplication::processEvents();
    views_.Active()->SetZoomMode(TZoomMode::kFitPage);
    // The highlight must be there before the mode is chosen, because the editor is expected to
    // pick it up on entering. The 0 is the first page: the view's highlight and transform count
    // from 0, while SelectPage counts from 1.
    if (marked) views_.Active()->SetHighlight(0, *marked, false);
    views_.Modes().Choose("EditorSelect");
    QApplication::processEvents();
    return Surface();
  }
  // The cast to a reference throws if the active view is in another mode, so a test stops there
  // instead of going on with a null pointer.
  EditorSurface& Surface() { return dynamic_cast<EditorSurface&>(views_.Active()->Interaction()); }

  /// The canvas pixel that shows a point of the page.
  QPoint At(double x, double y) {
    // The transform answers in pixels of the view, but the events go to the canvas's own viewport.
    // Its offset inside the view is therefore subtracted: pixel (300, 200) with the canvas
    // starting at (10, 0) becomes (290, 200).
    const QPointF pixel = views_.Active()->TransformOf(0).ToImage(TPointEx{x, y});
    const QWidget* canvas = Surface().Canvas()->viewport();
    return (pixel - QPointF(canvas->mapTo(views_.Active()->viewport(), QPoint(0, 0)))).toPoint();
  }
  QWidget* Canvas() { return Surface().Canvas()->viewport(); }
  void Click(double x, double y, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(Canvas(), Qt::LeftButton, keys, At(x, y));
  }
  // Sends a press, a move to the middle, a move to the end and a release. The free-hand test
  // counts on this: it expects exactly three points, one for the press and one for each move. The
  // modifier keys go with the press and the release.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(Canvas(), Qt::LeftButton, keys, from);
    QTest::mouseMove(Canvas(), (from + to) / 2);
    QTest::mouseMove(Canvas(), to);
    QTest::mouseRelease(Canvas(), Qt::LeftButton, keys, to);
  }
  /// Drags the text typed into by its edge, off its characters, by the page's distance from one point to another.
  void DragTypedText(QPointF from, QPointF to) {
    // A block must already be chosen, because the first of the chosen items is taken without
    // asking whether there is one.
    const auto* block = dynamic_cast<BoxBlock*>(Surface().Canvas()->ChosenItems().front());
    // A failing ASSERT returns from this helper alone, which is why it returns void; the test that
    // called it runs on.
    ASSERT_TRUE(block);
    const QPoint grip = GripAboveCharacters(*Surface().Canvas(), *block);
    // The distance is the difference of two converted page points, so it is right at the current
    // zoom wherever the grip lies. From (45, 153) to (65, 153) is 20 points to the right.
    Drag(grip, grip + At(to.x(), to.y()) - At(from.x(), from.y()));
  }

  // Returns the first listed object of the kind, so it is unambiguous only on pages with one such
  // object. The reference points into the surface's current list: copy the box before a change and
  // call this again afterwards.
  const PageObject& Object(ObjectKind kind) {
    for (const PageObject& object : Surface().Edited()->objects.Objects())
      if (object.kind == kind) return object;
    // Throwing ends the test at once, where returning a reference to nothing would be undefined.
    throw std::runtime_error("no such object");
  }
  QStringList Reasons() const {
    QStringList reasons;
    for (const Snapshot& snapshot : document_->History().Snapshots()) reasons += snapshot.reason;
    // The first snapshot is the document as opened, not a change, so it is dropped. An untouched
    // document therefore gives an empty list.
    return reasons.mid(1);
  }
  // The engine scope is a temporary that lives to the end of the statement, so the engine is held
  // while saving and released before the caller looks at the bytes.
  std::string Saved() const { return EngineScope(*document_)->SaveToString(); }

  DocumentViews views_{workspace_};
  // Set by Show and null before it. A test that calls Show in a loop works on the document opened
  // last.
  TDocItem* document_ = nullptr;
};
// Each test runs twice, once for each value of the base class's speed mode.
INSTANTIATE_TEST_SUITE_P(SpeedMode, Editor, testing::Bool());

// The page holds two objects, the line and the rectangle, so the selection counts tell which were
// taken. No step here may leave a reason in the history, since choosing is not a change.
TEST_P(Editor, ClicksCtrlClicksAndAreasChooseTheBlocks) {
  EditorSurface& surface = Show(TextPagePdf());
  ASSERT_TRUE(surface.Edited());
  Click(45, 153);
  EXPECT_EQ(surface.Selection().size(), 1u);
  Click(120, 55, Qt::ControlModifier);
  EXPECT_EQ(surface.Selection().size(), 2u);
  Click(120, 55, Qt::ControlModifier);  // Off again.
  EXPECT_EQ(surface.Selection().size(), 1u);
  Click(10, 10);  // Nothing there: the selection goes.
  EXPECT_TRUE(surface.Selection().empty());
  // The area spans nearly the whole page of 200 points and takes in both objects. With Alt the
  // same area leaves out the rectangle, and one remains.
  Drag(At(5, 195), At(195, 5));
  EXPECT_EQ(surface.Selection().size(), 2u);
  Drag(At(5, 195), At(195, 5), Qt::AltModifier);  // Without vectors.
  EXPECT_EQ(surface.Selection().size(), 1u);
  EXPECT_TRUE(Reasons().isEmpty());
}

// Moves, widens and turns objects on a turned page and expects one more reason after each release.
// The positions are page points, so the turn shows only where a drag is given in raw pixels.
TEST_P(Editor, DragResizeAndTurnEachMakeOneChangeThatTheFileKeeps) {
  workspace_.settings.Change([](Settings& settings) { settings.ui.measures = Unit::kMillimetres; });
  EditorSurface& surface = Show(TextPagePdf("/Rotate 90"));
  Click(120, 55);
  ASSERT_EQ(surface.Selection().size(), 1u);
  // On a page turned by 90, a drag to the right of the screen moves the rectangle up the page.
  const Rect before = Object(ObjectKind::kVector).corners.Box();
  Drag(At(120, 55), At(120, 75));
  EXPECT_THAT(Reasons(), ElementsAre("Déplacement des objets"));
  const Rect moved = Object(ObjectKind::kVector).corners.Box();
  // A drag ends on whole pixels, so the position is compared within a fraction of a point. The key
  // moves in later tests go by exact points and are held to 0.01.
  EXPECT_NEAR(moved.x0, before.x0, 0.6);
  EXPECT_NEAR(moved.y0, before.y0 + 20, 0.6);
  ASSERT_EQ(surface.Selection().size(), 1u) << "the block follows its object, and the release selects nothing";

  auto* box = dynamic_cast<BoxBlock*>(surface.Canvas()->ChosenItems().front());
  ASSERT_TRUE(box);
  // Handle 3 is the one on the box's right side in the page's own frame. On a page turned by 90
  // the page's x axis runs down the screen, so dragging it 30 pixels down widens the rectangle.
  const QPointF right = box->HandlePoint(3, 0);
  const QPoint from = surface.Canvas()->mapFromScene(right);
  Drag(from, from + QPoint(0, 30));
  EXPECT_THAT(Reasons(), ElementsAre("Déplacement des objets", "Redimensionnement des objets"));
  // The rectangle was 50 points wide, so more than 51 shows that the width really grew, beyond
  // rounding.
  EXPECT_GT(Object(ObjectKind::kVector).corners.Box().x1 - Object(ObjectKind::kVector).corners.Box().x0, 51);

  Click(45, 153);
  ASSERT_EQ(surface.Selection().size(), 1u);
  auto* text = dynamic_cast<BoxBlock*>(surface.Canvas()->ChosenItems().front());
  // The rotation handle stands off the frame by a distance in scene units. Dividing 20 by the zoom
  // makes that 20 pixels on the screen.
  const QPoint turn = surface.Canvas()->mapFromScene(text->HandlePoint(kRotationHandle, 20 / surface.Canvas()->Zoom()));
  const QPoint centre = surface.Canvas()->mapFromScene(text->Frame().rect.center());
  Drag(turn, centre + QPoint(200, 0));
  EXPECT_EQ(Reasons().size(), 3);
  EXPECT_EQ(Reasons().back(), "Rotation des objets");
  EXPECT_THAT(PdfText(Saved()), testing::HasSubstr("Hello world"));
  EXPECT_TRUE(IsSoundPdf(Saved()));
}

// Separates keys that change the line from keys that do not, and typing from moving. The history
// count is the measure: it grows for "s!" and for Ctrl with Right, and stays for Shift and for
// Left.
TEST_P(Editor, TypingRewritesTheLineOnceAfterAPause) {
  EditorSurface& surface = Show(TextPagePdf());
  Click(45, 153);
  QLineEdit* input = surface.TypingInput();
  ASSERT_TRUE(input);
  EXPECT_EQ(input->text(), "Hello world");
  QTest::keyClick(input, Qt::Key_Shift);  // Changes nothing, so writes nothing.
  QTest::keyClicks(input, "s!");
  // The write starts once the keys have rested for the pause; the extra 150 ms leave it time to
  // finish. Reading the history earlier would find nothing.
  QTest::qWait(EditorSurface::kTypingPauseMs + 150);
  EXPECT_THAT(user_.TakeShown(), ElementsAre());
  EXPECT_THAT(Reasons(), ElementsAre("Modification du texte"));
  EXPECT_EQ(PdfText(Saved()), "Hello worlds!");
  QTest::keyClick(input, Qt::Key_Left);
  QTest::qWait(EditorSurface::kTypingPauseMs + 150);
  EXPECT_EQ(Reasons().size(), 1);
  EXPECT_EQ(Surface().Selection().size(), 1u) << "the retyped line stays selected";
  // Ctrl and an arrow move the line rather than the caret.
  const double left = Object(ObjectKind::kText).corners.Box().x0;
  QTest::keyClick(input, Qt::Key_Right, Qt::ControlModifier);
  QTest::qWait(EditorSurface::kKeyMovePauseMs + 200);
  // One press of the arrow moves the line by one point. Key moves have a pause of their own, so
  // the wait above uses that constant.
  EXPECT_NEAR(Object(ObjectKind::kText).corners.Box().x0, left + 1, 0.01);
  EXPECT_EQ(Reasons().size(), 2);
}

// What is typed must be visible before it is written, and must not jump when the write replaces
// it. The test measures the dark pixels twice, before and after the pause, and compares their
// bounds.
TEST_P(Editor, TypedLettersShowAtOnceWhereTheWrittenLineThenShowsThem) {
  EditorSurface& surface = Show(TextPagePdf());
  Click(45, 153);
  ASSERT_TRUE(WaitForTiles(views_.PageTiles()));
  // The dark pixels right of "Hello world", which ends near x = 99.
  const auto ink = [&] {
    // Grabbing the viewport also paints the canvas lying over it, so letters drawn by the editor
    // count as well as those of the rendered page.
    const QImage shown = views_.Active()->viewport()->grab().toImage();
    // The area starts at x 100, just right of the old text, and runs from y 162 down to y 146. The
    // larger y comes first because it is the upper edge on the screen.
    const QRect area = QRectF(views_.Active()->TransformOf(0).ToImage(TPointEx{100, 162}),
                              views_.Active()->TransformOf(0).ToImage(TPointEx{150, 146}))
                           .toAlignedRect();
    QRect dark;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        // Uniting one-pixel rectangles gives the bounds of the dark pixels. With none found the
        // result stays empty.
        if (qGray(shown.pixel(x, y)) < 128) dark |= QRect(x, y, 1, 1);
      }
    }
    return dark;
  };
  // The area must be blank at first; otherwise ink found later could not be put down to the
  // typing. Waiting for the tiles beforehand makes this a statement about the finished page.
  ASSERT_TRUE(ink().isEmpty());

  QTest::keyClicks(surface.TypingInput(), "XYZ");
  QApplication::processEvents();
  const QRect echoed = ink();
  EXPECT_GT(echoed.width(), 20) << "drawn before the keys rest";
  // No reason is recorded yet, so the letters measured above come from the screen alone and not
  // from a rewritten page.
  EXPECT_THAT(Reasons(), ElementsAre());

  QTest::qWait(EditorSurface::kTypingPauseMs + 150);
  // The rewritten page has to be rendered anew before it is measured, hence the wait for tiles
  // after the wait for the write.
  ASSERT_TRUE(WaitForTiles(views_.PageTiles()));
  QApplication::processEvents();
  EXPECT_EQ(PdfText(Saved()), "Hello worldXYZ");
  // The written line stands where its echo stood, in a face of the same measures.
  const QRect written = ink();
  EXPECT_NEAR(written.left(), echoed.left(), 3);
  EXPECT_NEAR(written.right(), echoed.right(), 3);
  EXPECT_NEAR(written.top(), echoed.top(), 3);
}

TEST_P(Editor, LettersTypedIntoALineOfTwoSizesPushTheRestOfItWhereTheWriteThenPutsIt) {
  // A text at 12 points and a smaller one placed after it, on one line at y 150.
  PdfBuilder builder;
  const std::string font = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  // The second text starts at 20 + 62.5 = 82.5. "Hello world" at 12 points in Helvetica is about
  // 59.3 wide and ends near 79.3, so the gap of about 3 points reads as a space, as the input's
  // text shows.
  builder.AddPage("BT /F1 12 Tf 20 150 Td (Hello world) Tj /F1 9 Tf 62.5 0 Td (and more) Tj ET\n",
                  "/Resources << /Font << /F1 " + font + " >> >>");
  EditorSurface& surface = Show(builder.Build());
  Click(25, 153);
  // The two sizes remain two objects, but one click selects both and one input holds their joined
  // text.
  ASSERT_EQ(surface.Selection().size(), 2u);
  QLineEdit* input = surface.TypingInput();
  ASSERT_TRUE(input);
  ASSERT_EQ(input->text(), "Hello world and more");
  // Puts the caret behind "Hello", so that both the end of the first text and the whole second one
  // have to make room.
  input->setCursorPosition(5);
  ASSERT_TRUE(WaitForTiles(views_.PageTiles()));
  QApplication::processEvents();
  // The page's dark pixels along the line, without the blocks over it.
  const auto ink = [&] {
    QWidget* viewport = views_.Active()->viewport();
    QImage shown(viewport->size(), QImage::Format_RGB32);
    // Rendering without the flag for child widgets leaves out the canvas and its blocks. What is
    // measured is the page as the view itself paints it, echo included.
    viewport->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QRect area = QRectF(views_.Active()->TransformOf(0).ToImage(TPointEx{15, 162}),
                              views_.Active()->TransformOf(0).ToImage(TPointEx{199, 146}))
                           .toAlignedRect() &
                       shown.rect();
    QRect dark;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (qGray(shown.pixel(x, y)) < 128) dark |= QRect(x, y, 1, 1);
      }
    }
    return dark;
  };
  // The line before typing, as the baseline for how far its right end travels.
  const QRect shown = ink();

  QTest::keyClicks(input, "XYZXYZ");
  QApplication::processEvents();
  const QRect echoed = ink();
  QTest::qWait(EditorSurface::kTypingPauseMs + 150);
  ASSERT_TRUE(WaitForTiles(views_.PageTiles()));
  QApplication::processEvents();
  ASSERT_EQ(PdfText(Saved()), "HelloXYZXYZ world and more");
  const QRect written = ink();
  // Six letters at 12 points are about 47 points wide, and the page is shown enlarged, so the
  // right end must travel more than 50 pixels. The line ends near 121 before and near 167 after,
  // inside the measured area that stops at 199.
  EXPECT_GT(written.right(), shown.right() + 50) << "the rest of the line moved along";
  EXPECT_NEAR(echoed.right(), written.right(), 3) << "the echo pushed the rest as far as the write";
  EXPECT_NEAR(echoed.top(), written.top(), 2);
  EXPECT_NEAR(echoed.bottom(), written.bottom(), 2);
}

// Several writes of one line share a single step in the history for as long as the line stays
// selected. Selecting something else closes the step, even when the user comes straight back.
TEST_P(Editor, TypingIntoOneLineIsOneStepUntilTheUserLeavesIt) {
  EditorSurface& surface = Show(TextPagePdf());
  Click(45, 153);
  QLineEdit* input = surface.TypingInput();
  for (const char* typed : {"s", "!", "?"}) {
    QTest::keyClicks(input, typed);
    // Waiting after each character forces three separate writes, so the single reason below can
    // only come from joining them.
    QTest::qWait(EditorSurface::kTypingPauseMs + 150);
  }
  EXPECT_THAT(Reasons(), ElementsAre("Modification du texte")) << "each pause wrote the line, as one step";
  EXPECT_EQ(PdfText(Saved()), "Hello worlds!?");
  // Leaving the line ends the step; typing into it again is another.
  Click(120, 55);
  Click(45, 153);
  QTest::keyClicks(surface.TypingInput(), "x");
  QTest::qWait(EditorSurface::kTypingPauseMs + 150);
  EXPECT_EQ(Reasons().size(), 2);
  // Undone, the line and its input show the text before the step.
  ASSERT_TRUE(Undo(workspace_, *document_));
  // The first undo takes back just the "x" typed after returning to the line.
  EXPECT_EQ(PdfText(Saved()), "Hello worlds!?");
  EXPECT_EQ(surface.TypingInput()->text(), "Hello worlds!?");
  // The second undo removes "s", "!" and "?" together, because their three writes are one step.
  ASSERT_TRUE(Undo(workspace_, *document_));
  EXPECT_EQ(PdfText(Saved()), "Hello world");
  ASSERT_TRUE(Redo(workspace_, *document_));
  EXPECT_EQ(PdfText(Saved()), "Hello worlds!?");
}

TEST_P(Editor, DeleteAtTheEndOfATypedLineDeletesTheLine) {
  EditorSurface& surface = Show(TextPagePdf());
  Click(45, 153);
  // The surface only asks for the deletion through this signal, so the spy counts requests and the
  // line itself stays on the page.
  QSignalSpy asked(&surface, &EditorSurface::DeleteRequested);
  QLineEdit* input = surface.TypingInput();
  input->setCursorPosition(0);
  QTest::keyClick(input, Qt::Key_Delete);
  EXPECT_EQ(asked.count(), 0) << "within the line, Delete deletes a letter";
  EXPECT_EQ(input->text(), "ello world");
  // Behind the last letter there is nothing for Delete to remove, so the key passes from the
  // letter to the whole line.
  input->setCursorPosition(static_cast<int>(input->text().size()));
  QTest::keyClick(input, Qt::Key_Delete);
  EXPECT_EQ(asked.count(), 1);
}

TEST_P(Editor, ATurnedLineStaysSelectedWhole) {
  PdfBuilder builder;
  const std::string font = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  // The -250 in the array widens the gap by 250/1000 of 12 points, which is 3 points. There is no
  // space character, yet the line is expected to be read as "Hello world".
  builder.AddPage("BT /F1 12 Tf 1 0 0 1 40 150 Tm [(Hello) -250 (world)] TJ ET\n",
                  "/Resources << /Font << /F1 " + font + " >> >>");
  EditorSurface& surface = Show(builder.Build());
  Click(45, 153);
  ASSERT_EQ(surface.Selection().size(), 1u);
  auto* text = dynamic_cast<BoxBlock*>(surface.Canvas()->ChosenItems().front());
  ASSERT_TRUE(text);
  const double width = text->Frame().rect.width();
  const QPoint turn = surface.Canvas()->mapFromScene(text->HandlePoint(kRotationHandle, 20 / surface.Canvas()->Zoom()));
  const QPoint centre = surface.Canvas()->mapFromScene(text->Frame().rect.center());
  // Dropping the handle up and to the right of the centre leaves the line at a slant, where its
  // words no longer share one y.
  Drag(turn, centre + QPoint(100, -100));
  ASSERT_EQ(Reasons().size(), 1);
  ASSERT_EQ(surface.Selection().size(), 1u);
  const PageObject& turned = Object(ObjectKind::kText);
  EXPECT_EQ(turned.title, "Hello world");
  // The block is fetched again, because the change rebuilds the blocks and the earlier pointer
  // must not be used.
  auto* block = dynamic_cast<BoxBlock*>(surface.Canvas()->ChosenItems().front());
  ASSERT_TRUE(block);
  EXPECT_NE(block->Frame().angle, 0);
  // The width is measured along the turned frame. If the turned words were split into separate
  // lines, the frame would cover one word and be clearly narrower.
  EXPECT_NEAR(block->Frame().rect.width(), width, 1) << "the frame holds every word";
}

// Both runs stand on the baseline at y 150, but the tops of 10 and 24 point letters differ. An
// angle taken from the tops would make the line look tilted.
TEST_P(Editor, ALineEndingInATallerRunStandsLevel) {
  PdfBuilder builder;
  const std::string font = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  builder.AddPage("BT /F1 10 Tf 1 0 0 1 40 150 Tm (Hello ) Tj /F1 24 Tf (World) Tj ET\n",
                  "/Resources << /Font << /F1 " + font + " >> >>");
  EditorSurface& surface = Show(builder.Build());
  Click(45, 153);
  ASSERT_EQ(surface.Selection().size(), 1u);
  const PageObject& line = Object(ObjectKind::kText);
  EXPECT_EQ(line.title, "Hello World");
  EXPECT_EQ(line.angle, 0);
  auto* block = dynamic_cast<BoxBlock*>(surface.Canvas()->ChosenItems().front());
  ASSERT_TRUE(block);
  EXPECT_EQ(block->Frame().angle, 0) << "a taller last run is no turn";
  // This asks for a height above 15 points, which a box fitted to the 10 point run alone would not
  // reach.
  EXPECT_GT(150 + block->Frame().rect.height(), 165) << "the box holds the taller run";
}

TEST_P(Editor, TextOfAFormThatOnlyThisPageDrawsIsTypedIntoDraggedAndDeleted) {
  PdfBuilder builder;
  const std::string font = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const std::string form = builder.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Font << /Fx " + font + " >> >>",
      "BT /Fx 12 Tf 20 100 Td (Formed text) Tj ET");
  // The page moves the form by (20, 50) and the form draws its text at (20, 100), so the text lies
  // at (40, 150) on the page, where the click expects it.
  builder.AddPage("q 1 0 0 1 20 50 cm /Fm Do Q", "/Resources << /XObject << /Fm " + form + " >> >>");
  EditorSurface& surface = Show(builder.Build());
  Click(45, 153);
  ASSERT_EQ(surface.Selection().size(), 1u);
  QLineEdit* input = surface.TypingInput();
  ASSERT_TRUE(input) << "the form's text is editable on the canvas";
  QTest::keyClicks(input, "s!");
  QTest::qWait(EditorSurface::kTypingPauseMs + 150);
  EXPECT_THAT(Reasons(), ElementsAre("Modification du texte"));
  // The text is found in the saved page although it was written inside the form and not in the
  // page's own content.
  EXPECT_EQ(PdfText(Saved()), "Formed texts!");

  const Rect before = Object(ObjectKind::kText).corners.Box();
  DragTypedText({45, 153}, {65, 153});
  EXPECT_EQ(Reasons().size(), 2);
  EXPECT_NEAR(Object(ObjectKind::kText).corners.Box().x0, before.x0 + 20, 0.6);
  ASSERT_EQ(surface.Selection().size(), 1u);
  ASSERT_TRUE(surface.Commands().DeleteSelection());
  // The form held the page's only text, so an empty result means that the deletion reached into
  // the form.
  EXPECT_EQ(PdfText(Saved()), "");
  EXPECT_TRUE(IsSoundPdf(Saved()));
}

TEST_P(Editor, ATypedLineDraggedByItsEdgeBeforeTheKeysRestIsWrittenThenMoved) {
  EditorSurface& surface = Show(TextPagePdf());
  Click(45, 153);
  QTest::keyClicks(surface.TypingInput(), "s");
  // Read while the typed letter is still unwritten. The comparison after the drag holds all the
  // same, because a letter added at the end leaves the line's left edge where it was.
  const Rect before = Object(ObjectKind::kText).corners.Box();
  // The press writes what was typed, which makes the blocks anew: the drag goes on with them.
  DragTypedText({45, 153}, {65, 153});
  // The order matters: the text is written first and the move is applied to the new line. Neither
  // may swallow the other.
  EXPECT_THAT(Reasons(), ElementsAre("Modification du texte", "Déplacement des objets"));
  EXPECT_NEAR(Object(ObjectKind::kText).corners.Box().x0, before.x0 + 20, 0.6);
  EXPECT_EQ(PdfText(Saved()), "Hello worlds");
  EXPECT_TRUE(IsSoundPdf(Saved()));
}

TEST_P(Editor, KeyMovesReachThePageOnceAndTheNextClickSelects) {
  EditorSurface& surface = Show(TextPagePdf());
  Click(120, 55);
  const Rect before = Object(ObjectKind::kVector).corners.Box();
  surface.Canvas()->setFocus();
  // Five presses within the pause are gathered into a single change of 5 points.
  for (int i = 0; i < 5; ++i) QTest::keyClick(surface.Canvas(), Qt::Key_Right, Qt::ControlModifier);
  QTest::qWait(EditorSurface::kKeyMovePauseMs + 200);
  EXPECT_THAT(Reasons(), ElementsAre("Déplacement des objets"));
  EXPECT_NEAR(Object(ObjectKind::kVector).corners.Box().x0, before.x0 + 5, 0.01);
  // A click after a key move has to select as usual and must not be taken for part of the move.
  Click(45, 153);
  EXPECT_EQ(surface.Selection().size(), 1u);
}

TEST_P(Editor, WithoutTheRightToChangeNothingMovesAndTypingDoesNothing) {
  // Encrypted with separate user and owner passwords and no right to modify. Opening it with the
  // user password brings the restrictions into force.
  const std::string locked =
      OutputOnPdf(TextPagePdf(), {"qpdf", "--encrypt", "user", "owner", "256", "--modify=none", "--", "{}", "-"});
  // The answer to the password question has to be queued before Show, which opens the document.
  user_.Will({QString("user")});
  EditorSurface& surface = Show(locked, "locked.pdf");
  Click(120, 55);
  ASSERT_EQ(surface.Selection().size(), 1u);
  EXPECT_TRUE(surface.Rules().limits.no_move);
  const Rect before = Object(ObjectKind::kVector).corners.Box();
  Drag(At(120, 55), At(160, 55));
  // Compared exactly, without a tolerance: a refused drag must not shift the object even by a
  // rounding error.
  EXPECT_EQ(Object(ObjectKind::kVector).corners.Box().x0, before.x0);
  Click(45, 153);
  EXPECT_FALSE(surface.Rules().flags.can_edit_text);
  // The line still has an input, so the keys have somewhere to go. What counts is that nothing
  // reaches the history after the pause.
  QTest::keyClicks(surface.TypingInput(), "xyz");
  QTest::qWait(EditorSurface::kTypingPauseMs + 150);
  EXPECT_TRUE(Reasons().isEmpty());
}

TEST_P(Editor, ANewObjectLiesInThePagesOwnFrame) {
  EditorSurface& surface = Show(TextPagePdf("/Rotate 90"));
  Click(120, 55);
  surface.StartInsert(50);  // A rectangle, placed by a click.
  // The pixel is kept, so that the block's position can later be compared with the very point that
  // was clicked.
  const QPoint at = At(20, 180);
  QTest::mouseClick(Canvas(), Qt::LeftButton, {}, at);
  auto* block = dynamic_cast<BoxBlock*>(surface.NewObjectBlock());
  ASSERT_TRUE(block);
  EXPECT_TRUE(surface.Selection().empty());
  EXPECT_EQ(block->Frame().rect.size(), QSizeF(100, 50));
  // The size stays 100 by 50 in the page's frame and the turn is carried by the angle. The bounds
  // on the screen therefore come out as 50 by 100.
  EXPECT_EQ(block->Frame().angle, 90);
  // On the screen it covers 50 by 100 from where it was clicked.
  const QRectF shown = block->Frame().Bounds();
  const QPointF clicked = surface.Canvas()->mapToScene(at);
  EXPECT_NEAR(shown.left(), clicked.x(), 1);
  EXPECT_NEAR(shown.top(), clicked.y(), 1);
  EXPECT_NEAR(shown.width(), 50, 1e-6);
  EXPECT_NEAR(shown.height(), 100, 1e-6);

  surface.StartInsert(510);  // Free-hand.
  Drag(At(20, 20), At(80, 60));
  auto* stroke = dynamic_cast<PointBlock*>(surface.NewObjectBlock());
  ASSERT_TRUE(stroke);
  // The press, the middle and the end of Drag each give one point.
  EXPECT_EQ(stroke->Points().size(), 3u);
  EXPECT_TRUE(Reasons().isEmpty());
}

// Counts the annotations of page 1, which has to be selected first because the engine counts on
// its current page.
int AnnotationsOf(const TDocItem& document) {
  EngineScope engine(document);
  engine->SelectPage(1);
  return engine->AnnotationCount();
}

// A drawn shape stays a block on the canvas until Return writes it as one change. Shift with
// Return also keeps the tool armed for another.
TEST_P(Editor, ANewShapeIsWrittenWhenConfirmedAsOneChange) {
  EditorSurface& surface = Show(TextPagePdf());
  surface.StartInsert(insert_code::kRectangle);
  Drag(At(20, 120), At(80, 100));
  ASSERT_TRUE(surface.NewObjectBlock());
  EXPECT_TRUE(Reasons().isEmpty()) << "nothing is written before it is confirmed";
  // Shift and Return keep inserting rectangles.
  QTest::keyClick(surface.Canvas(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_THAT(Reasons(), ElementsAre("Ajout de vecteur"));
  EXPECT_EQ(surface.InsertCode(), insert_code::kRectangle);
  EXPECT_FALSE(surface.NewObjectBlock());
  const std::string saved = Saved();
  EXPECT_TRUE(IsSoundPdf(saved));
  // The border's ink lies where the block was: x 20 to 80, y 100 to 120.
  const auto ink_near_border = [](const Picture& page) {
    int ink = 0;
    for (int y = 200 - 123; y <= 200 - 97; ++y) {
      for (int x = 17; x <= 83; ++x) ink += !page.At(x, y).Near(kWhite);
    }
    return ink;
  };
  const Picture page = PopplerPicture(saved);
  EXPECT_GT(ink_near_border(page), 100);
  // A new shape has both its border and its background, light yellow until the user picks another.
  EXPECT_TRUE(page.At(50, 200 - 110).Near({255, 255, 128})) << "filled with the background colour";
  QTest::keyClick(surface.Canvas(), Qt::Key_Escape);
  // -1 means that no insertion is armed.
  EXPECT_EQ(surface.InsertCode(), -1);
  ASSERT_TRUE(Undo(workspace_, *document_));
  // With the shape undone the window is blank again, which also shows that the ink counted before
  // belonged to the shape.
  EXPECT_EQ(ink_near_border(PopplerPicture(Saved())), 0);
}

// Unlike a drawn shape, a note or a field enters the document as soon as it is placed, while the
// history is told only when it is kept. Escape must remove it without a trace, and going back to
// selecting must record it.
TEST_P(Editor, ANoteIsWrittenAtOnceAndCancellingTakesItBack) {
  EditorSurface& surface = Show(TextPagePdf());
  // Two saves of the same document can differ in the marks each save adds, so these are taken out
  // before the comparison.
  const std::string before = WithoutSaveStamps(Saved());
  user_.Will({Cancel{}});  // Its text: none.
  surface.StartInsert(insert_code::kNote);
  Click(60, 60);
  EXPECT_FALSE(surface.NewObjectBlock());
  EXPECT_TRUE(surface.InsertWritten());
  EXPECT_EQ(AnnotationsOf(*document_), 2) << "the note and its pop-up";
  // The note is already among the annotations but has no step in the history yet. That is the
  // state which Escape or a confirmation has to resolve.
  EXPECT_TRUE(Reasons().isEmpty());
  QTest::keyClick(surface.Canvas(), Qt::Key_Escape);
  EXPECT_EQ(AnnotationsOf(*document_), 0);
  EXPECT_TRUE(Reasons().isEmpty());
  EXPECT_EQ(WithoutSaveStamps(Saved()), before) << "nothing of the note stays in the file";

  // A field kept by selecting again is recorded, not left unsaved.
  surface.StartInsert(insert_code::kFieldCheckbox);
  Click(60, 60);
  EXPECT_TRUE(surface.InsertWritten());
  // Clicking another object ends the insertion and counts as keeping the field.
  Click(120, 55);
  EXPECT_EQ(surface.InsertCode(), -1);
  EXPECT_THAT(Reasons(), ElementsAre("Ajout de formulaire"));
  EXPECT_EQ(AnnotationsOf(*document_), 1);
}

TEST_P(Editor, ANewNoteTakesItsTextAtOnce) {
  EditorSurface& surface = Show(TextPagePdf());
  // Queued before the click, because the note asks for its text at the moment it is placed.
  user_.Will({QString("Call me")});
  surface.StartInsert(insert_code::kNote);
  Click(60, 60);
  ASSERT_TRUE(surface.InsertWritten());
  QTest::keyClick(surface.Canvas(), Qt::Key_Return);
  EXPECT_THAT(Reasons(), ElementsAre("Ajout de commentaire"));
  EngineScope engine(*document_);
  engine->SelectPage(1);
  ASSERT_EQ(engine->AnnotationCount(), 2);
  EXPECT_EQ(engine->GetAnnotStrProperty(1, annot_tag::kContents), u"Call me");
}

// The surface does not write a signature field itself. It hands the drawn bounds to a registered
// handler, and the returned value decides whether the drawing is finished or starts over.
TEST_P(Editor, ADrawnSignatureFieldGoesToTheSigningFeatureAndIsDrawnAgainWhenCancelled) {
  EditorSurface& surface = Show(TextPagePdf());
  surface.StartInsert(insert_code::kFieldSignature);
  EXPECT_EQ(surface.InsertCode(), -1) << "not offered while nothing can sign";

  std::vector<DrawnSignatureField> asked;
  bool sign = false;
  // The flag is captured by reference, so setting it later changes the answer without registering
  // the handler again.
  workspace_.options.Register<DrawnSignatureField>([&](DrawnSignatureField& field) {
    asked.push_back(field);
    return sign;
  });
  surface.StartInsert(insert_code::kFieldSignature);
  Drag(At(20, 120), At(80, 60));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].document, document_);
  EXPECT_EQ(asked[0].page, 1);
  // The bounds arrive in page points with the bottom below the top: the drag from (20, 120) to
  // (80, 60) gives left 20, right 80, bottom 60 and top 120.
  EXPECT_NEAR(asked[0].bounds.left, 20, 2);
  EXPECT_NEAR(asked[0].bounds.right, 80, 2);
  EXPECT_NEAR(asked[0].bounds.bottom, 60, 2);
  EXPECT_NEAR(asked[0].bounds.top, 120, 2);
  EXPECT_EQ(surface.InsertCode(), insert_code::kFieldSignature) << "cancelled: armed again";
  EXPECT_FALSE(surface.NewObjectBlock());

  sign = true;
  Drag(At(20, 120), At(80, 60));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(surface.InsertCode(), -1);
  EXPECT_TRUE(Reasons().isEmpty()) << "the signing feature records its own change";
  EXPECT_EQ(AnnotationsOf(*document_), 0);
}

// The block is drawn first and the settings are asked for afterwards. Without a handler, or with
// one that declines, the insertion is dropped; an accepted choice fills the block, which Return
// then writes.
TEST_P(Editor, ABarcodeAsksForItsSettingsAndIsWrittenWithTheChosenOnes) {
  EditorSurface& surface = Show(TextPagePdf());
  surface.StartInsert(insert_code::kBarcode);
  Drag(At(20, 180), At(120, 80));
  EXPECT_EQ(surface.InsertCode(), -1) << "with nothing to ask, nothing is inserted";
  EXPECT_FALSE(surface.NewObjectBlock());

  std::vector<BarcodeChoice> asked;
  workspace_.options.Register<BarcodeChoice>([&asked](BarcodeChoice& choice) {
    asked.push_back(choice);
    choice.settings.symbology = Symbology::kQrCode;
    // The two placeholders stand for the page number and the page count. On this single page the
    // decoded barcode must read "Page 1 of 1".
    choice.settings.code = "Page {%pc} of {%pt}";
    choice.settings.as_vectors = true;
    return true;
  });
  surface.StartInsert(insert_code::kBarcode);
  Drag(At(20, 180), At(120, 80));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].facts.page, 1);
  EXPECT_EQ(asked[0].facts.page_count, 1);
  EXPECT_GT(asked[0].settings.symbol_size, 0) << "the block drawn proposes the size";
  auto* block = dynamic_cast<BoxBlock*>(surface.NewObjectBlock());
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->Picture().isNull()) << "the chosen barcode shows in its block";
  // A barcode must not be stretched in one direction, so its block keeps the ratio of its sides.
  EXPECT_TRUE(block->Restrictions().keep_ratio);
  EXPECT_TRUE(Reasons().isEmpty());
  QTest::keyClick(surface.Canvas(), Qt::Key_Return);
  EXPECT_THAT(Reasons(), ElementsAre("Ajout de code-barres"));
  // The shell takes the first argument after the script as $0, here the path of the PDF. The page
  // is drawn to a PNG beside it at 150 dpi, and the barcode is then read from that picture by an
  // independent reader.
  const std::string script = "pdftoppm -r 150 -png -singlefile \"$0\" \"$0\" && zbarimg -q --raw \"$0.png\"";
  EXPECT_EQ(RunOnPdf(Saved(), {"sh", "-c", script, "{}"}).output, "Page 1 of 1\n");

  // Cancelled, the picker leaves nothing behind.
  workspace_.options.Register<BarcodeChoice>([](BarcodeChoice&) { return false; });
  surface.StartInsert(insert_code::kBarcode);
  const auto* tool = dynamic_cast<const BarcodeInsertTool*>(surface.Insertion());
  ASSERT_TRUE(tool);
  // The settings accepted last are kept beyond the insertion, and a new tool starts from them.
  EXPECT_EQ(tool->Settings().code, "Page {%pc} of {%pt}") << "offered again to the next barcode";
  Drag(At(20, 180), At(120, 80));
  EXPECT_EQ(surface.InsertCode(), -1);
  EXPECT_FALSE(surface.NewObjectBlock());
  EXPECT_THAT(Reasons(), ElementsAre("Ajout de code-barres"));
}

TEST_P(Editor, TypingANewTextShowsItOnlyInItsBlockUntilConfirmed) {
  EditorSurface& surface = Show(TextPagePdf());
  // Taken before typing, to show later that laying out the text for display adds no page to the
  // document.
  const int pages = EngineScope(*document_)->PageCount();
  surface.StartInsert(insert_code::kText);
  Drag(At(20, 100), At(180, 60));
  QTest::keyClicks(surface.TypingInput(), "Bonjour");
  auto* block = dynamic_cast<BoxBlock*>(surface.NewObjectBlock());
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->Picture().isNull()) << "the typed text is shown in the block";
  EXPECT_EQ(EngineScope(*document_)->PageCount(), pages);
  EXPECT_TRUE(Reasons().isEmpty());
  // The typed text may not be in the file yet, even though it can be seen on the canvas.
  EXPECT_THAT(PdfText(Saved()), testing::Not(testing::HasSubstr("Bonjour")));
  // Made narrower, the block lays its text out again at its new width.
  const int wide = block->Picture().width();
  const QPoint right = surface.Canvas()->mapFromScene(block->HandlePoint(3, 0));
  Drag(right, right - QPoint(60, 0));
  // The block's picture is made again for the new width, so a narrower picture shows that the text
  // was laid out anew.
  EXPECT_LT(block->Picture().width(), wide);
  EXPECT_TRUE(Reasons().isEmpty());
  QTest::keyClick(surface.TypingInput(), Qt::Key_Return);
  EXPECT_THAT(Reasons(), ElementsAre("Ajout de texte"));
  EXPECT_THAT(PdfText(Saved()), testing::HasSubstr("Bonjour"));
}

TEST_P(Editor, ANewTextBoxGrowsWithWhatIsTypedAndWritesAllOfIt) {
  EditorSurface& surface = Show(TextPagePdf());
  surface.StartInsert(insert_code::kText);
  // A box of 80 by 15 points, with room for little more than one line, so the long text has to
  // wrap.
  Drag(At(20, 100), At(100, 85));
  auto* block = dynamic_cast<BoxBlock*>(surface.NewObjectBlock());
  ASSERT_TRUE(block);
  // Copied, because the same block grows in place and its rectangle would otherwise change along
  // with it.
  const QSizeF drawn = block->Frame().rect.size();
  QTest::keyClicks(surface.TypingInput(), "one two three four five six seven eight nine ten eleven twelve last");
  QTest::qWait(EditorSurface::kTypingPauseMs + 150);
  // The width is unchanged to the bit: text that can be wrapped makes the box higher and not
  // wider.
  EXPECT_EQ(block->Frame().rect.width(), drawn.width());
  EXPECT_GT(block->Frame().rect.height(), drawn.height()) << "it wraps and grows downwards";
  // A word wider than the box widens it; the keys that have not yet rested are laid out before the text is written.
  QTest::keyClicks(surface.TypingInput(), " Unbreakablewordthatisverylongindeed");
  // Return follows the last key without a pause, so the confirmation itself has to take in the
  // pending text. Otherwise the long word would be missing from the file.
  QTest::keyClick(surface.TypingInput(), Qt::Key_Return);
  EXPECT_THAT(user_.TakeShown(), ElementsAre());
  EXPECT_THAT(Reasons(), ElementsAre("Ajout de texte"));
  const std::string text = PdfText(Saved());
  EXPECT_THAT(text, testing::HasSubstr("twelve last"));
  EXPECT_THAT(text, testing::HasSubstr("Unbreakablewordthatisverylongindeed"));
}

TEST_P(Editor, AnUnreadableImageIsToldAndWritesNothing) {
  EditorSurface& surface = Show(TextPagePdf());
  const QString broken = folders_.Write("broken.jpg", "not a picture at all");
  user_.Will({QStringList{broken}});
  surface.StartInsert(insert_code::kImage);
  Click(60, 60);
  // Empties the list of messages shown so far, so that the next look finds just those caused by
  // the confirmation.
  user_.TakeShown();
  QTest::keyClick(surface.Canvas(), Qt::Key_Return);
  const QStringList shown = user_.TakeShown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_THAT(shown[0].toStdString(), testing::HasSubstr("broken.jpg"));
  EXPECT_TRUE(Reasons().isEmpty());
  EXPECT_EQ(surface.InsertCode(), -1);
}

// With group selection off, a click takes one line of the paragraph or one segment of the path.
// Such a part is marked on the canvas, and the inspector offers what can be set for it alone.
TEST_P(Editor, PartsOfParagraphsAndPathsAreMarkedAndInspected) {
  EditorSurface& surface =
      Show(OnePagePdf("BT /F1 12 Tf 1 0 0 1 40 150 Tm (Hello) Tj 0 -20 Td (world) Tj ET\n"
                      "2 w 20 20 m 180 20 l 180 100 l S\n"));
  Click(45, 153);
  ASSERT_EQ(surface.Selection().size(), 1u);
  EXPECT_TRUE(surface.Canvas()->ChosenItems().front()->Marked());
  EXPECT_EQ(surface.Selected().Inspector().title, "Texte");
  EXPECT_TRUE(surface.Selected().Inspector().Visible(InspectorRow::kTextColor));
  Click(100, 20);
  ASSERT_EQ(surface.Selection().size(), 1u);
  EXPECT_TRUE(surface.Canvas()->ChosenItems().front()->Marked());
  EXPECT_FALSE(surface.Rules().flags.can_fill) << "a part of a path is not filled alone";
  EXPECT_FALSE(surface.Selected().Inspector().Visible(InspectorRow::kBackColor));
  EXPECT_TRUE(surface.Selected().Inspector().Visible(InspectorRow::kBorderWidth));
}

// The inspector shows the position of one end of a line, not of its box, and an edit moves that
// end while the other stays. The end last taken hold of is the one shown; a new selection goes
// back to the start.
TEST_P(Editor, ALineSelectedAloneShowsAndMovesTheEndLastTakenHoldOf) {
  workspace_.settings.Change([](Settings& settings) { settings.ui.measures = Unit::kMillimetres; });
  EditorSurface& surface = Show(OnePagePdf("2 w 20 20 m 180 100 l S 150 170 m 190 190 l S\n", "/Rotate 90"));
  ObjectInspector inspector([&](const PropertyEdit& edit) { return surface.Commands().ApplyProperty(edit); });
  // Points per millimetre, about 2.835. The inspector's values are in millimetres here, while the
  // page's coordinates are in points.
  constexpr double kMm = 72 / 25.4;
  const auto shown = [&](double x, double y) {
    inspector.Show(surface.Selected().Inspected());
    ASSERT_TRUE(inspector.Shown());
    EXPECT_NEAR(inspector.Shown()->values.x * kMm, x, 0.01);
    // The inspector counts y from the top of the page, so the start at (20, 20) must show as 20
    // across and 180 down, converted to millimetres.
    EXPECT_NEAR(inspector.Shown()->values.y * kMm, 200 - y, 0.01);
  };
  Click(100, 60);
  ASSERT_EQ(surface.Selection().size(), 1u);
  EXPECT_EQ(surface.Selected().ChosenPoint(), 0) << "the start, before any end is taken hold of";
  shown(20, 20);

  auto* line = dynamic_cast<PointBlock*>(surface.Canvas()->ChosenItems().front());
  ASSERT_TRUE(line);
  QTest::mouseClick(Canvas(), Qt::LeftButton, {}, surface.Canvas()->mapFromScene(line->HandlePoint(1, 0)));
  EXPECT_EQ(surface.Selected().ChosenPoint(), 1);
  shown(180, 100);

  ObjectProperties value = inspector.Shown()->values;
  // 50 millimetres are about 141.7 points, so the end moves left from x 180 and keeps its y of
  // 100.
  value.x = 50;
  ASSERT_TRUE(inspector.Commit(InspectorRow::kPositionX, value));
  EXPECT_THAT(Reasons(), ElementsAre(PropertyReason(InspectorRow::kPositionX)));
  shown(50 * kMm, 100);
  const PageObject& moved =
      surface.Edited()->objects.Objects()[*surface.Edited()->objects.FindById(surface.Selection().front())];
  EXPECT_NEAR(moved.corners.Box().x0, 20, 0.01) << "the start stays";
  EXPECT_NEAR(moved.corners.Box().y0, 20, 0.01);
  EXPECT_NEAR(moved.corners.Box().x1, 50 * kMm, 0.01);
  EXPECT_TRUE(IsSoundPdf(Saved()));

  // A click on an empty spot clears the selection first, so that the next one selects the line
  // anew.
  Click(10, 190);
  Click(30, 25);
  EXPECT_EQ(surface.Selected().ChosenPoint(), 0) << "selected anew, the line starts again from its start";
  Click(170, 180, Qt::ControlModifier);
  ASSERT_EQ(surface.Selection().size(), 2u);
  EXPECT_EQ(surface.Selected().ChosenPoint(), -1) << "only a line selected alone";
}

// Follows groups through their life: formed by a click, moved as one change, broken up when a
// member leaves, and made or undone by hand. A group counts as one selection unit and its blocks
// still count singly.
TEST_P(Editor, WholeParagraphsAndPathsAreSelectedAsGroupsThatMoveTogether) {
  EditorSurface& surface =
      Show(OnePagePdf("BT /F1 12 Tf 1 0 0 1 40 150 Tm (Hello) Tj 0 -20 Td (world) Tj 0 -20 Td (again) Tj ET\n"
                      "2 w 20 20 m 180 20 l 180 100 l S\n"));
  surface.Selected().SetGroupSelection({.paragraph = true, .path = true});
  Click(45, 133);
  EXPECT_EQ(surface.Selection().size(), 3u);
  EXPECT_EQ(surface.Selected().GroupCount(), 1);
  EXPECT_EQ(surface.Selected().SelectionUnits(), 1);
  EXPECT_EQ(surface.Canvas()->FindByName(QString::fromStdString(surface.Selection().front()))->toolTip(),
            "Texte en paragraphe (parent)")
      << "the paragraph's first line leads it";
  // A press on any line moves the whole paragraph, as one change, and the group outlasts the rewritten page.
  const auto lines = [&] {
    // Collects the corners in listing order. The comparison by index below relies on that order
    // staying the same when the page is rewritten.
    std::vector<Point> corners;
    for (const PageObject& line : surface.Edited()->objects.Objects())
      if (line.kind == ObjectKind::kText) corners.push_back(line.corners.bottom_left);
    return corners;
  };
  const std::vector<Point> before = lines();
  // The grip lies on the third line, whose baseline is at y 110. The lines then stand at 130, 110
  // and 90, which is where the later clicks aim.
  Drag(At(45, 113), At(45, 93));
  EXPECT_EQ(Reasons().size(), 1);
  EXPECT_EQ(surface.Selected().GroupCount(), 1);
  const std::vector<Point> after = lines();
  ASSERT_EQ(after.size(), 3u);
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 0.6);
    EXPECT_NEAR(after[i].y, before[i].y - 20, 0.6);
  }
  EXPECT_THAT(PdfText(Saved()), testing::HasSubstr("Hello world again"));
  Click(45, 130, Qt::ControlModifier);  // The first line leaves: the others stand on their own.
  EXPECT_EQ(surface.Selection().size(), 2u);
  EXPECT_EQ(surface.Selected().GroupCount(), 0);
  EXPECT_EQ(surface.Selected().SelectionUnits(), 2);

  Click(100, 20);
  EXPECT_EQ(surface.Selection().size(), 2u);
  EXPECT_EQ(surface.Selected().GroupCount(), 1);
  EXPECT_TRUE(surface.Rules().flags.can_fill) << "a whole path may be filled";
  const auto segments = [&] {
    std::vector<Rect> boxes;
    for (const PageObject& segment : surface.Edited()->objects.Objects())
      if (segment.kind == ObjectKind::kVector) boxes.push_back(segment.corners.Box());
    return boxes;
  };
  const std::vector<Rect> path_before = segments();
  Drag(At(100, 20), At(100, 40));
  EXPECT_EQ(Reasons().size(), 2);
  const std::vector<Rect> path_after = segments();
  ASSERT_EQ(path_after.size(), 2u);
  for (std::size_t i = 0; i < path_after.size(); ++i) EXPECT_NEAR(path_after[i].y0, path_before[i].y0 + 20, 0.6);
  surface.Selected().SetGroupSelection({});
  // The selection is cleared before the click on the segment, so that a group chosen earlier does
  // not carry over.
  Click(10, 180);
  Click(100, 40);
  EXPECT_EQ(surface.Selection().size(), 1u);
  EXPECT_FALSE(surface.Rules().flags.can_fill);

  // A group made of the selection replaces every other; ungrouping keeps the blocks selected.
  Click(45, 113, Qt::ControlModifier);
  Click(45, 93, Qt::ControlModifier);
  ASSERT_TRUE(surface.Selected().GroupSelected());
  // Grouping the same selection a second time has to replace the group and not add another, so the
  // count stays 1.
  ASSERT_TRUE(surface.Selected().GroupSelected());
  EXPECT_EQ(surface.Selected().GroupCount(), 1);
  EXPECT_EQ(surface.Selected().SelectionUnits(), 1);
  surface.Selected().Ungroup();
  EXPECT_EQ(surface.Selected().GroupCount(), 0);
  EXPECT_EQ(surface.Selection().size(), 3u);
  EXPECT_TRUE(IsSoundPdf(Saved()));
}

TEST_P(Editor, ALineDraggedLeavesTheRaisedMarkOfItsTextObjectWhereItStands) {
  // The mark is listed as a text of its own, drawn by the line's text object after the line.
  EditorSurface& surface = Show(OnePagePdf(
      "BT /F1 10 Tf 20 120 Td (A sentence with a note) Tj 5 Ts /F1 6 Tf (12) Tj ET\n", "/MediaBox [0 0 200 200]"));
  // Looks the text up by its title, since the line and the mark are of the same kind. A failure
  // lists the titles that were found, which shows at once if the two were read as one text.
  const auto corner_of = [&](const QString& title) {
    for (const PageObject& object : Surface().Edited()->objects.Objects())
      if (object.kind == ObjectKind::kText && object.title == title) return object.corners.bottom_left;
    QStringList titles;
    for (const PageObject& object : Surface().Edited()->objects.Objects()) titles += object.title;
    throw std::runtime_error("no text " + title.toStdString() + " among " + titles.join("|").toStdString());
  };
  const QString line = "A sentence with a note";
  const Point line_before = corner_of(line), mark_before = corner_of("12");
  Click(30, 122);
  ASSERT_EQ(surface.Selection().size(), 1u);
  // Moves the line by 20 to the right and 30 down. The mark is drawn after the line by the same
  // text object, so it would be carried along unless the rewritten content makes up for the move.
  DragTypedText({30, 122}, {50, 92});
  ASSERT_EQ(Reasons().size(), 1);
  const Point line_after = corner_of(line), mark_after = corner_of("12");
  EXPECT_GT(line_after.x - line_before.x, 10) << "the line moved";
  EXPECT_LT(line_after.y - line_before.y, -10);
  EXPECT_NEAR(mark_after.x, mark_before.x, 0.01) << "the mark stayed";
  EXPECT_NEAR(mark_after.y, mark_before.y, 0.01);
  EXPECT_TRUE(IsSoundPdf(Saved()));
}

TEST_P(Editor, FieldsAndAnnotationsMoveWithTheirBlocks) {
  PdfBuilder builder;
  // The field and the page refer to each other, so the field's number is reserved first and its
  // content is set once the page's number is known.
  const std::string field = builder.Reserve();
  const std::string square = builder.Add("<< /Type /Annot /Subtype /Square /Rect [20 20 60 50] /C [1 0 0] >>");
  const std::string page = builder.AddPage("", "/Annots [" + field + " " + square + "]");
  builder.Set(field, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Rect [20 120 120 140] /P " + page + " >>");
  builder.AddToCatalog("/AcroForm << /Fields [" + field + "] >>");
  EditorSurface& surface = Show(builder.Build());
  Click(40, 35);
  Click(70, 130, Qt::ControlModifier);
  ASSERT_EQ(surface.Selection().size(), 2u);
  Drag(At(40, 35), At(60, 45));
  EXPECT_THAT(Reasons(), ElementsAre("Déplacement des objets"));
  const auto& objects = Surface().Edited()->objects.Objects();
  // The list is searched by subtype because the square is an annotation and the text field is
  // listed as a field. The field is then found by its kind.
  const auto square_object = std::ranges::find(objects, "Square", &PageObject::annotation_subtype);
  ASSERT_NE(square_object, objects.end());
  const Rect moved_square = square_object->corners.Box();
  const Rect moved_field = Object(ObjectKind::kField).corners.Box();
  // One drag of (20, 10) moves both: the square's corner goes from (20, 20) to (40, 30), and the
  // top of the field from 140 to 150.
  EXPECT_NEAR(moved_square.x0, 40, 1);
  EXPECT_NEAR(moved_square.y0, 30, 1);
  EXPECT_NEAR(moved_field.x0, 40, 1);
  EXPECT_NEAR(moved_field.y1, 150, 1);
  EXPECT_TRUE(IsSoundPdf(Saved()));
}

TEST_P(Editor, ObjectsKeptOutOfTheSelectionAreNotChosen) {
  EditorSurface& surface = Show(TextPagePdf());
  // Nothing is excluded yet, so there is nothing to enable again.
  EXPECT_FALSE(surface.Selected().CanApplySelectionRule(SelectionRule::kEnableAll));
  surface.Selected().ApplySelectionRule(SelectionRule::kDisableVector);
  Click(120, 55);
  EXPECT_TRUE(surface.Selection().empty());
  Click(45, 153);
  ASSERT_EQ(surface.Selection().size(), 1u);
  // Excluding the current selection also deselects it. With the vectors already excluded, the area
  // below finds nothing left to choose.
  surface.Selected().ApplySelectionRule(SelectionRule::kDisableCurrent);
  EXPECT_TRUE(surface.Selection().empty());
  Drag(At(5, 195), At(195, 5));
  EXPECT_TRUE(surface.Selection().empty());
  ASSERT_TRUE(surface.Selected().CanApplySelectionRule(SelectionRule::kEnableAll));
  surface.Selected().ApplySelectionRule(SelectionRule::kEnableAll);
  Drag(At(5, 195), At(195, 5));
  EXPECT_EQ(surface.Selection().size(), 2u);
}

TEST_P(Editor, AnObjectMarkedInTheViewIsSelectedOnEntering) {
  // The rectangle's outline, grown by a point on every side.
  const Quad marked{{99, 71}, {151, 71}, {151, 39}, {99, 39}};
  EditorSurface& surface = Show(TextPagePdf(), "doc.pdf", marked);
  ASSERT_EQ(surface.Selection().size(), 1u);
  EXPECT_EQ(Object(ObjectKind::kVector).id, surface.Selection().front());
}

TEST_P(Editor, ADamagedContentIsListedAndAMoveThatCannotReadItWritesNothingAndSaysWhy) {
  const char* const contents[] = {
      // Drawn and listed, although a string that is never closed ends it.
      "BT /F1 12 Tf 1 0 0 1 40 150 Tm (Hello world) Tj ET (x",
      // Drawn with the last six of its operands: the move would rewrite an operator that says more than is drawn.
      "BT /F1 12 Tf 9 1 0 0 1 40 150 Tm (Hello world) Tj ET",
  };
  // The loop variable is a reference into the array, so its address minus the start gives the
  // index. It makes a different file name for each content.
  for (const char* const& content : contents) {
    EditorSurface& surface = Show(OnePagePdf(content), QString("doc%1.pdf").arg(&content - contents));
    ASSERT_TRUE(surface.Edited()) << content;
    Click(45, 153);
    ASSERT_EQ(surface.Selection().size(), 1u) << content;
    // Messages shown while opening are discarded, so that the count below covers the refused move
    // alone.
    user_.TakeShown();
    DragTypedText({45, 153}, {90, 120});
    EXPECT_TRUE(Reasons().isEmpty()) << content;
    EXPECT_EQ(user_.TakeShown().size(), 1) << "the refusal is told: " << content;
    // Compared over the length of the original content, so whatever may stand behind it is
    // ignored. The bytes that were passed in must be unchanged.
    EXPECT_EQ(EngineScope(*document_)->GetPageContentToString().substr(0, std::string_view(content).size()), content);
    EXPECT_NEAR(Object(ObjectKind::kText).corners.bottom_left.x, 40, 0.01) << "the block went back: " << content;
  }
}

TEST_P(Editor, AMoveThatWouldChangeWhatFollowsTheLinesStretchIsWrittenFromTheWholeContent) {
  // A show outside any text object draws where the pen was left, which the stretch up to the line cannot tell.
  const char* const contents[] = {
      "BT /F1 12 Tf 1 0 0 1 40 150 Tm (Hello world) Tj ET\n0 0 1 rg 100 40 50 30 re f\n",
      "BT /F1 12 Tf 1 0 0 1 40 150 Tm (Hello world) Tj ET\n0 -30 Td (Stray) Tj\n",
  };
  for (const char* const& content : contents) {
    EditorSurface& surface = Show(OnePagePdf(content), QString("moved%1.pdf").arg(&content - contents));
    Click(45, 153);
    ASSERT_EQ(surface.Selection().size(), 1u) << content;
    const double left = Object(ObjectKind::kText).corners.Box().x0;
    // Moves by a key and not by a drag, so the shift is exactly one point and the written operand
    // can be foretold: 40 becomes 41.
    QTest::keyClick(surface.TypingInput(), Qt::Key_Right, Qt::ControlModifier);
    QTest::qWait(EditorSurface::kKeyMovePauseMs + 200);
    EXPECT_THAT(Reasons(), ElementsAre("Déplacement des objets")) << content;
    EXPECT_THAT(user_.TakeShown(), ElementsAre()) << content;
    EXPECT_NEAR(Object(ObjectKind::kText).corners.Box().x0, left + 1, 0.01) << content;
    EXPECT_THAT(EngineScope(*document_)->GetPageContentToString(), testing::HasSubstr("41 150 Tm")) << content;
  }
}

// One matrix collapses everything to a point, another scales by a million, and a third moves its
// rectangle a thousand million points away. Selecting and dragging must still leave the editor
// working and the readable line in the file.
TEST_P(Editor, DegenerateAndFarObjectsDoNoHarm) {
  EditorSurface& surface =
      Show(OnePagePdf("q 0 0 0 0 0 0 cm BT /F1 12 Tf (x) Tj ET 0 0 0 0 0 0 cm 0 0 10 10 re f Q\n"
                      "q 1000000 0 0 1000000 0 0 cm 5000 5000 10 10 re f Q q 1 0 0 1 1000000000 0 cm 0 0 1 1 re f Q\n"
                      "BT /F1 12 Tf 1 0 0 1 40 150 Tm (Hello world) Tj ET\n"));
  Drag(At(1, 199), At(199, 1));
  Drag(At(45, 153), At(60, 120));
  Click(45, 153);
  Drag(At(45, 153), At(60, 120));
  // Whether the drags move the line is left open. The test asks for no more than one change, and
  // the text has to survive.
  EXPECT_LE(Reasons().size(), 1);
  EXPECT_TRUE(surface.Edited());
  EXPECT_THAT(PdfText(Saved()), testing::HasSubstr("Hello world"));
}

TEST_P(Editor, AChangeOfPageOrDocumentDropsAGestureUnderWay) {
  EditorSurface& surface = Show(NumberedPagesPdf(2));
  Click(40, 100);  // Not on the text: nothing chosen.
  QTest::mousePress(Canvas(), Qt::LeftButton, {}, At(5, 195));
  QTest::mouseMove(Canvas(), At(100, 100));
  // The document changes between the press and the release, so the area being drawn refers to a
  // page that has since been rewritten.
  ChangeText(*document_, "changed");
  // The release now belongs to no gesture and must neither finish the old one nor start another.
  QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, At(100, 100));
  EXPECT_EQ(surface.Canvas()->CurrentGesture(), Gesture::kIdle);
  views_.Active()->SelectPage(2);
  EXPECT_EQ(surface.Page(), 2);
  EXPECT_TRUE(surface.Selection().empty());
}

TEST_P(Editor, TheSelectionIsRestyledSpacedAndDeletedAsOneChangeEach) {
  EditorSurface& surface = Show(TextPagePdf());
  Click(45, 153);
  Click(120, 55, Qt::ControlModifier);
  ASSERT_EQ(surface.Selection().size(), 2u);
  // The row says which property is meant, and of the values just the one belonging to it is filled
  // in.
  PropertyEdit edit{.row = InspectorRow::kBorderWidth};
  edit.value.border_width = 3;
  ASSERT_TRUE(surface.Commands().ApplyProperty(edit));
  EXPECT_EQ(surface.Selection().size(), 2u) << "the selection follows its objects";

  // Three steps in quick succession are gathered, and the history shows one move for them after
  // the pause.
  for (int click = 0; click < 3; ++click) surface.Commands().Space(SpacingAxis::kVertical, SpacingStep::kWider);
  QTest::qWait(SelectionCommands::kSpacingPauseMs + 200);
  ASSERT_TRUE(surface.Commands().DeleteSelection());
  EXPECT_TRUE(surface.Selection().empty());
  EXPECT_THAT(Reasons(), ElementsAre("Largeur des traits d'objets", "Déplacement d'objets", "Suppression d'objets"));
  EXPECT_TRUE(surface.Edited()->objects.Empty());
  EXPECT_TRUE(IsSoundPdf(Saved()));
}

TEST_P(Editor, CutAndPasteKeysOfTheCanvasTakeATextAwayAndBringItBack) {
  EditorSurface& surface = Show(TextPagePdf());
  const std::string before = PdfText(Saved());
  Click(45, 153);
  ASSERT_EQ(surface.Selection().size(), 1u);
  surface.Canvas()->setFocus();
  QTest::keyClick(surface.Canvas(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_NE(PdfText(Saved()), before);
  QTest::keyClick(surface.Canvas(), Qt::Key_V, Qt::ControlModifier);
  // Cutting is recorded as a deletion and pasting as a copy, which makes two steps that can be
  // undone separately.
  EXPECT_THAT(Reasons(), ElementsAre("Suppression d'objets", "Copie d'objets"));
  EXPECT_EQ(PdfText(Saved()), before);
  EXPECT_TRUE(IsSoundPdf(Saved()));
}

// Registers the same keys as window shortcuts and counts how often they fire. Qt offers a key to
// the focused widget before it triggers a shortcut, so the canvas can claim the key, and it must
// have the focus for that.
TEST_P(Editor, TheCanvasKeepsTheClipboardKeysFromTheWindowsShortcuts) {
  EditorSurface& surface = Show(TextPagePdf());
  // The page manager's commands take the same keys for pages, as shortcuts of the whole window.
  int window_shortcuts = 0;
  for (const QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste}) {
    auto* pages = new QAction(&views_);
    pages->setShortcut(key);
    pages->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(pages, &QAction::triggered, [&] { ++window_shortcuts; });
    views_.addAction(pages);
  }
  const std::string before = PdfText(Saved());
  Click(45, 153);
  ASSERT_EQ(surface.Selection().size(), 1u);
  surface.Canvas()->setFocus();
  QTest::keyClick(surface.Canvas(), Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(surface.Canvas(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_NE(PdfText(Saved()), before);
  QTest::keyClick(surface.Canvas(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window_shortcuts, 0);
  // Copying changes nothing in the document, so three keys leave two reasons.
  EXPECT_THAT(Reasons(), ElementsAre("Suppression d'objets", "Copie d'objets"));
  EXPECT_EQ(PdfText(Saved()), before);
}

}  // namespace
}  // namespace veldomark::app

/*
 * Drives the editor's palette inside the real main window and judges the outcome from three sides:
 * the state of the widgets, the reasons recorded in the document's history, and the saved PDF
 * rendered again. The tests open a small page whose positions are known, act on it by clicks,
 * drags and commands, and then read those three back. Changes to selected objects go into the
 * history straight away, while a new object stays in its block until kApply writes it or kCancel
 * drops it. A modal prompt blocks the call that opens it, so its answer is put on a timer before
 * the step that brings it up.
 */
#include "app/editor/palette/object_palette.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "app/editing/insert_codes.h"
#include "app/editor/editor_surface.h"
#include "app/editor/pickers/border_pickers.h"
#include "app/editor/pickers/text_pickers.h"
#include "app/editor/tools/barcode_insert_tool.h"
#include "app/editor/tools/text_insert_tool.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "app/model/translation.h"
#include "app/tools/barcodes/barcode_picker.h"
#include "app/ui/diagram/box_block.h"
#include "app/ui/ribbon/ribbon_button.h"
#include "app/viewer/page_view.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/shell/editor_window_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;

/// A line of outlined text at (40, 150) and a blue rectangle with a black border, on a page of 200 points.
std::string TextAndRectanglePdf() {
  PdfBuilder builder;
  const std::string font = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>");
  // The tests' coordinates come from these numbers. The rectangle spans 100 to 160 across and 40
  // to 80 up, and its stroke of 4, centred on the path, reaches from 98 to 162 and from 38 to 82.
  // Text mode 2 fills and strokes, so the letters have an outline that a border colour can change.
  builder.AddPage(
      "BT 2 Tr 1 w 0 0 0 RG /F1 24 Tf 1 0 0 1 40 150 Tm (HELLO) Tj ET\n"
      "4 w 0 0 0 RG 0 0 1 rg 100 40 60 40 re B\n",
      "/Resources << /Font << /F1 " + font + " >> >>");
  return builder.Build();
}

/// The pixels near `colour` in a box of the page rendered at 72 dpi, in points from the bottom left.
int Count(const Picture& page, Rgb colour, int x0, int y0, int x1, int y1) {
  int found = 0;
  // Rows of the picture run down from the top while the box is given from the bottom, hence the
  // subtraction: y from 145 to 175 becomes rows 25 to 55. Both ends are included, so y0 must be at
  // least 1: a y0 of 0 would ask for row 200, one past the last of a 200-point page.
  for (int y = 200 - y1; y <= 200 - y0; ++y) {
    for (int x = x0; x <= x1; ++x) found += page.At(x, y).Near(colour, 60);
  }
  return found;
}

/// The pixels of a picture that are pure red.
int Reds(const QImage& picture) {
  int found = 0;
  for (int y = 0; y < picture.height(); ++y) {
    // The match is exact, so pixels blended by smoothing are left out. A null picture has no width
    // or height and gives 0, which is why a caller expecting no red should know first that there
    // is a picture.
    for (int x = 0; x < picture.width(); ++x) found += picture.pixelColor(x, y) == QColor(Qt::red);
  }
  return found;
}

// Gives the tests the page above opened in the editor, and the two things they keep asking for:
// the palette if it is showing, and the changes made so far. Both are looked up afresh at each
// call, so they follow the latest step.
class Palette : public EditorWindowFixture {
 protected:
  // This hides the fixture's function of the same name, so the call has to be qualified; without
  // that it would look for a two-argument overload here and fail to compile.
  EditorSurface& Edit() { return EditorWindowFixture::Edit("palette.pdf", TextAndRectanglePdf()); }
  TPopEditObjectForm* Shown() const {
    auto* palette = View().viewport()->findChild<TPopEditObjectForm*>();
    // A palette that was not created and one that is merely hidden both give null, so a test for
    // null means "not on show" in either case.
    return palette && palette->isVisible() ? palette : nullptr;
  }
  QStringList Reasons() const {
    QStringList reasons;
    for (const Snapshot& snapshot : document_->History().Snapshots()) reasons += snapshot.reason;
    // The first snapshot is there before any change is made, so it is dropped: a document just
    // opened gives an empty list, and one change gives one reason.
    return reasons.mid(1);
  }

  /// Answers the next confirmation with its button of that caption.
  static void AnswerNextConfirmation(const QString& caption) {
    // Call this before the step that opens the prompt: the timer fires inside the prompt's own
    // event loop. While no modal window is up it tries again every 10 ms, so an answer armed for a
    // prompt that does not come stays pending and would take a later one.
    QTimer::singleShot(10, [caption] {
      QWidget* prompt = QApplication::activeModalWidget();
      if (!prompt) return AnswerNextConfirmation(caption);
      for (QPushButton* button : prompt->findChildren<QPushButton*>()) {
        // The caption is compared with its "&" included, so callers pass "&Oui" rather than "Oui".
        // If no button matches, nothing is clicked and the prompt stays open.
        if (button->text() == caption) return button->click();
      }
    });
  }
};

TEST_F(Palette, AColourChosenOnItReachesEverySelectedObjectAsOneChange) {
  EditorSurface& surface = Edit();
  // The middle of the rectangle, 100 to 160 by 40 to 80. The later click at (60, 158) falls on the
  // text, which starts at x = 40 on a baseline of 150.
  Click(surface, 130, 60);
  TPopEditObjectForm* palette = Shown();
  ASSERT_TRUE(palette) << "the palette stands beside the selection";
  // Its keep-ratio toggle is the main window's command.
  ASSERT_TRUE(palette->KeepRatio()->isVisible() && palette->KeepRatio()->isEnabled());
  palette->KeepRatio()->click();
  EXPECT_TRUE(surface.Selected().KeepRatio());
  EXPECT_TRUE(palette->KeepRatio()->isChecked());
  palette->KeepRatio()->click();
  EXPECT_FALSE(surface.Selected().KeepRatio());
  Click(surface, 60, 158, Qt::ControlModifier);
  ASSERT_EQ(surface.Selection().size(), 2u);
  EXPECT_FALSE(palette->KeepRatio()->isEnabled()) << "a text keeps its size";
  ASSERT_EQ(Shown(), palette);
  EXPECT_TRUE(palette->ObjectCreated());
  // It stands beside the selection's first block, and inside the view.
  EXPECT_TRUE(View().viewport()->rect().contains(palette->geometry()));
  ColorButton* border = palette->Controls().Color(PaletteColor::kBorder);
  ASSERT_TRUE(border->isEnabled());
  border->Choose(Qt::red);
  QTest::qWait(50);
  // Two objects change but one reason is recorded, so a single undo step covers the whole
  // selection.
  EXPECT_THAT(Reasons(), ElementsAre(Tr("Couleur de bordure d'objets")));
  const std::string saved = Saved();
  EXPECT_TRUE(IsSoundPdf(saved));
  const Picture page = PopplerPicture(saved);
  EXPECT_GT(Count(page, kRed, 38, 145, 130, 175), 20) << "the text's outline";
  // This box leaves 2 points around the border's outer edge. The next one starts 8 points inside
  // its inner edge, which runs from 102 to 158 and from 42 to 78, so smoothing at the stroke's
  // edge cannot reach it.
  EXPECT_GT(Count(page, kRed, 96, 36, 164, 84), 100) << "the rectangle's border";
  EXPECT_EQ(Count(page, kRed, 110, 50, 150, 70), 0) << "the rectangle keeps its blue inside";
  // The ribbon's bar shows the same colour: one model behind both.
  EXPECT_EQ(window_.findChild<ColorButton*>(QStringLiteral("AppearanceBar1"))->Color(), QColor(Qt::red));

  // A picker's value reaches the selection only when the picker closes up accepted.
  palette->Controls().DropDown(AppearanceButton::kBorderWidth);
  auto* width = palette->findChild<BorderWidthPicker*>();
  ASSERT_TRUE(width && width->DroppedDown());
  width->SetWidth(6);
  width->CloseUp(false);
  // Still only the colour change: closing with false dropped the width that was set. The same
  // steps closed with true add the second reason.
  EXPECT_EQ(Reasons().size(), 1);
  palette->Controls().DropDown(AppearanceButton::kBorderWidth);
  width->SetWidth(6);
  width->CloseUp(true);
  EXPECT_EQ(Reasons().last(), Tr("Largeur des traits d'objets"));
  // A stroke of width w on a 60 by 40 path covers 200w square points: 800 at 4 and 1200 at 6, a
  // ratio of 1.5. Asking for 1.3 leaves room for smoothed edges. At 6 the border reaches from 97
  // to 163 and from 37 to 83, still inside the counted box.
  EXPECT_GT(Count(PopplerPicture(Saved()), kRed, 96, 36, 164, 84), 1.3 * Count(page, kRed, 96, 36, 164, 84))
      << "a wider border";

  // Resetting the appearance gives the selection the first colours, as the user's own choice would.
  AnswerNextConfirmation(Tr("&Oui"));
  ASSERT_TRUE(Run("EditorResetAppearance"));
  // The box takes in both the text and the rectangle, so one count of zero shows that neither kept
  // its red.
  EXPECT_EQ(Count(PopplerPicture(Saved()), kRed, 38, 36, 164, 175), 0);
  EXPECT_EQ(border->Color(), QColor(Qt::black));

  // Deleting from the palette asks first: No keeps the palette and the selection, Yes deletes both at once.
  AnswerNextConfirmation(Tr("&Non"));
  // kCancel depends on what the palette stands beside: for objects already on the page, where
  // ObjectCreated() is true, it asks and then deletes them; for an object still being placed it
  // abandons the insertion.
  palette->EditorCommandExecute(TPopEditObjectForm::Command::kCancel);
  EXPECT_EQ(surface.Selection().size(), 2u);
  EXPECT_TRUE(Shown());
  AnswerNextConfirmation(Tr("&Oui"));
  palette->EditorCommandExecute(TPopEditObjectForm::Command::kCancel);
  QTest::qWait(50);
  EXPECT_TRUE(surface.Selection().empty());
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Reasons().last(), Tr("Suppression d'objets"));
  EXPECT_THAT(PdfText(Saved()), testing::Not(testing::HasSubstr("HELLO")));
}

TEST_F(Palette, TheSizePickerStartsAtTheSelectedTextsSize) {
  EditorSurface& surface = Edit();
  Click(surface, 60, 158);
  TPopEditObjectForm* palette = Shown();
  ASSERT_TRUE(palette);
  palette->Controls().DropDown(AppearanceButton::kTextSize);
  auto* picker = palette->findChild<TextSizePicker*>();
  ASSERT_TRUE(picker && picker->DroppedDown());
  // The page sets its font at 24 under a text matrix that does not scale, so the size on the page
  // is 24 too.
  EXPECT_DOUBLE_EQ(picker->Size(), 24);
  // Its label's "&" marks the key that reaches the spin, rather than showing.
  auto* label = picker->findChild<QLabel*>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->buddy(), picker->findChild<QDoubleSpinBox*>());
  picker->CloseUp(false);
}

TEST_F(Palette, ForANewObjectItsSettingsShapeThePreviewAndTheObjectOnlyWhenInserted) {
  EditorSurface& surface = Edit();
  ASSERT_TRUE(Run("InsertVectorRectangle"));
  Drag(surface, {20, 120}, {80, 90});
  TPopEditObjectForm* palette = Shown();
  ASSERT_TRUE(palette);
  EXPECT_FALSE(palette->ObjectCreated());
  palette->Controls().Color(PaletteColor::kBackground)->Choose(Qt::green);
  palette->Controls().ChooseFill(FillMode::kFill);
  // Half transparency is what the colour looked for below rests on: green (0, 255, 0) over white
  // gives about (128, 255, 128).
  palette->Transparency()->setValue(50);
  EXPECT_EQ(palette->Transparency()->toolTip(), Tr("Transparence de l'objet : %d", 50));
  QTest::qWait(30);
  EXPECT_TRUE(Reasons().isEmpty()) << "a setting changes only the preview";
  EXPECT_FALSE(palette->Controls().Color(PaletteColor::kBorder)->isEnabled()) << "a fill alone has no border";
  palette->EditorCommandExecute(TPopEditObjectForm::Command::kApply);
  EXPECT_THAT(Reasons(), ElementsAre(Tr("Ajout de vecteur")));
  // -1 is the code when no insertion is under way, so applying has also ended the tool.
  EXPECT_EQ(surface.InsertCode(), -1);
  const Picture page = PopplerPicture(Saved());
  // The box lies 5 points inside the dragged rectangle and holds 51 by 21, or 1071, pixels; 800 is
  // about three quarters of them.
  EXPECT_GT(Count(page, Rgb{128, 255, 128}, 25, 95, 75, 115), 800)
      << "filled with the chosen colour, half seen through";
  // This box reaches 2 points beyond the shape, where a border would show. The page's own black
  // stays outside it: the rectangle's border ends at y = 82 and the text's baseline is at 150.
  EXPECT_EQ(Count(page, Rgb{0, 0, 0}, 18, 88, 82, 122), 0) << "with no border";

  // Cancelling from the palette writes nothing, a note as well as a shape.
  for (const std::string_view command : {"InsertVectorRectangle", "AnnotCreateNote"}) {
    ASSERT_TRUE(Run(command)) << command;
    if (command == "AnnotCreateNote") AnswerNextPrompt();  // Its text, left empty.
    Drag(surface, {120, 180}, {180, 160});
    ASSERT_TRUE(Shown()) << command;
    Shown()->EditorCommandExecute(TPopEditObjectForm::Command::kCancel);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(surface.InsertCode(), -1);
    // The only entry is still the rectangle applied earlier, so neither cancelled object left a
    // trace in the history.
    EXPECT_THAT(Reasons(), ElementsAre(Tr("Ajout de vecteur"))) << command;
    EXPECT_EQ(EngineScope(*document_)->AnnotationCount(), 0) << command;
    EXPECT_EQ(PopplerPicture(Saved()), page) << command;
  }
}

TEST_F(Palette, ANewBarcodeWaitsInItsBlockForTheInsertion) {
  EditorSurface& surface = Edit();
  ASSERT_TRUE(Run("InsertBarCode"));
  AnswerNextPrompt();  // The picker, accepted with its first data.
  Drag(surface, {20, 120}, {80, 60});
  auto* block = dynamic_cast<BoxBlock*>(surface.NewObjectBlock());
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->Picture().isNull()) << "the barcode shows in its block";
  EXPECT_TRUE(Reasons().isEmpty());
  TPopEditObjectForm* palette = Shown();
  ASSERT_TRUE(palette);
  EXPECT_FALSE(palette->ObjectCreated());
  EXPECT_TRUE(palette->Barcode()->isEnabled());
  ASSERT_TRUE(palette->CommandButton(TPopEditObjectForm::Command::kApply)->isEnabled());
  palette->EditorCommandExecute(TPopEditObjectForm::Command::kApply);
  EXPECT_THAT(Reasons(), ElementsAre(Tr("Ajout de code-barres")));
  EXPECT_GT(PopplerPicture(Saved()).Ink(), 0);
}

TEST_F(Palette, ANewBarcodeBlockFollowsItsSymbologyAndTheAppearance) {
  EditorSurface& surface = Edit();
  ASSERT_TRUE(Run("InsertBarCode"));
  AnswerNextPrompt();  // A QR Code of the picker's first data.
  Drag(surface, {20, 120}, {90, 60});
  auto* block = dynamic_cast<BoxBlock*>(surface.NewObjectBlock());
  ASSERT_TRUE(block);
  TPopEditObjectForm* palette = Shown();
  ASSERT_TRUE(palette);
  // A QR Code stays square, and the keep-ratio commands say so.
  EXPECT_TRUE(block->Restrictions().keep_ratio);
  EXPECT_FALSE(block->Restrictions().no_resize);
  // The drag was 70 by 60, so nearly equal sides show that the block was fitted to the square
  // symbol rather than left as drawn.
  EXPECT_NEAR(block->Frame().rect.width(), block->Frame().rect.height(), 1.5) << "the block holds the symbol";
  EXPECT_TRUE(surface.Selected().KeepRatio());
  EXPECT_TRUE(window_.Parts().actions.Find("EditorSizeRatio")->isChecked());
  EXPECT_TRUE(palette->KeepRatio()->isChecked());

  // Opened from the palette, the picker drops down under its button; a Data Matrix may be neither stretched nor
  // kept to a ratio.
  const QPoint below = palette->Barcode()->mapToGlobal(palette->Barcode()->rect().bottomLeft());
  std::optional<QRect> dropped;
  // This runs while click() is held up by the modal picker, which is how `dropped` is filled
  // before the line after the click. The geometry is read before accept() closes the picker. If
  // another window is modal, `dropped` stays empty.
  QTimer::singleShot(10, [&dropped] {
    auto* picker = qobject_cast<BarcodePicker*>(QApplication::activeModalWidget());
    if (!picker) return;
    dropped = picker->geometry();
    // Relies on the picker's first combo box listing the symbologies in the order of the enum's
    // values; the check of Settings() below would show a mismatch.
    picker->findChild<QComboBox*>()->setCurrentIndex(static_cast<int>(Symbology::kDataMatrix));
    picker->accept();
  });
  palette->Barcode()->click();
  ASSERT_TRUE(dropped);
  // Kept on the screen, it goes left or up only as far as it must.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // QRect::right() is the last column inside, hence the + 1. On a screen from 0 to 1919, a picker
  // 300 wide may start at 1620 at most and then ends exactly at 1919.
  EXPECT_EQ(dropped->left(), std::min(below.x(), screen.right() - dropped->width() + 1));
  EXPECT_EQ(dropped->top(), std::min(below.y(), screen.bottom() - dropped->height() + 1));
  const auto* barcode = dynamic_cast<const BarcodeInsertTool*>(surface.Insertion());
  ASSERT_TRUE(barcode);
  EXPECT_EQ(barcode->Settings().symbology, Symbology::kDataMatrix);
  EXPECT_TRUE(block->Restrictions().no_resize);
  EXPECT_FALSE(block->Restrictions().keep_ratio);
  EXPECT_FALSE(surface.Selected().KeepRatio());

  // The barcode is drawn again in the colours chosen for it.
  EXPECT_EQ(Reds(block->Picture()), 0);
  palette->Controls().Color(PaletteColor::kBorder)->Choose(Qt::red);
  EXPECT_GT(Reds(block->Picture()), 20);
  EXPECT_TRUE(Reasons().isEmpty());
  palette->EditorCommandExecute(TPopEditObjectForm::Command::kApply);
  EXPECT_THAT(Reasons(), ElementsAre(Tr("Ajout de code-barres")));
  // Nearly the whole page can be searched because the page starts with no red: its text and border
  // are black and its rectangle is blue.
  EXPECT_GT(Count(PopplerPicture(Saved()), kRed, 1, 1, 199, 199), 20);
}

TEST_F(Palette, ANewCircleKeepsItsRatio) {
  EditorSurface& surface = Edit();
  ASSERT_TRUE(Run("InsertVectorCircle"));
  Drag(surface, {20, 120}, {80, 60});
  TPopEditObjectForm* palette = Shown();
  ASSERT_TRUE(palette);
  EXPECT_TRUE(surface.NewObjectBlock()->Restrictions().keep_ratio);
  EXPECT_TRUE(surface.Selected().KeepRatio());
  EXPECT_TRUE(palette->KeepRatio()->isChecked()) << "shown on, although a circle's ratio cannot be let go";
  EXPECT_FALSE(palette->KeepRatio()->isEnabled());
}

TEST_F(Palette, WithItsRatioKeptAPictureBeingPlacedTakesThePicturesRatio) {
  EditorSurface& surface = Edit();
  // Four times as wide as high, while the drag below is a square of 80 by 80, so a block that
  // simply kept the drag would fail the last check.
  QImage wide(200, 50, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  wide.save(&buffer, "PNG");
  const QString path = folders_.Write("wide.png", png.toStdString());
  surface.Selected().SetKeepRatio(true);
  ASSERT_TRUE(Run("InsertImage"));
  QTimer::singleShot(10, [path] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      dialog->selectFile(path);
      // accept() is protected in QFileDialog, so it is called by name through the meta-object.
      QMetaObject::invokeMethod(dialog, "accept");
    }
  });
  Drag(surface, {20, 190}, {100, 110});
  auto* block = dynamic_cast<BoxBlock*>(surface.NewObjectBlock());
  ASSERT_TRUE(block && !block->Picture().isNull());
  QTest::qWait(30);
  ASSERT_TRUE(Shown());
  EXPECT_NEAR(block->Frame().rect.height(), block->Frame().rect.width() / 4, 0.5);
}

TEST_F(Palette, ItClosesAfterAFlattenAnAssistanceResetAndAFilterThatEmptiesTheSelection) {
  EditorSurface& surface = Edit();
  // A stamp, to be flattened.
  ASSERT_TRUE(Run("AnnotCreateStamp"));
  Drag(surface, {60, 190}, {190, 160});
  ASSERT_TRUE(Shown());
  Shown()->EditorCommandExecute(TPopEditObjectForm::Command::kApply);
  // A failed ASSERT in here leaves only the lambda, not the test, which goes on to its own check
  // that the palette is shown. The first object of the kind is taken, by its index in the page's
  // list.
  const auto select = [&](ObjectKind kind) {
    const std::vector<PageObject>& objects = surface.Edited()->objects.Objects();
    const auto found = std::ranges::find(objects, kind, &PageObject::kind);
    ASSERT_NE(found, objects.end());
    const int at = static_cast<int>(found - objects.begin());
    surface.Selected().SelectObjects(std::span(&at, 1));
    QTest::qWait(30);
  };
  struct Case {
    std::string_view command;
    ObjectKind selected;
    bool asks;
  };
  for (const Case& c : {Case{"EditorResetHelper", ObjectKind::kVector, true},
                        Case{"EditorSelectDisableVector", ObjectKind::kVector, false},
                        Case{"EditorFlatten", ObjectKind::kAnnotation, true}}) {
    SCOPED_TRACE(c.command);
    // Lifts the filter an earlier turn may have left, since one of the cases turns off the
    // selection of vectors.
    Run("EditorSelectEnableAll");
    select(c.selected);
    ASSERT_TRUE(Shown());
    // Armed only where a prompt is expected: otherwise the answer would keep waiting and click in
    // the next case's prompt.
    if (c.asks) AnswerNextConfirmation(Tr("&Oui"));
    ASSERT_TRUE(Run(c.command));
    QTest::qWait(30);
    EXPECT_FALSE(Shown());
  }
  // A filter that leaves a block selected leaves the palette beside it.
  Run("EditorSelectEnableAll");
  Click(surface, 130, 60);
  Click(surface, 60, 158, Qt::ControlModifier);
  ASSERT_EQ(surface.Selection().size(), 2u);
  ASSERT_TRUE(Run("EditorSelectDisableText"));
  QTest::qWait(30);
  // The text leaves the selection and the rectangle stays, which is why the palette remains here
  // although the same kind of command closed it above.
  EXPECT_EQ(surface.Selection().size(), 1u);
  EXPECT_TRUE(Shown());
}

TEST_F(Palette, TheResetsStandBesideTheirGroupsOnlyInTheEditor) {
  // Opened without Edit(), so that the first count is taken before the editor is entered;
  // document_ is therefore set by hand.
  document_ = &Open("palette.pdf", TextAndRectanglePdf());
  // Counts the ribbon buttons bound to either reset. isHidden() tells whether the button itself
  // was hidden, so one on a ribbon page that is not in front still counts, which isVisible() would
  // miss.
  const auto corners = [this] {
    int shown = 0;
    for (const std::string_view id : {"EditorResetAppearance", "EditorResetHelper"}) {
      QAction* reset = window_.Parts().actions.Find(id);
      for (RibbonButton* button : window_.findChildren<RibbonButton*>())
        shown += button->defaultAction() == reset && !button->isHidden();
    }
    return shown;
  };
  window_.Parts().actions.Refresh();
  EXPECT_EQ(corners(), 0);
  Run("EditorSelect");
  QTest::qWait(30);
  window_.Parts().actions.Refresh();
  EXPECT_EQ(corners(), 2);
}

TEST_F(Palette, ANewTextShowsItsCaretWhereThePointerPutsIt) {
  EditorSurface& surface = Edit();
  ASSERT_TRUE(Run("InsertText"));
  Drag(surface, {20, 120}, {190, 60});
  QTest::keyClicks(surface.TypingInput(), "Bonjour le monde");
  // Waits past the pause the editor leaves after typing, so that the block's picture has caught up
  // with the text before it is examined.
  QTest::qWait(EditorSurface::kTypingPauseMs + 50);
  auto* block = dynamic_cast<BoxBlock*>(surface.NewObjectBlock());
  ASSERT_TRUE(block);
  const auto* text = dynamic_cast<const TextInsertTool*>(surface.Insertion());
  ASSERT_TRUE(text);
  const QImage& caret = text->CaretPicture();
  ASSERT_FALSE(caret.isNull());
  EXPECT_GT(Reds(caret), 0) << "the caret is drawn after the text";
  // A press on the left of the first character puts the caret before it; a drag selects from there.
  QWidget* canvas = surface.Canvas()->viewport();
  const QRectF drawn = block->Frame().rect;
  // The block was dragged from x = 20 and from y = 120 down, so the first point is half a point
  // inside its left edge and 7 points below its top, on the first line. The second is on the same
  // line, 39.5 points further right.
  const QPoint first = At(surface, 20.5, 113), further = At(surface, 60, 113);
  QTest::mousePress(canvas, Qt::LeftButton, {}, first);
  // Checked between the press and the moves, because the drag then carries the cursor along; the
  // selection's start at 0 shows afterwards that the press stayed its anchor.
  EXPECT_EQ(surface.TypingInput()->cursorPosition(), 0);
  QTest::mouseMove(canvas, (first + further) / 2);
  QTest::mouseMove(canvas, further);
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, further);
  EXPECT_TRUE(surface.TypingInput()->hasSelectedText());
  EXPECT_EQ(surface.TypingInput()->selectionStart(), 0);
  EXPECT_EQ(surface.InsertCode(), insert_code::kText) << "the press selected nothing on the page";
  EXPECT_EQ(block->Frame().rect, drawn) << "nor moved its block";
  EXPECT_EQ(Reds(text->CaretPicture()), 0) << "a selection shows no caret";
  EXPECT_TRUE(Reasons().isEmpty());
}

}  // namespace
}  // namespace veldomark::app

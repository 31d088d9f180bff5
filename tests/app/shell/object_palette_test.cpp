#include "app/editor/palette/object_palette.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "app/editing/insert_codes.h"
#include "app/editor/editor_surface.h"
#include "app/editor/pickers/border_pickers.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "app/model/translation.h"
#include "app/ui/diagram/box_block.h"
#include "app/viewer/page_view.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/shell/main_window_fixture.h"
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
  builder.AddPage(
      "BT 2 Tr 1 w 0 0 0 RG /F1 24 Tf 1 0 0 1 40 150 Tm (HELLO) Tj ET\n"
      "4 w 0 0 0 RG 0 0 1 rg 100 40 60 40 re B\n",
      "/Resources << /Font << /F1 " + font + " >> >>");
  return builder.Build();
}

/// The pixels near `colour` in a box of the page rendered at 72 dpi, in points from the bottom left.
int Count(const Picture& page, Rgb colour, int x0, int y0, int x1, int y1) {
  int found = 0;
  for (int y = 200 - y1; y <= 200 - y0; ++y) {
    for (int x = x0; x <= x1; ++x) found += page.At(x, y).Near(colour, 60);
  }
  return found;
}

class Palette : public MainWindowFixture {
 protected:
  EditorSurface& Edit() {
    document_ = &Open("palette.pdf", TextAndRectanglePdf());
    Run("EditorSelect");
    View().SetZoomMode(TZoomMode::kFitPage);
    QTest::qWait(100);
    auto* surface = dynamic_cast<EditorSurface*>(&View().Interaction());
    EXPECT_TRUE(surface);
    return *surface;
  }
  /// The canvas pixel that shows a point of the page.
  QPoint At(EditorSurface& surface, double x, double y) const {
    const QPointF pixel = View().TransformOf(0).ToImage(TPointEx{x, y});
    const QWidget* canvas = surface.Canvas()->viewport();
    return (pixel - QPointF(canvas->mapTo(View().viewport(), QPoint(0, 0)))).toPoint();
  }
  void Click(EditorSurface& surface, double x, double y, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(surface.Canvas()->viewport(), Qt::LeftButton, keys, At(surface, x, y));
    QTest::qWait(30);
  }
  void Drag(EditorSurface& surface, QPointF from, QPointF to) {
    QWidget* canvas = surface.Canvas()->viewport();
    const QPoint a = At(surface, from.x(), from.y()), b = At(surface, to.x(), to.y());
    QTest::mousePress(canvas, Qt::LeftButton, {}, a);
    QTest::mouseMove(canvas, (a + b) / 2);
    QTest::mouseMove(canvas, b);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, b);
    QTest::qWait(30);
  }
  TPopEditObjectForm* Shown() const {
    auto* palette = View().viewport()->findChild<TPopEditObjectForm*>();
    return palette && palette->isVisible() ? palette : nullptr;
  }
  QStringList Reasons() const {
    QStringList reasons;
    for (const Snapshot& snapshot : document_->History().Snapshots()) reasons += snapshot.reason;
    return reasons.mid(1);
  }
  std::string Saved() const { return EngineScope(*document_)->SaveToString(); }

  /// Answers the next confirmation with its button of that caption.
  static void AnswerNextConfirmation(const QString& caption) {
    QTimer::singleShot(10, [caption] {
      QWidget* prompt = QApplication::activeModalWidget();
      if (!prompt) return AnswerNextConfirmation(caption);
      for (QPushButton* button : prompt->findChildren<QPushButton*>()) {
        if (button->text() == caption) return button->click();
      }
    });
  }

  TDocItem* document_ = nullptr;
};

TEST_F(Palette, AColourChosenOnItReachesEverySelectedObjectAsOneChange) {
  EditorSurface& surface = Edit();
  Click(surface, 130, 60);
  TPopEditObjectForm* palette = Shown();
  ASSERT_TRUE(palette) << "the palette stands beside the selection";
  // Its keep-ratio toggle is the main window's command.
  ASSERT_TRUE(palette->KeepRatio()->isVisible() && palette->KeepRatio()->isEnabled());
  palette->KeepRatio()->click();
  EXPECT_TRUE(surface.KeepRatio());
  EXPECT_TRUE(palette->KeepRatio()->isChecked());
  palette->KeepRatio()->click();
  EXPECT_FALSE(surface.KeepRatio());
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
  EXPECT_THAT(Reasons(), ElementsAre(Tr("Couleur de bordure d'objets")));
  const std::string saved = Saved();
  EXPECT_TRUE(IsSoundPdf(saved));
  const Picture page = PopplerPicture(saved);
  EXPECT_GT(Count(page, kRed, 38, 145, 130, 175), 20) << "the text's outline";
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
  EXPECT_EQ(Reasons().size(), 1);
  palette->Controls().DropDown(AppearanceButton::kBorderWidth);
  width->SetWidth(6);
  width->CloseUp(true);
  EXPECT_EQ(Reasons().last(), Tr("Largeur des traits d'objets"));
  EXPECT_GT(Count(PopplerPicture(Saved()), kRed, 96, 36, 164, 84), 1.3 * Count(page, kRed, 96, 36, 164, 84))
      << "a wider border";

  // Resetting the appearance gives the selection the first colours, as the user's own choice would.
  AnswerNextConfirmation(Tr("&Oui"));
  ASSERT_TRUE(Run("EditorResetAppearance"));
  EXPECT_EQ(Count(PopplerPicture(Saved()), kRed, 38, 36, 164, 175), 0);
  EXPECT_EQ(border->Color(), QColor(Qt::black));

  // Deleting from the palette asks first: No keeps the palette and the selection, Yes deletes both at once.
  AnswerNextConfirmation(Tr("&Non"));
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

TEST_F(Palette, ForANewObjectItsSettingsShapeThePreviewAndTheObjectOnlyWhenInserted) {
  EditorSurface& surface = Edit();
  ASSERT_TRUE(Run("InsertVectorRectangle"));
  Drag(surface, {20, 120}, {80, 90});
  TPopEditObjectForm* palette = Shown();
  ASSERT_TRUE(palette);
  EXPECT_FALSE(palette->ObjectCreated());
  palette->Controls().Color(PaletteColor::kBackground)->Choose(Qt::green);
  palette->Controls().ChooseFill(FillMode::kFill);
  palette->Transparency()->setValue(50);
  EXPECT_EQ(palette->Transparency()->toolTip(), Tr("Transparence de l'objet : %d", 50));
  QTest::qWait(30);
  EXPECT_TRUE(Reasons().isEmpty()) << "a setting changes only the preview";
  EXPECT_FALSE(palette->Controls().Color(PaletteColor::kBorder)->isEnabled()) << "a fill alone has no border";
  palette->EditorCommandExecute(TPopEditObjectForm::Command::kApply);
  EXPECT_THAT(Reasons(), ElementsAre(Tr("Ajout de vecteur")));
  EXPECT_EQ(surface.InsertCode(), -1);
  const Picture page = PopplerPicture(Saved());
  EXPECT_GT(Count(page, Rgb{128, 255, 128}, 25, 95, 75, 115), 800)
      << "filled with the chosen colour, half seen through";
  EXPECT_EQ(Count(page, Rgb{0, 0, 0}, 18, 88, 82, 122), 0) << "with no border";

  // Cancelling from the palette writes nothing, a note as well as a shape.
  for (const std::string_view command : {"InsertVectorRectangle", "AnnotCreateNote"}) {
    ASSERT_TRUE(Run(command)) << command;
    Drag(surface, {120, 180}, {180, 160});
    ASSERT_TRUE(Shown()) << command;
    Shown()->EditorCommandExecute(TPopEditObjectForm::Command::kCancel);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(surface.InsertCode(), -1);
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

TEST_F(Palette, ANewTextShowsItsCaretWhereThePointerPutsIt) {
  EditorSurface& surface = Edit();
  ASSERT_TRUE(Run("InsertText"));
  Drag(surface, {20, 120}, {190, 60});
  QTest::keyClicks(surface.TypingInput(), "Bonjour le monde");
  QTest::qWait(EditorSurface::kTypingPauseMs + 50);
  auto* block = dynamic_cast<BoxBlock*>(surface.NewObjectBlock());
  ASSERT_TRUE(block);
  const QImage& caret = surface.NewTextCaretPicture();
  ASSERT_FALSE(caret.isNull());
  const auto red = [](const QImage& picture) {
    int found = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) found += picture.pixelColor(x, y) == QColor(Qt::red);
    }
    return found;
  };
  EXPECT_GT(red(caret), 0) << "the caret is drawn after the text";
  // A press on the left of the first character puts the caret before it; a drag selects from there.
  QWidget* canvas = surface.Canvas()->viewport();
  const QRectF drawn = block->Frame().rect;
  const QPoint first = At(surface, 20.5, 113), further = At(surface, 60, 113);
  QTest::mousePress(canvas, Qt::LeftButton, {}, first);
  EXPECT_EQ(surface.TypingInput()->cursorPosition(), 0);
  QTest::mouseMove(canvas, (first + further) / 2);
  QTest::mouseMove(canvas, further);
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, further);
  EXPECT_TRUE(surface.TypingInput()->hasSelectedText());
  EXPECT_EQ(surface.TypingInput()->selectionStart(), 0);
  EXPECT_EQ(surface.InsertCode(), insert_code::kText) << "the press selected nothing on the page";
  EXPECT_EQ(block->Frame().rect, drawn) << "nor moved its block";
  EXPECT_EQ(red(surface.NewTextCaretPicture()), 0) << "a selection shows no caret";
  EXPECT_TRUE(Reasons().isEmpty());
}

}  // namespace
}  // namespace veldomark::app

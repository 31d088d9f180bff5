/*
 * Drives the object inspector as a user would, against a one-page PDF built in memory. A click on
 * the page selects an object, the inspector shows its properties, and an edit goes through the
 * callback given to the inspector to the surface's commands, which write to the document. The
 * tests then look at the reasons in the document's history, the text of the saved file and what
 * the grid reads back. The modes must be registered, a document opened and the editing mode chosen
 * before a click or an edit can reach a surface.
 */
#include "app/editor/object_inspector.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/editing/insert_codes.h"
#include "app/editor/editor_surface.h"
#include "app/editor/object_inspector_page.h"
#include "app/editor/object_list_panel.h"
#include "app/editor/pickers/border_pickers.h"
#include "app/editor/pickers/text_pickers.h"
#include "app/model/commands/changes.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

/// A line of text at (40, 150), a text field with a border 2 points wide below it, a list beside them, an image above
/// the list and a stamp below it; Courier is among the page's fonts.
std::string TextAndFieldPdf() {
  PdfBuilder builder;
  const std::string font = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const std::string courier = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  // Two pixels of three components make six bytes. The length is passed because the data holds
  // zero bytes, and a string built from the pointer alone would end at the first of them.
  const std::string image =
      builder.AddStream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                        std::string("\xff\x00\x00\x00\x00\xff", 6));
  const std::string stamp = builder.Add(
      "<< /Type /Annot /Subtype /Stamp /Name /Approved /Rect [140 20 190 50] /NM (seal) /C [0.25 0.95 0] >>");
  // The page lists the fields under /Annots and each field names its page under /P, so the fields'
  // numbers are needed before their contents can be written.
  const std::string field = builder.Reserve(), list = builder.Reserve();
  const std::string page =
      builder.AddPage("BT /F1 12 Tf 1 0 0 1 40 150 Tm (Hello world) Tj ET\nq 40 0 0 30 145 160 cm /Im1 Do Q\n",
                      "/Resources << /Font << /F1 " + font + " /F2 " + courier + " >> /XObject << /Im1 " + image +
                          " >> >> /Annots [" + field + " " + list + " " + stamp + "]");
  builder.Set(field,
              "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /DA (/Helv 10 Tf 0 g) /BS << /W 2 >> "
              "/MK << /BC [0 0 1] >> /Rect [20 60 120 80] /P " +
                  page + " >>");
  // Without /Ff the field is a scrolling list of single choice, the kind from which a test turns
  // it into a drop-down list.
  builder.Set(list,
              "<< /Type /Annot /Subtype /Widget /FT /Ch /T (pick) /Opt [(a)] /DA (/Helv 10 Tf 0 g) "
              "/Rect [140 100 190 140] /P " +
                  page + " >>");
  builder.AddToCatalog("/AcroForm << /Fields [" + field + " " + list + "] >>");
  return builder.Build();
}

// A workspace with one document open in the editing mode and an inspector linked to it. Clicks are
// given in page points, lengths in the grid in millimetres. A test that opens another document has
// to point `document_` at it and set its zoom and mode again.
class Inspector : public InBothSpeedModes {
 protected:
  Inspector() {
    workspace_.settings.Change([](Settings& settings) { settings.ui.measures = Unit::kMillimetres; });
    auto* link = new InspectorLink(inspector_, views_);
    views_.Modes().Add("browse", [] { return std::make_unique<PageInteraction>(); });
    // Each surface the mode makes is handed to the link before the view gets it, so the inspector
    // can follow its selection from the first click.
    views_.Modes().Add("EditorSelect", [this, link] {
      auto surface = std::make_unique<EditorSurface>(workspace_);
      link->Follow(*surface);
      return surface;
    });
    document_ = &Open("doc.pdf", TextAndFieldPdf());
    views_.resize(900, 700);
    views_.show();
    inspector_.resize(300, 800);
    inspector_.show();
    QApplication::processEvents();
    views_.Active()->SetZoomMode(TZoomMode::kFitPage);
    views_.Modes().Choose("EditorSelect");
    QApplication::processEvents();
  }

  // The cast throws std::bad_cast when the active view is not in the editing mode, so choose that
  // mode before calling this.
  EditorSurface& Surface() { return dynamic_cast<EditorSurface&>(views_.Active()->Interaction()); }
  // Takes a point of the first page in PDF units, y upward from the bottom. The transform gives a
  // pixel of the view's viewport, while the event goes to the canvas inside it, so the canvas's
  // own offset is taken off. With the canvas at (10, 5), pixel (110, 85) is sent as (100, 80).
  void Click(double x, double y) {
    const QPointF pixel = views_.Active()->TransformOf(0).ToImage(TPointEx{x, y});
    QWidget* canvas = Surface().Canvas()->viewport();
    QTest::mouseClick(canvas, Qt::LeftButton, {},
                      (pixel - QPointF(canvas->mapTo(views_.Active()->viewport(), QPoint(0, 0)))).toPoint());
  }
  /// Opens the cell editor of `row` and gives it `value`, then ends the edit with `key`.
  void EditRow(InspectorRow row, double value, Qt::Key key = Qt::Key_Return) {
    QTableWidget* grid = inspector_.Grid();
    // A failed ASSERT leaves only this helper. The test that called it goes on, so a later failure
    // there may be a mere consequence.
    ASSERT_FALSE(grid->isRowHidden(int(row)));
    QTableWidgetItem* cell = grid->item(int(row), 1);
    ASSERT_TRUE(cell->flags() & Qt::ItemIsEditable);
    grid->setCurrentItem(cell);
    grid->editItem(cell);
    QDoubleSpinBox* spin = nullptr;
    for (QDoubleSpinBox* open : grid->findChildren<QDoubleSpinBox*>())
      if (open->isVisible()) spin = open;
    ASSERT_TRUE(spin);
    spin->setValue(value);
    QTest::keyClick(spin, key);
    QApplication::processEvents();
  }
  void OpenCell(InspectorRow row) {
    QTableWidgetItem* cell = inspector_.Grid()->item(int(row), 1);
    inspector_.Grid()->setCurrentItem(cell);
    inspector_.Grid()->editItem(cell);
    QApplication::processEvents();
  }
  // One reason for each change since the document was opened. The first snapshot is left out, so
  // an untouched document gives an empty list.
  QStringList Reasons() const {
    QStringList reasons;
    for (const Snapshot& snapshot : document_->History().Snapshots()) reasons += snapshot.reason;
    return reasons.mid(1);
  }
  // qpdf rewrites the file with its streams uncompressed and no object streams, so that operators
  // and dictionary entries can be found as plain text.
  std::string Saved() const {
    return OutputOnPdf(EngineScope(*document_)->SaveToString(),
                       {"qpdf", "--qdf", "--object-streams=disable", "{}", "-"});
  }

  // The callback reaches `views_`, which is constructed after the inspector, so no edit may be
  // applied before the fixture is complete.
  ObjectInspector inspector_{[this](const PropertyEdit& edit) { return Surface().Commands().ApplyProperty(edit); }};
  DocumentViews views_{workspace_};
  TDocItem* document_ = nullptr;
};
INSTANTIATE_TEST_SUITE_P(SpeedMode, Inspector, testing::Bool());

TEST_P(Inspector, EditingATextRowAndAFieldRowGivesOneChangeEachThatTheFileKeeps) {
  Click(45, 153);
  ASSERT_TRUE(inspector_.Shown());
  EXPECT_EQ(inspector_.Shown()->values.kind, ObjectKind::kText);
  EXPECT_TRUE(inspector_.Grid()->isRowHidden(int(InspectorRow::kTabOrder)));
  EditRow(InspectorRow::kCharSpacing, 1.5);  // Millimetres: 4.252 points.
  EXPECT_THAT(Reasons(), ElementsAre(PropertyReason(InspectorRow::kCharSpacing)));
  EXPECT_THAT(Saved(), HasSubstr("4.25 Tc"));
  EXPECT_NEAR(inspector_.Shown()->values.char_spacing, 1.5, 0.01) << "the grid reads the edited text again";

  Click(70, 70);
  ASSERT_TRUE(inspector_.Shown());
  EXPECT_EQ(inspector_.Shown()->values.kind, ObjectKind::kField);
  // The border is read in the user's unit, as it is written.
  EXPECT_EQ(inspector_.CellText(InspectorRow::kBorderWidth), "0.7056");
  // One millimetre is 72 / 25.4 = 2.8346 points, written as 2.83; the 2 points of before were
  // shown as 0.7056 mm.
  EditRow(InspectorRow::kBorderWidth, 1);
  EXPECT_THAT(Reasons(),
              ElementsAre(PropertyReason(InspectorRow::kCharSpacing), PropertyReason(InspectorRow::kBorderWidth)));
  EXPECT_THAT(Saved(), HasSubstr("/W 2.83"));
  EXPECT_EQ(inspector_.CellText(InspectorRow::kBorderWidth), "1.0000");
}

TEST_P(Inspector, CancelledUnchangedAndRefusedEditsWriteNothing) {
  Click(70, 70);
  ASSERT_TRUE(inspector_.Shown());
  const std::string before = WithoutSaveStamps(Saved());
  EditRow(InspectorRow::kBorderWidth, 3, Qt::Key_Escape);
  EditRow(InspectorRow::kBorderWidth, 0.7056);  // The figure shown, though the record holds 0.70555...
  EXPECT_TRUE(Reasons().isEmpty());
  EXPECT_EQ(WithoutSaveStamps(Saved()), before);
  EXPECT_NE(inspector_.Shown()->values.border_width, 0.7056) << "the record keeps the exact value";

  ObjectProperties value = inspector_.Shown()->values;
  value.author = "someone";  // A row that fields do not show.
  // Commit is called directly, past the grid, to show that it refuses a row that does not apply to
  // the object.
  EXPECT_FALSE(inspector_.Commit(InspectorRow::kAuthor, value));
  value = inspector_.Shown()->values;
  value.border_width = 500;  // Held at the row's bound.
  ASSERT_TRUE(inspector_.Commit(InspectorRow::kBorderWidth, value));
  EXPECT_EQ(inspector_.CellText(InspectorRow::kBorderWidth), "99.9999");
  // Of the four attempts only the last one left a change.
  EXPECT_EQ(Reasons().size(), 1);
}

TEST_P(Inspector, TheBorderStylePickerWritesItsChoiceOnlyWhenAccepted) {
  Click(70, 70);
  OpenCell(InspectorRow::kBorderStyle);
  auto* picker = inspector_.findChild<BorderStylePicker*>();
  ASSERT_TRUE(picker && picker->DroppedDown());
  // The choice is made and then given up, so the next opening starts from a field still unchanged.
  // The same picker serves both openings.
  picker->SetStyle(2);
  picker->CloseUp(false);
  EXPECT_TRUE(Reasons().isEmpty());
  OpenCell(InspectorRow::kBorderStyle);
  picker->SetStyle(2);  // Beveled.
  picker->CloseUp(true);
  EXPECT_THAT(Reasons(), ElementsAre(PropertyReason(InspectorRow::kBorderStyle)));
  EXPECT_THAT(Saved(), HasSubstr("/S /B"));
}

TEST_P(Inspector, AListsChoicesKindAndFontAreChosenInTheirPickers) {
  Click(165, 120);
  ASSERT_TRUE(inspector_.Shown());
  OpenCell(InspectorRow::kChoice);
  auto* choices = inspector_.findChild<ChoiceListEditor*>();
  ASSERT_TRUE(choices && choices->DroppedDown());
  choices->SetChoices({"x", "y"});
  choices->CloseUp(true);

  EXPECT_EQ(inspector_.CellText(InspectorRow::kStyle), Tr("Liste défilante à sélection unique"));
  OpenCell(InspectorRow::kStyle);
  auto* style = inspector_.findChild<StylePicker*>();
  ASSERT_TRUE(style && style->DroppedDown());
  EXPECT_EQ(style->CurrentPage(), StylePicker::Page::kChoice);
  EXPECT_EQ(style->Item(), 0) << "the picker opens on the list's own kind";
  style->SetItem(1);  // A drop-down list.
  style->CloseUp(false);
  OpenCell(InspectorRow::kStyle);
  style->SetItem(1);
  style->CloseUp(true);

  OpenCell(InspectorRow::kFont);
  auto* font = inspector_.findChild<FontPicker*>();
  ASSERT_TRUE(font && font->DroppedDown());
  auto* names = font->findChild<QListWidget*>();
  ASSERT_TRUE(names);
  const QList<QListWidgetItem*> courier = names->findItems("Courier", Qt::MatchExactly);
  ASSERT_EQ(courier.size(), 1);
  names->setCurrentItem(courier[0]);
  font->CloseUp(true);

  EXPECT_THAT(Reasons(), ElementsAre(PropertyReason(InspectorRow::kChoice), PropertyReason(InspectorRow::kStyle),
                                     PropertyReason(InspectorRow::kFont)));
  const std::string saved = Saved();
  EXPECT_THAT(saved, HasSubstr("(y)"));
  // 131072 is 1 << 17, the flag that makes a choice field a drop-down list; the field had no /Ff
  // before.
  EXPECT_THAT(saved, HasSubstr("/Ff 131072")) << "a drop-down list";
  EXPECT_EQ(inspector_.CellText(InspectorRow::kStyle), Tr("Liste déroulante"));
  EXPECT_EQ(inspector_.CellText(InspectorRow::kFont), "Courier");
}

TEST_P(Inspector, AnImageAndAStampTakeTheFileChosen) {
  QImage green(3, 2, QImage::Format_RGB32);
  green.fill(Qt::green);
  const QString file = folders_.PathOf("green.png");
  ASSERT_TRUE(green.save(file));
  // The chooser reads this variable through a reference, so setting it later changes the next
  // answer. Without a value it stands for a cancelled choice.
  std::optional<QString> answer;
  inspector_.SetImageChooser([&](const QString&) { return answer; });

  Click(165, 175);
  ASSERT_EQ(inspector_.SelectionButton()->text(), "Image");
  auto browse = [&] {
    OpenCell(InspectorRow::kImage);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(edit);
    QAction* action = edit->findChild<QAction*>("EditImageFileBrowse");
    ASSERT_TRUE(action);
    action->trigger();
    QApplication::processEvents();
  };
  browse();  // Cancelled: the cell stays open until left.
  EXPECT_TRUE(Reasons().isEmpty());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(Reasons().isEmpty());
  answer = file;
  browse();
  EXPECT_THAT(Reasons(), ElementsAre(PropertyReason(InspectorRow::kImage)));
  // The click was at y = 175 from the bottom; the picture counts from the top of a page 200 points
  // high, hence 25.
  EXPECT_TRUE(PopplerPicture(EngineScope(*document_)->SaveToString()).At(165, 25).Near(kGreen));

  Click(165, 35);
  EXPECT_EQ(inspector_.CellText(InspectorRow::kStyle), "Approved") << "told by its colour";
  OpenCell(InspectorRow::kStyle);
  auto* style = inspector_.findChild<StylePicker*>();
  ASSERT_TRUE(style && style->DroppedDown());
  EXPECT_EQ(style->CurrentPage(), StylePicker::Page::kStamp);
  style->SetItem(14);  // Made from an image.
  style->CloseUp(true);
  EXPECT_EQ(Reasons().size(), 2);
  const std::string saved = Saved();
  EXPECT_THAT(saved, testing::Not(HasSubstr("/Name /Approved")));
  EXPECT_THAT(saved, HasSubstr("(seal)"));
}

TEST_P(Inspector, TheObjectListSelectsObjectsAndKeepsThemOutOfTheCanvasSelection) {
  QPushButton* button = inspector_.SelectionButton();
  ASSERT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  auto* panel = Surface().Canvas()->findChild<ObjectListPanel*>();
  ASSERT_TRUE(panel && panel->isVisible());
  QTreeWidget* tree = panel->Tree();
  ASSERT_EQ(tree->topLevelItemCount(), std::ssize(Surface().Edited()->objects.Objects()));
  // The type column shows the kind's picture, and names it in its hint.
  auto row = [&](const QString& kind) {
    // Finds the first row whose hint begins with the kind and returns null when there is none,
    // which is why the rows are asserted before they are used.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      if (tree->topLevelItem(i)->toolTip(0).trimmed().startsWith(kind)) return tree->topLevelItem(i);
    return static_cast<QTreeWidgetItem*>(nullptr);
  };
  ASSERT_TRUE(row(Tr("Texte")) && row(Tr("Formulaire")));
  for (const QString& kind : {Tr("Texte"), Tr("Formulaire")}) {
    EXPECT_TRUE(row(kind)->text(0).isEmpty());
    for (const int column : {0, 1}) EXPECT_FALSE(row(kind)->icon(column).pixmap(16).isNull()) << column;
  }
  tree->setCurrentItem(row(Tr("Texte")));
  QApplication::processEvents();
  EXPECT_EQ(button->text(), Tr("Texte"));
  EXPECT_TRUE(row(Tr("Texte"))->isSelected());

  // A press below the rows lets go of them and of a pending insertion.
  Surface().StartInsert(insert_code::kRectangle);
  // Two pixels above the bottom edge of the viewport, which lies below the rows as long as they do
  // not fill the tree.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(10, tree->viewport()->height() - 2));
  QApplication::processEvents();
  EXPECT_TRUE(Surface().Selection().empty());
  EXPECT_EQ(Surface().InsertCode(), -1);
  EXPECT_EQ(tree->currentItem(), nullptr);
  EXPECT_EQ(button->text(), "(Aucun)");
  // Selected once more, so that unchecking the row has a selection to take away.
  tree->setCurrentItem(row(Tr("Texte")));
  QApplication::processEvents();
  ASSERT_EQ(Surface().Selection().size(), 1u);

  // Kept out, the text leaves the selection, and a click on it selects nothing.
  row(Tr("Texte"))->setCheckState(0, Qt::Unchecked);
  QApplication::processEvents();
  EXPECT_TRUE(Surface().Selection().empty());
  // The row itself stays in the list. Only the first figure drops: five rows of which one is kept
  // out read 4/5.
  const int count = tree->topLevelItemCount();
  EXPECT_EQ(panel->findChild<QLabel*>("PanelToolbarObjects")->text(),
            Tr("Objets de la page (%d/%d)", qint64{count - 1}, qint64{count}));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
  Click(45, 153);
  EXPECT_FALSE(inspector_.Shown());
}

TEST_P(Inspector, AWidthTypedWithTheRatioKeptChangesTheHeightToo) {
  // The field is 100 by 20 points. A width of 200 points is 70.56 mm and doubles the height to 40.
  // Bounds 2 and 3, read below, are the width and height of the first field.
  Surface().Selected().SetKeepRatio(true);
  Click(70, 70);
  EditRow(InspectorRow::kWidth, 200 * 25.4 / 72);  // Twice as wide, in millimetres.
  EngineScope engine(*document_);
  EXPECT_NEAR(engine->GetFormFieldBound(1, 2), 200, 0.01);
  EXPECT_NEAR(engine->GetFormFieldBound(1, 3), 40, 0.01);
}

TEST_P(Inspector, TheContentRowHoldsTheWholeLineAcrossItsFonts) {
  PdfBuilder builder;
  const std::string helvetica = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const std::string courier = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  // The file holds no space character. The -250 moves the next text right by 250 / 1000 of 12
  // points, that is 3 points, and the inspector has to read that gap as a space, across an empty
  // string and a change of font.
  builder.AddPage("BT /F1 12 Tf 1 0 0 1 40 150 Tm [(Hello) -250 ()] TJ /F2 12 Tf (world) Tj ET\n",
                  "/Resources << /Font << /F1 " + helvetica + " /F2 " + courier + " >> >>");
  // The helpers read `document_`, so it has to follow the new document, and the last steps of the
  // fixture are repeated for its view.
  document_ = &Open("fonts.pdf", builder.Build());
  QApplication::processEvents();
  views_.Active()->SetZoomMode(TZoomMode::kFitPage);
  views_.Modes().Choose("EditorSelect");
  QApplication::processEvents();
  Click(45, 153);
  ASSERT_TRUE(inspector_.Shown());
  EXPECT_EQ(inspector_.CellText(InspectorRow::kContent), "Hello world");
  EXPECT_EQ(inspector_.Shown()->values.font_name, "Helvetica") << "the other rows are the first run's";
}

TEST_P(Inspector, NothingSelectedHidesTheGrid) {
  const auto picture = [&] { return inspector_.SelectionButton()->icon().pixmap(16).toImage(); };
  EXPECT_FALSE(inspector_.Shown());
  EXPECT_EQ(inspector_.SelectionButton()->text(), "(Aucun)");
  const QImage none = picture();
  EXPECT_FALSE(none.isNull());
  Click(45, 153);
  EXPECT_EQ(inspector_.SelectionButton()->text(), "Texte");
  EXPECT_NE(picture(), none) << "the selection's kind shows beside its title";
  // An empty spot: the stamp above it starts at y = 20.
  Click(180, 10);
  EXPECT_FALSE(inspector_.Shown());
  EXPECT_FALSE(inspector_.Grid()->isVisible());
}

}  // namespace
}  // namespace veldomark::app

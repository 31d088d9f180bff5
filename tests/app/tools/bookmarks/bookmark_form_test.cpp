/*
 * Drives the bookmark form as a user would, over small PDFs built in memory and opened through the
 * workspace fixture. Each test opens a document, opens a BookmarkEditor on it and only then builds
 * the form over that editor. Actions go in through child widgets found by type, caption or
 * position, and results are read from the editor's tree, the widgets or the saved PDF. Answers to
 * dialogs are queued on the fixture's user before the action that asks for them.
 */
#include "app/tools/bookmarks/bookmark_form.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/tools/bookmarks/generation_page.h"
#include "app/tools/bookmarks/ruled_preview_area.h"
#include "app/ui/diagram/diagram_ruler.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/tools/bookmarks/outline_fixture.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;

class BookmarkForm : public WorkspaceFixture {};

/// 200 chapters of 99 sections each, and a title of 100,000 characters.
std::vector<OutlineSpec> LargeOutline() {
  std::vector<OutlineSpec> chapters;
  for (int chapter = 0; chapter < 200; ++chapter) {
    // The reference stays valid while the sections are added, because they go into the chapter's
    // own list and not into chapters. The total is 200 + 200 * 99 = 20000 bookmarks.
    OutlineSpec& spec = chapters.emplace_back(OutlineSpec{"(Chapter " + std::to_string(chapter) + ")", 1, {}});
    for (int section = 0; section < 99; ++section) spec.kids.push_back({"(Section)", 2, {}});
  }
  chapters.front().title = "(" + std::string(100000, 'x') + ")";
  return chapters;
}

TEST_F(BookmarkForm, ShowsALargeOutlineAtOnce) {
  TDocItem& document = Open("large.pdf", OutlinePdf(2, LargeOutline()));
  document.Summary<BookmarksSummary>();  // Read when the document opens, as the dashboard does.
  // The clock starts after the summary has been read, so it covers opening the editor, building
  // the form and showing it.
  QElapsedTimer timer;
  timer.start();
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  TBookmarkForm form(workspace_, editor, nullptr);
  form.show();
  // Pending layout and paint events run here, inside the measured time. Without this call, work
  // that show() merely queues would escape the limit.
  QApplication::processEvents();
  const qint64 elapsed = timer.elapsed();
  RecordProperty("milliseconds", static_cast<int>(elapsed));
  EXPECT_LT(elapsed, 1500);
  EXPECT_EQ(editor.Tree().Count(), 20000);
  const auto labels = form.findChildren<QLabel*>();
  // The counter in the label shows that the form has the first bookmark current and knows the full
  // total.
  EXPECT_TRUE(std::ranges::any_of(
      labels, [](const QLabel* label) { return label->text() == "Arborescence de signets [1/20000]"; }));
}

TEST_F(BookmarkForm, RenamesFromThePageAndLinksTheSelection) {
  TDocItem& document = Open("two.pdf", OutlinePdf(2, {{"(A)", 1}, {"(B)", 2}}));
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  TBookmarkForm form(workspace_, editor, nullptr);
  form.show();
  QApplication::processEvents();

  // "Page 1" stands at (20, 100) in 24 points; the first bookmark is selected.
  auto* preview = form.findChild<DestinationPreview*>();
  ASSERT_TRUE(preview);
  // The point lies within the text, which starts at x 20 on a baseline of 100, so the selected
  // bookmark A takes that text as its title.
  emit preview->PointPicked({40, 108});
  EXPECT_EQ(Shape(editor.Tree()), "Page 1,B");
  emit preview->PointPicked({150, 20});  // No text there.
  EXPECT_EQ(Shape(editor.Tree()), "Page 1,B");

  const auto tabs = form.findChildren<QTabWidget*>();
  // The link tabs are recognised by having five pages. Adding or removing a page there breaks this
  // lookup and the one in the file memo test.
  const auto links = std::ranges::find_if(tabs, [](QTabWidget* t) { return t->count() == 5; });
  ASSERT_NE(links, tabs.end());
  (*links)->setCurrentIndex(3);
  auto* address = (*links)->currentWidget()->findChild<QPlainTextEdit*>();
  ASSERT_TRUE(address);
  address->setPlainText("https://example.org/a");
  const auto buttons = form.findChildren<QPushButton*>();
  const auto link = std::ranges::find_if(buttons, [](QPushButton* b) { return b->text() == "&Modifier le lien"; });
  ASSERT_NE(link, buttons.end());
  // The answer must be queued before the click, because click() runs the connected handlers before
  // it returns.
  user_.Will({Answer::kYes});
  (*link)->click();
  // Edits live in the editor's tree until the commit, so the document is saved only after it.
  ASSERT_TRUE(editor.Commit());
  const std::string pdf = EngineScope(document)->SaveToString();
  // The first bookmark now leads to an address instead of a page, so it has no page position and
  // reads as 0. B still leads to page 2.
  EXPECT_EQ(QpdfShape(pdf, true), "Page 1@0,B@2");
  EXPECT_THAT(OutputOnPdf(pdf, {"qpdf", "--json", "--json-key=qpdf", "{}"}),
              testing::HasSubstr("https://example.org/a"));
}

TEST_F(BookmarkForm, RulersMeasureThePageFromItsCornerAndStayAsItScrolls) {
  workspace_.settings.Change([](Settings& settings) { settings.ui.measures = Unit::kMillimetres; });
  TDocItem& document = Open("two.pdf", OutlinePdf(2, {{"(A)", 1}}));
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  TBookmarkForm form(workspace_, editor, nullptr);
  form.resize(1000, 700);
  form.show();
  QApplication::processEvents();
  auto* area = form.findChild<RuledPreviewArea*>();
  ASSERT_TRUE(area);
  auto* preview = form.findChild<DestinationPreview*>();
  const DiagramRuler& top = area->TopRuler();
  const DiagramRuler& left = area->LeftRuler();
  // Reads the ruler beside a point of the preview. The point goes through global coordinates
  // because ruler and preview are different widgets, and comparing addresses decides whether x or
  // y counts.
  const auto reading = [&](const DiagramRuler& ruler, QPointF on_preview) {
    const QPoint at = ruler.mapFromGlobal(preview->mapToGlobal(on_preview.toPoint()));
    return ruler.ValueAt(&ruler == &top ? at.x() : at.y());
  };
  const QRectF page = preview->ShownPage();
  // One point is 25.4 / 72 mm, about 0.353. At 2 pixels per point, two pixels would allow an error
  // of 0.353 mm.
  const double tolerance = 25.4 / 72 * 2 / preview->PixelsPerPoint();  // Two pixels.
  EXPECT_NEAR(reading(top, page.topLeft()), 0, tolerance);
  EXPECT_NEAR(reading(left, page.topLeft()), 0, tolerance);
  // The page is 200 points wide and high, so its far corner reads about 70.56 mm on both rulers.
  EXPECT_NEAR(reading(top, page.bottomRight()), 200 * 25.4 / 72, tolerance);
  EXPECT_NEAR(reading(left, page.bottomRight()), 200 * 25.4 / 72, tolerance);

  // Zoomed in and scrolled, the ruler's first pixel reads further along the page.
  preview->SetZoom(800);
  QApplication::processEvents();
  const double before = top.ValueAt(0);
  // A scroll bar clamps its value to its range, so the zoomed page must leave at least 160 pixels
  // to scroll, or the difference checked below comes out too small.
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + 160);
  QApplication::processEvents();
  // At 800 percent a point takes 8 pixels, so 160 pixels are 20 points, or about 7.06 mm.
  EXPECT_NEAR(top.ValueAt(0) - before, 160 / 8.0 * 25.4 / 72, 0.1);
  // The lower edge of the top ruler must still meet the upper edge of the viewport after
  // scrolling.
  EXPECT_EQ(top.mapTo(&form, QPoint(0, 0)).y() + top.height(), area->viewport()->mapTo(&form, QPoint(0, 0)).y());
}

// Returns the first button whose caption matches exactly, mnemonic ampersand included, or null if
// there is none.
QPushButton* FindButton(const QWidget& parent, const QString& caption) {
  const auto buttons = parent.findChildren<QPushButton*>();
  const auto found = std::ranges::find(buttons, caption, &QPushButton::text);
  return found == buttons.end() ? nullptr : *found;
}

TEST_F(BookmarkForm, FileMemoChoosesItsFileFromItsMenuAndCtrlO) {
  TDocItem& document = Open("two.pdf", OutlinePdf(2, {{"(A)", 1}}));
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  TBookmarkForm form(workspace_, editor, nullptr);
  form.show();
  // Focus and key events depend on an active window, so the test waits for it before going on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const auto tabs = form.findChildren<QTabWidget*>();
  QTabWidget* links = *std::ranges::find_if(tabs, [](QTabWidget* t) { return t->count() == 5; });
  links->setCurrentIndex(2);
  auto* memo = links->currentWidget()->findChild<QPlainTextEdit*>();
  ASSERT_TRUE(memo);

  QStringList items;
  // Queued before the menu is requested, since an open menu can run its own event loop and hold up
  // the lines below. The callback notes the item texts, triggers the last item and closes the
  // menu.
  QTimer::singleShot(0, [&items] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) items += action->text();
    menu->actions().back()->trigger();
    menu->close();
  });
  // The file choice has to be waiting before the menu's last item is triggered.
  user_.Will({QStringList{"/data/linked one.txt"}});
  emit memo->customContextMenuRequested({5, 5});
  QApplication::processEvents();
  EXPECT_EQ(items.back(), Tr("Sélectionner un &fichier"));
  EXPECT_GT(items.size(), 5);  // The memo's own editing items come first.
  EXPECT_EQ(memo->toPlainText(), "/data/linked one.txt");

  user_.Will({QStringList{"/data/other.txt"}});
  // The popup may have taken the activation, so the form gets it back before the memo takes the
  // focus.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(memo->toPlainText(), "/data/other.txt");
}

TEST_F(BookmarkForm, EditsTheGridCellThatLastHadTheFocus) {
  PdfBuilder builder;
  const std::string helvetica = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  // The page names a real font resource.
  builder.AddPage("BT /F1 18 Tf 20 100 Td (Chapter) Tj ET", "/Resources << /Font << /F1 " + helvetica + " >> >>");
  TDocItem& document = Open("fonts.pdf", builder.Build());
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  TBookmarkForm form(workspace_, editor, nullptr);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  auto* page = form.findChild<GenerationPage*>();
  ASSERT_TRUE(page);
  form.findChildren<QTabWidget*>().front()->setCurrentWidget(page);
  QApplication::processEvents();
  QPushButton* edit = FindButton(*page, Tr("&Editer la cellule courante"));
  ASSERT_TRUE(edit);

  // At first the font, which opens its list.
  auto* font = page->findChild<QComboBox*>();
  ASSERT_TRUE(font->isEnabled());
  ASSERT_TRUE(edit->isEnabled());
  edit->click();
  EXPECT_TRUE(font->view()->isVisible());
  font->hidePopup();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

  // A spin's text is selected for typing; switched off, it cannot be edited.
  QDoubleSpinBox* size = page->findChildren<QDoubleSpinBox*>().front();
  QCheckBox* use_size = page->findChildren<QCheckBox*>().at(4);  // After position, repetition, font, colour.
  // Clicked only when unchecked, so the test does not depend on the state the box starts in.
  if (!use_size->isChecked()) use_size->click();
  ASSERT_TRUE(size->isEnabled());
  size->setFocus();
  QApplication::processEvents();
  // click() alone does not move the focus. Giving it to the button first, as a mouse would, means
  // the form has to remember that the size was the last cell.
  edit->setFocus();
  QApplication::processEvents();
  edit->click();
  EXPECT_TRUE(size->hasFocus());
  EXPECT_EQ(size->findChild<QLineEdit*>()->selectedText(), size->text());
  // Switching the size off disables the current cell, and the edit button must follow.
  use_size->click();
  EXPECT_FALSE(edit->isEnabled());
}

}  // namespace
}  // namespace veldomark::app

/*
 * Drives the main window inside the test process: text goes into the search box of the status bar,
 * and mouse, key and menu events go to the page view. The tests then compare the list of results,
 * the page shown, the highlight, the clipboard and the menus, which must all agree on the current
 * occurrence. Menus and dialogs are answered by timers set before the step that opens them, since
 * that step may not return until they close. Points are given in page coordinates and turned into
 * pixels by the view's own transform, so the tests do not depend on zoom or rotation.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include "app/editor/editor_surface.h"
#include "app/model/documents/engine_session.h"
#include "app/shell/main_form.h"
#include "app/tools/manager/page_cards.h"
#include "app/tools/search/search_list.h"
#include "app/viewer/document_views.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/shell/main_window_fixture.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;

class SearchAndPointer : public MainWindowFixture {
 protected:
  // Types into the search box and presses Return, as a user would. A failed assertion leaves only
  // this helper, and the calling test goes on.
  void Search(const QString& text) {
    QLineEdit* box = nullptr;
    for (QLineEdit* edit : window_.statusBar()->findChildren<QLineEdit*>()) {
      // The box is told apart by its translated placeholder, as the status bar may hold other line
      // edits.
      if (edit->placeholderText() == Tr("Rechercher")) box = edit;
    }
    ASSERT_TRUE(box);
    box->setText(text);
    // Brings the actions up to date with the new text before Return is pressed.
    window_.Parts().actions.Refresh();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::qWait(50);
  }
  QAbstractItemModel& Tree() const { return *window_.findChild<SearchList*>()->Tree().model(); }
  /// The pages of the first document of the results.
  QStringList ResultPages() const {
    QStringList pages;
    // The model has two levels, documents and their occurrences. Without results this index is
    // invalid, rowCount then counts the top level, which is 0, and the list comes back empty.
    const QModelIndex document = Tree().index(0, 0);
    for (int row = 0; row < Tree().rowCount(document); ++row) pages += Tree().index(row, 0, document).data().toString();
    return pages;
  }
  // Zero-based page index of the first highlighted area, or -1 when nothing is highlighted; page
  // 10 gives 9.
  int HighlightedIndex() const { return View().Highlight().Empty() ? -1 : View().Highlight().Areas().front().index; }
  /// Opens the page view's menu at a point of the first page, and gives its items; `chosen` is triggered.
  QStringList MenuAt(QPointF point, const QString& chosen = {}) {
    PageView& view = View();
    const QPoint at = view.TransformOf(0).ToImage(point).toPoint();
    QStringList items;
    // Set before the event is sent, so that it fires even while the menu runs its own event loop.
    // It writes to locals by reference, so the function must outlast it: hence the wait of 100 ms
    // below against 50 ms here.
    QTimer::singleShot(50, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_TRUE(menu);
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) items += action->text();
        if (action->text() == chosen) action->trigger();
      }
      // Closing the menu also lets the sending of the event return if the menu was holding it.
      menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    QTest::qWait(100);
    return items;
  }
};

TEST_F(SearchAndPointer, TheBoxSearchesStepsAndSelectsCardsAndClosingTakesTheHits) {
  // Its first page would match too, so the single document row below shows that the search keeps
  // to the current document.
  Open("other.pdf", NumberedPagesPdf(2));
  const TDocItem& document = Open("twelve.pdf", NumberedPagesPdf(12));
  Search("Page 1");
  ASSERT_EQ(Tree().rowCount(), 1);
  // The text matches as a substring: "Page 1" is also found in "Page 10", "Page 11" and "Page 12",
  // but not on pages 2 to 9.
  EXPECT_THAT(ResultPages(), ElementsAre(Tr("Page %d", 1), Tr("Page %d", 10), Tr("Page %d", 11), Tr("Page %d", 12)));
  EXPECT_EQ(View().Page(), 1);
  EXPECT_EQ(HighlightedIndex(), 0);

  window_.Parts().actions.Refresh();
  // The first occurrence has nothing before it, so the step back must be disabled.
  EXPECT_FALSE(window_.Parts().actions.Find("SearchPrior")->isEnabled());
  ASSERT_TRUE(Run("SearchNext"));
  EXPECT_EQ(View().Page(), 10);
  EXPECT_EQ(HighlightedIndex(), 9);
  ASSERT_TRUE(Run("SearchPrior"));
  EXPECT_EQ(HighlightedIndex(), 0);

  ASSERT_TRUE(Run("ModeManager"));
  PageCards& cards = *window_.findChild<PageCards*>();
  // Selects other cards first, so that the check proves the search replaces the selection instead
  // of adding to it.
  cards.SelectPages({2, 3}, false);
  ASSERT_TRUE(Run("ManagerSelectSearch"));
  EXPECT_THAT(cards.SelectedPages(), ElementsAre(1, 10, 11, 12));

  // Deleting a page renumbers the hits that follow it.
  cards.SelectPages({2}, false);
  // The deletion asks for confirmation in a modal dialog. The timer answers it from within the
  // dialog's event loop, while the command is still running.
  QTimer::singleShot(100, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
  ASSERT_TRUE(Run("PagesDelete"));
  // With page 2 gone, hits on 10, 11 and 12 move to 9, 10 and 11, and the one on page 1 stays.
  EXPECT_THAT(ResultPages(), ElementsAre(Tr("Page %d", 1), Tr("Page %d", 9), Tr("Page %d", 10), Tr("Page %d", 11)));

  // Removing the document must take its row from the results too, without a new search.
  window_.Parts().workspace.documents.Remove(document.Id());
  QTest::qWait(50);
  EXPECT_EQ(Tree().rowCount(), 0);
}

TEST_F(SearchAndPointer, ASearchShowsTheFirstOccurrenceFromThePageShown) {
  Open("twelve.pdf", NumberedPagesPdf(12));
  struct Case {
    int shown;
    QString text;
    int found;
  };
  // "Page 1" occurs on pages 1, 10, 11 and 12, and "Page 5" on page 5 alone. From page 2 the next
  // hit is therefore 10, and from page 8 the search has to wrap round to 5.
  const Case cases[] = {
      {11, "Page 1", 11},  // On the page shown.
      {2, "Page 1", 10},   // After it.
      {1, "Page 1", 1},
      {8, "Page 5", 5},  // None after it: the document's first.
  };
  for (const Case& c : cases) {
    View().SetPage(c.shown);
    QTest::qWait(20);
    // The first three cases repeat the same text, so pressing Return again must start afresh from
    // the page now shown rather than keep the old position.
    Search(c.text);
    EXPECT_EQ(View().Page(), c.found) << c.text.toStdString() << " from page " << c.shown;
    EXPECT_EQ(HighlightedIndex(), c.found - 1) << c.text.toStdString() << " from page " << c.shown;
  }
  // "First" still goes to the first occurrence.
  View().SetPage(11);
  // From page 11 this lands on page 11, so reaching page 1 below is the work of the command alone.
  Search("Page 1");
  ASSERT_TRUE(Run("SearchFirst"));
  EXPECT_EQ(View().Page(), 1);
}

/// Page 1 links to page 3; page 2 is turned a quarter and shows a word.
std::string LinkedPdf() {
  PdfBuilder pdf;
  // Reserved ahead, since page 1 must name the link while the link must name page 3, which is
  // added last.
  const std::string link = pdf.Reserve();
  pdf.AddPage("", "/Annots [" + link + "]");
  pdf.AddPage("BT /F1 12 Tf 30 100 Td (hello) Tj ET", "/Rotate 90");
  const std::string third = pdf.AddPage("BT /F1 12 Tf 30 100 Td (there) Tj ET");
  // The last 0 in /XYZ keeps the current zoom. The rectangle's middle is (50, 30), where the test
  // points.
  pdf.Set(link, "<< /Type /Annot /Subtype /Link /Rect [20 20 80 40] /Dest [" + third + " /XYZ 0 150 0] >>");
  return pdf.Build();
}

TEST_F(SearchAndPointer, HintsNameTheObjectUnderThePointerAndALinkIsFollowedAndComesBack) {
  Open("linked.pdf", LinkedPdf());
  ASSERT_TRUE(Run("ViewerObjectHint"));
  PageView& view = View();
  // Takes page numbers from 1, whereas TransformOf counts from 0.
  const auto point = [&](int page, QPointF at) { return view.TransformOf(page - 1).ToImage(at).toPoint(); };

  view.SetPage(2);
  QTest::qWait(50);
  // The word starts at (30, 100) in the unturned page, so this point lies on its letters; the
  // transform accounts for the quarter turn.
  QTest::mouseMove(view.viewport(), point(2, {40, 104}));
  // The hint waits for the page's objects, which a loaded machine may take a while to give.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::text().isEmpty(); }, 5000));
  EXPECT_EQ(QToolTip::text(), Tr("Texte") + " (1)");
  // Plain text gives a hint but is nothing to click on.
  EXPECT_FALSE(view.HoverHotSpot());

  view.SetPage(1);
  QTest::qWait(50);
  QTest::mouseMove(view.viewport(), point(1, {50, 30}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.HoverHotSpot(); }, 5000));
  EXPECT_THAT(QToolTip::text().toStdString(), testing::HasSubstr("Link"));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point(1, {50, 30}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.Page() == 3; }, 5000));
  EXPECT_EQ(view.Page(), 3);
  // Following the link must have recorded the earlier view, or there would be nothing to come back
  // to.
  ASSERT_TRUE(Run("ViewerViewPrior"));
  EXPECT_EQ(view.Page(), 1);
}

TEST_F(SearchAndPointer, AnOccurrenceShownInBrowsingHasTheMenuOfItsKindAndItsWordsAreCopiedAndMarked) {
  // Both kinds are searched, so there are two hits, the word and the comment. With select_line
  // off, the mark covers the word rather than its whole line.
  window_.Parts().workspace.settings.Change(
      [](Settings& settings) { settings.search = {.texts = true, .comments = true, .select_line = false}; });
  TDocItem& document = Open(
      "text.pdf", OnePagePdf("BT /F1 12 Tf 30 100 Td (find the needle here) Tj ET",
                             "/Annots [<< /Type /Annot /Subtype /Square /Rect [50 20 90 60] /Contents (needle) >>]"));
  ASSERT_EQ(View().Mode(), "ModeViewerMove");
  Search("needle");
  ASSERT_FALSE(View().Highlight().Empty());
  // Emptied first, so that text left from before cannot pass for a copy.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "needle");  // The word, not its caption.

  const QStringList word = MenuAt({90, 104}, Tr("&Marquer la sélection (annotation) ..."));
  EXPECT_THAT(word, ElementsAre(Tr("&Copier le texte"), Tr("&Enregistrer le texte ..."), Tr("Ca&pturer la zone PDF"),
                                Tr("&Marquer la sélection (annotation) ..."), Tr("E&diter l'objet")));
  const std::string json = OutputOnPdf(EngineScope(document)->SaveToString(), {"qpdf", "--json", "{}"});
  // The first check finds the annotation, the second its place: a left edge of 70 to 79 and a
  // lower edge of 95 to 104. Had the whole line been marked, the left edge would be near 30, where
  // the text begins.
  EXPECT_THAT(json, testing::HasSubstr(R"("/Subtype": "/Highlight")"));
  // Over the word alone, which starts after "find the ".
  EXPECT_THAT(json,
              testing::ContainsRegex(R"("/Rect": \[[[:space:]]*(7[0-9])(\.[0-9]+)?,[[:space:]]*(9[5-9]|10[0-4]))"));

  // A comment offers no copy and no marking; beside what is marked, the view's own menu opens.
  ASSERT_TRUE(Run("SearchNext"));
  // The middle of the square, whose rectangle runs from (50, 20) to (90, 60).
  EXPECT_THAT(MenuAt({70, 40}), ElementsAre(Tr("Ca&pturer la zone PDF"), Tr("E&diter l'objet")));
  EXPECT_THAT(MenuAt({150, 150}), testing::Not(testing::Contains(Tr("E&diter l'objet"))));
  // A press drops the mark, and the list lets go of the occurrence, so that choosing it again shows it again.
  QTreeView& list = window_.findChild<SearchList*>()->Tree();
  // Kept for choosing the same row again below. A model index holds only while the model keeps its
  // rows, so the press must clear the selection without rebuilding the list.
  const QModelIndex comment = list.currentIndex();
  ASSERT_TRUE(comment.isValid());
  QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, View().TransformOf(0).ToImage(QPointF(150, 150)).toPoint());
  EXPECT_TRUE(View().Highlight().Empty());
  EXPECT_FALSE(View().Marked());
  EXPECT_FALSE(list.currentIndex().isValid());
  EXPECT_FALSE(list.selectionModel()->hasSelection());
  // A selection model reports a change only when the current index differs, so without the reset
  // checked above this would show nothing.
  list.setCurrentIndex(comment);
  EXPECT_FALSE(View().Highlight().Empty());
}

TEST_F(SearchAndPointer, InZoomModeTheKeyboardOpensTheMenuOfWhatIsMarkedAndNothingElse) {
  Open("text.pdf", OnePagePdf("BT /F1 12 Tf 30 100 Td (find the needle here) Tj ET"));
  ASSERT_TRUE(Run("ModeViewerZoom"));
  Search("needle");
  PageView& view = View();
  ASSERT_FALSE(view.Highlight().Empty());
  // As the menu key sends it: to the view, wherever the pointer is.
  const auto keyboard_menu = [&] {
    QStringList items;
    QRect opened_at;
    QTimer::singleShot(50, [&] {
      // A plain check, not an assertion, because the last call expects no menu and reads the empty
      // list as its answer.
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : menu->actions()) {
          if (!action->isSeparator()) items += action->text();
        }
        // Read before closing, and in screen coordinates, which is why it is mapped back to the
        // viewport below.
        opened_at = menu->geometry();
        menu->close();
      }
    });
    // The event carries the middle of the view, so a menu found at the word was placed by the mark
    // and not by the event.
    const QPoint middle = view.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, middle, view.mapToGlobal(middle));
    QApplication::sendEvent(&view, &event);
    QTest::qWait(100);
    return std::pair(items, opened_at);
  };
  const QRect word = view.TransformOf(0).ToImage(view.Highlight().Areas().front().corners).boundingRect().toRect();
  const auto [items, opened_at] = keyboard_menu();
  EXPECT_THAT(items, ElementsAre(Tr("&Copier le texte"), Tr("&Enregistrer le texte ..."), Tr("Ca&pturer la zone PDF"),
                                 Tr("&Marquer la sélection (annotation) ..."), Tr("E&diter l'objet")));
  // Over the word, though the screen's edge may push the menu aside.
  const QRect menu(view.viewport()->mapFromGlobal(opened_at.topLeft()), opened_at.size());
  EXPECT_TRUE(word.adjusted(-2, -2, 2, 2).intersects(menu));
  // The menu's top edge belongs at the word's mid-height, give or take two pixels for rounding.
  EXPECT_NEAR(menu.top(), word.center().y(), 2);

  // A press drops the mark; then the key opens no menu at all.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.TransformOf(0).ToImage(QPointF(150, 150)).toPoint());
  QTest::qWait(50);
  EXPECT_FALSE(view.Marked());
  EXPECT_TRUE(keyboard_menu().first.isEmpty());
}

TEST_F(SearchAndPointer, CtrlCCopiesAMarkedLineOnlyWhereCopyingIsAllowed) {
  const std::string pdf = OnePagePdf("BT /F1 12 Tf 30 100 Td (copy me) Tj ET");
  for (const bool allowed : {true, false}) {
    QGuiApplication::clipboard()->clear();
    // The password prompt appears during opening, so its answer has to be arranged beforehand.
    if (!allowed) AnswerNextPrompt("user");
    Open(allowed ? "free.pdf" : "locked.pdf", allowed ? pdf : Encrypted(pdf, 3, {"--extract=n", "--accessibility=n"}));
    ASSERT_TRUE(Run("ModeViewerSelect"));
    PageView& view = View();
    const QPoint at = view.TransformOf(0).ToImage(QPointF(40, 104)).toPoint();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(50);
    // The line is marked in both files, so an empty clipboard for the locked one comes from its
    // permissions and not from a missed click.
    ASSERT_FALSE(view.Highlight().Empty());
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), allowed ? "copy me" : "");
  }
}

TEST_F(SearchAndPointer, EditingTheMarkedObjectOpensTheEditorWithItSelected) {
  // The second line is there to be left out: choosing the wrong object, or both, fails the checks
  // below.
  Open("text.pdf", OnePagePdf("BT /F1 12 Tf 30 100 Td (edit me) Tj ET BT /F1 12 Tf 30 60 Td (not me) Tj ET"));
  ASSERT_TRUE(Run("ModeViewerSelect"));
  PageView& view = View();
  const QPoint at = view.TransformOf(0).ToImage(QPointF(40, 104)).toPoint();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
  QTest::qWait(50);
  ASSERT_FALSE(view.Highlight().Empty());

  QTimer::singleShot(50, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    for (QAction* action : menu->actions()) {
      if (action->text() == Tr("E&diter l'objet")) action->trigger();
    }
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
  QApplication::sendEvent(view.viewport(), &event);
  QTest::qWait(50);

  EXPECT_EQ(view.Mode(), "EditorSelect");
  // The cast gives null when the view is not in the hands of the editor, whatever the mode's name
  // says.
  const auto* editor = dynamic_cast<const EditorSurface*>(&view.Interaction());
  ASSERT_TRUE(editor);
  ASSERT_EQ(editor->Selection().size(), 1u);
  const auto& objects = editor->Edited()->objects.Objects();
  // The selection holds ids only, so the object is looked up by id to read its title.
  const auto chosen = std::ranges::find(objects, editor->Selection().front(), &PageObject::id);
  ASSERT_NE(chosen, objects.end());
  EXPECT_EQ(chosen->title, "edit me");
}

}  // namespace
}  // namespace veldomark::app

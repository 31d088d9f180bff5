/*
 * Switches the main window between its page view and the page manager, and checks that cards,
 * selection, commands and ribbon tabs follow. Page order and rotation are read from the saved
 * bytes by outside PDF tools, so a card that moves without its page is caught. Cards and pages
 * count from 1, and a selection is given by place, not by the text on the page. Actions are
 * refreshed before their state is checked.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include "app/shell/main_form.h"
#include "app/tools/manager/page_cards.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/viewer/document_views.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/shell/main_window_fixture.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;

class PageManager : public MainWindowFixture {
 protected:
  PageCards& Cards() { return *window_.findChild<PageCards*>(); }

  /// The first word that each page shows.
  static QStringList Order(const TDocItem& document) {
    // pdftotext ends each page with a form feed, so four pages split into five pieces and the
    // empty last one is removed. Simplifying folds line ends and runs of spaces, leaving text such
    // as "Page 3".
    const std::string text = OutputOnPdf(EngineScope(document)->SaveToString(), {"pdftotext", "{}", "-"});
    QStringList pages = QString::fromStdString(text).split('\f');
    pages.removeLast();
    for (QString& page : pages) page = page.simplified();
    return pages;
  }
};

TEST_F(PageManager, CardsFollowCommandsDropsAndUndo) {
  TDocItem& document = Open("four.pdf", NumberedPagesPdf(4));
  const QSlider& zoom_track = *window_.statusBar()->findChild<QSlider*>();
  EXPECT_TRUE(zoom_track.isEnabled());
  ASSERT_TRUE(Run("ModeManager"));
  ASSERT_TRUE(Cards().isVisible());
  EXPECT_EQ(Cards().CardCount(), 4);
  window_.Parts().actions.Refresh();
  EXPECT_FALSE(window_.Parts().actions.Find("PagesMoveFirst")->isEnabled()) << "no card is selected";
  // The page view's commands wait until it is shown again.
  EXPECT_FALSE(window_.Parts().actions.Find("ViewerZoomPlus")->isEnabled() || zoom_track.isEnabled());
  EXPECT_FALSE(window_.Parts().actions.Find("ModeViewerMove")->isChecked());
  EXPECT_TRUE(window_.Parts().actions.Find("ModeManager")->isChecked());

  Cards().SelectPages({3}, false);
  window_.Parts().actions.Refresh();
  ASSERT_TRUE(Run("PagesMoveFirst"));
  EXPECT_THAT(Order(document), ElementsAre("Page 3", "Page 1", "Page 2", "Page 4"));
  // The selection follows the moved page from place 3 to place 1.
  EXPECT_THAT(Cards().SelectedPages(), ElementsAre(1));

  // What a drop of the selected cards on the fourth card asks; a drop needs a real drag to be delivered.
  Cards().SelectPages({1, 2}, false);
  ASSERT_TRUE(Cards().can_drop());
  // The order is now 3, 1, 2, 4, so places 1 and 2 hold "Page 3" and "Page 1". Dropped on the
  // fourth card, they land after it, in the same order, at places 3 and 4.
  ASSERT_TRUE(Cards().drop_pages(Cards().SelectedPages(), 4));
  QTest::qWait(50);
  EXPECT_THAT(Order(document), ElementsAre("Page 2", "Page 4", "Page 3", "Page 1"));
  EXPECT_THAT(Cards().SelectedPages(), ElementsAre(3, 4));

  // One undo for the drop and one for the move: shifting two pages together counts as a single
  // step.
  ASSERT_TRUE(Run("DocUndo"));
  ASSERT_TRUE(Run("DocUndo"));
  EXPECT_THAT(Order(document), ElementsAre("Page 1", "Page 2", "Page 3", "Page 4"));
  EXPECT_EQ(Cards().CardCount(), 4);

  Cards().SelectPages({2}, false);
  ASSERT_TRUE(Run("ModeViewerMove"));
  EXPECT_FALSE(Cards().isVisible());
  EXPECT_EQ(document.CurrentPage(), 2) << "the page view takes up at the current card";
  // Outside the manager the commands act on the current page.
  document.SetCurrentPage(2);
  window_.Parts().actions.Refresh();
  ASSERT_TRUE(Run("PagesRotateRight"));
  // Limits pdfinfo to page 2, the current page, which the command should have turned.
  EXPECT_THAT(OutputOnPdf(EngineScope(document)->SaveToString(), {"pdfinfo", "-f", "2", "-l", "2", "{}"}),
              testing::HasSubstr("rot:   90"));
}

TEST_F(PageManager, EnteringAndLeavingItKeepsTheTabsInPlace) {
  Open("three.pdf", NumberedPagesPdf(3));
  Ribbon& ribbon = *window_.findChild<Ribbon*>();
  const QTabBar& tabs = *ribbon.findChild<QTabBar*>();
  const auto places = [&] {
    std::vector<QRect> shown;
    for (const RibbonTab tab : {RibbonTab::kView, RibbonTab::kOrganize, RibbonTab::kHelp}) {
      // A hidden tab yields an empty rectangle, so a tab that disappears counts as a change just
      // as one that shifts does. The manager's own tab is left out, as it is meant to come and go.
      shown.push_back(tabs.isTabVisible(static_cast<int>(tab)) ? tabs.tabRect(static_cast<int>(tab)) : QRect());
    }
    return shown;
  };
  ribbon.SetCurrentTab(RibbonTab::kView);
  const std::vector<QRect> before = places();
  ASSERT_TRUE(Run("ModeManager"));
  EXPECT_EQ(places(), before);
  EXPECT_EQ(ribbon.CurrentTab(), RibbonTab::kView);  // Where the mode was chosen, and where the others are.
  EXPECT_TRUE(tabs.isTabVisible(static_cast<int>(RibbonTab::kManager)));
  ASSERT_TRUE(Run("ModeViewerMove"));
  EXPECT_EQ(places(), before);
  EXPECT_FALSE(tabs.isTabVisible(static_cast<int>(RibbonTab::kManager)));
}

// Has no expectations of its own: it passes if every matching command runs and the window repaints
// without a crash. The state carries over, so each command meets what the earlier ones left
// behind.
TEST_F(PageManager, EveryPageCommandIsHarmlessWithAndWithoutADocument) {
  QTimer dismiss;
  QObject::connect(&dismiss, &QTimer::timeout, [] {
    if (QWidget* dialog = QApplication::activeModalWidget()) QTest::keyClick(dialog, Qt::Key_Escape);
  });
  // A modal dialog runs its own event loop inside trigger(), where this timer still fires and
  // sends Escape; without it the loop below would hang at the first dialog.
  dismiss.start(5);
  // The round without a document has to come first, since the document opened for the second round
  // is not closed here.
  for (const bool with_document : {false, true}) {
    if (with_document) Open("five.pdf", NumberedPagesPdf(5));
    for (const bool manager : {false, true}) {
      Run(manager ? "ModeManager" : "ModeViewerMove");
      if (manager && with_document) Cards().SelectPages({2, 4}, false);
      for (QAction* action : window_.actions()) {
        if (!action->objectName().contains(QRegularExpression("^(Pages|Manager|DocPrint)"))) continue;
        action->trigger();
        // Paints at once, so that trouble in drawing shows up next to the command that caused it.
        window_.repaint();
      }
    }
  }
}

}  // namespace
}  // namespace veldomark::app

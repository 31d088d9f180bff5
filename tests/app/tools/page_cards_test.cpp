/*
 * Checks the page manager from its data up to its widget: how selections are parsed and follow
 * moved pages, how large a card may be, how PageCards shares its selection with the document, and
 * how pages of a kind are found. The selection lives in the document state as text, so it can name
 * pages that no longer exist; reading it against a page count filters those out. Two tests also
 * set time limits, so that long documents and huge streams stay cheap.
 */
#include "app/tools/manager/page_cards.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QElapsedTimer>

#include "app/model/documents/engine_session.h"
#include "app/model/selection/page_queries.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/test_files.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(PageSelections, StaleOrForeignEntriesNameNoPage) {
  EXPECT_THAT(PageSelection::FromText("-").Pages(3), ElementsAre(1, 2, 3));
  EXPECT_THAT(PageSelection::FromText("").Pages(3), IsEmpty());
  // With three pages, 4, 0 and -1 are out of range, x is no number and the second 2 is a repeat.
  // The blank before 3 is accepted.
  EXPECT_THAT(PageSelection::FromText("4,2,x,0,-1,2, 3").Pages(3), ElementsAre(2, 3));
  EXPECT_EQ(PageSelection::Of({4, 1, 3, 1}).Text(), "1,3,4");

  PageOrder order(5);
  // Positions refer to the order at the time of the call: 5,1,2,3,4 after the move, 5,1,3,4 once
  // position 3 (old page 2) is erased, then the new page is appended fifth and moved to second.
  order.Move(5, 1);
  order.Erase(3);
  order.Append(1);
  order.Move(5, 2);
  // 5, new, 1, 3, 4
  EXPECT_THAT(order.Follow({1, 2, 5}), ElementsAre(1, 3));
  EXPECT_THAT(order.Added(), ElementsAre(2));
  // 0 means that the old page is gone, which is why Follow() above leaves page 2 out.
  EXPECT_EQ(order.Find(2), 0);
  EXPECT_EQ(PageSelection::Of({1, 2, 5}).Followed(order), PageSelection::Of({1, 3}));
  EXPECT_EQ(PageSelection::All().Followed(order), PageSelection::All());
}

TEST(CardsGeometry, RowsSpaceOutFewerCards) {
  struct Case {
    QSize area;
    int columns, rows;
    QSize fit;
  };
  // Width is the column's share less 1, as in 1000 / 5 - 1 = 199. Height is the row's share less a
  // spacing that shrinks with more rows, less 10 and 16. In the last case 30 is too low for that,
  // and the height stops at 0 instead of going negative.
  const Case cases[] = {
      {{1000, 500}, 5, 1, {199, 500 - 12 - 10 - 16}},
      {{1000, 500}, 5, 2, {199, 250 - 9 - 10 - 16}},
      {{1000, 500}, 5, 3, {199, 167 - 8 - 10 - 16}},  // 166.7 - 7.5 - 26, half to even
      {{50, 30}, 1, 1, {49, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(CardsGeometry::Fit(c.area, c.columns, c.rows), c.fit) << c.rows;
}

TEST_F(WorkspaceFixture, CardsKeepTheStoredSelectionAndTheCurrentCard) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(6));
  std::vector<PageShape> shapes;
  {
    const EngineScope engine(document);
    shapes = ReadPageShapes(*engine, PageBox::kMedia);
  }
  const PageClipboard clipboard;
  PageCards cards(clipboard);
  cards.resize(800, 600);
  document.ChangeState([](DocumentState& state) { state.selected_pages = PageSelection::All(); });
  cards.ShowDocument(&document, shapes);
  EXPECT_EQ(cards.CardCount(), 6);
  EXPECT_THAT(cards.SelectedPages(), ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(cards.ReferencePage(), 1);

  // Page 9 does not exist in a document of six, so the cards show 2 and 4. Inverting then works on
  // the six cards and writes 1,3,5,6 back to the document.
  document.ChangeState([](DocumentState& state) { state.selected_pages = PageSelection::Of({9, 4, 2}); });
  cards.ShowDocument(&document, shapes);
  EXPECT_THAT(cards.SelectedPages(), ElementsAre(2, 4));
  cards.InvertSelection();
  EXPECT_EQ(document.State().selected_pages.Text(), "1,3,5,6");
  // The current card was deselected: the first selected one takes its place.
  EXPECT_EQ(cards.ReferencePage(), 1);
  EXPECT_EQ(cards.currentIndex().row(), 0);
  // Without a selected card there is no reference page, which is reported as 0.
  cards.SelectPages({}, false);
  EXPECT_EQ(cards.ReferencePage(), 0);
  EXPECT_EQ(document.State().selected_pages.Text(), "");

  // Only the cards in sight are rendered.
  QElapsedTimer timer;
  timer.start();
  // The number of cards comes from the shapes, not from the document, so six pages are enough to
  // try 5000 cards.
  const std::vector<PageShape> many(5000, shapes[0]);
  cards.ShowDocument(&document, many);
  cards.show();
  QApplication::processEvents();
  EXPECT_EQ(cards.CardCount(), 5000);
  EXPECT_LT(timer.elapsed(), 1000);
}

TEST_F(WorkspaceFixture, SelectionCommandsFindPagesOfAKind) {
  PdfBuilder builder;
  builder.AddPage("BT /F1 12 Tf 20 20 Td (Some text that is long enough to count) Tj ET", "/MediaBox [0 0 300 200]");
  builder.AddPage("", "/MediaBox [0 0 200 300] /Annots [<< /Type /Annot /Subtype /Text /Rect [1 1 9 9] >>]");
  // A square page is neither landscape nor portrait. Its 14 bytes of content count as blank even
  // though they paint a small box, and page 2 is blank in spite of its annotation.
  builder.AddPage("0 0 10 10 re f", "/MediaBox [0 0 200 200]");
  TDocItem& document = Open("kinds.pdf", builder.Build());
  EXPECT_THAT(FindPages(document, PageKind::kLandscape), ElementsAre(1));
  EXPECT_THAT(FindPages(document, PageKind::kPortrait), ElementsAre(2));
  EXPECT_THAT(FindPages(document, PageKind::kAnnotations), ElementsAre(2));
  EXPECT_THAT(FindPages(document, PageKind::kBlank), ElementsAre(2, 3));
  EXPECT_THAT(FindPages(document, PageKind::kFormFields), IsEmpty());
}

TEST_F(WorkspaceFixture, ABlankPageHoldsFortyBytesOfContentAtMostWhateverTheRestDecodesTo) {
  PdfBuilder builder;
  // Spaces draw nothing, so only the number of bytes tells these pages apart: 40 is still blank
  // and 41 is not.
  builder.AddPage(std::string(40, ' '));
  builder.AddPage(std::string(41, ' '));
  EXPECT_THAT(FindPages(Open("forty.pdf", builder.Build()), PageKind::kBlank), ElementsAre(1));

  TDocItem& endless = Open("endless.pdf", TestFile("endless_blanks_2.pdf"));
  QElapsedTimer timer;
  timer.start();
  // The search has to stop reading once the limit is passed; decoding the whole stream first would
  // break the time limit below.
  EXPECT_THAT(FindPages(endless, PageKind::kBlank), IsEmpty());
  EXPECT_LT(timer.elapsed(), 1000 * kSanitizerSlowdown);
}

}  // namespace
}  // namespace veldomark::app

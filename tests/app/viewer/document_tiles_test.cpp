/*
 * Fills a strip of document tiles from documents opened in a workspace, and checks their order,
 * tags, pictures and removal. Each document is a single page of one colour, so a picture can be
 * matched to its document by a pixel. The test runs once for each value of the speed mode.
 */
#include "app/viewer/document_tiles.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>

#include "app/viewer/document_views.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;

using Tiles = InBothSpeedModes;
// Supplies both values of the parameter; without it the TEST_P below would have nothing to run
// with.
INSTANTIATE_TEST_SUITE_P(SpeedMode, Tiles, testing::Bool());

/// A page filled with one colour, wider than high when turned.
std::string ColouredPdf(const std::string& colour, const std::string& entries = {}) {
  // The colour must be three numbers, as the rg operator takes red, green and blue.
  return OnePagePdf(colour + " rg 0 0 200 200 re f", entries);
}

TEST_P(Tiles, EachOpenDocumentGetsItsFirstPageNumberAndTagAndTheXTakesItOut) {
  DocumentViews views(workspace_);
  const DocumentId red = Open("red.pdf", ColouredPdf("1 0 0")).Id();
  const DocumentId green = Open("green.pdf", ColouredPdf("0 1 0", "/MediaBox [0 0 200 100]")).Id();
  const DocumentId blue = Open("blue.pdf", ColouredPdf("0 0 1")).Id();
  const DocumentId closed = Open("closed.pdf", ColouredPdf("0 0 0")).Id();
  // Its id is still passed on below, where the tiles must leave it out.
  documents_.Remove(closed);

  DocumentTiles tiles(workspace_, views, true);
  tiles.resize(600, 240);
  tiles.show();
  tiles.FillDocTiles({blue, closed, red, green});
  ASSERT_THAT(tiles.Documents(), ElementsAre(blue, red, green));
  const auto tag = [&](int row) { return tiles.item(row)->data(DocumentTiles::kTagRole).toInt(); };
  // The tags follow the order of opening, not of the tiles: blue came third and has 2.
  EXPECT_THAT((std::vector{tag(0), tag(1), tag(2)}), ElementsAre(2, 0, 1));
  EXPECT_EQ(tiles.item(0)->toolTip(), "blue");
  // The pictures arrive after the tiles, so the test waits until no icon is missing.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (int row = 0; row < tiles.count(); ++row) {
      if (tiles.item(row)->icon().isNull()) return false;
    }
    return true;
  }));
  const auto picture = [&](int row) { return tiles.item(row)->icon().pixmap(tiles.iconSize()).toImage(); };
  const QImage first = picture(0), wide = picture(2);
  EXPECT_EQ(first.pixelColor(first.width() / 2, first.height() / 2), QColor(Qt::blue));
  EXPECT_GT(wide.width(), wide.height());  // The page's own shape.

  // The numbers are painted over the tiles; the "X" takes one out, as long as two are left.
  tiles.SetLeastCount(2);
  QTest::mouseClick(tiles.viewport(), Qt::LeftButton, {}, tiles.DeleteIndicator(1).center());
  EXPECT_THAT(tiles.Documents(), ElementsAre(blue, green));
  QTest::mouseClick(tiles.viewport(), Qt::LeftButton, {}, tiles.DeleteIndicator(0).center());
  EXPECT_THAT(tiles.Documents(), ElementsAre(blue, green));
}

}  // namespace
}  // namespace veldomark::app

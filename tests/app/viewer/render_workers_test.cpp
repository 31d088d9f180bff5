#include "app/viewer/render_workers.h"

#include <gmock/gmock.h>

#include <QPainter>

#include "app/model/commands/changes.h"
#include "app/viewer/tile_cache.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/settled_tiles.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark::app {
namespace {

using namespace test;

constexpr qsizetype kBytes = 64 << 20;

/// Text, shapes and an annotation on a plain page and on a turned one.
std::string MixedPdf() {
  PdfBuilder builder;
  const std::string look =
      builder.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 80 60]", "1 0 0 rg 0 0 80 60 re f");
  const std::string annotation =
      builder.Add("<< /Type /Annot /Subtype /Square /Rect [120 200 200 260] /AP << /N " + look + " >> >>");
  const std::string content =
      "0 0 1 RG 7 w 10 10 m 230 290 l S 0 0.5 0 rg 40 40 90 70 re f BT /F1 28 Tf 20 150 Td (Workers) Tj ET";
  builder.AddPage(content, "/MediaBox [0 0 240 300] /Annots [" + annotation + "]");
  builder.AddPage(content, "/MediaBox [0 0 240 300] /Rotate 90");
  return builder.Build();
}

class Workers : public WorkspaceFixture {
 protected:
  static PageShape ShapeOf(const TDocItem& document, int page) {
    const EngineScope engine(document);
    engine->SelectPage(page);
    return ReadPageShape(*engine, document.Rendering().box);
  }

  /// The whole image as the cache shows it once every tile has come.
  static QImage Shown(TileCache& tiles, const TDocItem& document, const PageImage& image) {
    const QRect whole({}, image.size);
    QImage picture(image.size, QImage::Format_RGB32);
    for (int round = 0; round < 20; ++round) {
      tiles.Prepare(document, image, whole);
      if (!WaitForTiles(tiles)) break;
      QPainter painter(&picture);
      if (tiles.Draw(painter, document.Id(), image, whole)) break;
    }
    return picture;
  }

  RenderWorkers workers_{workspace_, 4};
  TileCache threaded_{documents_, &workers_, kBytes};
  TileCache on_main_thread_{documents_, nullptr, kBytes};
};

TEST_F(Workers, DrawTheSameBytesAsTheWindowsEngine) {
  user_.Will({QString("user")});
  TDocItem& document = Open("locked.pdf", Encrypted(MixedPdf()));
  struct Case {
    int page;
    TPagesOrientation orientation;
    QSize size;
    RenderChoice choice;
  };
  const Case cases[] = {
      {1, TPagesOrientation::k0, {1200, 1500}, {}}, {1, TPagesOrientation::k90, {1500, 1200}, {.annotations = false}},
      {2, TPagesOrientation::k0, {1501, 1199}, {}}, {2, TPagesOrientation::k270, {777, 1003}, {.box = PageBox::kMedia}},
      {1, TPagesOrientation::k0, {90, 120}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << ", " << c.size.width() << "x" << c.size.height());
    document.SetRendering(c.choice);
    const PageImage image{
        .page = c.page, .shape = ShapeOf(document, c.page), .orientation = c.orientation, .size = c.size};
    const QImage expected = Shown(on_main_thread_, document, image);
    const QImage drawn = Shown(threaded_, document, image);
    EXPECT_TRUE(drawn == expected);
    EXPECT_GT(std::ranges::count(std::span(drawn.constBits(), drawn.sizeInBytes()), 0), 0);  // Not blank.
  }
  EXPECT_GT(threaded_.RenderedPixels(), 0);
}

TEST_F(Workers, FollowChangesAndUndoAndDropWhatAClosedDocumentAskedFor) {
  TDocItem& document = Open("a.pdf", MixedPdf());
  const PageImage image{.page = 1, .shape = ShapeOf(document, 1), .size = {600, 750}};
  const QImage before = Shown(threaded_, document, image);
  ChangeText(document, "changed");
  const QImage changed = Shown(threaded_, document, image);
  EXPECT_FALSE(changed == before);
  EXPECT_TRUE(changed == Shown(on_main_thread_, document, image));
  Undo(workspace_, document);
  EXPECT_TRUE(Shown(threaded_, document, image) == before);

  // Asked for, then closed before the workers are done: nothing arrives for it.
  ChangeText(document, "again");
  threaded_.Prepare(document, image, QRect({}, image.size));
  int ready = 0;
  QObject::connect(&threaded_, &TileCache::Ready, [&] { ++ready; });
  documents_.Remove(document.Id());
  EXPECT_TRUE(WaitForTiles(threaded_));
  EXPECT_EQ(ready, 0);
}

TEST_F(Workers, ShowWhatAPageShowedBeforeItsChangeUntilItsNewTilesCome) {
  TDocItem& document = Open("a.pdf", MixedPdf());
  const PageImage image{.page = 1, .shape = ShapeOf(document, 1), .size = {300, 375}};
  const QImage before = Shown(threaded_, document, image);
  ChangeText(document, "changed");
  QImage meanwhile(image.size, QImage::Format_RGB32);
  QPainter painter(&meanwhile);
  EXPECT_FALSE(threaded_.Draw(painter, document.Id(), image, QRect({}, image.size)));
  painter.end();
  EXPECT_TRUE(meanwhile == before);
}

}  // namespace
}  // namespace veldomark::app

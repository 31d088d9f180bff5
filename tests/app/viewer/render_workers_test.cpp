#include "app/viewer/render_workers.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "app/model/commands/changes.h"
#include "app/viewer/tile_cache.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "engine/core/filters/flate.h"
#include "platform/system/heap.h"
#include "tests/support/app/settled_tiles.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/long_pages.h"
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

// A file just opened is held once, by the window's engine, whose copy the workers read until a change.
TEST_F(Workers, ReadTheWindowEnginesBytesWhileTheyAreTheCurrentSnapshots) {
  TDocItem& document = Open("a.pdf", MixedPdf());
  const auto opened = workers_.SourceOf(document);
  ASSERT_NE(opened, nullptr);
  {
    const EngineScope engine(document);
    EXPECT_EQ(opened->bytes, engine->LoadedString());
  }
  ChangeText(document, "changed");
  const auto changed = workers_.SourceOf(document);
  ASSERT_NE(changed, nullptr);
  EXPECT_NE(*changed->bytes, *opened->bytes);
  Undo(workspace_, document);
  const auto undone = workers_.SourceOf(document);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(*undone->bytes, *opened->bytes);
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

/// Strokes enough, placed at random, that the content stays long when a change compresses it.
std::string ScatteredStrokes(unsigned seed) {
  std::string content;
  const auto next = [&seed] {
    seed = seed * 1103515245 + 12345;
    return std::to_string((seed >> 8) % 240000 / 1000.0);
  };
  for (int i = 0; i < 12000; ++i) content += next() + " " + next() + " m " + next() + " " + next() + " l S\n";
  return content;
}

// The tiles of a long page share the reading of its content; each state of the document is read again.
TEST_F(Workers, DrawTheTilesOfALongPageAsItIsAfterEachChange) {
  TDocItem& document = Open("a.pdf", OnePagePdf(ScatteredStrokes(1), "/MediaBox [0 0 240 300]"));
  const PageImage image{.page = 1, .shape = ShapeOf(document, 1), .size = {800, 1000}};  // Six tiles.
  std::vector<QImage> shown;
  for (const unsigned seed : {1U, 2U, 3U}) {
    SCOPED_TRACE(seed);
    if (seed > 1) {
      const EngineScope engine(document);
      engine->SelectPage(1);
      ASSERT_EQ(engine->SetPageContentFromString(ScatteredStrokes(seed)), 1);
      UpdateDocument(workspace_, document, QString("strokes"), DocumentChange::OfContent({1}));
    }
    shown.push_back(Shown(threaded_, document, image));
    EXPECT_TRUE(shown.back() == Shown(on_main_thread_, document, image));
  }
  EXPECT_FALSE(shown[0] == shown[1]);
  Undo(workspace_, document);
  EXPECT_TRUE(Shown(threaded_, document, image) == shown[1]);
}

TEST_F(Workers, KeepTheTilesOfThePagesThatAnUndoLeavesAsTheyWere) {
  TDocItem& document = Open("a.pdf", MixedPdf());
  const PageImage first{.page = 1, .shape = ShapeOf(document, 1), .size = {600, 750}};
  const PageImage second{.page = 2, .shape = ShapeOf(document, 2), .size = {600, 750}};
  const QRect whole({}, first.size);
  const QImage before = Shown(threaded_, document, first);
  {
    const EngineScope engine(document);
    engine->SelectPage(1);
    engine->SetPageContentFromString("BT /F1 12 Tf 20 100 Td (changed) Tj ET");
  }
  UpdateDocument(workspace_, document, QString("change"), DocumentChange::OfContent({1}));
  Shown(threaded_, document, first);
  Shown(threaded_, document, second);
  const qint64 drawn = threaded_.RenderedPixels();
  Undo(workspace_, document);
  EXPECT_TRUE(threaded_.Current(document.Id(), second, whole));
  EXPECT_FALSE(threaded_.Current(document.Id(), first, whole));
  EXPECT_TRUE(Shown(threaded_, document, first) == before);
  Shown(threaded_, document, second);
  EXPECT_EQ(threaded_.RenderedPixels() - drawn, qint64{600} * 750);  // The first page alone, drawn again.
}

/// A line at the top over a band of strokes at the bottom, long enough for the listing to take the band over.
std::string LineOverStrokes(std::string_view line) {
  std::string content = "BT /F1 24 Tf 20 250 Td (" + std::string(line) + ") Tj ET\n";
  for (int i = 0; i < 3000; ++i)
    content += std::to_string(i % 230 + 5) + " 10 m " + std::to_string(i % 230 + 5) + " 30 l S\n";
  return content;
}

ChangeHistory::StatePtr CurrentState(const TDocItem& document) {
  return document.History().StateOf(document.History().CurrentIndex());
}

// After a change of one page's content, the tiles that lie clear of where the drawing can differ are kept: what the
// page then shows is what a drawing anew shows, and only the tiles within the area are drawn again.
TEST_F(Workers, KeepTheTilesClearOfWhereAChangeOfContentCanDiffer) {
  TDocItem& document = Open("a.pdf", OnePagePdf(LineOverStrokes("Hello typing"), "/MediaBox [0 0 240 300]"));
  const PageImage image{.page = 1, .shape = ShapeOf(document, 1), .size = {800, 1000}};  // Six tiles.
  const QRect whole({}, image.size);
  Shown(threaded_, document, image);
  const ChangeHistory::StatePtr before = CurrentState(document);
  std::optional<Rect> area;
  {
    const EngineScope engine(document);
    engine->SelectPage(1);
    const PageObjectListing listed = engine->GetPageObjectListing();
    ASSERT_EQ(engine->SetPageContentFromString(LineOverStrokes("Hello typing and more")), 1);
    area = engine->GetPageObjectListing(listed).changed_area;
  }
  ASSERT_TRUE(area);
  const QRectF changed(QPointF(area->x0, area->y0), QPointF(area->x1, area->y1));
  UpdateDocument(workspace_, document, QString("retype"), DocumentChange::OfContent({1}));
  const ChangeHistory::StatePtr after = CurrentState(document);
  const qint64 drawn = threaded_.RenderedPixels();
  // Those of another pair of states, or another page, are not kept.
  threaded_.KeepOutside(document.Id(), 1, after, after, changed);
  threaded_.KeepOutside(document.Id(), 2, before, after, changed);
  EXPECT_FALSE(threaded_.Current(document.Id(), image, QRect(0, 900, 10, 10)));
  threaded_.KeepOutside(document.Id(), 1, before, after, changed);
  EXPECT_TRUE(threaded_.Current(document.Id(), image, QRect(0, 900, 800, 100))) << "the band of strokes is kept";
  EXPECT_FALSE(threaded_.Current(document.Id(), image, QRect(0, 0, 10, 10))) << "the line is drawn again";
  EXPECT_TRUE(Shown(threaded_, document, image) == Shown(on_main_thread_, document, image));
  EXPECT_LT(threaded_.RenderedPixels() - drawn, qint64{800} * 1000);

  // A later change leaves nothing of the state before to keep.
  Shown(threaded_, document, image);
  UpdateDocument(workspace_, document, QString("again"), DocumentChange::OfContent({1}));
  threaded_.KeepOutside(document.Id(), 1, before, after, changed);
  EXPECT_FALSE(threaded_.Current(document.Id(), image, QRect(0, 900, 800, 100)));
}

std::string DeepTreePdf(int levels) {
  PdfBuilder builder;
  const std::string content = builder.AddStream("", "0 0 1 rg 10 10 100 100 re f");
  std::string parent = "2 0 R";
  std::vector<std::string> nodes;
  for (int level = 1; level < levels; ++level) nodes.push_back(builder.Reserve());
  const std::string page = builder.Add("<< /Type /Page /Parent " + (nodes.empty() ? parent : nodes.back()) +
                                       " /MediaBox [0 0 200 200] /Contents " + content + " >>");
  for (int level = 0; level < levels; ++level) {
    const std::string node = level == 0 ? parent : nodes[level - 1];
    const std::string child = level + 1 < levels ? nodes[level] : page;
    const std::string up = level == 0 ? "" : " /Parent " + (level == 1 ? parent : nodes[level - 2]);
    builder.Set(node, "<< /Type /Pages /Kids [" + child + "] /Count 1" + up + " >>");
  }
  return builder.Build();
}

// A harmless file whose objects take tens of megabytes in each engine that reads it: a picture of many tiles is drawn
// by a few of the workers, so that what they hold does not grow with their number.
TEST_F(Workers, AFileOfManyObjectsIsHeldByFewOfThem) {
  if (!kMeasuresMemory) GTEST_SKIP() << "the sanitizer's own memory hides what is measured";
  constexpr int kThreads = 12;
  const std::string pdf = DeepTreePdf(100'000);
  TZaltoPDF probe;
  ASSERT_EQ(probe.LoadFromString(pdf, u""), 1);
  ASSERT_EQ(probe.SelectPage(1), 1);
  const std::int64_t object_bytes = probe.LoadedObjectBytes();
  ASSERT_GT(object_bytes * kThreads, std::int64_t{512} << 20) << "too small a tree to tell";

  RenderWorkers workers(workspace_, kThreads);
  TileCache tiles(documents_, &workers, kBytes);
  TDocItem& document = Open("deep.pdf", pdf);
  const PageImage image{.page = 1, .shape = ShapeOf(document, 1), .size = {2000, 2000}};
  const std::size_t before = ResidentBytes();
  const QImage drawn = Shown(tiles, document, image);
  const std::size_t grown = ResidentBytes() - before;
  EXPECT_TRUE(drawn == Shown(on_main_thread_, document, image));
  EXPECT_LT(grown, (std::size_t{128} << 20) + 2 * static_cast<std::size_t>(object_bytes));
}

/// A page whose content decodes to about `bytes`, most of them operators that draw nothing: each engine that draws it
/// takes that much for the length of the drawing, and frees it after.
std::string PageOfLongContent(std::size_t bytes) {
  PdfBuilder builder;
  std::string content = Repeated("n\n", static_cast<int>(bytes / 2));
  content += "0 0 1 rg 20 20 200 200 re f";
  builder.AddPage("", "/MediaBox [0 0 240 240] /Contents " +
                          builder.AddStream("/Filter /FlateDecode", FlateCompressString(content)));
  return builder.Build();
}

// With the heap set up as the application's is, each thread's heap keeps what its drawing freed. A worker that has
// nothing more to do gives that back within a moment, without waiting for the whole process to rest: what the
// drawings took is not still held by every worker that drew a tile.
TEST_F(Workers, GiveBackWhatTheirDrawingsFreedAsSoonAsTheyHaveNothingToDo) {
  if (!kMeasuresMemory) GTEST_SKIP() << "the sanitizer's own memory hides what is measured";
  constexpr std::size_t kContentBytes = std::size_t{28} << 20;
  constexpr int kThreads = 6;
  constexpr int kMomentMs = 400;  // Short of a rest of the window.
  // The pictures and the engines' objects take less than one drawing; what the four drawings freed, kept, takes
  // about two.
  constexpr std::size_t kMostGrowth = kContentBytes + kContentBytes / 4;
  const std::string pdf = PageOfLongContent(kContentBytes);
  // A fresh process, whose heaps hold nothing from the tests before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto draw_and_exit = [&] {
    PrepareHeap();
    RenderWorkers workers(workspace_, kThreads);
    TileCache tiles(documents_, &workers, kBytes);
    TDocItem& document = Open("long.pdf", pdf);
    // Four tiles, each drawn by a worker of its own, which decodes the whole content.
    const PageImage image{.page = 1, .shape = ShapeOf(document, 1), .size = {1024, 768}};
    const std::size_t before = ResidentBytes();
    const QImage drawn = Shown(tiles, document, image);
    const bool blue = drawn.pixel(512, 384) == qRgb(0, 0, 255);
    // The least seen within the moment, as the workers come to rest one after the other on a loaded machine.
    std::size_t grown = ResidentBytes() - before;
    QElapsedTimer clock;
    clock.start();
    while (grown >= kMostGrowth && clock.elapsed() < kMomentMs) {
      QTest::qWait(kMomentMs / 20);
      grown = std::min(grown, ResidentBytes() - before);
    }
    std::_Exit(blue && grown < kMostGrowth ? 0 : 1);
  };
  EXPECT_EXIT(draw_and_exit(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace veldomark::app

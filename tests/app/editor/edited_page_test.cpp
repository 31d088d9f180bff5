// The editor's page is read from the engine's listing alone: a page of millions of operators opens in seconds, in
// memory that grows with its objects, and its objects' facts (paragraphs, paths, modes, points) are the listing's.
#include "app/editor/edited_page.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/editing/editor_context.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "engine/core/filters/flate.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::Repeated;

// Each repeated unit of the pages below holds two operators, so it is repeated half this many
// times.
constexpr int kOperators = 8'000'000;
// The limit that is enforced is this one times kSharedMachine, so 10 seconds, and then times the
// sanitizer's slowdown.
constexpr double kMostSeconds = 5;
/// What a machine that runs other builds and tests beside this one may add.
constexpr double kSharedMachine = 2;

// These are process exit codes: the parent test sees nothing else of the child's result, so each
// cause of failure needs a value of its own, and success is 0.
enum Outcome { kWithin = 0, kNotRead = 1, kTooSlow = 2, kTooLarge = 3, kWrongObjects = 4 };

// The stream is added first because the page dictionary needs the reference that AddStream
// returns. Compression keeps the file small, as the content is one short unit repeated millions of
// times.
std::string OnePageFile(std::string_view content) {
  test::PdfBuilder pdf;
  const std::string stream = pdf.AddStream("/Filter /FlateDecode", FlateCompressString(content));
  pdf.AddPage("", "/MediaBox [0 0 200 200] /Contents " + stream +
                      " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
  return pdf.Build();
}

/// Reads the page of `file` as the editor opens it, and exits with what came of it; in a process of its own, so that
/// its peak memory is the reading's.
[[noreturn]] void ReadAndExit(const std::string& file, size_t objects) {
  TZaltoPDF engine;
  // The engine reports success as 1, so any other value counts as a failure.
  if (engine.LoadFromString(file, u"") != 1) std::_Exit(kNotRead);
  engine.SetMeasurementUnits(0);
  engine.SetOrigin(0);
  if (!SelectEditorPage(engine, 1)) std::_Exit(kNotRead);
  // Taken after loading and selecting the page, so that the difference below leaves out what those
  // steps needed. A peak never falls, so only memory above the earlier peak is counted.
  const size_t peak_before = test::PeakResidentBytes();
  const auto start = std::chrono::steady_clock::now();
  const EditedPage page = ReadEditedPage(engine, 1, ExtractionSettings{});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // The shift by 20 turns bytes into megabytes. The figures go to stderr before the checks, so
  // they are printed for a run that exceeds a limit too.
  std::fprintf(stderr, "%.2f s, %zu MB\n", took.count(), (test::PeakResidentBytes() - peak_before) >> 20);
  if (took.count() > kMostSeconds * kSharedMachine * test::kSanitizerSlowdown) std::_Exit(kTooSlow);
  if (test::kMeasuresMemory && test::PeakResidentBytes() - peak_before > test::kMostListingBytes) std::_Exit(kTooLarge);
  // Besides the number of objects, the facts must hold a listing; a page read without one counts
  // as wrong. _Exit ends the process without running destructors.
  std::_Exit(page.objects.Objects().size() == objects && page.facts.Listing() ? kWithin : kWrongObjects);
}

TEST(EditedPageDeathTest, APageOfMillionsOfOperatorsOpensInSecondsAndBoundedMemory) {
  // Neither page draws anything, so zero objects are expected from each, and the cost measured is
  // that of the operators alone.
  const std::pair<std::string_view, std::string> pages[] = {
      {"saves and restores", Repeated("q Q ", kOperators / 2)},
      {"empty text objects", Repeated("BT ET ", kOperators / 2)},
  };
  for (const auto& [name, content] : pages) {
    SCOPED_TRACE(name);
    // The file is built inside the statement, so this happens in the child process and before its
    // first peak is taken.
    EXPECT_EXIT(ReadAndExit(OnePageFile(content), 0), testing::ExitedWithCode(kWithin), "");
  }
}

TEST(EditedPage, ParagraphsPathsModesAndPointsAreTheListings) {
  // The first line holds the texts. The paths after it are a stroked one of l and c, a filled one
  // of a single l, a rectangle that is never painted, and a last one of v and y that is filled and
  // stroked.
  const std::string pdf = test::OnePagePdf(
      "BT /F1 12 Tf 1 Tr 20 150 Td (One) Tj 0 -14 Td (Two) Tj 1 0 0 1 20 100 Tm (Alone) Tj ET\n"
      "10 10 m 50 10 l 50 40 20 60 90 90 c h S 100 100 m 120 110 l f 0 0 10 10 re n\n"
      "130 130 m 140 150 160 160 v 170 120 180 130 y B");
  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(pdf, u""), 1);
  ASSERT_TRUE(SelectEditorPage(engine, 1));
  const EditedPage page = ReadEditedPage(engine, 1, ExtractionSettings{});
  const ObjectFacts& facts = page.facts;
  const auto text = [&](QString title) {
    const auto& objects = page.objects.Objects();
    const auto found = std::ranges::find_if(objects, [&](const PageObject& o) { return o.title.contains(title); });
    // Throws because an ASSERT macro can't be used in a lambda that returns a value; GoogleTest
    // reports the exception as a failure of the test.
    if (found == objects.end()) throw std::runtime_error("no such text");
    return *found;
  };
  const PageObject one = text("One"), two = text("Two"), alone = text("Alone");
  EXPECT_EQ(one.content_node, kNoNode) << "no content tree is read";
  EXPECT_EQ(page.objects.ReadFrom(), facts.SharedListing()) << "a write binds the objects by that listing's bytes";
  EXPECT_TRUE(facts.InParagraph(one));
  // The second text is placed by a Td of 0 -14, relative to the first one's line, which keeps both
  // in one paragraph.
  EXPECT_TRUE(facts.SameGroup(one, two));
  EXPECT_FALSE(facts.SameGroup(one, alone)) << "a Tm places what follows anew";
  EXPECT_FALSE(facts.InParagraph(alone));
  // Tr is given once, before the first text, and must still hold for the second.
  EXPECT_EQ(facts.TextRenderMode(two), 1);

  std::vector<PageObject> segments;
  // The checks below go by index and rely on content order: 0 and 1 are the first path's l and c,
  // 2 is the lone l, 3 and 4 are v and y. The closing h adds no segment.
  for (const PageObject& o : page.objects.Objects())
    if (o.kind == ObjectKind::kVector) segments.push_back(o);
  ASSERT_EQ(segments.size(), 5u) << "l and c, l, v and y: the re of a path ended by n alone draws nothing";
  EXPECT_TRUE(facts.PartOfPath(segments[0]));
  EXPECT_TRUE(facts.SameGroup(segments[0], segments[1]));
  EXPECT_EQ(facts.PathPaintMode(segments[0]), PaintMode::kStroke);
  EXPECT_FALSE(facts.PartOfPath(segments[2])) << "the only segment of its path";
  EXPECT_EQ(facts.PathPaintMode(segments[2]), PaintMode::kFill);
  EXPECT_EQ(facts.PathPaintMode(segments[3]), PaintMode::kFillStroke);

  // A segment's start, then the points that its operator gives.
  EXPECT_THAT(facts.SegmentPoints(segments[0]), testing::ElementsAre(QPointF(10, 10), QPointF(50, 10)));
  // The curve starts at 50 10, where the l before it ended, so four points come from an operator
  // with three.
  EXPECT_THAT(facts.SegmentPoints(segments[1]),
              testing::ElementsAre(QPointF(50, 10), QPointF(50, 40), QPointF(20, 60), QPointF(90, 90)));
  // A v has no first control point of its own, as the current point serves for it. The list has
  // three points and doesn't repeat the start.
  EXPECT_THAT(facts.SegmentPoints(segments[3]),
              testing::ElementsAre(QPointF(130, 130), QPointF(140, 150), QPointF(160, 160)));
  // The y starts at 160 160, the end of the v, and brings two points of its own.
  EXPECT_THAT(facts.SegmentPoints(segments[4]),
              testing::ElementsAre(QPointF(160, 160), QPointF(170, 120), QPointF(180, 130)));
}

}  // namespace
}  // namespace veldomark::app

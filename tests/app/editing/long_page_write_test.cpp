// A write on a page of millions of operators reads its content into a tree in memory that grows with what the
// operators change, and in seconds; where memory runs out the write is refused, saying so, and nothing aborts.
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <new>

#include "app/editing/content/content_write.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/content/stretch_write.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "engine/core/filters/flate.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::kMeasuresMemory;
using test::kSanitizerSlowdown;
using test::PeakResidentBytes;
using test::Repeated;

constexpr int kOperators = 8'000'000;
/// What a machine that runs other builds and tests beside this one may add.
constexpr double kSharedMachine = 2;
/// Less room than such a write takes, over the address space that the listed page holds.
constexpr std::size_t kTooLittleRoom = std::size_t{256} << 20;

enum Outcome { kWithin = 0, kNotListed = 1, kTooSlow = 2, kTooLarge = 3, kNotWritten = 4, kUntold = 5 };
enum class Write { kRetype, kMove };

std::string PageFile(const std::string& content) {
  test::PdfBuilder pdf;
  const std::string stream = pdf.AddStream("/Filter /FlateDecode", FlateCompressString(content));
  pdf.AddPage("", "/MediaBox [0 0 200 200] /Contents " + stream +
                      " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
  return pdf.Build();
}

/// One line over millions of saved states, 16 KB compressed.
std::string LongPageFile() {
  return PageFile("BT /F1 12 Tf 50 150 Td (Hello world) Tj ET\n" + Repeated("q Q ", kOperators / 2));
}

/// One line over a million operators that draw: a quarter of a million short strokes, and saved states.
std::string MillionOperatorsFile() {
  std::string content = "BT /F1 12 Tf 50 150 Td (Hello world) Tj ET\n";
  for (int i = 0; i < 250'000; ++i) {
    const std::string x = std::to_string(i % 200);
    content += x + " 10 m " + x + " 20 l S\n";
  }
  return PageFile(content + Repeated("q Q\n", 125'000));
}

/// The limits of a write on a page, over what listing it took.
struct Bounds {
  double seconds = 0;
  std::size_t bytes = 0;
};

/// With `stretch`, the content is read only as far as the write needs (`WriteWithStretch`).
ContentEditOutcome Apply(Write write, TZaltoPDF& engine, const PageFrame& frame, std::vector<PageObject>& objects,
                         const PageObject& text, const PageObjectListing& listing, bool stretch) {
  const auto apply = [&](const ContentTree& tree, const PageObject& bound) {
    if (write == Write::kRetype) return RetypeText(engine, frame, tree, bound, "world Hello", true, &listing);
    PageObject moved = bound;
    return TransformContentObject(engine, frame, tree, moved, {1, 0, 0, 1, 9, -9});
  };
  if (stretch) return WriteWithStretch(engine, objects, text.id, &listing, apply);
  const std::optional<ContentTree> tree = LoadContentFor(engine, objects, text);
  if (!tree) return {};
  return apply(*tree, *std::ranges::find(objects, text.id, &PageObject::id));
}

std::size_t AddressSpaceInUse() {
  std::FILE* status = std::fopen("/proc/self/statm", "r");
  unsigned long pages = 0;
  if (status) {
    if (std::fscanf(status, "%lu", &pages) != 1) pages = 0;
    std::fclose(status);
  }
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

/// Lists the page of `file`, writes to its one text, and exits with what came of it; in a process of its own, so
/// that its peak memory is the write's. With `room`, the write may take only that much more address space.
[[noreturn]] void WriteAndExit(const std::string& file, Write write, Bounds bounds, std::optional<std::size_t> room,
                               bool stretch = false) {
  TZaltoPDF engine;
  if (engine.LoadFromString(file, u"") != 1) std::_Exit(kNotListed);
  engine.SetMeasurementUnits(0);
  engine.SetOrigin(0);
  const std::optional<PageFrame> frame = SelectEditorPage(engine, 1);
  if (!frame) std::_Exit(kNotListed);
  std::shared_ptr<const PageObjectListing> listing;
  std::vector<PageObject> objects = ListPageObjects(engine, *frame, ExtractionSettings{}, &listing);
  const auto text = std::ranges::find(objects, ObjectKind::kText, &PageObject::kind);
  if (text == objects.end() || std::ranges::count(objects, ObjectKind::kText, &PageObject::kind) != 1)
    std::_Exit(kNotListed);
  const PageObject written = *text;
  if (room) {
    const rlimit limit{AddressSpaceInUse() + *room, AddressSpaceInUse() + *room};
    setrlimit(RLIMIT_AS, &limit);
  }
  const size_t peak_before = PeakResidentBytes();
  const auto start = std::chrono::steady_clock::now();
  const ContentEditOutcome outcome = Apply(write, engine, *frame, objects, written, *listing, stretch);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::fprintf(stderr, "%.2f s, %zu MB: %s\n", took.count(), (PeakResidentBytes() - peak_before) >> 20,
               outcome.message.toUtf8().constData());
  if (room)
    std::_Exit(outcome.stored || outcome.message == RefusalText(WriteRefusal::kOutOfMemory) ? kWithin : kUntold);
  if (!outcome.stored) std::_Exit(kNotWritten);
  if (took.count() > bounds.seconds * kSharedMachine * kSanitizerSlowdown) std::_Exit(kTooSlow);
  if (kMeasuresMemory && PeakResidentBytes() - peak_before > bounds.bytes) std::_Exit(kTooLarge);
  std::_Exit(kWithin);
}

TEST(LongPageWriteDeathTest, RetypesAndMovesOnAPageOfMillionsOfOperatorsInSecondsAndBoundedMemory) {
  const std::string million = MillionOperatorsFile();
  const struct {
    const char* page;
    std::string file;
    Bounds bounds;
    bool stretch;
  } pages[] = {
      // The tree of 4 million saved states is 256 MB: the engine's reading of them is never held beside it.
      {"8 million operators", LongPageFile(), {5, std::size_t{512} << 20}, false},
      {"a million operators that draw", million, {1, std::size_t{300} << 20}, false},
      // The line stands first: what follows it is not read.
      {"a million operators that draw, read as far as the write needs", million, {0.5, std::size_t{64} << 20}, true},
      {"8 million operators, read as far as the write needs", LongPageFile(), {0.5, std::size_t{64} << 20}, true},
  };
  for (const auto& [page, file, bounds, stretch] : pages) {
    for (const Write write : {Write::kRetype, Write::kMove}) {
      SCOPED_TRACE(std::string(write == Write::kRetype ? "retype on " : "move on ") + page);
      EXPECT_EXIT(WriteAndExit(file, write, bounds, std::nullopt, stretch), testing::ExitedWithCode(kWithin), "");
    }
  }
}

TEST(LongPageWriteDeathTest, AWriteThatRunsOutOfMemoryIsRefusedWithAReason) {
  if (!kMeasuresMemory) GTEST_SKIP() << "the sanitizer reserves address space of its own";
  const std::string file = LongPageFile();
  for (const Write write : {Write::kRetype, Write::kMove}) {
    SCOPED_TRACE(write == Write::kRetype ? "retype" : "move");
    EXPECT_EXIT(WriteAndExit(file, write, {}, kTooLittleRoom), testing::ExitedWithCode(kWithin), "");
  }
}

}  // namespace
}  // namespace veldomark::app

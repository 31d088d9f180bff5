// A write on a page of millions of operators reads its content into a tree in memory that grows with what the
// operators change, and in seconds; where memory runs out the write is refused, saying so, and nothing aborts.
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <new>

#include "app/editing/content/content_write.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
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
constexpr double kMostSeconds = 5;
/// What a machine that runs other builds and tests beside this one may add.
constexpr double kSharedMachine = 2;
/// The most memory that a write on such a page may take, over what listing it took.
constexpr std::size_t kMostWriteBytes = std::size_t{1} << 30;
/// Less room than such a write takes, over the address space that the listed page holds.
constexpr std::size_t kTooLittleRoom = std::size_t{256} << 20;

enum Outcome { kWithin = 0, kNotListed = 1, kTooSlow = 2, kTooLarge = 3, kNotWritten = 4, kUntold = 5 };
enum class Write { kRetype, kMove };

std::string LongPageFile() {
  const std::string content = "BT /F1 12 Tf 50 150 Td (Hello world) Tj ET\n" + Repeated("q Q ", kOperators / 2);
  test::PdfBuilder pdf;
  const std::string stream = pdf.AddStream("/Filter /FlateDecode", FlateCompressString(content));
  pdf.AddPage("", "/MediaBox [0 0 200 200] /Contents " + stream +
                      " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
  return pdf.Build();
}

ContentEditOutcome Apply(Write write, TZaltoPDF& engine, const PageFrame& frame, std::vector<PageObject>& objects) {
  const std::optional<ContentTree> tree = LoadContentFor(engine, objects, objects.front());
  if (!tree) return {};
  if (write == Write::kRetype) return RetypeText(engine, frame, *tree, objects.front(), "world Hello");
  return TransformContentObject(engine, frame, *tree, objects.front(), {1, 0, 0, 1, 9, -9});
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
[[noreturn]] void WriteAndExit(const std::string& file, Write write, std::optional<std::size_t> room) {
  TZaltoPDF engine;
  if (engine.LoadFromString(file, u"") != 1) std::_Exit(kNotListed);
  engine.SetMeasurementUnits(0);
  engine.SetOrigin(0);
  const std::optional<PageFrame> frame = SelectEditorPage(engine, 1);
  if (!frame) std::_Exit(kNotListed);
  std::vector<PageObject> objects = ListPageObjects(engine, *frame, ExtractionSettings{});
  if (objects.size() != 1) std::_Exit(kNotListed);
  if (room) {
    const rlimit limit{AddressSpaceInUse() + *room, AddressSpaceInUse() + *room};
    setrlimit(RLIMIT_AS, &limit);
  }
  const size_t peak_before = PeakResidentBytes();
  const auto start = std::chrono::steady_clock::now();
  const ContentEditOutcome outcome = Apply(write, engine, *frame, objects);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::fprintf(stderr, "%.2f s, %zu MB: %s\n", took.count(), (PeakResidentBytes() - peak_before) >> 20,
               outcome.message.toUtf8().constData());
  if (room)
    std::_Exit(outcome.stored || outcome.message == RefusalText(WriteRefusal::kOutOfMemory) ? kWithin : kUntold);
  if (!outcome.stored) std::_Exit(kNotWritten);
  if (took.count() > kMostSeconds * kSharedMachine * kSanitizerSlowdown) std::_Exit(kTooSlow);
  if (kMeasuresMemory && PeakResidentBytes() - peak_before > kMostWriteBytes) std::_Exit(kTooLarge);
  std::_Exit(kWithin);
}

TEST(LongPageWriteDeathTest, RetypesAndMovesOnAPageOfMillionsOfOperatorsInSecondsAndBoundedMemory) {
  const std::string file = LongPageFile();
  for (const Write write : {Write::kRetype, Write::kMove}) {
    SCOPED_TRACE(write == Write::kRetype ? "retype" : "move");
    EXPECT_EXIT(WriteAndExit(file, write, std::nullopt), testing::ExitedWithCode(kWithin), "");
  }
}

TEST(LongPageWriteDeathTest, AWriteThatRunsOutOfMemoryIsRefusedWithAReason) {
  if (!kMeasuresMemory) GTEST_SKIP() << "the sanitizer reserves address space of its own";
  const std::string file = LongPageFile();
  for (const Write write : {Write::kRetype, Write::kMove}) {
    SCOPED_TRACE(write == Write::kRetype ? "retype" : "move");
    EXPECT_EXIT(WriteAndExit(file, write, kTooLittleRoom), testing::ExitedWithCode(kWithin), "");
  }
}

}  // namespace
}  // namespace veldomark::app

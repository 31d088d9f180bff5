// The editor lists pages of millions of operators in a few kilobytes quickly, in memory that grows with the objects
// listed rather than with the operators read: the listing reads the engine's list, never a tree of the content.
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "engine/core/filters/flate.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::kMeasuresMemory;
using test::kMostListingBytes;
using test::kSanitizerSlowdown;
using test::PeakResidentBytes;
using test::Repeated;

constexpr int kOperators = 8'000'000;
constexpr double kMostSeconds = 5;
/// What a machine that runs other builds and tests beside this one may add.
constexpr double kSharedMachine = 2;

enum Outcome { kWithin = 0, kNotListed = 1, kTooSlow = 2, kTooLarge = 3, kWrongObjects = 4 };

struct LongPage {
  std::string_view name;
  std::string content;
  size_t objects = 0;
};

std::string OnePageFile(std::string_view content) {
  test::PdfBuilder pdf;
  const std::string stream = pdf.AddStream("/Filter /FlateDecode", FlateCompressString(content));
  pdf.AddPage("", "/MediaBox [0 0 200 200] /Contents " + stream +
                      " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
  return pdf.Build();
}

/// Lists the page of `file` as the editor's probe does, and exits with what came of it; in a process of its own, so
/// that its peak memory is the listing's.
[[noreturn]] void ListAndExit(const std::string& file, size_t objects) {
  TZaltoPDF engine;
  if (engine.LoadFromString(file, u"") != 1) std::_Exit(kNotListed);
  engine.SetMeasurementUnits(0);
  engine.SetOrigin(0);
  const std::optional<PageFrame> frame = SelectEditorPage(engine, 1);
  if (!frame) std::_Exit(kNotListed);
  const size_t peak_before = PeakResidentBytes();
  const auto start = std::chrono::steady_clock::now();
  const std::vector<PageObject> listed = ListPageObjects(engine, *frame, ExtractionSettings{});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::fprintf(stderr, "%.2f s, %zu MB\n", took.count(), (PeakResidentBytes() - peak_before) >> 20);
  if (took.count() > kMostSeconds * kSharedMachine * kSanitizerSlowdown) std::_Exit(kTooSlow);
  if (kMeasuresMemory && PeakResidentBytes() - peak_before > kMostListingBytes) std::_Exit(kTooLarge);
  std::_Exit(listed.size() == objects ? kWithin : kWrongObjects);
}

TEST(LongPageListingDeathTest, ListsMillionsOfOperatorsInSecondsAndBoundedMemory) {
  const LongPage pages[] = {
      {"saves and restores", Repeated("q Q ", kOperators / 2)},
      {"empty text objects", Repeated("BT ET ", kOperators / 2)},
      {"paths closed before they begin", Repeated("h ", kOperators)},
      {"clips of nothing", Repeated("W n ", kOperators / 2)},
      {"lines moved down before one is shown", "BT /F1 9 Tf " + Repeated("T* ", kOperators) + "1 2 Td (a) Tj ET", 1},
      {"one painted path", "0 0 m " + Repeated("h ", kOperators) + "S", 0},
      {"a line placed again and again", "BT /F1 9 Tf 10 10 Td " + Repeated("0 0 Td ", kOperators) + "(a) Tj ET", 1},
  };
  for (const LongPage& page : pages) {
    SCOPED_TRACE(page.name);
    EXPECT_EXIT(ListAndExit(OnePageFile(page.content), page.objects), testing::ExitedWithCode(kWithin), "");
  }
}

/// What listing one object may cost, for a page where each operator draws one: the engine's record of it and the
/// editor's, with room for the allocator's own and for a machine that measures coarsely.
constexpr std::size_t kMostBytesPerObject = 768;
/// The address space that the program has before it lists, over what it had when the test began.
constexpr rlim_t kAddressSpaceSlack = rlim_t{256} << 20;

std::size_t AddressSpaceBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  std::size_t pages = 0;
  if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
  std::fclose(statm);
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

/// As ListAndExit, within an address space that grows only by `drawn` objects' worth: running out is an abort.
[[noreturn]] void ListDenseAndExit(const std::string& file, size_t drawn, size_t objects) {
  if (kMeasuresMemory) {
    const rlim_t limit = AddressSpaceBytes() + kAddressSpaceSlack + drawn * kMostBytesPerObject;
    const rlimit address_space{limit, limit};
    setrlimit(RLIMIT_AS, &address_space);
  }
  TZaltoPDF engine;
  if (engine.LoadFromString(file, u"") != 1) std::_Exit(kNotListed);
  engine.SetMeasurementUnits(0);
  engine.SetOrigin(0);
  const std::optional<PageFrame> frame = SelectEditorPage(engine, 1);
  if (!frame) std::_Exit(kNotListed);
  const size_t peak_before = PeakResidentBytes();
  const auto start = std::chrono::steady_clock::now();
  const std::vector<PageObject> listed = ListPageObjects(engine, *frame, ExtractionSettings{});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const size_t used = PeakResidentBytes() - peak_before;
  std::fprintf(stderr, "%.2f s, %zu MB, %zu bytes an object\n", took.count(), used >> 20, used / drawn);
  if (took.count() > kMostSeconds * kSharedMachine * kSanitizerSlowdown) std::_Exit(kTooSlow);
  if (kMeasuresMemory && used > drawn * kMostBytesPerObject) std::_Exit(kTooLarge);
  std::_Exit(listed.size() == objects ? kWithin : kWrongObjects);
}

TEST(LongPageListingDeathTest, ListsAMillionObjectsDrawnApartInMemoryThatGrowsLittleForEach) {
  constexpr int kGlyphs = 1'000'000;
  constexpr int kStrokes = 500'000;
  struct DensePage {
    std::string_view name;
    std::string content;
    size_t drawn = 0;
    size_t objects = 0;
  };
  const DensePage pages[] = {
      // One line, each of whose glyphs is a run of its own.
      {"glyphs shown one by one", "BT /F1 1 Tf 10 10 Td " + Repeated("(a)Tj ", kGlyphs) + "ET", kGlyphs, 1},
      {"strokes painted one by one", Repeated("0 0 m 1 1 l S ", kStrokes), kStrokes, kStrokes},
  };
  for (const DensePage& page : pages) {
    SCOPED_TRACE(page.name);
    EXPECT_EXIT(ListDenseAndExit(OnePageFile(page.content), page.drawn, page.objects), testing::ExitedWithCode(kWithin),
                "");
  }
}

}  // namespace
}  // namespace veldomark::app

// Listing costs what drawing costs: pages of millions of operators in a few kilobytes list quickly, in memory that
// grows with the objects listed rather than with the operators read.
#include <gmock/gmock.h>

#include <chrono>

#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "engine/core/filters/flate.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::test {
namespace {

constexpr int kOperators = 8'000'000;
constexpr double kMostSeconds = 5;

struct LongPage {
  std::string_view name;
  std::string content;
  size_t texts = 0;
  size_t paths = 0;
};

TEST(LongContent, ListsMillionsOfOperatorsInSecondsAndBoundedMemory) {
  const LongPage pages[] = {
      {"saves and restores", Repeated("q Q ", kOperators / 2)},
      {"empty text objects", Repeated("BT ET ", kOperators / 2)},
      {"paths closed before they begin", Repeated("h ", kOperators)},
      {"clips of nothing", Repeated("W n ", kOperators / 2)},
      // One run placed by millions of moves keeps only the first of them, and the last.
      {"lines moved down", "BT /F1 9 Tf " + Repeated("T* ", kOperators) + "1 2 Td (a) Tj ET", 1, 0},
      {"one painted path", "0 0 m " + Repeated("h ", kOperators) + "S", 0, 1},
  };
  for (const LongPage& page : pages) {
    SCOPED_TRACE(page.name);
    PdfBuilder pdf;
    const std::string compressed = FlateCompressString(page.content);
    const std::string stream = pdf.AddStream("/Filter /FlateDecode", compressed);
    const std::string object = pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " + stream +
                                       " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 "
                                       "/BaseFont /Helvetica >> >> >> >>");
    pdf.Set("2 0 R", "<< /Type /Pages /Count 1 /Kids [" + object + "] >>");
    TZaltoPDF engine;
    ASSERT_EQ(engine.LoadFromString(pdf.Build(), u""), 1);
    ASSERT_EQ(engine.SelectPage(1), 1);

    const size_t peak_before = PeakResidentBytes();
    const auto start = std::chrono::steady_clock::now();
    const PageObjectListing listing = engine.GetPageObjectListing();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(listing.complete) << listing.error;
    EXPECT_LT(took.count(), kMostSeconds * kSanitizerSlowdown);
    if (kMeasuresMemory) {
      EXPECT_LT(PeakResidentBytes() - peak_before, kMostListingBytes);
    }
    EXPECT_EQ(listing.texts.size(), page.texts);
    EXPECT_EQ(listing.paths.size(), page.paths);
    if (!listing.texts.empty()) {
      const ListedText& text = listing.texts[0];
      EXPECT_FALSE(text.placing_complete);
      const ListedRange& placer = listing.PlacingOf(text).back();
      EXPECT_EQ(placer.end - placer.start, std::string_view("1 2 Td").size());
    }
    if (!listing.paths.empty()) {
      EXPECT_EQ(listing.SegmentsOf(listing.paths[0]).size(), 2u);
    }
  }
}

std::string OnePageFile(std::string_view content) {
  PdfBuilder pdf;
  const std::string stream = pdf.AddStream("/Filter /FlateDecode", FlateCompressString(content));
  const std::string object = pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " + stream +
                                     " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 "
                                     "/BaseFont /Helvetica >> >> >> >>");
  pdf.Set("2 0 R", "<< /Type /Pages /Count 1 /Kids [" + object + "] >>");
  return pdf.Build();
}

/// Lists the page of `file` within `limit` bytes of address space, and exits with 0 when the listing says that it is
/// incomplete and why.
[[noreturn]] void ListWithin(const std::string& file, rlim_t limit) {
  TZaltoPDF engine;
  if (engine.LoadFromString(file, u"") != 1 || engine.SelectPage(1) != 1) std::exit(2);
  const rlimit address_space{limit, limit};
  setrlimit(RLIMIT_AS, &address_space);
  const PageObjectListing listing = engine.GetPageObjectListing();
  std::exit(listing.complete || listing.error.empty() ? 1 : 0);
}

TEST(LongContentDeathTest, RunningOutOfMemoryIsAnIncompleteListingNotAnAbort) {
  if (!kMeasuresMemory) GTEST_SKIP() << "the sanitizer needs the address space that the limit takes";
  // Millions of runs, each a listed object: more than the limit lets the listing hold.
  const std::string file = OnePageFile("BT /F1 9 Tf " + Repeated("(a)Tj ", kOperators / 2) + "ET");
  EXPECT_EXIT(ListWithin(file, rlim_t{640} << 20), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace veldomark::test

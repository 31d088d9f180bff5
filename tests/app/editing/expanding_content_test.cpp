// A page whose few kilobytes of content expand past what can be read whole (a text, then hundreds of megabytes of
// blanks through two Flate stages) is listed in bounded memory, as far as the listing reads it; its objects are
// shown but not editable, and a write to them is refused with the reason, without reading the content again.
#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>

#include "app/editing/content/content_write.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_move.h"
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

/// Blanks that follow the text: more than a listing reads of a page.
constexpr size_t kBlanks = size_t{200} << 20;
constexpr double kMostSeconds = 10;

enum Outcome { kWithin = 0, kNotListed = 1, kTooSlow = 2, kTooLarge = 3, kEditable = 4, kWritten = 5 };

std::string ExpandingPageFile() {
  const std::string twice = FlateCompressString(
      FlateCompressString("BT /F1 12 Tf 50 150 Td (Hello world) Tj ET\n" + std::string(kBlanks, ' ')));
  test::PdfBuilder pdf;
  const std::string stream = pdf.AddStream("/Filter [/FlateDecode /FlateDecode]", twice);
  pdf.AddPage("", "/Contents " + stream);
  return pdf.Build();
}

[[noreturn]] void ListWriteAndExit(const std::string& file) {
  TZaltoPDF engine;
  if (engine.LoadFromString(file, u"") != 1) std::_Exit(kNotListed);
  engine.SetMeasurementUnits(0);
  engine.SetOrigin(0);
  const std::optional<PageFrame> frame = SelectEditorPage(engine, 1);
  if (!frame) std::_Exit(kNotListed);
  const size_t peak_before = PeakResidentBytes();
  const auto start = std::chrono::steady_clock::now();
  std::vector<PageObject> objects = ListPageObjects(engine, *frame, ExtractionSettings{});
  if (objects.size() != 1 || objects.front().title != "Hello world") std::_Exit(kNotListed);
  if (objects.front().editable) std::_Exit(kEditable);
  const std::optional<ContentTree> tree = LoadContentFor(engine, objects, objects.front());
  if (!tree || !tree->OutOfMemory()) std::_Exit(kWritten);
  const ContentEditOutcome outcome =
      TransformContentObject(engine, *frame, *tree, objects.front(), {1, 0, 0, 1, 9, -9});
  if (outcome.stored || outcome.message != RefusalText(WriteRefusal::kOutOfMemory)) std::_Exit(kWritten);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::fprintf(stderr, "%.2f s, %zu MB\n", took.count(), (PeakResidentBytes() - peak_before) >> 20);
  if (took.count() > kMostSeconds * kSanitizerSlowdown) std::_Exit(kTooSlow);
  if (kMeasuresMemory && PeakResidentBytes() - peak_before > kMostListingBytes) std::_Exit(kTooLarge);
  std::_Exit(kWithin);
}

TEST(ExpandingContentDeathTest, IsListedInBoundedMemoryAndItsWritesAreRefusedWithTheReason) {
  EXPECT_EXIT(ListWriteAndExit(ExpandingPageFile()), testing::ExitedWithCode(kWithin), "");
}

}  // namespace
}  // namespace veldomark::app

// Content that costs little to store and without end to read: terabytes of blanks, operands that no operator takes,
// forms of nothing drawn thousands of times. Drawing, extracting and listing such a page stop within the page's work.
#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/api/page_object_listing.h"
#include "engine/core/filters/flate.h"
#include "platform/system/stop_signal.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"
#include "tests/support/test_files.h"

namespace veldomark::test {
namespace {

using testing::HasSubstr;

constexpr double kMostSeconds = 3;

/// A page that draws, `times` over, a form whose content is `piece` repeated to some megabytes.
std::string FormDrawnOver(std::string_view piece, int times) {
  PdfBuilder pdf;
  const std::string form = pdf.AddStream("/Subtype/Form/BBox[0 0 200 200]/Filter/FlateDecode",
                                         FlateCompressString(Repeated(piece, (3 << 20) / piece.size())));
  pdf.AddPage(Repeated("/X Do ", times) + "1 0 0 rg 0 0 50 50 re f",
              "/MediaBox[0 0 200 200]/Resources<</XObject<</X " + form + ">>>>");
  return pdf.Build();
}

/// A page whose Contents name `times` over one stream of some megabytes of blanks.
std::string StreamNamedOver(int times) {
  PdfBuilder pdf;
  const std::string blanks = pdf.AddStream("/Filter/FlateDecode", FlateCompressString(std::string(3 << 20, ' ')));
  const std::string page = pdf.AddPage("");
  pdf.Set(page, "<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Contents[" + Repeated(blanks + " ", times) + "]>>");
  return pdf.Build();
}

struct Way {
  std::string_view name;
  std::function<bool(TZaltoPDF&)> run;  ///< Whether the page was said to end early, where that is said.
};

TEST(EndlessContent, StopsDrawingExtractingAndListingWithinThePagesWork) {
  const std::pair<std::string_view, std::string> files[] = {
      {"19 GB of blanks", TestFile("endless_blanks_2.pdf")},
      {"48 TB of blanks", TestFile("endless_blanks_3.pdf")},
      {"a form of blanks drawn over and over", FormDrawnOver(" ", 20'000)},
      {"operands that no operator takes", FormDrawnOver("0 ", 20'000)},
      {"comments", FormDrawnOver("%\n", 20'000)},
      {"one stream of blanks named in the page's contents over and over", StreamNamedOver(1'000)},
  };
  const Way ways[] = {
      {"drawn",
       [](TZaltoPDF& engine) {
         UseExternalRenderer(engine);
         EXPECT_GT(EnginePicture(engine, 1, 36).width, 0);
         const std::u16string error = engine.LastRenderError();
         return std::string(error.begin(), error.end()).find("too much work") != std::string::npos;
       }},
      {"extracted",
       [](TZaltoPDF& engine) {
         engine.GetPageText(0);
         return true;
       }},
      {"listed",
       [](TZaltoPDF& engine) {
         const PageObjectListing listing = engine.GetPageObjectListing();
         return !listing.complete || (!listing.streams.empty() && !listing.streams[0].whole);
       }},
  };
  for (const auto& [name, file] : files) {
    for (const Way& way : ways) {
      SCOPED_TRACE(testing::Message() << name << ", " << way.name);
      TZaltoPDF engine;
      ASSERT_EQ(engine.LoadFromString(file, u""), 1);
      ASSERT_EQ(engine.SelectPage(1), 1);
      const auto start = std::chrono::steady_clock::now();
      const bool ended_early = way.run(engine);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      EXPECT_LT(took.count(), kMostSeconds * kSanitizerSlowdown);
      EXPECT_TRUE(ended_early);
    }
  }
}

TEST(EndlessContent, AStopAskedFromAnotherThreadEndsThePageSoonAfter) {
  TZaltoPDF engine;
  UseExternalRenderer(engine);
  ASSERT_EQ(engine.LoadFromString(FormDrawnOver(" ", 20'000), u""), 1);
  std::atomic<bool> stop = false;
  const StopSignalScope scope(&stop);
  const auto start = std::chrono::steady_clock::now();
  const std::jthread asker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
  });
  EnginePicture(engine, 1, 36);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took.count(), 0.5 * kSanitizerSlowdown);
  const std::u16string error = engine.LastRenderError();
  EXPECT_THAT(std::string(error.begin(), error.end()), HasSubstr("stopped"));
}

}  // namespace
}  // namespace veldomark::test

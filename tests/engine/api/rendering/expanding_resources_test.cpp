// Resources of a page whose few kilobytes of data decode to a gigabyte, where the reader has a use for far less: a
// CMap, a table of samples. Each is read no further than its reader can use, in a fraction of the time and memory.
#include <gmock/gmock.h>

#include "tests/support/long_pages.h"
#include "tests/support/process.h"
#include "tests/support/rendering.h"
#include "tests/support/test_files.h"

namespace veldomark::test {
namespace {

TEST(ExpandingResources, AreReadNoFurtherThanTheirReaderCanUse) {
  constexpr long kMostKilobytes = 384 << 10;  // The whole decode held 1 GiB, and more while it grew.
  constexpr double kMostSeconds = 3;
  struct Case {
    std::string_view file;
    Rgb middle;  ///< Of the page, drawn from what was read.
  };
  const Case cases[] = {
      {"cmap_of_a_gigabyte.pdf", kWhite},
      {"function_of_a_gigabyte.pdf", {32, 32, 32}},  // The samples are blanks, 32 of 255.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = TestFile(c.file);
    const ChildCost cost = CostInChild([&] {
      TZaltoPDF engine;
      if (engine.LoadFromString(file, u"") != 1 || engine.SelectPage(1) != 1) return 2;
      UseExternalRenderer(engine);
      const Picture page = EnginePicture(engine, 1, 36);
      engine.GetPageText(0);
      return page.width > 0 && page.At(page.width / 2, page.height / 2).Near(c.middle) ? 0 : 3;
    });
    EXPECT_EQ(cost.exit_code, 0);
    EXPECT_LT(cost.peak_kilobytes, kMostKilobytes);
    EXPECT_LT(cost.seconds, kMostSeconds * kSanitizerSlowdown);
  }
}

}  // namespace
}  // namespace veldomark::test

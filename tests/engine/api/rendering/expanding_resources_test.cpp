// Resources of a page whose few kilobytes of data decode to a gigabyte, where the reader has a use for far less: a
// CMap, a table of samples, a glyph's procedure, a mesh, a palette, a colour profile, the segments that JBIG2 images
// share. Each is read no further than its reader can use (a procedure or a mesh no further than the page's content),
// in a fraction of the time and memory.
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
  constexpr Rgb kBlankGray{32, 32, 32};  // Data of blanks read as samples: 32 of 255.
  struct Case {
    std::string_view file;
    Rgb middle;  ///< Of the page, drawn from what was read.
  };
  // A mesh of blanks has every vertex at one place, and draws nothing.
  const Case cases[] = {
      {"cmap_of_a_gigabyte.pdf", kWhite},
      {"function_of_a_gigabyte.pdf", kBlankGray},
      {"glyph_of_a_gigabyte.pdf", kWhite},
      {"mesh_of_a_gigabyte.pdf", kWhite},
      {"palette_of_a_gigabyte.pdf", kBlankGray},
      {"profile_of_a_gigabyte.pdf", kBlack},  // Without a sound profile: the samples, 1 to 4 of 255.
      {"jbig2_globals_of_a_gigabyte.pdf", kWhite},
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

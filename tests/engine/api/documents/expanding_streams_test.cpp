// Streams of a file's own structure whose few kilobytes decode to a gigabyte, most of it blanks after what the file
// needs: a cross-reference stream, an object stream. Each is read no further than its reader can use, the rows that
// its widths and subsections give, or the objects that its index places, in a fraction of the time and memory.
#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "tests/support/long_pages.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"

namespace veldomark::test {
namespace {

TEST(ExpandingStreams, AreReadNoFurtherThanTheFileNeeds) {
  constexpr long kMostKilobytes = 96 << 10;  // The whole decode held 1 GiB.
  constexpr double kMostSeconds = 1;
  struct Case {
    std::string_view file;
    std::u16string_view text;  ///< Of its one page.
  };
  const Case cases[] = {
      {"xref_stream_of_a_gigabyte.pdf", u"Cross references"},
      {"object_stream_of_a_gigabyte.pdf", u"Object stream"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = TestFile(c.file);
    const ChildCost cost = CostInChild([&] {
      TZaltoPDF engine;
      if (engine.LoadFromString(file, u"") != 1 || engine.PageCount() != 1 || engine.SelectPage(1) != 1) return 2;
      if (engine.GetPageText(0).find(c.text) == std::u16string::npos) return 3;
      TZaltoPDF saved;
      return saved.LoadFromString(engine.SaveToString(), u"") == 1 && saved.PageCount() == 1 ? 0 : 4;
    });
    EXPECT_EQ(cost.exit_code, 0);
    EXPECT_LT(cost.peak_kilobytes, kMostKilobytes);
    EXPECT_LT(cost.seconds, kMostSeconds * kSanitizerSlowdown);
  }
}

}  // namespace
}  // namespace veldomark::test

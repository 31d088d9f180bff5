// A listing is of the page as it is only while the page's content is the one that it went through and the page's
// resources hold what they held: then, and only then, its byte ranges are those of the page's operators.
#include <gmock/gmock.h>

#include <string>

#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::test {
namespace {

struct Page {
  std::string content = "BT /F1 12 Tf 20 150 Td (Hello) Tj ET q 10 0 0 10 50 50 cm /Fm1 Do Q 0 0 m 5 5 l S\n";
  std::string font = "/Helvetica";
  std::string form = "0 0 m 1 1 l S";
  std::string box = "[0 0 200 200]";
};

std::string FileOf(const Page& page) {
  PdfBuilder pdf;
  const std::string font = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont " + page.font + " >>");
  const std::string form = pdf.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 1 1]", page.form);
  pdf.AddPage(page.content, "/MediaBox " + page.box + " /Resources << /Font << /F1 " + font + " >> /XObject << /Fm1 " +
                                form + " >> >>");
  return pdf.Build();
}

TEST(PageListingCurrentTest, HoldsOnlyForThePageThatWasListed) {
  const struct {
    const char* name;
    Page page;
    bool current;
  } cases[] = {
      {"the same page", {}, true},
      {"another content", {.content = "BT /F1 12 Tf 20 150 Td (Hellp) Tj ET q 10 0 0 10 50 50 cm /Fm1 Do Q"}, false},
      {"another font under the same name", {.font = "/Courier"}, false},
      {"another content of the form", {.form = "0 0 m 1 0 l S"}, false},
      {"another page box", {.box = "[0 0 300 200]"}, false},
  };
  TZaltoPDF listed;
  ASSERT_EQ(listed.LoadFromString(FileOf({}), u""), 1);
  ASSERT_EQ(listed.SelectPage(1), 1);
  const PageObjectListing listing = listed.GetPageObjectListing();
  ASSERT_TRUE(listing.complete);
  for (const auto& c : cases) {
    TZaltoPDF now;
    ASSERT_EQ(now.LoadFromString(FileOf(c.page), u""), 1) << c.name;
    ASSERT_EQ(now.SelectPage(1), 1) << c.name;
    EXPECT_EQ(now.IsPageListingCurrent(listing), c.current) << c.name;
  }
  // Changed in place, and changed back.
  ASSERT_EQ(listed.ReplacePageContent("0 0 m 5 5 l S"), 1);
  EXPECT_FALSE(listed.IsPageListingCurrent(listing));
  ASSERT_EQ(listed.ReplacePageContent(Page{}.content), 1);
  EXPECT_TRUE(listed.IsPageListingCurrent(listing));
  // A listing that went through no content whole says nothing of the page.
  PageObjectListing partial = listing;
  partial.complete = false;
  EXPECT_FALSE(listed.IsPageListingCurrent(partial));
}

}  // namespace
}  // namespace veldomark::test

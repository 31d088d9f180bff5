/*
 * Loads a built two-page document and checks that the image of a scanned page can be read on its
 * own and that the two pages hash differently.
 */
#include "engine/document/direct/page_digest.h"

#include <gtest/gtest.h>

#include "engine/document/document.h"
#include "engine/document/pages/page_tree.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/picture.h"

namespace veldomark {
namespace {

TEST(PageDigest, AScannedPageGivesItsImageAndAHashOfItsOwn) {
  test::PdfBuilder builder;
  const std::string white_rows = "\xFF\xFF";  // In Group 4, a row like the one above it is a single 1 bit.
  const std::string image =
      builder.AddStream("/Subtype /Image /Width 32 /Height 16 /Filter /CCITTFaxDecode", white_rows);
  for (int i = 0; i < 2; ++i) builder.AddPage("/I Do", "/Resources <</XObject <</I " + image + ">> >>");
  TPDFDocument document;
  ASSERT_EQ(document.LoadFromString(builder.Build(), u""), LoadResult::kLoaded);
  const TPDFDictionary& page = *PageTree(document).GetPage(1);

  const test::Picture picture = test::Picture::FromImageFile(FastGetPageImageData(page).data);
  EXPECT_EQ(picture.width, 32);
  EXPECT_EQ(picture.Ink(), 0);
  // Both pages draw the same image with the same content, so the hash has to depend on more than
  // what they show.
  EXPECT_NE(GetPageDXPageHash1(page), GetPageDXPageHash1(*PageTree(document).GetPage(2)));
}

}  // namespace
}  // namespace veldomark

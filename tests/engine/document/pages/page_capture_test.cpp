/*
 * Checks that a captured page lives on as a form of its own. The page's content is captured and
 * the page deleted, then the form becomes a tiling pattern that fills a rectangle on the remaining
 * page. The saved file is rendered, so the resources that the captured content names must have
 * come along.
 */
#include "engine/document/pages/page_capture.h"

#include <gtest/gtest.h>

#include "engine/content/shapes.h"
#include "engine/document/document.h"
#include "engine/document/drawing/paint_resources.h"
#include "engine/document/pages/page_editing.h"
#include "engine/document/pages/page_tree.h"
#include "engine/document/save.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

using namespace test;

TEST(PageCapture, ACapturedPageOutlivesItsPageAndTiles) {
  PdfBuilder pdf;
  const std::string square = pdf.AddStream("/Subtype /Form /BBox [0 0 20 20]", "1 0 0 rg 0 0 10 10 re f");
  pdf.AddPage("/Square Do", "/TrimBox [0 0 20 20] /ArtBox /Broken /Resources <</XObject <</Square " + square + ">> >>");
  pdf.AddPage("");
  TPDFDocument document;
  document.LoadFromString(pdf.Build(), u"");
  TPDFPageTree& pages = PageTree(document);

  // This ArtBox is a name instead of an array, so there is nothing to capture. The content must be
  // left for the next call, which succeeds.
  EXPECT_EQ(document.Component<CapturedPages>().CapturePage("ArtBox"), nullptr);
  const TPDFCapturedPage* captured = document.Component<CapturedPages>().CapturePage("TrimBox");
  ASSERT_NE(captured, nullptr);
  EXPECT_EQ(captured->original_width, 20);
  EXPECT_EQ(pages.Layers().ExtractAllContent(), "");
  DeletePages(pages, 1, 1);

  auto& resources = document.Component<PaintResources>();
  ASSERT_TRUE(resources.NewTilingPattern("Squares", *Resolve<TPDFStream>(captured->xobject)));
  const NamedResource* pattern = resources.FindTilingPattern("Squares");
  pages.Resources().UsePattern(pattern->name, pattern->reference);
  pages.Painter().SetFillPattern(pattern->name);
  Rectangle(pages.Painter(), {0, 200, 200, 200}, kPaintFill);

  const std::string saved = SaveToString(document);
  EXPECT_TRUE(IsSoundPdf(saved));
  // Tiles are 20 wide and red in their first 10. Column 45 lies 5 into its tile, column 55 lies 15
  // into it.
  EXPECT_EQ(MutoolPicture(saved).At(45, 155), kRed);
  EXPECT_EQ(MutoolPicture(saved).At(55, 155), kWhite);
}

}  // namespace
}  // namespace veldomark

/*
 * Checks how a font enters a page's resources when the page already uses its name for a different
 * font. The new font is renamed and the page's entry stays, since existing content refers to it by
 * that name. Entering the font a second time must change nothing.
 */
#include "engine/document/pages/page_resources.h"

#include <gtest/gtest.h>

#include "engine/core/encodings/standard_fonts.h"
#include "engine/document/document.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/pages/page_tree.h"
#include "engine/document/save.h"
#include "engine/fonts/pdf_font.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

using namespace test;

TEST(PageResources, AFontWhoseNameThePageGivesToAnotherTakesAFreshOne) {
  // A file saved before names its own Courier by the name that the engine gives the standard Helvetica of forms.
  PdfBuilder pdf;
  // Add returns the reference as text, and stoi below reads just the object number at its start.
  const std::string courier = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  pdf.AddPage("BT /Helv 12 Tf 10 100 Td (Kept) Tj ET", "/Resources << /Font << /Helv " + courier + " >> >>");
  TPDFDocument document;
  document.LoadFromString(pdf.Build(), u"");
  TPDFPageTree& pages = PageTree(document);
  TPDFFont& helvetica = Fonts(document).StandardFont(static_cast<int>(TPDFStdFont::kHelvetica));
  ASSERT_EQ(helvetica.Name(), "Helv");

  // Entering the font changes its own name as well, so the name must be read after this call, not
  // before.
  pages.Resources().UseFont(helvetica);
  const std::string name = helvetica.Name();
  EXPECT_NE(name, "Helv");
  const TPDFDictionary* fonts = pages.Resources().GetResources()->Find<TPDFDictionary>("Font");
  ASSERT_NE(fonts, nullptr);
  ASSERT_NE(fonts->FindRef("Helv"), nullptr);
  EXPECT_EQ(fonts->FindRef("Helv")->ObjNum(), std::stoi(courier)) << "the page's own text keeps its font";
  ASSERT_NE(fonts->FindRef(name), nullptr);
  EXPECT_EQ(fonts->FindRef(name)->Target(), helvetica.IndRef()->Target());

  // Entered again, it keeps the name it has there.
  pages.Resources().UseFont(helvetica);
  EXPECT_EQ(helvetica.Name(), name);
  // Two entries: the page's Courier and the renamed Helvetica, with no third from the second call.
  EXPECT_EQ(fonts->Count(), 2);
  EXPECT_TRUE(IsSoundPdf(SaveToString(document)));
}

}  // namespace
}  // namespace veldomark

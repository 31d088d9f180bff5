#include <gtest/gtest.h>

#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

TEST(PageFontsTest, SelectsAPagesFontByItsResourceNameHeldDirectlyOrNot) {
  test::PdfBuilder builder;
  const std::string symbol = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  builder.AddPage(
      "BT /F1 12 Tf 10 10 Td (a) Tj /F2 12 Tf (b) Tj ET",
      "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F2 " + symbol + " >> >>");
  TZaltoPDF pdf;
  ASSERT_TRUE(pdf.LoadFromString(builder.Build(), u""));
  pdf.SetUpdateMode(1);

  const int direct = pdf.SelectPageFont(u"F1");
  ASSERT_GT(direct, 0);
  EXPECT_EQ(pdf.FontName(), u"Helvetica");
  EXPECT_GT(pdf.GetFontObjectNumber(), 0) << "held directly, it became an object of its own";
  EXPECT_EQ(pdf.FontHasCharacter('A'), 1);
  EXPECT_EQ(pdf.FontHasCharacter(0x65E5), 0) << "a stand-in would show it";

  const int indirect = pdf.SelectPageFont(u"F2");
  ASSERT_GT(indirect, 0);
  EXPECT_EQ(pdf.FontName(), u"Courier");
  EXPECT_EQ(pdf.SelectPageFont(u"F2"), indirect) << "listed once";
  EXPECT_EQ(pdf.SelectPageFont(u"F3"), 0);

  pdf.SetUpdateMode(0);
  const std::string saved = pdf.SaveToString();
  EXPECT_TRUE(test::IsSoundPdf(saved));
  EXPECT_EQ(test::PdfText(saved), "ab");
}

}  // namespace
}  // namespace veldomark

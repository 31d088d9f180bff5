#include <gtest/gtest.h>

#include <chrono>

#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"
#include "tests/support/test_files.h"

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

TEST(PageFontsTest, AProgramThatDecodesToAGigabyteIsDrawnAsIfItWereNotEmbedded) {
  TZaltoPDF pdf;
  test::UseExternalRenderer(pdf);
  ASSERT_TRUE(pdf.LoadFromString(test::TestFile("endless_font_program.pdf"), u""));
  const size_t peak_before = test::PeakResidentBytes();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_GT(test::EnginePicture(pdf, 1, 72).Ink(), 20);
  EXPECT_NE(pdf.GetPageText(0).find(u"Font"), std::u16string::npos);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  if (test::kMeasuresMemory) {
    EXPECT_LT(test::PeakResidentBytes() - peak_before, size_t{256} << 20);
  }
  ASSERT_GT(pdf.SelectPageFont(u"F1"), 0);
  EXPECT_EQ(pdf.FontSize(), 0);
}

}  // namespace
}  // namespace veldomark

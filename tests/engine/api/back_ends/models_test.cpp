/*
 * Checks the engine's own drawing models, GDI+, plain GDI and Cairo, by rendering small PDFs and
 * probing pixels or comparing with another renderer. The fixture keeps one engine per test: Draw
 * loads a new document into it, while the selected renderer and options stay in force for later
 * draws. Nothing switches back from Cairo, so tests that use several models draw with Cairo last.
 */
#include <gtest/gtest.h>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/system/files.h"
#include "tests/engine/api/back_ends/sample_pages.h"
#include "tests/support/judges.h"
#include "tests/support/rendering.h"

namespace veldomark::test {
namespace {

class ModelsTest : public testing::Test {
 protected:
  Picture Draw(std::string pdf, double dpi = 72) {
    EXPECT_EQ(engine_.LoadFromString(std::move(pdf), u""), 1);
    return EnginePicture(engine_, 1, dpi);
  }

  // A failed ASSERT leaves just this helper, not the test that called it, so the test would go on
  // with the former renderer.
  void UseCairo() {
    ASSERT_EQ(engine_.SetCairoFileName(u"libcairo.so.2"), 1);
    engine_.SelectRenderer(2);
  }

  TZaltoPDF engine_;
};

// The clip ends at 50 but the red fill reaches 100. Pixel (75, 125) is PDF point (75, 75), in the
// fill but outside the clip: white if clipping works, red if not.
constexpr char kClippedSquare[] = "0 0 50 50 re W n 1 0 0 rg 0 0 100 100 re f";

TEST_F(ModelsTest, GdiPlusAndCairoDrawWhatAnotherRendererDraws) {
  for (const bool cairo : {false, true}) {
    if (cairo) UseCairo();
    for (const std::string& pdf : {OpaqueSamplePdf(), PatternedSamplePdf()}) {
      EXPECT_LT(InkDifference(Draw(pdf, 144), MutoolPicture(pdf, 1, 144)), 0.02) << cairo;
    }
  }
}

TEST_F(ModelsTest, PlainGdiServesWithoutGdiPlusAndDoesNotClip) {
  EXPECT_EQ(Draw(OnePagePdf(kClippedSquare)).At(75, 125), kWhite);
  engine_.SetGDIPlusOptions(0, 0);
  EXPECT_EQ(Draw(OnePagePdf(kClippedSquare)).At(75, 125), kRed);
  engine_.SetGDIPlusOptions(0, 1);
  // Unlike the Cairo call, this one reports success for an incomplete library. The drawing then
  // falls back to plain GDI, which the unclipped red reveals.
  ASSERT_EQ(engine_.SetGDIPlusFileName(PathToWide(ProgramDirectory() / "incomplete_renderer.module")), 1);
  EXPECT_EQ(Draw(OnePagePdf(kClippedSquare)).At(75, 125), kRed);
}

TEST_F(ModelsTest, GdiPlusFollowsItsOptions) {
  for (const int startup : {0, 1, 2}) {  // It is started whenever nobody else has done so.
    engine_.SetGDIPlusOptions(6, 1);
    engine_.SetGDIPlusOptions(7, startup);
    EXPECT_EQ(Draw(OnePagePdf(kClippedSquare)).At(75, 125), kWhite);
  }
  // The matrix puts the line at y = 2.01 * 50 = 100.5, the middle of a pixel row, and makes it 200
  // long. One row gives 200 inked pixels; option 9 set to 3 gives three rows, 600.
  const std::string hairline = OnePagePdf("50 0 0 50 0 0 cm 0 w 0 2.01 m 4 2.01 l S");
  EXPECT_EQ(Draw(hairline).Ink(), 200);
  engine_.SetGDIPlusOptions(9, 3);
  EXPECT_EQ(Draw(hairline).Ink(), 600);

  engine_.SetGDIPlusOptions(1, 0);
  const Picture jagged = Draw(OnePagePdf("0 0 m 200 0 l 0 90 l f"));
  // A pure black pixel holds three zero bytes. A smoothed grey edge pixel would count as ink
  // without adding zeros, so equality proves that the edge is hard.
  EXPECT_EQ(std::ranges::count(jagged.pixels, '\0'), 3 * jagged.Ink());

  // With option 4 off, a clip set by W n is ignored, while one whose path is also painted, as in W
  // f, still holds.
  engine_.SetGDIPlusOptions(4, 0);
  EXPECT_EQ(Draw(OnePagePdf(kClippedSquare)).At(75, 125), kRed);
  EXPECT_EQ(Draw(OnePagePdf("0 0 50 50 re W f 1 0 0 rg 0 0 100 100 re f")).At(75, 125), kWhite);
}

TEST_F(ModelsTest, WildNumbersSpoilNothingThatFollows) {
  // Covers a matrix of zeros, zero and negative dashes, about 1e17 tiny dashes on one line, and a
  // scale near 1e16. Each group sits between q and Q, so the final red fill must come out as if
  // they were not there.
  const std::string pdf = OnePagePdf(
      "q 0 0 0 0 0 0 cm 0 0 m 9 9 l S BI /W 1 /H 1 /IM true /F /AHx ID 00> EI Q "
      "q [0 0] 0 d 0 0 m 9 9 l S [-1 2] 0 d 0 0 m 9 9 l S [0.000001] 0 d 0 0 m 99999999999 9 l S Q "
      "q 99999999 0 0 99999999 0 0 cm 99999999 0 0 99999999 0 0 cm 0 0 m 1 1 l 0 1 l B Q 1 0 0 rg 0 0 200 200 re f");
  EXPECT_EQ(Draw(pdf).At(100, 100), kRed);
  UseCairo();
  EXPECT_EQ(Draw(pdf).At(100, 100), kRed);
}

TEST_F(ModelsTest, PicturesLongerThanCairoAllowsAreDrawn) {
  PdfBuilder pdf;
  // 20000 hex digits of four bits make one row of 80000 pixels, black on the left and white on the
  // right. Cairo images are limited to 32767 pixels a side.
  const std::string row = std::string(10000, '0') + std::string(10000, 'F');
  const std::string image = pdf.AddStream(
      "/Subtype /Image /Width 80000 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /ASCIIHexDecode",
      row + row + '>');
  pdf.AddPage("q 200 0 0 20 0 90 cm /Long Do Q", "/Resources << /XObject << /Long " + image + " >> >>");
  const std::string file = pdf.Build();
  for (const bool cairo : {false, true}) {
    if (cairo) UseCairo();
    const Picture picture = Draw(file, 144);
    EXPECT_EQ(std::pair(picture.At(20, 200), picture.At(380, 200)), std::pair(kBlack, kWhite)) << cairo;
  }
}

TEST_F(ModelsTest, TheBuiltInRendererTouchesOnlyThePageOnADevice) {
  ASSERT_EQ(engine_.LoadFromString(OnePagePdf("1 0 0 rg -99 -99 199 999 re f"), u""), 1);
  engine_.SetRenderDCOffset(10, 10);
  for (const int erase : {0, 1}) {
    Bitmap bitmap(40, 40, PixelFormat::k32Bit);
    BitmapDeviceContext device(bitmap);
    engine_.SetRenderDCErasePage(erase);
    ASSERT_EQ(engine_.RenderPageToDC(7.2, 1, device), 1);
    // At 7.2 dpi the 200-point page is 20 pixels wide and, with the offset, covers 10 to 29. The
    // fill runs past the page edges, yet pixels 9 and 30 stay black. Its right half is unpainted,
    // so (29, 29) shows whether the page was erased first.
    EXPECT_EQ(std::tuple(bitmap.Pixel(9, 15), bitmap.Pixel(10, 15), bitmap.Pixel(29, 29), bitmap.Pixel(15, 30)),
              std::tuple(kBlackColor, MakeColor(255, 0, 0), erase ? kWhiteColor : kBlackColor, kBlackColor));
  }
}

TEST_F(ModelsTest, CairoBlendsAndGroups) {
  PdfBuilder pdf;
  const std::string squares = "1 0 0 rg 0 0 20 20 re f 0 0 1 rg 10 0 20 20 re f";
  const std::string form = "/Subtype /Form /BBox [0 0 30 20] /Group << /S /Transparency ";
  pdf.AddPage(
      "q /Half gs /Plain Do Q q 1 0 0 1 50 0 cm /Knockout Do Q "
      "1 1 0 rg 100 0 20 20 re f /Multiply gs 0 1 1 rg 100 0 20 20 re f",
      "/Resources << /ExtGState << /Half << /ca 0.5 >> /Multiply << /BM /Multiply >> >> /XObject << /Plain " +
          pdf.AddStream(form + ">>", squares) + " /Knockout " +
          pdf.AddStream(form + "/K true >>", "/Half gs " + squares) + " >> >>");
  UseCairo();
  const Picture picture = Draw(pdf.Build());
  // The plain group is flattened before the half alpha applies, so the overlap is blue over white
  // with no red in it.
  EXPECT_TRUE(picture.At(15, 190).Near({128, 128, 255}));
  // In a knockout group the blue replaces the red beneath it. Without that, the two
  // half-transparent squares would mix to about (128, 64, 191).
  EXPECT_TRUE(picture.At(65, 190).Near({128, 128, 255}));
  // Yellow times cyan, channel by channel, leaves just green.
  EXPECT_EQ(picture.At(110, 190), kGreen);
}

TEST_F(ModelsTest, CairoMustBeThereAndComplete) {
  for (const auto* name : {u"", u"absent.dll", u"incomplete_renderer.module"})
    EXPECT_EQ(engine_.SetCairoFileName(name), 0);
  engine_.SelectRenderer(2);
  // Selecting Cairo without a usable library gives an empty result; no other renderer steps in.
  EXPECT_EQ(engine_.RenderPageToString(72, 1, 0), "");
}

}  // namespace
}  // namespace veldomark::test

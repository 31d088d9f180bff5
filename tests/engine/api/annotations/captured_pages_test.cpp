/*
 * Tests two ways of recasting a page. NormalizePage takes away the rotation and the crop box's
 * offset while content, patterns and annotations must look as they did, which pictures from before
 * and after show. Capturing takes a page out of the document and returns an ID by which it can be
 * drawn on another page. Both are judged on the saved file by renderers other than the engine.
 */
#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::test {
namespace {

/// Two pages whose fields share an appearance. The first has a pattern, and a crop box that is off the origin.
std::string RotatedPdf(int rotation) {
  PdfBuilder pdf;
  // Green fills just the lower left quarter, so a wrong turn shows. Both fields refer to this one
  // stream, so turning it in place for the first page would spoil the second.
  const std::string look = pdf.AddStream("/Subtype/Form/BBox[0 0 40 20]", "0 1 0 rg 0 0 20 10 re f");
  const auto field = [&](const std::string& name) {
    return pdf.Add("<</Subtype/Widget/FT/Btn/Ff 65536/T(" + name + ")/F 4/MK<<>>/Rect[30 40 70 60]/AP<</N " + look +
                   ">>>>");
  };
  const std::string first = field("a"), second = field("b");
  // A pattern is anchored to the page's own coordinates, not to the matrix in force when it
  // paints, so putting a cm before the content would not move it.
  const std::string shading =
      "<</ShadingType 2/ColorSpace/DeviceRGB/Coords[100 0 140 0]/Function<</FunctionType 2/Domain[0 1]/N 1/C0[1 0 "
      "0]/C1[0 0 1]>>>>";
  const std::string resources = "/Resources " + pdf.Add("<</Pattern<</P<</PatternType 2/Shading" + shading + ">>>>>>");
  const std::string content = "/Pattern cs /P scn 100 30 40 30 re f q";
  const std::string ink =
      pdf.Add("<</Subtype/Ink/F 4/C[1 0 1]/BS<</W 4>>/Rect[90 60 150 90]/InkList[[100 70 140 80]]>>");
  pdf.AddPage(content, resources + "/CropBox[10 20 160 190]/Rotate " + std::to_string(rotation) + "/Annots[" + first +
                           ' ' + ink + "]");
  pdf.AddPage(content, resources + "/Annots[" + second + "]");
  pdf.AddToCatalog("/AcroForm<</Fields[" + first + ' ' + second + "]>>");
  return pdf.Build();
}

TEST(NormalizePage, KeepsTheLookOfEveryPage) {
  for (const int rotation : {0, 90, 180, -90}) {
    SCOPED_TRACE(rotation);
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(RotatedPdf(rotation), u""));
    engine.AddStampAnnotation(20, 180, 120, 0, 1, u"", u"", 0, 0, 0, 0);
    engine.AddTextMarkupAnnotation(1, 30, 130, 90, 14);
    engine.AddNoteAnnotation(60, 90, 0, 0, 0, 9, 9, u"", u"", 1, 1, 0, 0);
    const std::string before = engine.SaveToString();
    EXPECT_FALSE(engine.NormalizePage(4));
    ASSERT_TRUE(engine.NormalizePage(1));
    const std::string after = engine.SaveToString();

    EXPECT_EQ(engine.PageRotation(), 0);
    // The crop box is 160 - 10 = 150 wide and 190 - 20 = 170 high, and a quarter turn swaps them.
    // -90 % 180 is -90, not 0, so it counts as one.
    EXPECT_EQ(engine.PageWidth(), rotation % 180 == 0 ? 150 : 170);
    EXPECT_LT(InkDifference(MutoolPicture(after, 1, 144), MutoolPicture(before, 1, 144)), 0.002);
    // Poppler rounds the ends of a highlight only when its text runs from left to right.
    EXPECT_LT(InkDifference(PopplerPicture(after), PopplerPicture(before)), 0.03);
    EXPECT_EQ(PopplerPicture(after, 2), PopplerPicture(before, 2));
    if (rotation == 90) {
      // MK/R counts counterclockwise and Rotate clockwise, so a page turn of 90 becomes 270 on the
      // field.
      EXPECT_EQ(OutputOnPdf(after, {"mutool", "show", "{}", "pages/1/Annots/1/MK/R"}), "270\n");
    }
  }
}

TEST(NormalizePage, KeepsOnlyWhatTheMediaBoxShows) {
  // The expected sizes are those of the crop box cut to the 200 by 200 media box: 20 to 300
  // becomes 20 to 200, so 180 wide.
  const struct {
    std::string_view crop;
    int rotation;
    double width, height;
  } kCases[] = {
      {"[-50 -50 400 500]", 0, 200, 200},
      {"[20 10 300 150]", 0, 180, 140},
      {"[20 10 300 150]", 90, 140, 180},
      {"[300 300 400 400]", 0, 100, 100},  // Off the media box: the crop box as it is.
  };
  for (const auto& [crop, rotation, width, height] : kCases) {
    SCOPED_TRACE(crop);
    const std::string entries = "/CropBox" + std::string(crop) + "/Rotate " + std::to_string(rotation);
    const std::string pdf = OnePagePdf("0 0 1 rg 0 0 200 200 re f 1 0 0 rg 20 10 30 30 re f", entries);
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(pdf, u""));
    ASSERT_TRUE(engine.NormalizePage(0));
    EXPECT_EQ(engine.PageWidth(), width);
    EXPECT_EQ(engine.PageHeight(), height);
    EXPECT_EQ(MutoolPicture(engine.SaveToString()), MutoolPicture(pdf));
  }
}

TEST(NormalizePage, LeavesTheAnnotationsOfAClone) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(OnePagePdf("", "/Rotate 90"), u""));
  engine.AddNoteAnnotation(20, 50, 0, 0, 0, 9, 9, u"", u"", 1, 1, 0, 0);
  ASSERT_TRUE(engine.ClonePages(1, 1, 1));
  ASSERT_TRUE(engine.NormalizePage(0));
  // The clone is the selected page here. Its clockwise quarter turn takes the note's upper left
  // corner from (20, 50) to (50, 180), while page 1 keeps its 20.
  EXPECT_EQ(engine.GetAnnotDblProperty(1, 105), 50);
  EXPECT_EQ(OutputOnPdf(engine.SaveToString(), {"mutool", "show", "{}", "pages/2/Annots/2/Parent/Rect/1"}), "50\n");
  engine.SelectPage(1);
  EXPECT_EQ(engine.GetAnnotDblProperty(1, 105), 20);
}

TEST(CapturedPages, LandInTheirBoxWhereverTheirOwnBegins) {
  // Each way must fill the square from 20 to 120. The second turns a box at (120, 20) a quarter
  // counterclockwise, so it extends to the left; the third maps the unit square by its matrix.
  const std::function<int(TZaltoPDF&, int)> kWays[] = {
      [](TZaltoPDF& engine, int id) { return engine.DrawCapturedPage(id, 20, 120, 100, 100); },
      [](TZaltoPDF& engine, int id) { return engine.DrawRotatedCapturedPage(id, 120, 20, 100, 100, 90); },
      [](TZaltoPDF& engine, int id) { return engine.DrawCapturedPageMatrix(id, 100, 0, 0, 100, 20, 20); },
  };
  const Picture expected = PopplerPicture(OnePagePdf("1 0 0 rg 20 20 100 100 re f"));
  for (const auto& draw : kWays) {
    PdfBuilder pdf;
    pdf.AddPage("1 0 0 rg 0 0 200 200 re f", "/CropBox[50 70 100 120]");
    pdf.AddPage("");
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(pdf.Build(), u""));
    EXPECT_EQ(engine.CapturePage(3), 0);
    const int captured = engine.CapturePageEx(1, 1);
    EXPECT_EQ(engine.PageCount(), 1);
    EXPECT_EQ(engine.CapturePage(1), 0);
    EXPECT_FALSE(draw(engine, captured + 1));
    EXPECT_TRUE(draw(engine, captured));
    EXPECT_LT(InkDifference(PopplerPicture(engine.SaveToString()), expected), 0.03);
  }
}

TEST(CapturedPages, AnInvalidBoxLeavesThePage) {
  PdfBuilder pdf;
  pdf.AddPage("BT /F1 9 Tf 9 9 Td (kept) Tj ET", "/ArtBox[1 2]");
  // With a second page, the refusal comes from the two-number box and not from capturing the last
  // page.
  pdf.AddPage("");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf.Build(), u""));
  EXPECT_EQ(engine.CapturePageEx(1, 4), 0);
  EXPECT_EQ(PdfText(engine.SaveToString(), 1), "kept");
}

}  // namespace

}  // namespace veldomark::test

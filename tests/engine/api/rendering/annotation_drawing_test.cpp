// Annotations that the page draws although they have no appearance stream, and annotations that keep upright.
#include <gmock/gmock.h>

#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"

namespace veldomark::test {
namespace {

/// A page of 200 points square that holds the annotations, each given as the inside of its dictionary.
std::string PageWithAnnotations(const std::vector<std::string>& annotations, std::string_view page_entries = {}) {
  PdfBuilder pdf;
  std::string list;
  for (const std::string& entries : annotations) list += pdf.Add("<</Type/Annot" + entries + ">>") + " ";
  pdf.AddPage("", "/Annots[" + list + "]" + std::string(page_entries));
  return pdf.Build();
}

Picture Draw(const std::string& pdf, double dpi = 72) {
  TZaltoPDF engine;
  UseExternalRenderer(engine);
  EXPECT_EQ(engine.LoadFromString(pdf, u""), 1);
  return EnginePicture(engine, 1, dpi);
}

/// y counts up from the bottom of the page, as in the file.
Rgb At(const Picture& picture, double x, double y) {
  return picture.At(static_cast<int>(x), picture.height - 1 - static_cast<int>(y));
}

TEST(AnnotationDrawing, ShapesWithoutAppearancesAreDrawnFromTheirOwnEntries) {
  const char* kShapes[] = {
      "/Subtype/Square/Rect[20 20 90 80]/C[1 0 0]/IC[0 0 1]/BS<</W 4>>",
      "/Subtype/Square/Rect[20 20 90 80]/RD[5 5 5 5]/C[0 .5 0]/Border[0 0 3]",
      "/Subtype/Circle/Rect[30 40 170 120]/C[0 .5 0]/IC[1 1 0]/BS<</W 3>>",
      "/Subtype/Circle/Rect[30 40 170 120]/C[0 0 1]/BS<</W 2/S/D/D[6 3]>>",
      "/Subtype/Ink/Rect[0 0 0 0]/C[0 0 1]/BS<</W 5>>/InkList[[20 100 40 130 60 100 80 140][100 20 180 60]]",
      "/Subtype/Line/Rect[0 0 0 0]/C[1 0 1]/L[30 40 170 150]/BS<</W 3>>",
      "/Subtype/Line/Rect[20 20 180 180]/C[1 0 1]/IC[1 1 0]/L[30 40 170 150]/LE[/Circle/Diamond]/BS<</W 2>>",
      "/Subtype/Line/Rect[20 20 180 180]/C[0 0 0]/L[30 100 170 100]/LL 30/LLE 10/BS<</W 1>>",
      "/Subtype/Polygon/Rect[20 20 180 180]/C[0 0 0]/IC[0 1 1]/Vertices[20 30 180 40 100 170]",
      "/Subtype/PolyLine/Rect[20 20 180 180]/C[1 .5 0]/BS<</W 2>>/Vertices[30 30 100 170 170 30]/LE[/OpenArrow/Butt]",
      "/Subtype/Square/Rect[20 20 180 180]/IC[0 1 0]/C[]",
  };
  for (const char* shape : kShapes) {
    SCOPED_TRACE(shape);
    const std::string pdf = PageWithAnnotations({shape});
    const Picture ours = Draw(pdf, 144);
    const Picture mutool = MutoolPicture(pdf, 1, 144);
    const Picture poppler = PopplerPicture(pdf, 1, 144);
    EXPECT_GT(ours.Ink(), 500);
    EXPECT_LT(std::min(InkDifference(ours, mutool), InkDifference(ours, poppler)), 0.1);
  }
}

TEST(AnnotationDrawing, FreeTextWithoutAppearanceShowsItsContentsInItsBox) {
  const std::string pdf = PageWithAnnotations({
      "/Subtype/FreeText/Rect[20 120 180 180]/Contents(A free text note that wraps over lines)"
      "/DA(/Helv 12 Tf 1 0 0 rg)/C[1 1 .8]/BS<</W 1>>",
      "/Subtype/FreeText/Rect[20 20 180 100]/Contents(Centred text)/DA(0 0 1 rg /Helv 16 Tf)/Q 1/Border[0 0 2]",
  });
  const Picture ours = Draw(pdf, 144);
  EXPECT_LT(InkDifference(ours, MutoolPicture(pdf, 1, 144)), 0.1);
  EXPECT_LT(InkDifference(ours, PopplerPicture(pdf, 1, 144)), 0.1);

  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(pdf, u""), 1);
  const std::u16string text = engine.GetPageText(7);
  EXPECT_NE(text.find(u"wraps"), text.npos);
  EXPECT_NE(text.find(u"Centred text"), text.npos);
}

TEST(AnnotationDrawing, ShapesThatShowNothingDrawNothing) {
  for (const char* shape : {
           "/Subtype/Square/Rect[20 20 90 80]/C[]",           // Neither border colour nor interior.
           "/Subtype/Square/Rect[20 20 90 80]/BS<</W 0>>",    // No border, no interior.
           "/Subtype/Ink/Rect[0 0 9 9]/InkList[[] 7 [(a)]]",  // No points.
           "/Subtype/Line/Rect[0 0 9 9]/L[10 10]",            // Too few numbers.
           "/Subtype/Polygon/Rect[0 0 9 9]/Vertices 5",       // No array.
           "/Subtype/Circle/Rect[20 20 20 80]/IC[1 0 0]",     // No area.
       }) {
    SCOPED_TRACE(shape);
    EXPECT_EQ(Draw(PageWithAnnotations({shape})).Ink(), 0);
  }
}

TEST(AnnotationDrawing, AllAnnotationsOfAPageAreDrawnHoweverManyItHas) {
  // Links that show nothing, then a highlight, drawn in a pass of its own, and a square: more than a page keeps read.
  std::vector<std::string> annotations(1100, "/Subtype/Link/Rect[0 0 10 10]/Border[0 0 0]");
  annotations.push_back("/Subtype/Highlight/Rect[0 0 200 200]/C[1 1 0]/QuadPoints[110 180 180 180 110 120 180 120]");
  annotations.push_back("/Subtype/Square/Rect[20 20 90 80]/IC[0 0 1]/C[]");
  const Picture ours = Draw(PageWithAnnotations(annotations));
  EXPECT_EQ(At(ours, 145, 150), (Rgb{255, 255, 0}));
  EXPECT_EQ(At(ours, 55, 50), (Rgb{0, 0, 255}));
}

TEST(AnnotationDrawing, HighlightsHaveRoundedEndsBeyondTheirQuads) {
  // A quad 40 points high: its ends reach some 7.5 points beyond each side, and are round.
  const std::string pdf =
      PageWithAnnotations({"/Subtype/Highlight/Rect[0 0 200 200]/C[1 1 0]/QuadPoints[60 120 140 120 60 80 140 80]"});
  const Picture ours = Draw(pdf);
  const Rgb yellow{255, 255, 0};
  for (const double x : {54.0, 145.0}) EXPECT_EQ(At(ours, x, 100), yellow) << x;
  for (const double x : {56.0, 143.0}) EXPECT_EQ(At(ours, x, 119), kWhite) << x;  // The corners are rounded off.
  EXPECT_EQ(At(ours, 50, 100), kWhite);
  EXPECT_EQ(At(ours, 150, 100), kWhite);
  EXPECT_LT(InkDifference(ours, MutoolPicture(pdf)), 0.05);
  EXPECT_LT(InkDifference(ours, PopplerPicture(pdf)), 0.05);
}

TEST(AnnotationDrawing, NoRotateKeepsAnAppearanceUprightAtItsUpperLeftCorner) {
  PdfBuilder pdf;
  // Red on the left half, blue on the right: turned with the page, blue would lie below red.
  const std::string form =
      pdf.AddStream("/Subtype/Form/BBox[0 0 40 20]", "1 0 0 rg 0 0 20 20 re f 0 0 1 rg 20 0 20 20 re f");
  const std::string annotation =
      pdf.Add("<</Type/Annot/Subtype/Stamp/F 20/Rect[60 100 100 120]/AP<</N " + form + ">>>>");
  pdf.AddPage("", "/Rotate 90/Annots[" + annotation + "]");
  const std::string file = pdf.Build();
  const Picture ours = Draw(file);
  // On the page turned clockwise, the corner (60, 120) of the page lands at (120, 60) from the top left.
  EXPECT_EQ(ours.At(130, 70), kRed);
  EXPECT_EQ(ours.At(150, 70), kBlue);
  EXPECT_EQ(ours.At(130, 90), kWhite);
  EXPECT_LT(InkDifference(ours, MutoolPicture(file)), 0.05);
}

}  // namespace
}  // namespace veldomark::test

/*
 * Checks the content stream that TPDFPainter builds and the shapes drawn through it. The painter
 * holds colours, pen and dash as state and writes their lines only when a drawing needs them, so
 * the order of calls decides the expected text. Most tests compare that text, while the shapes are
 * also rendered and probed at single points.
 */
#include "engine/content/painter.h"

#include <gmock/gmock.h>

#include <limits>

#include "engine/content/shapes.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

TEST(Painter, WritesStateLinesOnlyWhenTheyHaveChanged) {
  TPDFPainter painter;
  EXPECT_EQ(painter.Source(), "\n");
  // The y of the box is its top edge, so 100 with a height of 20 gives the lower corner 80 that re
  // needs.
  const std::string box = "1 0 0 1 0 0 cm\n10 80 50 20 re\nf\n";
  const std::string defaults = "0 0 0 RG\n1 1 1 rg\n1 w\n[] 0 d\n";
  Rectangle(painter, {10, 100, 50, 20}, kPaintFill);
  Rectangle(painter, {10, 100, 50, 20}, kPaintFill);
  EXPECT_EQ(painter.Source(), defaults + box + box);

  // Colour parts are held to 0 to 1, and the width loses its sign.
  painter.SetFillColor({1.5, -1, 0.25});
  painter.SetLineWidth(-2);
  Rectangle(painter, {10, 100, 50, 20}, kPaintFill);
  EXPECT_THAT(painter.Source(), EndsWith(box + "1 0 0.25 rg\n10 M 2 w 0 J 0 j\n" + box));

  // After Q the painter can't rely on lines written earlier, so the stroke colour appears again
  // although it never changed.
  painter.LoadState();
  painter.DrawPathEvenOdd(kPaintFill);  // Without a path, this must not take the lines as written.
  DrawLine(painter, {0, 0}, {1, 2});
  EXPECT_THAT(painter.Source(), EndsWith("Q\n0 0 0 RG\n10 M 2 w 0 J 0 j\n[] 0 d\n0 0 m 1 2 l S\n"));
}

TEST(Painter, NotifiesOncePerBatchAndTellsWhatIsNew) {
  TPDFPainter painter;
  std::vector<size_t> unchanged;
  painter.SetOnChange([&](size_t size) { unchanged.push_back(size); });
  painter.SaveState();
  painter.BeginUpdate();
  painter.BeginText();
  painter.AddTextString("a(\\\n", "Tj");
  painter.Add("ET");
  painter.Changed();
  painter.EndUpdate();
  painter.BeginText();
  painter.Add("ET");
  painter.Changed();
  EXPECT_EQ(painter.Source(), "q\nBT\n(a\\(\\\\\\n)Tj\nET\n");
  // Each number is the length of the front part that stayed the same. The last BeginText reopens
  // the text object by taking back "ET\n", so 17 of the 20 bytes stand.
  EXPECT_EQ(unchanged, (std::vector<size_t>{0, 2, painter.Source().size() - 3}));
}

TEST(Painter, BuildsColourAndDashLines) {
  TPDFPainter painter;
  painter.SetTextColor({"CS1", 0.5});
  // Text is filled but its underline is stroked, hence cs and scn for one, CS and SCN for the
  // other.
  EXPECT_EQ(painter.State().text.color_line, "/CS1 cs 0.5 scn");
  EXPECT_EQ(painter.State().underline.color_line, "/CS1 CS 0.5 SCN");
  painter.SetTextColor({1, 0.5, 0});
  EXPECT_EQ(painter.HexColorLine(), "#FF8000");

  painter.SetUnderlineCustomDash("2 1", 0);
  painter.SetLineDash(3, 2);
  EXPECT_EQ(painter.State().pen.dash_line, "[ 3 2 ] 0 d");
  // The second string would close the array and add operators of its own to the page.
  for (const char* bad : {"3 word", "3] 0 d 1 0 0 rg [1", "(3)"}) EXPECT_FALSE(painter.SetLineDashEx(bad)) << bad;
  EXPECT_TRUE(painter.SetLineDashEx("4 1"));
  EXPECT_EQ(painter.State().pen.dash_line, "[ 4 1] 0 d");
}

TEST(Painter, PaintsTheBackgroundBeforeTheFill) {
  TPDFPainter painter;
  Rectangle(painter, {}, kPaintFill);
  painter.SetBkColor({0, 1, 0});
  painter.SetBkMode(TPDFPainter::kOpaqueBackground);
  painter.StartPath(1, 2);
  painter.DrawPathEvenOdd(kPaintFill);
  // The same path is painted twice, first in the background colour and then in the fill colour,
  // which must be written again in between.
  EXPECT_THAT(painter.Source(), EndsWith("0 1 0 rg\n1 2 m\nf*\n1 1 1 rg\n1 2 m\nf*\n"));
}

TEST(Shapes, CoverTheExpectedPixels) {
  TPDFPainter painter;
  painter.SetFillColor({1, 0, 0});
  const ArcStyle pie{.paint = kPaintFill, .pie = true};
  Arc(painter, {30, 170}, 25, 0, 90, pie);
  EllipticArc(painter, {90, 170}, 50, 20, 90, 180, pie);
  Circle(painter, {150, 170}, 20, kPaintFill);
  RoundedRectangle(painter, {10, 130, 40, 40}, 15, kPaintFill);
  RotatedRectangle(painter, {100, 90, 40, 10, 90}, kPaintFill);
  painter.StartPath(50, 70);
  AddArcToPath(painter, {50, 40}, 180);
  painter.DrawPath(kPaintFill);

  const test::Picture picture = test::PopplerPicture(test::OnePagePdf(painter.Source()));
  // PDF counts y upwards and the picture downwards, hence 200 - y.
  const auto is_red = [&](Point p) { return picture.At(p.x, 200 - p.y) == test::kRed; };
  for (const Point p : {Point{40, 180}, {80, 174}, {150, 186}, {30, 110}, {95, 125}, {70, 40}}) {
    EXPECT_TRUE(is_red(p)) << p.x << " " << p.y;
  }
  // These points lie just outside. (85, 184) shows that 50 and 20 are the full width and height of
  // the ellipse, as 14 above the centre is past its half height of 10. (12, 128) is in the box but
  // beyond its rounded corner.
  for (const Point p : {Point{20, 180}, {40, 160}, {100, 174}, {85, 184}, {167, 187}, {12, 128}, {105, 95}, {30, 40}}) {
    EXPECT_FALSE(is_red(p)) << p.x << " " << p.y;
  }
}

TEST(Shapes, DegenerateArcsEnd) {
  TPDFPainter painter;
  Arc(painter, {}, 0, 0, 90, {});
  Arc(painter, {}, 5, 0, std::numeric_limits<double>::infinity(), {});
  EllipticArc(painter, {}, 0, 5, 0, 90, {});
  EXPECT_EQ(painter.Written(), "");
  // A huge but finite sweep must still end after a few curves.
  Arc(painter, {}, 5, 0, 1e300, {});
  EXPECT_THAT(painter.Source(), HasSubstr("0 5 m\n"));
  EXPECT_LT(painter.Source().size(), 500);
}

}  // namespace
}  // namespace veldomark

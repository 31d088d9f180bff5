// Paths and turned shapes, which the content editor writes.
#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"

namespace veldomark {
namespace {

using namespace test;

TEST(Paths, SegmentsRulesAndTurnedShapesCoverTheirPixels) {
  TZaltoPDF engine;
  engine.SetPageDimensions(300, 300);
  engine.SetOrigin(1);
  engine.SetFillColor(0, 0, 1);
  engine.SetLineColor(1, 0, 0);
  engine.SetLineWidth(2);

  // A bow: a curve over the top and back along a straight line, then a box beside it, in one path.
  engine.StartPath(10, 60);
  engine.AddCurveToPath(10, 0, 90, 0, 90, 60);
  engine.ClosePath();
  engine.AddBoxToPath(110, 60, 40, 40);  // Upwards from its top.
  EXPECT_EQ(engine.DrawPath(1), 1);

  // A square with a square hole, by the even-odd rule.
  engine.StartPath(10, 100);
  engine.AddBoxToPath(10, 160, 60, 60);
  engine.AddBoxToPath(25, 145, 30, 30);
  EXPECT_EQ(engine.DrawPathEvenOdd(1), 1);

  // A quarter turn clockwise from the top of a circle about (220, 60), closed back to its start.
  engine.StartPath(220, 20);
  engine.AddArcToPath(220, 60, 90);
  engine.AddLineToPath(220, 60);
  engine.ClosePath();
  engine.DrawPath(1);

  EXPECT_EQ(engine.DrawRotatedBox(100, 250, 80, 20, 90, 1), 1);  // Stands up from its bottom-left corner.
  EXPECT_EQ(engine.DrawRoundedRotatedBox(150, 290, 60, 60, 20, 0, 1), 1);
  EXPECT_EQ(engine.DrawEllipticArc(260, 200, 60, 40, 0, 90, 1, 1), 1);  // A pie counter-clockwise from the top.

  const std::string pdf = engine.SaveToString();
  ASSERT_TRUE(IsSoundPdf(pdf));
  const Picture page = PopplerPicture(pdf);
  const std::tuple<int, int, Rgb> probes[] = {
      {50, 40, kBlue},   {50, 5, kWhite},    {130, 40, kBlue},  {130, 10, kWhite}, {15, 130, kBlue},
      {40, 130, kWhite}, {240, 35, kBlue},   {200, 35, kWhite}, {90, 200, kBlue},  {110, 200, kWhite},
      {180, 260, kBlue}, {152, 232, kWhite}, {250, 190, kBlue}, {270, 190, kWhite}};
  for (const auto& [x, y, color] : probes)
    EXPECT_TRUE(page.At(x, y).Near(color, 24)) << x << ", " << y << page.At(x, y);
}

}  // namespace
}  // namespace veldomark

/*
 * Checks that drawing a stored shape replays its steps on the canvas through a matrix, and that a
 * changed copy no longer shares its original's serial. LoggingCanvas writes each path call as its
 * numbers and a letter, so one string comparison judges order, kinds and coordinates together.
 */
#include "engine/graphics/generic_canvas.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/graphics/generic_shape.h"

namespace veldomark {
namespace {

class LoggingCanvas : public TPDFGenericCanvas {
 public:
  std::string Calls() const { return log_.str(); }

  void BeginPath() override { Log("n"); }
  void MoveTo(double x, double y) override { Log(x, y, "m"); }
  void AddLineToPath(double x, double y) override { Log(x, y, "l"); }
  void AddBezierToPath(double ax, double ay, double bx, double by, double x, double y) override {
    Log(ax, ay, bx, by, x, y, "c");
  }
  void AddQBezierToPath(double qx, double qy, double x, double y) override { Log(qx, qy, x, y, "q"); }
  void ClosePath() override { Log("h"); }
  void StrokePath() override { Log("S"); }
  void FillPath() override { Log("f"); }
  void StrokeAndFillPath() override { Log("B"); }
  void DrawBitmap(const Bitmap&, const ImageCorners&) override {}

 private:
  // The fold writes the words from left to right with a blank after each, hence the blank that
  // ends the expected text.
  void Log(auto... words) { ((log_ << words << ' '), ...); }

  std::ostringstream log_;
};

TEST(GenericCanvas, ReplaysAShapeThroughAMatrix) {
  TPDFGenericShape shape;
  shape.MoveTo(1, 1);
  shape.AddLineToPath(2, 0);
  shape.AddBezierToPath(1, 2, 3, 4, 5, 6);
  shape.AddQBezierToPath(0, 1, 1, 0);
  shape.ClosePath();
  shape.StrokePath();
  shape.FillPath();
  shape.StrokeAndFillPath();

  LoggingCanvas canvas;
  // The translation comes first: (1, 1) becomes (11, 21) and then (22, 63). The other order would
  // give (12, 23).
  canvas.DrawShape(shape, Matrix::Translation(10, 20) * Matrix::Scaling(2, 3));
  EXPECT_EQ(canvas.Calls(), "22 63 m 24 60 l 22 66 26 72 30 78 c 20 63 22 60 q h S f B ");
}

TEST(GenericShape, ACopyKeepsItsSerialOnlyUntilItChanges) {
  TPDFGenericShape shape;
  shape.MoveTo(0, 0);
  TPDFGenericShape copy = shape;
  EXPECT_EQ(copy.Serial(), shape.Serial());

  // Both take one step from the same serial, so a plain count kept in each shape would leave them
  // equal.
  copy.AddLineToPath(1, 1);
  shape.AddLineToPath(2, 2);
  EXPECT_NE(copy.Serial(), shape.Serial());
}

}  // namespace
}  // namespace veldomark

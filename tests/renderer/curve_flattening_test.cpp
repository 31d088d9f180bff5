#include <agg_curves.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "renderer/shapes/outline.h"

namespace veldomark::raster {
namespace {

/// The precision at which `Flatten` draws curves of a normal size.
constexpr double kApproximationScale = 4;

class Collector final : public PolylineSink {
 public:
  void Polyline(std::span<const Point> points, bool /*closed*/) override {
    figures.emplace_back(points.begin(), points.end());
  }
  std::vector<std::vector<Point>> figures;
};

std::vector<Point> OurPoints(const std::array<Point, 4>& p) {
  Outline outline;
  outline.MoveTo(p[0]);
  outline.CurveTo(p[1], p[2], p[3]);
  Collector collector;
  Flatten(outline, {}, {-1e6, -1e6, 1e6, 1e6}, collector);
  return collector.figures.empty() ? std::vector<Point>{} : collector.figures[0];
}

std::vector<Point> AggPoints(const std::array<Point, 4>& p) {
  agg::curve4_div curve;
  curve.approximation_scale(kApproximationScale);
  curve.init(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
  std::vector<Point> points;
  Point point;
  while (!agg::is_stop(curve.vertex(&point.x, &point.y))) points.push_back(point);
  return points;
}

void ExpectSamePoints(const std::array<Point, 4>& p) {
  const std::vector<Point> ours = OurPoints(p);
  const std::vector<Point> agg = AggPoints(p);
  ASSERT_EQ(ours.size(), agg.size()) << p[0].x << "," << p[0].y << " " << p[3].x << "," << p[3].y;
  for (size_t i = 0; i < ours.size(); ++i) {
    // Bit for bit: the scan converter rounds these, and a last bit can move a pixel's coverage.
    ASSERT_EQ(ours[i].x, agg[i].x) << i;
    ASSERT_EQ(ours[i].y, agg[i].y) << i;
  }
}

TEST(CurveFlattening, GivesTheSamePointsAsAggsSubdivision) {
  const std::vector<std::array<Point, 4>> cases = {
      {{{0, 0}, {1, 0}, {1, 0.5}, {0, 1}}},                // a glyph's bowl
      {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}},          // large
      {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}},                  // collinear, in order
      {{{0, 0}, {3, 3}, {-1, -1}, {2, 2}}},                // collinear, doubling back
      {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}},                  // a point
      {{{5, 5}, {8, 1}, {1, 1}, {5, 5}}},                  // a loop whose ends meet
      {{{5, 5}, {5, 5}, {9, 9}, {5, 5}}},                  // ends and one control point meet
      {{{0, 0}, {10, 10}, {0, 10}, {10, 0}}},              // a cusp
      {{{0, 0}, {0, 0}, {10, 0}, {10, 0}}},                // controls on the ends
      {{{0, 0}, {1e-20, 1e-20}, {2e-20, 0}, {3e-20, 0}}},  // below the collinearity test
      {{{0, 0}, {4e4, 0}, {4e4, 4e4}, {0, 4e4}}},          // as large as is drawn at full precision
  };
  for (const auto& curve : cases) ExpectSamePoints(curve);

  std::mt19937 random(2026);
  for (const double size : {0.01, 0.3, 4.0, 30.0, 700.0, 2e4}) {
    std::uniform_real_distribution<double> coordinate(-size, size);
    for (int i = 0; i < 2000; ++i) {
      std::array<Point, 4> curve;
      for (Point& point : curve) point = {coordinate(random), coordinate(random)};
      if (i % 4 == 0) curve[1] = curve[0];  // Degenerate tangents, as fonts have them.
      if (i % 7 == 0) curve[3] = curve[0];
      ExpectSamePoints(curve);
    }
  }
}

// A glyph's mask is flattened knowing that its outline lies within its limit: to the points of the general case.
TEST(CurveFlattening, WithinALimitGivesThePointsOfTheGeneralCase) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(0, 1);
  for (int round = 0; round < 300; ++round) {
    Outline outline;
    outline.MoveTo({coordinate(random), coordinate(random)});
    for (int piece = 0; piece < 6; ++piece) {
      if (piece % 3 == 2) {
        outline.LineTo({coordinate(random), coordinate(random)});
      } else {
        outline.CurveTo({coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)},
                        {coordinate(random), coordinate(random)});
      }
    }
    outline.Close();
    const double size = std::array{0.5, 7.0, 13.0, 40.0, 150.0}[round % 5];
    const Matrix matrix{size, 0.1 * size * (round % 3), 0, -size, 0.25 * (round % 4), 0.25 * (round % 3)};
    const Rect limit = ToRect(PixelsOf(matrix.Bounds(outline.Bounds({}))));
    Collector general;
    Flatten(outline, matrix, limit, general);
    Collector within;
    FlattenWithin(outline, matrix, limit, within);
    ASSERT_EQ(within.figures.size(), general.figures.size()) << round;
    for (size_t i = 0; i < general.figures.size(); ++i) {
      ASSERT_TRUE(std::ranges::equal(within.figures[i], general.figures[i], [](Point a, Point b) {
        return a.x == b.x && a.y == b.y;  // Bit for bit.
      })) << round;
    }
  }
}

}  // namespace
}  // namespace veldomark::raster

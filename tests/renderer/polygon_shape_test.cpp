#include "renderer/shapes/polygon_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "renderer/shapes/cell_sort.h"
#include "renderer/shapes/mask_scanner.h"
#include "tests/renderer/vector_paths.h"

namespace veldomark::raster {
namespace {

/// The coverage of each pixel of the limit.
class Coverage final : public SpanSink {
 public:
  explicit Coverage(const IntRect& limit) : limit_(limit), bytes_(Area(limit)) {}

  void Span(int x, int y, int count, const uint8_t* cover) override {
    for (int i = 0; i < count; ++i)
      bytes_[(y - limit_.y0) * limit_.Width() + x - limit_.x0 + i] = cover ? cover[i] : 255;
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  IntRect limit_;
  std::vector<uint8_t> bytes_;
};

/// The pixels of a shape within its limit, and the bounds that the scan finds.
struct Scanned {
  IntRect bounds;
  std::vector<uint8_t> bytes;
};

Scanned ScanShape(const Outline& outline, const Matrix& matrix) {
  const IntRect limit = PixelsOf(matrix.Bounds(outline.Bounds({})));
  PolygonShape shape(limit, FillRule::kNonZero);
  Flatten(outline, matrix, ToRect(limit), shape);
  Coverage coverage(limit);
  const IntRect bounds = shape.Bounds();
  shape.Sweep(coverage);
  return {bounds, coverage.Bytes()};
}

/// The same through a MaskScanner.
Scanned ScanMask(const Outline& outline, const Matrix& matrix) {
  const IntRect limit = PixelsOf(matrix.Bounds(outline.Bounds({})));
  MaskScanner scanner(limit);
  Flatten(outline, matrix, ToRect(limit), scanner);
  const IntRect bounds = scanner.Bounds();
  constexpr int kPadding = 3;  // Written as zeros.
  const int stride = bounds.Width() + kPadding;
  std::vector<uint8_t> rows(static_cast<size_t>(stride) * bounds.Height(), 0xAA);
  scanner.Render(bounds, rows.data(), stride);
  std::vector<uint8_t> bytes(Area(limit));
  for (int y = bounds.y0; y < bounds.y1; ++y) {
    const uint8_t* row = &rows[static_cast<size_t>(y - bounds.y0) * stride];
    EXPECT_TRUE(std::all_of(row + bounds.Width(), row + stride, [](uint8_t b) { return b == 0; }));
    std::copy_n(row, bounds.Width(), &bytes[(y - limit.y0) * limit.Width() + bounds.x0 - limit.x0]);
  }
  return {bounds, bytes};
}

/// A ring of curves, with its inner figure the other way round, touching its bounds on every side.
void AddRing(Outline& outline) {
  outline.MoveTo({0.5, 0});
  outline.CurveTo({0.78, 0}, {1, 0.22}, {1, 0.5});
  outline.CurveTo({1, 0.78}, {0.78, 1}, {0.5, 1});
  outline.CurveTo({0.22, 1}, {0, 0.78}, {0, 0.5});
  outline.CurveTo({0, 0.22}, {0.22, 0}, {0.5, 0});
  outline.Close();
  outline.MoveTo({0.5, 0.2});
  outline.CurveTo({0.3, 0.2}, {0.2, 0.3}, {0.2, 0.5});
  outline.CurveTo({0.2, 0.7}, {0.3, 0.8}, {0.5, 0.8});
  outline.LineTo({0.8, 0.5});
  outline.Close();
}

// A glyph's mask is scanned without clipping, since its limit holds every control point, and sums the cells of each
// row where they lie, in place of sorting them: to the bytes of the clipped scan, whose limit is the same.
TEST(MaskScanner, GivesThePixelsOfThePolygonShape) {
  ForEachVectorPath([] {
    Outline ring;  // Touching its limit on every side.
    AddRing(ring);
    Outline figures = ring;  // A ring, a star that crosses itself, a sliver and a figure drawn twice over.
    figures.MoveTo({1.2, 0.1});
    for (const Point p : {Point{1.5, 0.9}, {1.8, 0.1}, {1.05, 0.6}, {1.95, 0.6}}) figures.LineTo(p);
    figures.Close();
    figures.MoveTo({0.1, 1.2});
    figures.LineTo({1.9, 1.21});
    figures.LineTo({0.1, 1.23});
    figures.Close();
    for (int twice = 0; twice < 2; ++twice) {
      figures.MoveTo({1.1, 1.1});
      figures.LineTo({1.6, 1.15});
      figures.LineTo({1.3, 1.7});
      figures.Close();
    }
    const Matrix matrices[] = {
        {7.3, 0, 0, -7.3, 0, 0},     {12, 0, 0, -12, 0.25, 0.5},  {31.7, 0, 0, -31.7, 0.75, 0.25},
        {16, 0, 0, 16, 3, 4},        {10, 4, 2.5, -11, 0.5, 0},   {10, 4, 2.5, -11, 0.5, 0.75},
        {0, -20, 20, 0, 0.25, 0},    {0, -20, 20, 0, 0.25, 0.75}, {80, 0, 0, -80, 0.5, 0.5},
        {150, 0, 0, -150, 0.5, 0.5}, {1.5, 0, 0, -1.5, 0, 0},     {1.5, 0, 0, -1.5, 0.75, 0.75},
    };
    for (const Outline* outline : {&ring, &figures}) {
      for (const Matrix& matrix : matrices) {
        SCOPED_TRACE(testing::Message() << (outline == &ring ? "ring " : "figures ") << matrix.a << " " << matrix.b);
        const Scanned shape = ScanShape(*outline, matrix);
        const Scanned mask = ScanMask(*outline, matrix);
        EXPECT_EQ(mask.bounds, shape.bounds);
        EXPECT_EQ(mask.bytes, shape.bytes);
      }
    }
    MaskScanner nothing({0, 0, 4, 4});
    EXPECT_TRUE(nothing.Bounds().IsEmpty());
  });
}

// Random figures, with edges that run along the sides of the limit, straight up and across, or within one pixel.
TEST(MaskScanner, GivesThePixelsOfThePolygonShapeForRandomFigures) {
  ForEachVectorPath([] {
    std::mt19937 random(11);
    const auto coordinate = [&](double size) {
      switch (random() % 4) {
        case 0:
          return 0.0;
        case 1:
          return size;
        default:
          return std::uniform_real_distribution<double>(0, size)(random);
      }
    };
    for (int round = 0; round < 200; ++round) {
      const double width = 1 + random() % 40;
      const double height = 1 + random() % 40;
      Outline outline;
      for (int figure = 0, figures = 1 + random() % 3; figure < figures; ++figure) {
        Point p{coordinate(width), coordinate(height)};
        outline.MoveTo(p);
        for (int side = 0, sides = 2 + random() % 8; side < sides; ++side) {
          switch (random() % 4) {
            case 0:
              p.x = coordinate(width);  // across
              break;
            case 1:
              p.y = coordinate(height);  // up or down
              break;
            default:
              p = {coordinate(width), coordinate(height)};
          }
          outline.LineTo(p);
        }
        outline.Close();
      }
      // The corners of the limit, so that the figures lie on its sides, wherever they reach.
      outline.MoveTo({0, 0});
      outline.LineTo({0, 0});
      outline.MoveTo({width, height});
      outline.LineTo({width, height});
      const Matrix matrix{1, 0, 0, 1, (random() % 4) * 0.25, (random() % 4) * 0.25};
      SCOPED_TRACE(round);
      const Scanned shape = ScanShape(outline, matrix);
      const Scanned mask = ScanMask(outline, matrix);
      ASSERT_EQ(mask.bounds, shape.bounds);
      ASSERT_EQ(mask.bytes, shape.bytes);
    }
  });
}

/// Every span as it is handed on: where, and its coverage, or none where it is solid.
class Spans final : public SpanSink {
 public:
  void Span(int x, int y, int count, const uint8_t* cover) override {
    spans_.push_back({x, y, count, cover ? std::vector<uint8_t>(cover, cover + count) : std::vector<uint8_t>{}});
  }
  struct Record {
    int x, y, count;
    std::vector<uint8_t> cover;
    friend bool operator==(const Record&, const Record&) = default;
  };
  std::vector<Record> spans_;
};

struct SweptShape {
  IntRect bounds;
  std::vector<Spans::Record> spans;
};

SweptShape Sweep(const IntRect& limit, const std::vector<Point>& polygon) {
  PolygonShape shape(limit, FillRule::kNonZero);
  shape.Polyline(polygon, true);
  Spans spans;
  const IntRect bounds = shape.Bounds();
  shape.Sweep(spans);
  return {bounds, spans.spans_};
}

// An upright rectangle is scanned without AGG's cells, to the same spans, whatever of it lies beyond the limit: the
// same rectangle with a point halfway down its left side, which changes nothing in the cells, still goes through them.
TEST(PolygonShape, ScansAnUprightRectangleAsItsCellsWould) {
  std::mt19937 random(5);
  const auto coordinate = [&](int size) {
    switch (random() % 7) {
      case 0:
        return 0.0;
      case 1:
        return 1.0 * size;
      case 2:
        return 1.0 * (random() % (size + 1));  // On a pixel's side.
      case 3:
        return std::uniform_real_distribution<double>(-8, size + 8)(random);  // Beyond the limit, or not.
      case 4:
        return random() % 2 ? -1e6 : 1e6;
      default:
        return std::uniform_real_distribution<double>(0, size)(random);
    }
  };
  for (int round = 0; round < 3000; ++round) {
    const IntRect limit = Moved({0, 0, 1 + static_cast<int>(random() % 30), 1 + static_cast<int>(random() % 30)},
                                static_cast<int>(random() % 7) - 3, static_cast<int>(random() % 7) - 3);
    double x0 = limit.x0 + coordinate(limit.Width()), x1 = limit.x0 + coordinate(limit.Width());
    double y0 = limit.y0 + coordinate(limit.Height()), y1 = limit.y0 + coordinate(limit.Height());
    if (random() % 3 == 0) x1 = x0 + (random() % 64) / 256.0;  // Within a pixel or two.
    if (random() % 3 == 0) y1 = y0 + (random() % 64) / 256.0;
    std::vector<Point> corners = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (random() % 2) std::ranges::reverse(corners);                         // Either way round,
    std::ranges::rotate(corners, corners.begin() + random() % 4);            // from any corner,
    if (random() % 4 == 0) corners.insert(corners.begin() + 2, corners[1]);  // a point repeated,
    if (random() % 4 == 0) corners.push_back(corners.front());               // closed or not.
    std::vector<Point> reference = corners;
    const auto left = std::ranges::find_if(reference, [&](Point p) { return p.x == std::min(x0, x1); });
    const auto next = left + 1 == reference.end() ? reference.begin() : left + 1;
    // On the side, halfway down its part within the limit where it has one: no corner of what the clipping leaves.
    const auto within = [&](double y) { return std::clamp<double>(y, limit.y0, limit.y1); };
    const auto [low, high] = std::minmax(left->y, next->y);
    const double halfway = std::clamp((within(left->y) + within(next->y)) / 2, low, high);
    reference.insert(next, {left->x, next->x == left->x ? halfway : left->y});
    SCOPED_TRACE(testing::Message() << round << ": " << x0 << " " << y0 << " " << x1 << " " << y1);
    const SweptShape fast = Sweep(limit, corners);
    const SweptShape cells = Sweep(limit, reference);
    ASSERT_EQ(cells.bounds, fast.bounds);
    ASSERT_EQ(cells.spans, fast.spans);
  }
}

// What is not one upright rectangle goes to the cells: a second figure adds to the rectangle before it, and a slanted
// side is no side. A rectangle that crosses the limit keeps the part within it.
TEST(PolygonShape, ScansOtherPolygonsByTheirCells) {
  const IntRect limit{0, 0, 10, 10};
  const std::vector<Point> within = {{2.5, 2.5}, {6.25, 2.5}, {6.25, 7.75}, {2.5, 7.75}};
  const std::vector<Point> split = {{2.5, 2.5}, {6.25, 2.5}, {6.25, 7.75}, {2.5, 7.75}, {2.5, 5}};
  const auto sweep_both = [&](const std::vector<Point>& first) {
    PolygonShape shape(limit, FillRule::kNonZero);
    shape.Polyline(first, true);
    shape.Polyline(within, true);
    Spans spans;
    shape.Sweep(spans);
    return spans.spans_;
  };
  const auto twice = sweep_both(within);
  EXPECT_EQ(sweep_both(split), twice);
  EXPECT_NE(Sweep(limit, within).spans, twice);  // The soft edges cover twice as much.
  EXPECT_EQ(Sweep(limit, {{-2.5, 2.5}, {6.25, 2.5}, {6.25, 12.75}, {-2.5, 12.75}}).bounds, (IntRect{0, 2, 7, 10}));
  EXPECT_EQ(Sweep(limit, {{2.5, 2.5}, {6.25, 2.5}, {6.5, 7.75}, {2.5, 7.75}}).bounds, (IntRect{2, 2, 7, 8}));
}

TEST(CellSort, OrdersTheCellsOfARowByX) {
  std::mt19937 random(7);
  for (const unsigned count : {0u, 1u, 2u, 5u, 31u, 32u, 33u, 200u}) {
    std::vector<agg::cell_aa> cells(count);
    for (unsigned i = 0; i < count; ++i) cells[i] = {static_cast<int>(random() % 40), 0, static_cast<int>(i), 0};
    std::vector<agg::cell_aa*> order;
    for (agg::cell_aa& cell : cells) order.push_back(&cell);
    agg::qsort_cells(order.data(), count);
    EXPECT_TRUE(std::ranges::is_sorted(order, {}, &agg::cell_aa::x)) << count;
    std::ranges::sort(order);
    EXPECT_TRUE(std::ranges::adjacent_find(order) == order.end()) << count;  // Each cell once.
  }
}

}  // namespace
}  // namespace veldomark::raster

/*
 * Scan converts polygons with AGG's cell rasterizer and hands the rows on as spans in device
 * space. Polygons come in through Polyline, and a first one that is an upright rectangle is held
 * back, to be swept without cells unless another follows. Sweep comes after the last polygon and
 * lets Scanline gather a row's runs before it passes them on. The scanner is borrowed from a spare
 * that each thread keeps.
 */
#include "renderer/shapes/polygon_shape.h"

#include <agg_rasterizer_scanline_aa.h>

#include <cstring>

#include "renderer/pixel.h"
#include "renderer/shapes/cell_sort.h"  // Seen before the rasterizer below is made, so that it uses it.

namespace veldomark::raster {
namespace {

/// Receives one row from AGG, whose names these are, and passes it on in as few spans as pay.
class Scanline {
 public:
  Scanline(SpanSink& sink, const IntRect& limit, uint8_t* cover) : sink_(sink), limit_(limit), cover_(cover) {}

  void reset_spans() { runs_.clear(); }
  void add_cell(int x, unsigned alpha) {
    if (x < 0 || x >= limit_.Width()) return;
    Claim(x, 1);
    cover_[x] = static_cast<uint8_t>(alpha);
  }
  void add_span(int x, unsigned length, unsigned alpha) {
    const int end = std::min(x + static_cast<int>(length), limit_.Width());
    x = std::max(x, 0);
    if (end <= x) return;
    // A long solid run goes out with a null cover, so its bytes are not written. A shorter one is
    // stored as bytes, which lets it join its neighbours: a cell at 4 and ten opaque pixels from 5
    // make one run from 4 up to 15.
    if (alpha == kOpaque && end - x >= kLongRun) return runs_.push_back({x, end, true});
    Claim(x, end - x);
    std::memset(cover_ + x, static_cast<int>(alpha), end - x);
  }
  unsigned num_spans() const { return static_cast<unsigned>(runs_.size()); }
  void finalize(int y) {
    if (y < 0 || y >= limit_.Height()) return;
    for (const Run& run : runs_) {
      sink_.Span(limit_.x0 + run.x0, limit_.y0 + y, run.x1 - run.x0, run.solid ? nullptr : cover_ + run.x0);
    }
  }

 private:
  struct Run {
    int x0;
    int x1;
    bool solid;
  };
  static constexpr int kLongRun = 24;

  void Claim(int x, int count) {
    if (!runs_.empty() && !runs_.back().solid && runs_.back().x1 == x) {
      runs_.back().x1 += count;
    } else {
      runs_.push_back({x, x + count, false});
    }
  }

  SpanSink& sink_;
  const IntRect& limit_;
  uint8_t* cover_;
  std::vector<Run> runs_;
};

}  // namespace

/// Works relative to the corner of the limit, which keeps coordinates within AGG's fixed-point range.
struct PolygonShape::Scanner {
  agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> cells{kMostCellBlocks};
  std::vector<uint8_t> cover;
};

std::unique_ptr<PolygonShape::Scanner>& PolygonShape::SpareScanner() {
  thread_local std::unique_ptr<Scanner> spare;
  return spare;
}

// Taking the spare leaves null behind, so a second shape alive on the same thread makes a scanner
// of its own.
PolygonShape::PolygonShape(const IntRect& limit, FillRule rule) : limit_(limit), scanner_(std::move(SpareScanner())) {
  if (!scanner_) scanner_ = std::make_unique<Scanner>();
  scanner_->cells.clip_box(0, 0, limit.Width(), limit.Height());  // Also forgets the last shape.
  scanner_->cells.filling_rule(rule == FillRule::kEvenOdd ? agg::fill_even_odd : agg::fill_non_zero);
}

PolygonShape::PolygonShape(const Outline& outline, const Matrix& matrix, const IntRect& limit, FillRule rule)
    : PolygonShape(limit, rule) {
  const Rect relevant = ToRect(limit);
  // Flatten calls Polyline on this object while it is being built, which works because the
  // delegated constructor has already set up the scanner and the other members.
  if (Touch(outline.Bounds(matrix), relevant)) Flatten(outline, matrix, relevant, *this);
}

PolygonShape::~PolygonShape() { SpareScanner() = std::move(scanner_); }

void PolygonShape::Polyline(std::span<const Point> points, bool /*closed*/) {
  if (!has_cells_ && !rectangle_ && points.size() <= rectangle_points_.size()) {
    rectangle_ = UprightRectangle::Find(points, {1.0 * limit_.x0, 1.0 * limit_.y0}, limit_);
    if (rectangle_) {
      rectangle_point_count_ = std::ranges::copy(points, rectangle_points_.begin()).out - rectangle_points_.begin();
      return;
    }
  }
  // A second polygon sends the held rectangle to the cells first, so that the fill rule applies to
  // both together.
  if (rectangle_) {
    AddToCells(std::span(rectangle_points_.data(), rectangle_point_count_));
    rectangle_.reset();
  }
  AddToCells(points);
}

void PolygonShape::AddToCells(std::span<const Point> points) {
  has_cells_ = true;
  auto& cells = scanner_->cells;
  cells.move_to_d(points[0].x - limit_.x0, points[0].y - limit_.y0);
  for (const Point p : points.subspan(1)) cells.line_to_d(p.x - limit_.x0, p.y - limit_.y0);
  cells.close_polygon();
}

IntRect PolygonShape::Bounds() const {
  if (rectangle_) return Common(Moved(rectangle_->CellBounds(), limit_.x0, limit_.y0), limit_);
  return BoundsOfCells(scanner_->cells, limit_);
}

void PolygonShape::Sweep(SpanSink& sink) {
  if (limit_.IsEmpty()) return;
  if (!rectangle_ && !scanner_->cells.rewind_scanlines()) return;
  // The buffer grows but does not shrink. Old bytes in it do no harm, since Scanline writes each
  // byte that it claims for a run.
  scanner_->cover.resize(std::max<size_t>(scanner_->cover.size(), limit_.Width()));
  Scanline scanline(sink, limit_, scanner_->cover.data());
  if (rectangle_) return rectangle_->Sweep(scanline);
  while (scanner_->cells.sweep_scanline(scanline)) {
  }
}

}  // namespace veldomark::raster

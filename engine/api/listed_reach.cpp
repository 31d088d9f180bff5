// Where listed objects may paint.
#include "engine/api/listed_reach.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veldomark {
namespace {

/// The miter join.
constexpr int kMiterJoin = 0;

/// The union of what has been added, a point or line included; none until something is.
class Bounds {
 public:
  void Add(const Rect& area) { box_ = box_ ? box_->Union(area.Normalized()) : area.Normalized(); }
  void Add(Point p) { Add(Rect{p.x, p.y, p.x, p.y}); }
  const std::optional<Rect>& Box() const { return box_; }

 private:
  std::optional<Rect> box_;
};

/// Where a path paints; nullopt when it cannot be told, none for a path that only clips.
std::optional<Bounds> PathReach(const PageObjectListing& listing, const ListedPath& path) {
  if (!path.fills && !path.strokes) return Bounds{};  // It only clips what follows, which is listed after it.
  if (!path.segments_complete) return std::nullopt;
  Bounds points;
  for (const ListedSegment& segment : listing.SegmentsOf(path)) {
    switch (segment.kind) {
      case ListedSegmentKind::kClose:
        break;
      case ListedSegmentKind::kRectangle:
        points.Add(segment.points[0]);
        points.Add(Point{segment.points[0].x + segment.points[1].x, segment.points[0].y + segment.points[1].y});
        break;
      case ListedSegmentKind::kMoveTo:
      case ListedSegmentKind::kLineTo:
        points.Add(segment.points[0]);
        break;
      case ListedSegmentKind::kCurveTo:
        // A curve lies within the hull of its points; it starts at the end of the segment before.
        for (const Point& point : segment.points) points.Add(point);
        break;
      default:
        points.Add(segment.points[0]);
        points.Add(segment.points[1]);
        break;
    }
  }
  Bounds reach;
  if (!points.Box()) return reach;
  const ListedState& state = listing.states.at(static_cast<size_t>(path.state));
  Rect painted = state.ctm.Bounds(*points.Box());
  if (path.strokes) {
    painted = painted.Inflated(PenReach(state.line_width, state.line_cap, state.line_join, state.miter_limit) *
                               Stretch(state.ctm));
  }
  reach.Add(painted);
  return reach;
}

bool Finite(const Rect& area) { return std::isfinite(area.x0 + area.y0 + area.x1 + area.y1); }

/// Adds where the objects of `listing` in the stretch may paint; false when one of them cannot be bounded.
bool AddReach(Bounds& area, const PageObjectListing& listing, const ListingCounts& from, const ListingCounts& to) {
  if (to.unbounded != from.unbounded) return false;
  if (to.texts < from.texts || to.images < from.images || to.paths < from.paths || to.forms < from.forms ||
      to.texts > listing.texts.size() || to.images > listing.images.size() || to.paths > listing.paths.size() ||
      to.forms > listing.forms.size())
    return false;
  for (size_t i = from.texts; i < to.texts; ++i) area.Add(listing.texts[i].reach);
  for (size_t i = from.images; i < to.images; ++i) {
    area.Add(listing.states.at(static_cast<size_t>(listing.images[i].state)).ctm.Bounds({0, 0, 1, 1}));
  }
  for (size_t i = from.paths; i < to.paths; ++i) {
    const std::optional<Bounds> reach = PathReach(listing, listing.paths[i]);
    if (!reach) return false;
    if (reach->Box()) area.Add(*reach->Box());
  }
  for (size_t i = from.forms; i < to.forms; ++i) {
    const ListedForm& form = listing.forms[i];
    // Without a box nothing keeps what the form draws to an area.
    if (form.box.IsEmpty()) return false;
    area.Add((form.matrix * listing.states.at(static_cast<size_t>(form.state)).ctm).Bounds(form.box));
  }
  return true;
}

}  // namespace

double PenReach(double width, int /*cap*/, int join, double miter_limit) {
  // A square cap's corner lies half the width times the square root of two away; so do a bevel's and a round
  // join's points at most.
  double factor = std::numbers::sqrt2;
  if (join == kMiterJoin) factor = std::max(factor, std::abs(miter_limit));
  return std::abs(width) / 2 * factor;
}

double Stretch(const Matrix& matrix) {
  // The Frobenius norm, which no direction's stretch exceeds.
  return std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b + matrix.c * matrix.c + matrix.d * matrix.d);
}

std::optional<Rect> ChangedArea(const PageObjectListing& before, const ListingCounts& old_from,
                                const ListingCounts& old_to, const PageObjectListing& after,
                                const ListingCounts& new_from, const ListingCounts& new_to) {
  Bounds area;
  if (!AddReach(area, before, old_from, old_to) || !AddReach(area, after, new_from, new_to)) return std::nullopt;
  // Nothing in either paints: a point stands for the nothing that differs.
  const Rect changed = area.Box().value_or(Rect{});
  if (!Finite(changed)) return std::nullopt;
  return changed;
}

}  // namespace veldomark

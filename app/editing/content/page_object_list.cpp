/*
 * Keeps a page's objects matched up between readings, and finds them by place or by identifier. A
 * refresh files the listed objects in a grid by their top left corner, then lets fresh objects
 * take over the places of those they match. Hit tests walk the whole list and work on the corners.
 * Lookup by identifier goes through a sorted index built on first use; a refresh or reset empties
 * it, and what it finds is checked against the object itself.
 */
#include "app/editing/content/page_object_list.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace veldomark::app {
namespace {

/// Buckets of twice the tolerance, so that a match lies in the same bucket or a neighbour.
struct CornerKey {
  int kind;
  std::int64_t x;
  std::int64_t y;
  bool operator==(const CornerKey&) const = default;
};

struct CornerKeyHash {
  std::size_t operator()(const CornerKey& k) const {
    return std::hash<std::int64_t>()(k.x * 1000003 + k.y) ^ (static_cast<std::size_t>(k.kind) << 56);
  }
};

CornerKey KeyOf(ObjectKind kind, Point p, std::int64_t dx = 0, std::int64_t dy = 0) {
  // With a tolerance of 0.001 a bucket is 0.002 wide: x = 9.9995 falls into cell 4999 and x =
  // 10.0004 into cell 5000, so corners that match can lie one cell apart.
  constexpr double kBucket = 2 * kCornerTolerance;
  auto cell = [](double v) {
    // The clamp keeps the quotient within the range of an int64, and a value that is not finite
    // goes to cell 0; casting either directly would be undefined.
    return std::isfinite(v) ? static_cast<std::int64_t>(std::floor(std::clamp(v, -1e12, 1e12) / kBucket)) : 0;
  };
  return {static_cast<int>(kind), cell(p.x) + dx, cell(p.y) + dy};
}

/// Objects drawn above the content come first when a point is designated.
int Layer(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::kAnnotation:
      return 0;
    case ObjectKind::kField:
      return 1;
    case ObjectKind::kText:
      return 2;
    case ObjectKind::kImage:
      return 4;
    case ObjectKind::kVector:
      return 3;
    case ObjectKind::kBookmark:
    case ObjectKind::kArea:
      break;
  }
  return 5;
}

double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Half the absolute sum of the cross products along the outline, so the winding does not matter:
// (0,0), (2,0), (2,3), (0,3) sum to 12 and give 6.
double QuadArea(const Corners& c) {
  const auto p = c.Points();
  double twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point a = p[i], b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

}  // namespace

// The point is inside when it lies on the same side of all the edges, whichever way the outline
// winds. A point on an edge gives 0, which sets neither flag, so the outline itself counts as
// inside.
bool QuadContains(const Corners& corners, Point point) {
  const auto p = corners.Points();
  bool any_positive = false, any_negative = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const double side = Cross(p[i], p[(i + 1) % p.size()], point);
    any_positive |= side > 0;
    any_negative |= side < 0;
  }
  // A quadrilateral of no area (a horizontal line) still holds the points of its box.
  if (QuadArea(corners) == 0) return corners.Box().Contains(point);
  return !(any_positive && any_negative);
}

std::vector<int> PageObjectList::Refresh(std::vector<PageObject> fresh) {
  positions_.clear();
  read_from_.reset();
  std::unordered_multimap<CornerKey, int, CornerKeyHash> waiting;
  waiting.reserve(objects_.size());
  for (int i = 0; i < std::ssize(objects_); ++i) {
    // During a refresh this flag also says whether a listed object is already taken. With two
    // coinciding objects listed and three fresh ones, the first two take places 0 and 1 and the
    // third is appended.
    objects_[i].kept = false;
    waiting.emplace(KeyOf(objects_[i].kind, objects_[i].corners.top_left), i);
  }

  auto take_match = [&](const PageObject& object) -> std::optional<int> {
    std::optional<int> best;
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto [first, last] = waiting.equal_range(KeyOf(object.kind, object.corners.top_left, dx, dy));
        for (auto it = first; it != last; ++it) {
          const PageObject& listed = objects_[it->second];
          if (listed.kept || !listed.corners.Matches(object.corners, kCornerTolerance)) continue;
          if (!best || it->second < *best) best = it->second;  // The first in the list, as a walk would find it.
        }
      }
    }
    return best;
  };

  std::vector<int> added;
  for (PageObject& object : fresh) {
    object.kept = true;
    if (const std::optional<int> match = take_match(object)) {
      // The identifier has to be moved out before the next line overwrites the listed object.
      object.id = std::move(objects_[*match].id);
      objects_[*match] = std::move(object);
    } else {
      added.push_back(static_cast<int>(objects_.size()));
      objects_.push_back(std::move(object));
    }
  }
  return added;
}

void PageObjectList::Reset(std::vector<PageObject> fresh) {
  objects_ = std::move(fresh);
  positions_.clear();
  read_from_.reset();
  for (PageObject& object : objects_) object.kept = true;
}

std::vector<int> PageObjectList::Hit(const Rect& area, HitMode mode) const {
  const Rect a = area.Normalized();
  std::vector<int> hits;
  for (int i = 0; i < std::ssize(objects_); ++i) {
    const Corners& corners = objects_[i].corners;
    const Rect box = corners.Box();
    switch (mode) {
      case HitMode::kTopmost:
        if (QuadContains(corners, {a.x0, a.y0})) hits.push_back(i);
        break;
      case HitMode::kTouching: {
        const Rect overlap = a.Intersection(box);
        // An overlap of no width or height still counts, so the flat box of a horizontal line can
        // be touched.
        if (overlap.x0 <= overlap.x1 && overlap.y0 <= overlap.y1) hits.push_back(i);
        break;
      }
      case HitMode::kEnclosed:
        if (a.Contains({box.x0, box.y0}) && a.Contains({box.x1, box.y1})) hits.push_back(i);
        break;
    }
  }
  if (mode != HitMode::kTopmost || hits.size() < 2) return hits;
  // On equal layer and area the earlier in the list wins, as min_element gives the first of
  // equals.
  const auto designated = std::min_element(hits.begin(), hits.end(), [&](int l, int r) {
    const int layer_l = Layer(objects_[l].kind), layer_r = Layer(objects_[r].kind);
    if (layer_l != layer_r) return layer_l < layer_r;
    return QuadArea(objects_[l].corners) < QuadArea(objects_[r].corners);
  });
  return {*designated};
}

std::optional<int> PageObjectList::At(Point point) const {
  const std::vector<int> hits = Hit({point.x, point.y, point.x, point.y}, HitMode::kTopmost);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::optional<int> PageObjectList::FindById(std::string_view id) const {
  if (id.empty()) return std::nullopt;
  if (positions_.empty() && !objects_.empty()) IndexPositions();
  if (const std::optional<int> indexed = IndexedPosition(id)) return indexed;
  // An identifier that no object has costs this walk on each call, and leaves the index as it is.
  const auto it = std::find_if(objects_.begin(), objects_.end(), [&](const PageObject& o) { return o.id == id; });
  if (it == objects_.end()) return std::nullopt;
  // An identifier that the index did not know, or knew elsewhere: it no longer holds.
  IndexPositions();
  return static_cast<int>(it - objects_.begin());
}

void PageObjectList::IndexPositions() const {
  positions_.clear();
  positions_.reserve(objects_.size());
  for (int i = 0; i < std::ssize(objects_); ++i) {
    // Sorting by hash and then position lets a search from (hash, 0) meet the lowest position
    // first.
    if (!objects_[i].id.empty()) positions_.emplace_back(std::hash<std::string_view>()(objects_[i].id), i);
  }
  std::ranges::sort(positions_);
}

std::optional<int> PageObjectList::IndexedPosition(std::string_view id) const {
  const std::size_t hash = std::hash<std::string_view>()(id);
  // Several identifiers may have one hash: the first position whose object has this one.
  for (auto it = std::ranges::lower_bound(positions_, std::pair(hash, 0)); it != positions_.end() && it->first == hash;
       ++it) {
    // The bound is checked first, as the list may have shrunk through Objects() since the index
    // was built.
    if (it->second < std::ssize(objects_) && objects_[static_cast<std::size_t>(it->second)].id == id) return it->second;
  }
  return std::nullopt;
}

}  // namespace veldomark::app

#include "app/editing/content/repeated_shows.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/editing/content/page_object.h"

namespace veldomark::app {
namespace {

/// A shadow is offset by a few hundredths of the text's height; two lines of a page are never this close.
constexpr double kReachInHeights = 0.2;
constexpr double kSizeTolerance = 0.05;
constexpr double kAngleTolerance = 0.5;  // Degrees.

double Height(const PageObject& o) { return o.corners.Box().y1 - o.corners.Box().y0; }

bool SameShow(const PageObject& first, const PageObject& other) {
  const double height = Height(first);
  if (height <= 0 || std::abs(Height(other) - height) > kSizeTolerance * height) return false;
  const Point a = first.corners.bottom_left, b = other.corners.bottom_left;
  return std::hypot(a.x - b.x, a.y - b.y) <= kReachInHeights * height &&
         std::abs(first.angle - other.angle) < kAngleTolerance;
}

}  // namespace

void JoinRepeatedShows(std::vector<PageObject>& objects) {
  std::unordered_map<QString, std::vector<std::size_t>> by_text;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const PageObject& o = objects[i];
    if (o.kind == ObjectKind::kText && o.editable && o.Bound() && !o.title.trimmed().isEmpty()) {
      by_text[o.title].push_back(i);
    }
  }
  // Each show joins the earliest listed show that it repeats, directly or through others.
  std::vector<std::size_t> holder(objects.size());
  for (std::size_t i = 0; i < holder.size(); ++i) holder[i] = i;
  const auto root = [&](std::size_t i) {
    while (holder[i] != i) i = holder[i] = holder[holder[i]];
    return i;
  };
  bool any = false;
  for (auto& [text, positions] : by_text) {
    if (positions.size() < 2) continue;
    // By height on the page, so that only the neighbours within reach are compared.
    const auto y = [&](std::size_t i) { return objects[i].corners.bottom_left.y; };
    std::ranges::sort(positions, {}, y);
    for (std::size_t k = 0; k < positions.size(); ++k) {
      const PageObject& a = objects[positions[k]];
      for (std::size_t n = k + 1;
           n < positions.size() && y(positions[n]) - y(positions[k]) <= kReachInHeights * Height(a); ++n) {
        const PageObject& b = objects[positions[n]];
        if (a.stream_object != b.stream_object || !SameShow(a, b)) continue;
        const std::size_t ra = root(positions[k]), rb = root(positions[n]);
        holder[std::max(ra, rb)] = std::min(ra, rb);
        any = true;
      }
    }
  }
  if (!any) return;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::size_t first = root(i);
    if (first != i)
      objects[first].copies.push_back(
          {objects[i].id, objects[i].content_node, objects[i].corners, objects[i].content_bytes});
  }
  std::erase_if(objects, [&](const PageObject& o) {
    const auto i = static_cast<std::size_t>(&o - objects.data());
    return root(i) != i;
  });
}

}  // namespace veldomark::app

#include "app/editing/content/repeated_shows.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_object.h"
#include "app/editing/content/text_line.h"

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

/// What a line shows: its font, size and string operands, in order.
std::string ShownStrings(const ContentTree& tree, const TextLine& line) {
  std::string shown;
  for (const int show : line.shows) {
    const ContentNode& node = tree.Node(show);
    const std::string_view operand = ShowOperand(tree, show);
    if (operand.empty()) return {};
    shown += node.state.text.font_name + ' ' + std::to_string(node.state.text.font_size) + ' ';
    shown += operand;
    shown += '\n';
  }
  return shown;
}

}  // namespace

void BindRepeatedShows(std::vector<PageObject>& objects, ContentTree& tree) {
  if (tree.LoadFailed()) return;
  struct Free {
    double y;
    double x;
    int node;
  };
  std::vector<Free> free;
  for (int i = 0; i < tree.NodeCount(); ++i) {
    const ContentNode& node = tree.Node(i);
    if (node.flags.is_matrix_op && node.op != "cm" && node.object_id.empty())
      free.push_back({node.matrix.dy(), node.matrix.dx(), i});
  }
  if (free.empty()) return;
  std::ranges::sort(free, {}, [](const Free& f) { return std::pair(f.y, f.x); });
  std::vector<bool> taken(free.size(), false);
  for (PageObject& object : objects) {
    if (object.kind != ObjectKind::kText || !object.editable || object.content_node < 0 ||
        object.stream_object != tree.StreamObject()) {
      continue;
    }
    const Rect box = object.corners.Box();
    const double reach = kReachInHeights * Height(object);
    const TextLine line = TextLineOf(tree, object.content_node, box);
    std::string shown;
    const Point origin = object.corners.bottom_left;
    for (auto it = std::ranges::lower_bound(free, origin.y - reach, {}, &Free::y);
         it != free.end() && it->y <= origin.y + reach; ++it) {
      const std::size_t k = static_cast<std::size_t>(it - free.begin());
      if (taken[k] || std::hypot(it->x - origin.x, it->y - origin.y) > reach) continue;
      if (!tree.Node(it->node).object_id.empty()) continue;
      const Rect copy_box{box.x0 + it->x - origin.x, box.y0 + it->y - origin.y, box.x1 + it->x - origin.x,
                          box.y1 + it->y - origin.y};
      const TextLine copy = TextLineOf(tree, it->node, copy_box);
      if (copy.shows.empty()) continue;
      if (shown.empty()) shown = ShownStrings(tree, line);
      if (shown.empty() || ShownStrings(tree, copy) != shown) continue;
      taken[k] = true;
      const std::string id = object.id + "_" + std::to_string(object.copies.size() + 1);
      tree.SetObjectId(it->node, id);
      object.copies.push_back({id, it->node, Corners::OfBox(copy_box)});
    }
  }
}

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

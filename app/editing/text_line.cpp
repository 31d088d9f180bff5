#include "app/editing/text_line.h"

#include <cmath>

#include "app/editing/content_tree.h"

namespace veldomark::app {
namespace {

/// How far an operator that continues a line may place its text off the line's baseline, in points.
constexpr double kBaselineTolerance = 0.5;

bool ContinuesLine(const ContentNode& anchor, const ContentNode& node, const Rect& extent) {
  if (!node.object_id.empty() || node.op == "cm" || node.flags.is_text_show) return false;
  const Point origin{node.matrix.dx(), node.matrix.dy()};
  if (!extent.Inflated(1).Contains(origin)) return false;
  const Point direction{anchor.matrix.m11(), anchor.matrix.m12()};
  const double length = std::hypot(direction.x, direction.y);
  if (length == 0) return false;
  const Point offset = origin - Point{anchor.matrix.dx(), anchor.matrix.dy()};
  return std::abs(offset.x * direction.y - offset.y * direction.x) / length <= kBaselineTolerance;
}

}  // namespace

TextLine TextLineOf(const ContentTree& tree, int anchor, const Rect& extent) {
  TextLine line;
  if (anchor < 0 || anchor >= tree.NodeCount()) return line;
  line.anchor = anchor;
  const ContentNode& start = tree.Node(anchor);
  if (start.flags.is_text_show) line.shows.push_back(anchor);  // ' and " place and show at once.
  for (int i = anchor + 1; i < tree.NodeCount(); ++i) {
    const ContentNode& node = tree.Node(i);
    if (node.op == "ET" || node.op == "BT") break;
    if (node.flags.is_matrix_op) {
      if (!ContinuesLine(start, node, extent)) break;
      line.continuations.push_back(i);
    }
    if (node.flags.is_text_show) line.shows.push_back(i);
  }
  return line;
}

}  // namespace veldomark::app

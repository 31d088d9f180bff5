#include "app/editing/text_line.h"

#include <algorithm>
#include <cmath>

#include "app/editing/content_tree.h"

namespace veldomark::app {
namespace {

/// How far an operator that continues a line may place its text off the line's baseline, in points.
constexpr double kBaselineTolerance = 0.5;

bool ContinuesLine(const ContentNode& anchor, const ContentNode& node, const Rect& extent) {
  if (!node.object_id.empty() || node.op == "cm" || node.flags.is_text_show) return false;
  const Point origin{node.matrix.dx(), node.matrix.dy()};
  // A run may start left of where the line's text is seen to start: with blanks that it moves back over.
  if (!extent.Inflated(std::max(1.0, extent.Height())).Contains(origin)) return false;
  const Point direction{anchor.matrix.m11(), anchor.matrix.m12()};
  const double length = std::hypot(direction.x, direction.y);
  if (length == 0) return false;
  const Point offset = origin - Point{anchor.matrix.dx(), anchor.matrix.dy()};
  return std::abs(offset.x * direction.y - offset.y * direction.x) / length <= kBaselineTolerance;
}

/// After an "ET" at `end`, the "BT" of a text object that only goes on along the line: no text or image drawn in
/// between (a rule under a link, a saved state or a colour may stand there), and its first positioning operator
/// continuing the line. kNoNode otherwise.
int NextTextObjectOfLine(const ContentTree& tree, int end, const ContentNode& anchor, const Rect& extent) {
  int begin = kNoNode;
  for (int i = end + 1; i < tree.NodeCount(); ++i) {
    const ContentNode& node = tree.Node(i);
    if (node.flags.is_object && !node.flags.is_path_op) return kNoNode;
    if (begin == kNoNode) {
      if (node.op == "BT") begin = i;
      continue;
    }
    if (node.op == "ET" || node.flags.is_text_show) return kNoNode;
    if (node.flags.is_matrix_op) return ContinuesLine(anchor, node, extent) ? begin : kNoNode;
  }
  return kNoNode;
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
    if (node.op == "ET") {
      // Some writers end the text object between the runs of one line.
      const int next = NextTextObjectOfLine(tree, i, start, extent);
      if (next == kNoNode) break;
      i = next;
      continue;
    }
    if (node.op == "BT") break;
    if (node.flags.is_matrix_op) {
      if (!ContinuesLine(start, node, extent)) break;
      line.continuations.push_back(i);
    }
    if (node.flags.is_text_show) line.shows.push_back(i);
  }
  return line;
}

}  // namespace veldomark::app

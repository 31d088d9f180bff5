#include "app/editing/content/text_line.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/writers/show_codes.h"

namespace veldomark::app {
namespace {

/// How far an operator that continues a line may place its text off the line's baseline, in points.
constexpr double kBaselineTolerance = 0.5;
/// Within this share of the line's height of its start, a positioning operator starts the line over.
constexpr double kOverprintReach = 0.2;

bool ContinuesLine(const ContentTree& tree, const ContentNode& anchor, const ContentNode& node, const Rect& extent) {
  if (!tree.ObjectId(node).empty() || node.op == "cm" || node.flags.is_text_show) return false;
  const Point origin{tree.Matrix(node).dx(), tree.Matrix(node).dy()};
  // A run may start left of where the line's text is seen to start: with blanks that it moves back over.
  if (!extent.Inflated(std::max(1.0, extent.Height())).Contains(origin)) return false;
  const Point direction{tree.Matrix(anchor).m11(), tree.Matrix(anchor).m12()};
  const double length = std::hypot(direction.x, direction.y);
  if (length == 0) return false;
  const Point offset = origin - Point{tree.Matrix(anchor).dx(), tree.Matrix(anchor).dy()};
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
    if (node.flags.is_matrix_op) return ContinuesLine(tree, anchor, node, extent) ? begin : kNoNode;
  }
  return kNoNode;
}

/// Whether two text-showing nodes show the same: the same strings, and the same numbers between them.
bool ShowSame(const ContentTree& tree, int a, int b) {
  const std::vector<ContentValue> first = ShownElements(tree, a), second = ShownElements(tree, b);
  return std::ranges::equal(first, second, [](const ContentValue& x, const ContentValue& y) {
    return x.kind == y.kind && x.bytes == y.bytes && x.number == y.number;
  });
}

/// Whether positioning operator `node` places the line's first string again where the line starts: a fill printed
/// over an outline is another show of the line, not more of it.
bool PrintsOver(const ContentTree& tree, const TextLine& line, int node, const Rect& extent) {
  if (line.shows.empty()) return false;
  const ContentNode& anchor = tree.Node(line.anchor);
  const ContentNode& n = tree.Node(node);
  if (std::hypot(tree.Matrix(n).dx() - tree.Matrix(anchor).dx(), tree.Matrix(n).dy() - tree.Matrix(anchor).dy()) >
      kOverprintReach * extent.Height()) {
    return false;
  }
  for (int i = node + 1; i < tree.NodeCount() && tree.Node(i).op != "ET"; ++i) {
    if (tree.Node(i).flags.is_text_show) return ShowSame(tree, i, line.shows.front());
    if (tree.Node(i).flags.is_matrix_op) return false;
  }
  return false;
}

/// Where a show's text stands above the baseline that places it, in points.
double RiseOf(const ContentTree& tree, const ContentNode& show) {
  return tree.State(show).text.rise * tree.State(show).matrix_scale;
}

}  // namespace

TextLine TextLineOf(const ContentTree& tree, int anchor, const Rect& extent) {
  TextLine line;
  if (anchor < 0 || anchor >= tree.NodeCount()) return line;
  line.anchor = anchor;
  const ContentNode& start = tree.Node(anchor);
  if (start.flags.is_text_show) line.shows.push_back(anchor);  // ' and " place and show at once.
  // A show raised or lowered off the line's baseline (a superscript, a note's mark) draws a text of its own, which
  // the listing gives apart: it is not the line's.
  const auto on_baseline = [&](const ContentNode& show) {
    return line.shows.empty() ||
           std::abs(RiseOf(tree, show) - RiseOf(tree, tree.Node(line.shows.front()))) <= kBaselineTolerance;
  };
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
      if (!ContinuesLine(tree, start, node, extent) || PrintsOver(tree, line, i, extent)) break;
      line.continuations.push_back(i);
    }
    if (node.flags.is_text_show && on_baseline(node)) line.shows.push_back(i);
  }
  return line;
}

}  // namespace veldomark::app

/*
 * Finds how the operators of a content tree belong together, and writes new operator text into its
 * bytes. The walks rely on nodes being numbered in the order of their operators: neighbours are
 * one index apart, and a scope is found by climbing the parents. For writing, the decimals follow
 * from the scale that the numbers will be drawn at, the operator is formatted with them, and the
 * text is recorded as an edit with just the blanks that keep its tokens apart from their
 * neighbours. The tree itself is never changed here; changes gather in the caller's
 * `ContentEdits`.
 */
#include "app/editing/content/content_scope.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/model/util/units.h"
#include "engine/api/content_operators.h"

namespace veldomark::app {
namespace {

/// Scale and turn terms: six decimals keep cos 30° to 0.866025, well within a hundredth of a point on a page.
constexpr int kTermDecimals = 6;
// `DecimalsFor` uses this as the upper bound of a clamp, so a precision passed to it must not
// exceed 10.
constexpr int kMostDecimals = 10;

bool IsBlank(char c) { return IsContentWhitespace(c); }

}  // namespace

bool IsInside(const ContentTree& tree, int node, int scope) {
  // The climb starts at the parent, so a node is not inside itself, and `kNoNode` is inside
  // nothing.
  for (int at = node == kNoNode ? kNoNode : tree.Node(node).parent; at != kNoNode; at = tree.Node(at).parent) {
    if (at == scope) return true;
  }
  return false;
}

bool IsPaintingOp(std::string_view op) {
  static constexpr std::string_view kPainting[] = {"b", "b*", "B", "B*", "f", "f*", "F", "n", "s", "S"};
  return std::ranges::find(kPainting, op) != std::end(kPainting);
}

bool IsTextPositioningOp(std::string_view op) {
  return op == "Tm" || op == "Td" || op == "TD" || op == "T*" || op == "'" || op == "\"";
}

// Walks back from `node` to the path's first operator, then forward to the one that paints it. The
// walk back stops short of the root at 0 and of an earlier painting operator, which ends the path
// before. If the path's run ends unpainted, `painting` keeps its initial value.
PathNodes PathAround(const ContentTree& tree, int node) {
  const int path = tree.Node(node).path_index;
  const auto in_path = [&](int i) {
    const ContentNode& n = tree.Node(i);
    return n.path_index == path && (n.flags.is_path_op || IsPaintingOp(n.op) || n.op == "W" || n.op == "W*");
  };
  PathNodes nodes;
  nodes.first = node;
  while (nodes.first > 1 && in_path(nodes.first - 1) && !IsPaintingOp(tree.Node(nodes.first - 1).op)) --nodes.first;
  for (int i = nodes.first; i < tree.NodeCount() && in_path(i); ++i) {
    const ContentNode& n = tree.Node(i);
    nodes.last = i;
    if (n.op == "W" || n.op == "W*") nodes.clips = true;
    // An m starts a subpath but draws nothing, so "m l l" has two segments.
    if (n.flags.is_path_op && n.op != "m") ++nodes.segments;
    if (IsPaintingOp(n.op)) {
      nodes.painting = i;
      break;
    }
  }
  return nodes;
}

// A position holds until the next positioning operator: in "Tm Tj TJ Td Tj", Tm places the first
// two shows and Td the last. The quote operators position and show at once, so they head their own
// list and end the one before.
std::vector<int> TextShownBy(const ContentTree& tree, int positioning) {
  std::vector<int> shown;
  const ContentNode& p = tree.Node(positioning);
  if (p.flags.is_text_show) shown.push_back(positioning);
  for (int i = positioning + 1; i < tree.NodeCount(); ++i) {
    const ContentNode& n = tree.Node(i);
    if (n.op == "ET" || n.op == "BT" || (IsTextPositioningOp(n.op))) break;
    if (n.flags.is_text_show) shown.push_back(i);
  }
  return shown;
}

int CountDrawingsAfter(const ContentTree& tree, int from, int scope) {
  int count = 0;
  std::set<int> paths;
  // What a scope holds stands in one run, so the first node outside ends the count.
  for (int i = from + 1; i < tree.NodeCount() && IsInside(tree, i, scope); ++i) {
    const ContentNode& n = tree.Node(i);
    if (n.flags.is_path_op || IsPaintingOp(n.op)) {
      // Operators with the same `path_index` make one drawing and are counted at the first of
      // them.
      if (n.path_index >= 0 && paths.insert(n.path_index).second) ++count;
    } else if (n.flags.is_object) {
      ++count;
    }
  }
  return count;
}

QTransform OperandMatrix(const ContentTree& tree, int node) {
  const ContentNode& n = tree.Node(node);
  std::array<double, 6> values{1, 0, 0, 1, 0, 0};
  const bool translation = n.op == "Td" || n.op == "TD";
  // Operands are indexed right-aligned in six places, so the two of Td and TD are at 4 and 5: "5 7
  // Td" gives {1, 0, 0, 1, 5, 7}. A number that cannot be read keeps its identity value.
  for (std::size_t i = translation ? 4 : 0; i < 6; ++i) {
    values[i] = ReadContentNumber(tree.Text(tree.Operands(n)[i])).value_or(values[i]);
  }
  return {values[0], values[1], values[2], values[3], values[4], values[5]};
}

int DecimalsUnder(int precision, const QTransform& ctm) {
  // The longer of the two transformed unit vectors is the scale at which a rounding error shows
  // most.
  return DecimalsFor(precision, std::max(std::hypot(ctm.m11(), ctm.m12()), std::hypot(ctm.m21(), ctm.m22())));
}

int DecimalsFor(int precision, double scale) {
  // Written as a negation so that NaN is caught too.
  if (!(scale > 0) || !std::isfinite(scale)) return precision;
  // Adds a decimal for each started power of ten: precision 2 at scale 50 gives 2 + 2 = 4. A scale
  // below 1 takes none away.
  return std::clamp(precision + static_cast<int>(std::ceil(std::log10(std::max(scale, 1.0)))), precision,
                    kMostDecimals);
}

std::string OperatorText(std::string_view name, std::initializer_list<ContentValue> operands) {
  return FormatContentOperator(name, std::span(operands.begin(), operands.size())).value_or(std::string());
}

std::string MatrixText(std::string_view op, const QTransform& m, int decimals, QTransform* written) {
  // Coordinates multiply the error of these terms, so they get at least six places even where the
  // offsets need fewer.
  const int terms = std::max(decimals, kTermDecimals);
  // A term that overflowed is written as 0, as any number that is not finite is.
  const auto number = [](double value, int places) {
    return ContentValue::Number(std::isfinite(value) ? value : 0, places);
  };
  const std::string text =
      OperatorText(op, {number(m.m11(), terms), number(m.m12(), terms), number(m.m21(), terms), number(m.m22(), terms),
                        number(m.dx(), decimals), number(m.dy(), decimals)});
  if (written) {
    // What the text stands for, as the engine reads it.
    const std::vector<ContentValue> read = ReadContentValues(text);
    std::array<double, 6> values{};
    for (std::size_t i = 0; i < values.size() && i < read.size(); ++i) values[i] = read[i].number;
    *written = QTransform(values[0], values[1], values[2], values[3], values[4], values[5]);
  }
  return text;
}

int FindObjectNode(const ContentTree& tree, std::string_view object_id, bool ContentNodeFlags::*flag) {
  // Whoever lists the objects may mark more of an object's operators than the one asked for.
  for (int i = tree.FindObject(object_id); i != kNoNode && i < tree.NodeCount(); ++i) {
    const ContentNode& node = tree.Node(i);
    // An object's nodes are taken to follow each other; the first with another identifier ends the
    // search.
    if (tree.ObjectId(node) != object_id) return kNoNode;
    if (node.flags.*flag) return i;
  }
  return kNoNode;
}

bool NeedsSeparatorBefore(std::string_view bytes, std::size_t offset) {
  return offset > 0 && offset <= bytes.size() && !IsBlank(bytes[offset - 1]);
}

bool NeedsSeparatorAfter(std::string_view bytes, std::size_t offset) {
  return offset < bytes.size() && !IsBlank(bytes[offset]);
}

// Replacing "Tj" in "(a)Tj(b)Tj" adds a newline on both sides, as neither neighbour is a blank;
// between blanks the text goes in as it is. The ends of the bytes need no separator.
void ReplaceSeparated(ContentEdits& edits, std::string_view bytes, ByteRange range, std::string text) {
  const bool joined_before = NeedsSeparatorBefore(bytes, range.start);
  const bool joined_after = NeedsSeparatorAfter(bytes, range.end);
  if (text.empty()) {
    if (joined_before && joined_after) text = " ";  // The tokens on either side must not run together.
  } else {
    if (joined_before && !IsBlank(text.front())) text.insert(0, "\n");
    if (joined_after && !IsBlank(text.back())) text += '\n';
  }
  edits.Replace(range.start, range.end, std::move(text));
}

void InsertSeparatedBefore(ContentEdits& edits, std::string_view bytes, std::size_t offset, std::string text) {
  // The newline added here already parts the text from what follows, so at most one more is put in
  // front.
  ReplaceSeparated(edits, bytes, {offset, offset}, std::move(text) + '\n');
}

void InsertSeparatedAfter(ContentEdits& edits, std::string_view bytes, std::size_t offset, std::string text) {
  ReplaceSeparated(edits, bytes, {offset, offset}, '\n' + std::move(text));
}

}  // namespace veldomark::app

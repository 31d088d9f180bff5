#include "app/editor/object_facts.h"

#include "app/editing/content/content_scope.h"

namespace veldomark::app {
namespace {

bool Valid(const ContentTree& tree, int node) { return node > kRootNode && node < tree.NodeCount(); }

}  // namespace

NodeRange ParagraphAround(const ContentTree& tree, int positioning) {
  if (!Valid(tree, positioning)) return {};
  int start = positioning;
  while (start > kRootNode + 1 && tree.Node(start).op != "Tm" && tree.Node(start).op != "BT") --start;
  int end = start + 1;
  for (; end < tree.NodeCount(); ++end) {
    const std::string& op = tree.Node(end).op;
    if (op == "ET" || op == "Tm" || op == "BT") break;
  }
  return {start, end};
}

bool InParagraph(const ContentTree& tree, int positioning) {
  const NodeRange paragraph = ParagraphAround(tree, positioning);
  int shows = 0;
  for (int i = paragraph.first; i < paragraph.end; ++i) {
    if (tree.Node(i).flags.is_text_show && ++shows >= 2) return true;
  }
  return false;
}

bool PartOfPath(const ContentTree& tree, int node) {
  if (!Valid(tree, node) || tree.Node(node).op == "re" || !tree.Node(node).flags.is_path_op) return false;
  return PathAround(tree, node).segments >= 2;
}

int TextRenderMode(const ContentTree& tree, int positioning) {
  if (!Valid(tree, positioning)) return -1;
  const std::vector<int> shown = TextShownBy(tree, positioning);
  return shown.empty() ? -1 : tree.Node(shown.front()).state.text.render_mode;
}

PaintMode PathPaintMode(const ContentTree& tree, int node) {
  if (!Valid(tree, node) || !tree.Node(node).flags.is_path_op) return PaintMode::kUnknown;
  const PathNodes path = PathAround(tree, node);
  if (path.painting == kNoNode) return PaintMode::kUnknown;
  const std::string& op = tree.Node(path.painting).op;
  if (op == "f" || op == "f*" || op == "F") return PaintMode::kFill;
  if (op == "S" || op == "s") return PaintMode::kStroke;
  if (op == "B" || op == "B*" || op == "b" || op == "b*") return PaintMode::kFillStroke;
  if (op == "n") return PaintMode::kNone;
  return PaintMode::kUnknown;
}

}  // namespace veldomark::app

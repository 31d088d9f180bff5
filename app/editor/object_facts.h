// What a selected object's content operators say of it: whether it is one line of a paragraph or one segment of a
// longer path, how its text is rendered and how its path is painted.
#pragma once

#include "app/editing/content/content_tree.h"
#include "app/editor/inspector_rows.h"

namespace veldomark::app {

/// The nodes of a text line's paragraph: from its "BT" or "Tm" up to the next "ET", "BT" or "Tm" (excluded).
struct NodeRange {
  int first = 0;
  int end = 0;
  bool Contains(int node) const { return node >= first && node < end; }
};
NodeRange ParagraphAround(const ContentTree& tree, int positioning);
/// A text line whose paragraph shows text more than once.
bool InParagraph(const ContentTree& tree, int positioning);
/// A segment of a path that has other segments; a rectangle never is one.
bool PartOfPath(const ContentTree& tree, int node);
/// The rendering mode at the operator that shows the line; -1 when there is none.
int TextRenderMode(const ContentTree& tree, int positioning);
PaintMode PathPaintMode(const ContentTree& tree, int node);

}  // namespace veldomark::app

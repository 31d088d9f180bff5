// Questions the writers ask of a content tree: which operators belong to one object, what is drawn where a state is in
// force, and how numbers are written back.
#pragma once

#include <QTransform>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/editing/content/content_edits.h"
#include "app/editing/content/content_tree.h"

namespace veldomark::app {

/// Whether `node` stands inside the saved state `scope` (a "q" node or the root), at any depth.
bool IsInside(const ContentTree& tree, int node, int scope);

/// Whether the operator paints a path: b b* B B* f f* F n s S.
bool IsPaintingOp(std::string_view op);
bool IsTextPositioningOp(std::string_view op);

/// The nodes of one path: from its first construction operator to its painting operator.
struct PathNodes {
  int first = kNoNode;
  int painting = kNoNode;  ///< kNoNode for a path that is never painted.
  int last = kNoNode;      ///< The painting operator, or the last construction operator.
  bool clips = false;      ///< A W or W* stands in it.
  int segments = 0;        ///< Construction operators other than m.
};
PathNodes PathAround(const ContentTree& tree, int node);

/// The text-showing operators that a positioning node places: up to the next positioning operator or ET.
std::vector<int> TextShownBy(const ContentTree& tree, int positioning);

/// Counts what is drawn after `from` while the saved state `scope` lasts: each image, shading, text-showing operator
/// and path once (a path by its painting operator).
int CountDrawingsAfter(const ContentTree& tree, int from, int scope);

/// The matrix that a matrix operator's own operands give (a translation for Td and TD).
QTransform OperandMatrix(const ContentTree& tree, int node);

/// How many decimals a coordinate needs so that, written in a space scaled by `scale` against the page, it stays as
/// exact as `precision` decimals are on the page.
int DecimalsFor(int precision, double scale);
/// The same in the space of `ctm`.
int DecimalsUnder(int precision, const QTransform& ctm);

/// The matrix operator `op` ("cm", "Tm") that sets `m`: the scale and turn terms with enough decimals that nothing
/// distorts, the translation with `decimals`; a term that is not finite as 0. `written` gets the matrix that the text
/// stands for.
std::string MatrixText(std::string_view op, const QTransform& m, int decimals, QTransform* written = nullptr);

/// An operator with its operands, as the engine's content writer writes them; empty when a number is not finite,
/// which no content may hold.
std::string OperatorText(std::string_view name, std::initializer_list<ContentValue> operands);

/// The first node from the one that carries `object_id` on that also carries it and has `flag` set.
int FindObjectNode(const ContentTree& tree, std::string_view object_id, bool ContentNodeFlags::*flag);

/// Whether new operator text put before or after the byte at `offset` must be kept apart from the token there.
bool NeedsSeparatorBefore(std::string_view bytes, std::size_t offset);
bool NeedsSeparatorAfter(std::string_view bytes, std::size_t offset);

/// Edits that keep new operator text apart from the tokens around it.
void ReplaceSeparated(ContentEdits& edits, std::string_view bytes, ByteRange range, std::string text);
/// `text` and a line feed, before the token at `offset`.
void InsertSeparatedBefore(ContentEdits& edits, std::string_view bytes, std::size_t offset, std::string text);
/// A line feed and `text`, after the token that ends at `offset`.
void InsertSeparatedAfter(ContentEdits& edits, std::string_view bytes, std::size_t offset, std::string text);

}  // namespace veldomark::app

// Moving, resizing and turning texts and images.
#include <cmath>

#include "app/editing/content/content_scope.h"
#include "app/editing/writers/geometry_writer.h"
#include "app/editing/writers/text_pins.h"
#include "app/model/util/units.h"

namespace veldomark::app {
namespace {

/// Two matrices as good as inverse to each other.
bool UndoesExactly(const QTransform& m, const QTransform& undo) {
  const QTransform product = m * undo;
  constexpr double kTolerance = 1e-9;
  return std::abs(product.m11() - 1) < kTolerance && std::abs(product.m12()) < kTolerance &&
         std::abs(product.m21()) < kTolerance && std::abs(product.m22() - 1) < kTolerance &&
         std::abs(product.dx()) < kTolerance && std::abs(product.dy()) < kTolerance;
}

/// Whether the node stands between BT and ET.
bool InTextObject(const ContentTree& tree, int node) {
  for (int i = node - 1; i > 0; --i) {
    if (tree.Node(i).op == "ET") return false;
    if (tree.Node(i).op == "BT") return true;
  }
  return false;
}

/// Whether the saved state `scope` draws nothing but `drawing`, a path that only clips aside.
bool DrawsOnly(const ContentTree& tree, int scope, int drawing) {
  for (int i = scope + 1; i < tree.NodeCount() && IsInside(tree, i, scope); ++i) {
    const ContentNode& n = tree.Node(i);
    if (n.flags.is_path_op || IsPaintingOp(n.op)) {
      const PathNodes path = PathAround(tree, i);
      if (!path.clips || path.painting == kNoNode || tree.Node(path.painting).op != "n") return false;
    } else if (n.flags.is_object && i != drawing) {
      return false;
    }
  }
  return true;
}

/// The outermost saved state around `drawing` that draws it alone and clips it on the way, as generators frame each
/// image with a clip of its own bounds; kNoNode when there is none. Such a clip has to go where the image goes.
int OwnClipFrame(const ContentTree& tree, int drawing) {
  int frame = kNoNode;
  for (int scope = tree.Node(drawing).parent; scope != kNoNode && scope != kRootNode; scope = tree.Node(scope).parent) {
    if (!DrawsOnly(tree, scope, drawing)) break;
    frame = scope;
  }
  if (frame == kNoNode) return kNoNode;
  for (int i = frame + 1; i < drawing; ++i) {
    const std::string_view op = tree.Node(i).op;
    if ((op == "W" || op == "W*") && IsInside(tree, drawing, tree.Node(i).parent)) return frame;
  }
  return kNoNode;
}

}  // namespace

ContentWrite GeometryWriter::ApplyTextGeometry(std::string_view object_id, const QTransform& wanted) const {
  if (tree_.LoadFailed()) return ContentWrite::Refused(LoadRefusal(tree_));
  const int p = FindObjectNode(tree_, object_id, &ContentNodeFlags::is_matrix_op);
  if (p == kNoNode) {
    // Text shown where its text object starts is placed by its showing operator: it gets a matrix of its own.
    const int shown = tree_.FindObject(object_id);
    if (shown != kNoNode && tree_.Node(shown).flags.is_text_show && tree_.Node(shown).text_node == kRootNode) {
      return PlaceLine(kRootNode, shown, wanted);
    }
    return ContentWrite::Refused(WriteRefusal::kObjectNotFound);
  }
  return tree_.Node(p).op == "cm" ? PlaceByConcat(p, wanted) : PlaceByText(p, wanted);
}

QTransform GeometryWriter::CurrentPlacement(std::string_view object_id) const {
  const int p = tree_.FindObject(object_id);
  if (p == kNoNode) return {};
  if (tree_.Node(p).flags.is_text_show && !tree_.Node(p).flags.is_matrix_op) return tree_.CtmAt(p);
  if (tree_.Node(p).op != "cm") return tree_.Matrix(p);
  for (int i = p + 1; i < tree_.NodeCount() && IsInside(tree_, i, tree_.Node(p).parent); ++i) {
    const ContentNode& n = tree_.Node(i);
    if (n.flags.is_text_show) return n.text_node == kRootNode ? tree_.CtmAt(i) : tree_.Matrix(n.text_node);
    if (n.flags.is_object) return tree_.CtmAt(i);
  }
  return tree_.Matrix(p);
}

ContentWrite GeometryWriter::PlaceByText(int positioning, const QTransform& wanted) const {
  const int first_shown = positioning == kRootNode ? kNoNode : positioning;
  return PlaceLine(positioning, first_shown, wanted);
}

ContentWrite GeometryWriter::PlaceLine(int positioning, int anchor, const QTransform& wanted) const {
  const int at = positioning == kRootNode ? anchor : positioning;
  bool invertible = false;
  const QTransform ctm = tree_.CtmAt(at);
  const QTransform inverse = ctm.inverted(&invertible);
  if (!invertible) return ContentWrite::Refused(WriteRefusal::kSingularMatrix);
  const int decimals = DecimalsUnder(tree_.Precision(), ctm);

  ContentWrite result;
  QTransform line;
  if (positioning == kRootNode) {
    // The text stands where its text object starts: give it a matrix of its own.
    InsertSeparatedBefore(result.edits, tree_.Bytes(), tree_.Node(anchor).bytes.start,
                          MatrixText("Tm", wanted * inverse, decimals, &line));
  } else {
    std::optional<std::string> text = AbsoluteLineText(tree_, positioning, wanted * inverse, decimals, &line);
    if (!text) return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
    ReplaceSeparated(result.edits, tree_.Bytes(), tree_.Node(positioning).bytes, std::move(*text));
  }
  result.written = line * ctm;

  // The next line may be placed relative to this one: it keeps its place by being placed absolutely.
  for (int i = at + 1; i < tree_.NodeCount(); ++i) {
    const ContentNode& n = tree_.Node(i);
    if (n.op == "ET" || n.op == "BT" || n.op == "Tm") break;
    if (!IsTextPositioningOp(n.op)) continue;
    std::optional<std::string> text = AbsolutePlacement(tree_, i, tree_.Matrix(n));
    if (!text) return ContentWrite::Refused(WriteRefusal::kSingularMatrix);
    ReplaceSeparated(result.edits, tree_.Bytes(), n.bytes, std::move(*text));
    break;
  }
  return result;
}

ContentWrite GeometryWriter::PlaceByConcat(int concat, const QTransform& wanted) const {
  const ContentNode& p = tree_.Node(concat);
  const int scope = p.parent;
  int drawing = kNoNode;
  for (int i = concat + 1; i < tree_.NodeCount() && IsInside(tree_, i, scope) && drawing == kNoNode; ++i) {
    if (tree_.Node(i).flags.is_object) drawing = i;
  }
  if (drawing == kNoNode) return ContentWrite::Refused(WriteRefusal::kObjectNotFound);
  const ContentNode& d = tree_.Node(drawing);

  if (d.flags.is_text_show) {
    // The text has a place of its own inside its text object, where it can be moved alone.
    return PlaceLine(d.text_node, drawing, wanted);
  }
  if (d.op != "Do" && d.op != "EI") return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);

  const QTransform image = tree_.CtmAt(drawing);
  bool invertible = false;
  const QTransform image_inverse = image.inverted(&invertible);
  const QTransform before = tree_.CtmAt(concat);
  const QTransform before_inverse = before.inverted(&invertible);
  if (!invertible || !image.isInvertible()) return ContentWrite::Refused(WriteRefusal::kSingularMatrix);
  if (const int frame = OwnClipFrame(tree_, drawing); frame != kNoNode) return MoveFrame(frame, image, wanted);
  if (CountDrawingsAfter(tree_, concat, scope) > 1) return Wrap(drawing, image, wanted);

  // The "cm" places this image alone: it takes the new place, and the operators between it and the image stay.
  const QTransform between = image * tree_.Matrix(p).inverted();
  const QTransform operand = tree_.Matrix(p) * image_inverse * wanted * before_inverse;
  const int decimals = DecimalsUnder(tree_.Precision(), before);
  ContentWrite result;
  QTransform written;
  ReplaceSeparated(result.edits, tree_.Bytes(), p.bytes, MatrixText("cm", operand, decimals, &written));
  result.written = between * written * before;

  // A "cm" that undid the old one, to give what follows its space back, now undoes the new one.
  const QTransform old_operand = OperandMatrix(tree_, concat);
  for (int i = drawing + 1; i < tree_.NodeCount() && IsInside(tree_, i, scope); ++i) {
    const ContentNode& n = tree_.Node(i);
    if (n.op != "cm" || n.parent != scope) continue;
    if (UndoesExactly(old_operand, OperandMatrix(tree_, i))) {
      ReplaceSeparated(result.edits, tree_.Bytes(), n.bytes, MatrixText("cm", written.inverted(), decimals));
    }
    break;
  }
  return result;
}

ContentWrite GeometryWriter::MoveFrame(int frame, const QTransform& current, const QTransform& wanted) const {
  // Everything in the frame, its clip and the image, goes the way the image goes: a "cm" that opens the frame
  // takes the change, or one is written there.
  const QTransform change = current.inverted() * wanted;
  const QTransform before = tree_.CtmAt(frame);
  bool invertible = false;
  const QTransform before_inverse = before.inverted(&invertible);
  if (!invertible) return ContentWrite::Refused(WriteRefusal::kSingularMatrix);
  const int decimals = DecimalsUnder(tree_.Precision(), before);
  const int first = frame + 1;
  const bool opens_with_cm =
      first < tree_.NodeCount() && tree_.Node(first).op == "cm" && tree_.Node(first).parent == frame;
  const QTransform opening = opens_with_cm ? tree_.Matrix(first) : before;
  ContentWrite result;
  QTransform written;
  const std::string cm = MatrixText("cm", opening * change * before_inverse, decimals, &written);
  if (opens_with_cm) {
    ReplaceSeparated(result.edits, tree_.Bytes(), tree_.Node(first).bytes, cm);
  } else {
    InsertSeparatedAfter(result.edits, tree_.Bytes(), tree_.Node(frame).bytes.end, cm);
  }
  // What the frame draws stands under the opening matrix: it now stands under the one written.
  result.written = current * opening.inverted() * written * before;
  return result;
}

ContentWrite GeometryWriter::Wrap(int drawing, const QTransform& current, const QTransform& wanted) const {
  if (InTextObject(tree_, drawing)) return ContentWrite::Refused(WriteRefusal::kCannotIsolate);
  const ContentNode& d = tree_.Node(drawing);
  // In force at the drawing, the new "cm" acts in the image's own space.
  ContentWrite result;
  QTransform written;
  InsertSeparatedBefore(
      result.edits, tree_.Bytes(), d.bytes.start,
      OperatorText("q", {}) + "\n" +
          MatrixText("cm", wanted * current.inverted(), DecimalsUnder(tree_.Precision(), current), &written));
  InsertSeparatedAfter(result.edits, tree_.Bytes(), d.bytes.end, OperatorText("Q", {}));
  result.written = written * current;
  return result;
}

}  // namespace veldomark::app

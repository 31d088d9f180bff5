// Moving and reshaping the segments and rectangles of paths.
#include <array>
#include <cmath>

#include "app/editing/content/content_scope.h"
#include "app/editing/writers/geometry_writer.h"

namespace veldomark::app {
namespace {

// Allowed on each axis by itself, in page space: points 0.0009 apart both ways still count as the
// same.
constexpr double kSamePoint = 0.001;
// Compared with the matrix entries themselves, not with an angle.
constexpr double kStraight = 1e-9;

bool Near(QPointF a, QPointF b) {
  return std::abs(a.x() - b.x()) <= kSamePoint && std::abs(a.y() - b.y()) <= kSamePoint;
}

/// How many points after the start each segment operator takes.
int PointsOf(std::string_view op) { return op == "l" ? 1 : op == "c" ? 3 : op == "v" || op == "y" ? 2 : 0; }

/// "x y x y ... op", each point mapped by `inverse` into the operator's space; `written` gets them back in page space.
std::string SegmentText(std::span<const QPointF> points, std::string_view op, const QTransform& ctm,
                        const QTransform& inverse, int decimals, std::vector<QPointF>* written) {
  std::vector<ContentValue> operands;
  for (const QPointF& point : points) {
    const QPointF user = inverse.map(point);
    for (const double value : {user.x(), user.y()}) {
      // A content stream has no way to write an infinity or a NaN, so such a coordinate becomes 0.
      operands.push_back(ContentValue::Number(std::isfinite(value) ? value : 0, decimals));
    }
  }
  std::string text = FormatContentOperator(op, operands).value_or(std::string());
  if (written) {
    // Where the points are, as the engine reads them.
    const std::vector<ContentValue> read = ReadContentValues(text);
    // Takes the numbers in pairs, so that the six of a "c" give three points. They are appended,
    // which lets `MoveSegment` put the segment's start in first.
    for (std::size_t i = 0; i + 1 < read.size(); i += 2)
      written->push_back(ctm.map(QPointF(read[i].number, read[i + 1].number)));
  }
  return text;
}

}  // namespace

// The node's matrix serves as a store of points here: its translation is the end, its second row
// the last control point (the only one of "v" and "y"), its first row the first control point of a
// "c". With the start in front, "l" gives two points, "v" and "y" three, "c" four; other operators
// give none.
std::vector<QPointF> SegmentPointsOf(const ContentTree& tree, const ContentNode& node) {
  const int count = PointsOf(node.op);
  if (count == 0) return {};
  const QTransform& m = tree.Matrix(node);
  std::vector<QPointF> points{tree.CurrentPoint(node)};
  if (count == 3) points.emplace_back(m.m11(), m.m12());
  if (count >= 2) points.emplace_back(m.m21(), m.m22());
  points.emplace_back(m.dx(), m.dy());
  return points;
}

// Moves one point, numbered as in `SegmentPointsOf` (0 is the start), and leaves the others where
// the tree has them.
ContentWrite GeometryWriter::ApplySegmentPoint(std::string_view object_id, int point, QPointF at,
                                               std::vector<QPointF>* written_points) const {
  if (tree_.LoadFailed()) return ContentWrite::Refused(LoadRefusal(tree_));
  const int node = FindObjectNode(tree_, object_id, &ContentNodeFlags::is_path_op);
  if (node == kNoNode) return ContentWrite::Refused(WriteRefusal::kObjectNotFound);
  PathGeometry wanted{.points = SegmentPointsOf(tree_, tree_.Node(node))};
  // An operator that is no segment has an empty list, so every index is refused here; an "l" takes
  // 0 and 1.
  if (point < 0 || point >= std::ssize(wanted.points) || !std::isfinite(at.x()) || !std::isfinite(at.y()))
    return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  wanted.points[static_cast<std::size_t>(point)] = at;
  return MoveSegment(node, wanted, written_points);
}

ContentWrite GeometryWriter::ApplyPathGeometry(std::string_view object_id, const PathGeometry& wanted,
                                               std::vector<QPointF>* written_points) const {
  if (tree_.LoadFailed()) return ContentWrite::Refused(LoadRefusal(tree_));
  const int p = FindObjectNode(tree_, object_id, &ContentNodeFlags::is_path_op);
  if (p == kNoNode) return ContentWrite::Refused(WriteRefusal::kObjectNotFound);
  // Must come before the next test, which would refuse "re" as an operator without points.
  if (tree_.Node(p).op == "re") return PlaceRectangle(p, wanted.rectangle, written_points);
  if (PointsOf(tree_.Node(p).op) == 0) return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  return MoveSegment(p, wanted, written_points);
}

// Writes the segment anew from page-space points, the start first, and moves the end of the
// operator before it when the start has changed. `written_points` is set only on success, in the
// same order.
ContentWrite GeometryWriter::MoveSegment(int node, const PathGeometry& wanted,
                                         std::vector<QPointF>* written_points) const {
  const ContentNode& p = tree_.Node(node);
  const int count = PointsOf(p.op);
  if (static_cast<int>(wanted.points.size()) != count + 1)
    return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  const QTransform ctm = tree_.CtmAt(node);
  bool invertible = false;
  const QTransform inverse = ctm.inverted(&invertible);
  if (!invertible) return ContentWrite::Refused(WriteRefusal::kSingularMatrix);
  const int decimals = DecimalsUnder(tree_.Precision(), ctm);

  ContentWrite result;
  std::vector<QPointF> written;
  const QPointF start = wanted.points.front();
  if (!Near(start, tree_.CurrentPoint(p))) {
    // The segment starts where the operator before it ends: that one moves its end, keeping its own control points.
    const int previous = node - 1;
    const ContentNode* m = previous > 0 ? &tree_.Node(previous) : nullptr;
    // The neighbour must be a path operator of the same path whose stored end is the point this
    // segment starts from; otherwise moving that end would not move the start.
    if (!m || m->path_index != p.path_index || !m->flags.is_path_op ||
        !Near(QPointF(tree_.Matrix(*m).dx(), tree_.Matrix(*m).dy()), tree_.CurrentPoint(p))) {
      return ContentWrite::Refused(WriteRefusal::kCannotIsolate);
    }
    std::vector<QPointF> points;
    if (m->op == "c") points = {QPointF(tree_.Matrix(*m).m11(), tree_.Matrix(*m).m12())};
    if (m->op == "c" || m->op == "v" || m->op == "y")
      points.emplace_back(tree_.Matrix(*m).m21(), tree_.Matrix(*m).m22());
    points.push_back(start);
    // An "m" draws nothing itself and may always move. Moving a segment's end reshapes that
    // segment, so the caller must ask for it; "re" has no such end and is refused even then.
    const bool movable = m->op == "m" || (wanted.join_previous_segment && PointsOf(m->op) > 0);
    if (!movable) return ContentWrite::Refused(WriteRefusal::kCannotIsolate);
    std::vector<QPointF> previous_written;
    ReplaceSeparated(result.edits, tree_.Bytes(), m->bytes,
                     SegmentText(points, m->op, ctm, inverse, decimals, &previous_written));
    // Only the last point, the joint, belongs to this segment; those before it are the neighbour's
    // control points.
    written.push_back(previous_written.back());
  } else {
    // A start within the tolerance is not written, so the point in force is reported, not the
    // wanted one.
    written.push_back(tree_.CurrentPoint(p));
  }
  ReplaceSeparated(result.edits, tree_.Bytes(), p.bytes,
                   SegmentText(std::span(wanted.points).subspan(1), p.op, ctm, inverse, decimals, &written));
  if (written_points) *written_points = std::move(written);
  return result;
}

// `wanted` maps the unit square onto the page. An upright rectangle only gets new operands; a
// turned one is drawn in a coordinate system of its own.
ContentWrite GeometryWriter::PlaceRectangle(int node, const QTransform& wanted,
                                            std::vector<QPointF>* written_points) const {
  const ContentNode& p = tree_.Node(node);
  const QTransform ctm = tree_.CtmAt(node);
  bool invertible = false;
  const QTransform inverse = ctm.inverted(&invertible);
  if (!invertible) return ContentWrite::Refused(WriteRefusal::kSingularMatrix);
  const int decimals = DecimalsUnder(tree_.Precision(), ctm);
  // Qt applies the left factor first: from the unit square to the page, then back into user space.
  const QTransform user = wanted * inverse;  // The unit square in the rectangle's own space.

  ContentWrite result;
  QTransform written;
  const auto number = [&](double value) { return ContentValue::Number(std::isfinite(value) ? value : 0, decimals); };
  // What a rectangle operator stands for, as the engine reads it.
  const auto read = [](const std::string& text) {
    std::array<double, 4> values{};
    const std::vector<ContentValue> operands = ReadContentValues(text);
    for (std::size_t i = 0; i < values.size() && i < operands.size(); ++i) values[i] = operands[i].number;
    return values;
  };
  double w = 0, h = 0;
  // Scales of 20 and 10 at (5, 7) give "5 7 20 10 re". A mirrored rectangle stays here with a
  // negative side, while a quarter turn goes to the other branch, its scale lying in `m12` and
  // `m21`.
  if (std::abs(user.m12()) < kStraight && std::abs(user.m21()) < kStraight) {
    std::string text =
        OperatorText("re", {number(user.dx()), number(user.dy()), number(user.m11()), number(user.m22())});
    const auto [x, y, rw, rh] = read(text);
    ReplaceSeparated(result.edits, tree_.Bytes(), p.bytes, std::move(text));
    written = QTransform(rw, 0, 0, rh, x, y) * ctm;
  } else {
    // Turned: the path gets a "q" ... "Q" of its own, which only a path drawn by this rectangle alone can have.
    const PathNodes path = PathAround(tree_, node);
    // The "cm" would move other segments too, "Q" would undo a clip, and without a painting
    // operator there is no place for the "Q".
    if (path.first != node || path.segments != 1 || path.clips || path.painting == kNoNode) {
      return ContentWrite::Refused(WriteRefusal::kCannotIsolate);
    }
    w = std::hypot(user.m11(), user.m12());
    h = std::hypot(user.m21(), user.m22());
    // Checked before the divisions below.
    if (w == 0 || h == 0) return ContentWrite::Refused(WriteRefusal::kSingularMatrix);
    // The lengths go into the "re" and the frame keeps axes of length 1, because the "cm" is still
    // in force when the path is painted and a scale in it would change the stroke's width. For (0,
    // 30, -20, 0, 100, 50), `w` is 30, `h` is 20 and the frame is (0, 1, -1, 0, 100, 50).
    const QTransform frame(user.m11() / w, user.m12() / w, user.m21() / h, user.m22() / h, user.dx(), user.dy());
    QTransform frame_written;
    std::string opening = OperatorText("q", {}) + "\n" + MatrixText("cm", frame, decimals, &frame_written) + "\n";
    const std::string rectangle = OperatorText("re", {number(0), number(0), number(w), number(h)});
    const auto [x, y, wr, hr] = read(rectangle);
    opening += rectangle;
    ReplaceSeparated(result.edits, tree_.Bytes(), p.bytes, std::move(opening));
    // After the painting operator, not after the "re": the path has to be painted before the state
    // is restored.
    InsertSeparatedAfter(result.edits, tree_.Bytes(), tree_.Node(path.painting).bytes.end, OperatorText("Q", {}));
    // Built from the rounded numbers as read back, so the caller learns where the rectangle really
    // lies.
    written = QTransform(wr, 0, 0, hr, 0, 0) * frame_written * ctm;
  }
  result.written = written;
  // The corners go round the unit square from (0, 1) to (0, 0), whichever way the rectangle is
  // turned on the page.
  if (written_points) {
    *written_points = {written.map(QPointF(0, 1)), written.map(QPointF(1, 1)), written.map(QPointF(1, 0)),
                       written.map(QPointF(0, 0))};
  }
  return result;
}

}  // namespace veldomark::app

// Moves, resizes and turns one object by rewriting only the operators that place it.
#pragma once

#include <QPointF>
#include <QTransform>
#include <string_view>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/content_write.h"

namespace veldomark::app {

/// Where a path's segment or rectangle should stand, in page space (the tree's space).
struct PathGeometry {
  /// A segment (l, c, v, y): its start, then its own points in the operator's order (control points, end).
  std::vector<QPointF> points;
  /// A rectangle (re): where the unit square should go, as its node's matrix holds it.
  QTransform rectangle;
  /// Also rewrite the segment before this one when the start moves, not only a move-to. Off for the further
  /// members of a group that move along.
  bool join_previous_segment = true;
};

/// A segment's points as `PathGeometry` holds them: its start, then the operator's own points; empty for a node that
/// is no segment (l, c, v, y).
std::vector<QPointF> SegmentPointsOf(const ContentTree& tree, const ContentNode& node);

class GeometryWriter {
 public:
  explicit GeometryWriter(const ContentTree& tree) : tree_(tree) {}

  /// Places a text or an image at `wanted`, a page matrix like `CurrentPlacement`'s. Only the operator that places the
  /// object is rewritten (a "cm" that places other objects too gets a "q" ... "Q" of its own around the image), and
  /// the next line of a text keeps its place. `written` in the result is the page matrix as written.
  ContentWrite ApplyTextGeometry(std::string_view object_id, const QTransform& wanted) const;

  /// The page matrix that `ApplyTextGeometry` takes for the object now: a text's line matrix, an image's unit square.
  QTransform CurrentPlacement(std::string_view object_id) const;

  /// Rewrites a segment's points or a rectangle. `written_points` in the result are the points as written.
  ContentWrite ApplyPathGeometry(std::string_view object_id, const PathGeometry& wanted,
                                 std::vector<QPointF>* written_points = nullptr) const;
  /// Moves point `point` of a segment, in the order of `SegmentPointsOf`, to `at` in page space; the others stay. A
  /// moved start moves the end of the segment before it along.
  ContentWrite ApplySegmentPoint(std::string_view object_id, int point, QPointF at,
                                 std::vector<QPointF>* written_points = nullptr) const;

 private:
  ContentWrite PlaceByText(int positioning, const QTransform& wanted) const;
  /// `positioning` may be the root, for a text placed where its text object starts; `anchor` is then its first
  /// text-showing operator.
  ContentWrite PlaceLine(int positioning, int anchor, const QTransform& wanted) const;
  ContentWrite PlaceByConcat(int concat, const QTransform& wanted) const;
  ContentWrite Wrap(int drawing, const QTransform& current, const QTransform& wanted) const;
  /// Moves the saved state `frame`, which draws the image alone with a clip of its own, as a whole.
  ContentWrite MoveFrame(int frame, const QTransform& current, const QTransform& wanted) const;
  ContentWrite MoveSegment(int node, const PathGeometry& wanted, std::vector<QPointF>* written_points) const;
  ContentWrite PlaceRectangle(int node, const QTransform& wanted, std::vector<QPointF>* written_points) const;

  const ContentTree& tree_;
};

}  // namespace veldomark::app

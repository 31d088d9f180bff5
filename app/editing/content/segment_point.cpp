/*
 * Reads and moves a single point of a path segment in the inspector's units. Positions are read
 * from the page's listing, while the existence check and the move go through the content tree by
 * the object's node. A move turns the typed value into page space, has the geometry writer work
 * out the edits, stores them through the engine, and only then updates the object's corners.
 */
#include "app/editing/content/segment_point.h"

#include "app/editing/content/content_write.h"
#include "app/editing/content/listed_place.h"
#include "app/editing/content/page_object.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/geometry_writer.h"
#include "app/model/translation.h"

namespace veldomark::app {
namespace {

/// The segment's points in page space; empty when the object is no segment that its content places.
std::vector<QPointF> PointsOf(const ContentTree& tree, const PageObject& object) {
  // The range check must come before `Node`: an object without a node gives no points, so each
  // point number is then refused.
  if (object.kind != ObjectKind::kVector || object.content_node < 0 || object.content_node >= tree.NodeCount())
    return {};
  return SegmentPointsOf(tree, tree.Node(object.content_node));
}

}  // namespace

std::optional<Point> SegmentPointPosition(const PageFrame& frame, const PageObjectListing& listing,
                                          const PageObject& object, int point, Unit unit) {
  const std::vector<QPointF> points = object.Bound() ? ListedSegmentPoints(listing, object) : std::vector<QPointF>();
  // An unbound object has an empty list here, so even point 0 gives nothing.
  if (point < 0 || point >= std::ssize(points)) return std::nullopt;
  const QPointF at = points[static_cast<std::size_t>(point)];
  // Page y grows upwards, the inspector's downwards: with `shown.y1` at 800, a point at y 700 lies
  // 100 points down, then converted to `unit`.
  return Point{PointsToUserUnit(at.x() - frame.shown.x0, unit), PointsToUserUnit(frame.shown.y1 - at.y(), unit)};
}

bool HasSegmentPoint(const ContentTree& tree, const PageObject& object, int point) {
  return point >= 0 && point < std::ssize(PointsOf(tree, object));
}

ContentEditOutcome MoveSegmentPoint(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                    PageObject& object, int point, InspectorRow row, double value, Unit unit) {
  const std::vector<QPointF> points = PointsOf(tree, object);
  if (!object.editable || point < 0 || point >= std::ssize(points) ||
      (row != InspectorRow::kPositionX && row != InspectorRow::kPositionY)) {
    return {false, Tr("Cet objet ne peut pas être modifié.")};
  }
  QPointF at = points[static_cast<std::size_t>(point)];
  if (row == InspectorRow::kPositionX)
    at.setX(frame.shown.x0 + UserUnitToPoints(value, unit));
  else
    at.setY(frame.shown.y1 - UserUnitToPoints(value, unit));
  std::vector<QPointF> written;
  const ContentWrite write = GeometryWriter(tree).ApplySegmentPoint(object.id, point, at, &written);
  if (!write.Ok()) return {false, RefusalText(write.refusal)};
  ContentEditOutcome outcome = StoreContentEdits(engine, frame, tree, write.edits);
  // `front()` needs at least one point, and an edit that was not stored leaves the corners alone.
  if (outcome.stored && !written.empty()) {
    // Corners follow the numbers as written, so that the next listing finds the segment where it says it is.
    Rect box{written.front().x(), written.front().y(), written.front().x(), written.front().y()};
    // Growing from the first point keeps the page origin out: (10, 20) and (30, 5) give x 10 to
    // 30, y 5 to 20.
    for (const QPointF p : written) box = box.Including({p.x(), p.y()});
    object.corners = Corners::OfBox(box);
  }
  return outcome;
}

}  // namespace veldomark::app

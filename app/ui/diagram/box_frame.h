// The geometry of a box block: an upright rectangle turned about its centre, its nine handles, and what dragging a
// handle makes of it. Scene coordinates are y downward, so a positive angle turns clockwise on the screen.
#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

namespace veldomark::app {

/// Handles 0 to 7 run clockwise from the top-left corner; 8 turns the box.
inline constexpr int kBoxHandleCount = 9;
inline constexpr int kRotationHandle = 8;

/// The angle in [0, 360); NaN and infinities become 0.
double NormalizeAngle(double degrees);

struct BoxFrame {
  QRectF rect;  ///< Unturned; never of negative size.
  double angle = 0;

  /// A point given in the unturned rectangle's coordinates, turned with the box.
  QPointF Map(QPointF unturned) const;
  /// The inverse of Map.
  QPointF Unmap(QPointF scene) const;
  /// A point of a grid laid over the rectangle, `grid` units each way (an arrow's outline is given on 100 x 100).
  QPointF MapGrid(QPointF grid_point, QSizeF grid) const;
  /// Corners clockwise from the top-left, turned.
  QPolygonF Corners() const;
  QRectF Bounds() const { return Corners().boundingRect(); }
  bool Contains(QPointF scene) const { return rect.contains(Unmap(scene)); }
  bool operator==(const BoxFrame&) const = default;
};

/// Where a handle lies. The rotation handle stands `rotation_offset` scene units above the middle of the top edge.
QPointF BoxHandlePoint(const BoxFrame& frame, int handle, double rotation_offset);

struct HandleDragRules {
  bool keep_ratio = false;
  double min_width = 2;
  double min_height = 2;
  /// Turns go in steps of this many degrees (90 for form fields); 0 or less means 1.
  double rotation_step = 1;
};

/// The frame after dragging `handle` of `start` to `pointer`. A side or corner handle moves its edges while the
/// opposite ones stay where they are on the screen, turned or not; the rotation handle turns about the centre.
BoxFrame DragBoxHandle(const BoxFrame& start, int handle, QPointF pointer, const HandleDragRules& rules);

/// Whether a resize by `handle` changes the width, or the height: what the other selected blocks follow.
bool HandleChangesWidth(int handle);
bool HandleChangesHeight(int handle);

}  // namespace veldomark::app

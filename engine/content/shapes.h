// Ready-made shapes and transformations. Shapes leave the painter's pending path alone, except the arcs, which
// replace it. Unless a function says otherwise, angles are counter-clockwise degrees.
#pragma once

#include "engine/content/painter.h"

namespace veldomark {

/// A box given by its top-left corner; it extends `width` to the right and `height` downwards.
struct PageBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  double Right() const { return left + width; }
  double Bottom() const { return top - height; }
};

/// A box turned by `angle` about its bottom-left corner.
struct RotatedBox {
  double left = 0;
  double bottom = 0;
  double width = 0;
  double height = 0;
  double angle = 0;
};

struct ArcStyle {
  PaintMode paint;
  bool pie = false;    ///< Joins both ends to the centre.
  bool close = false;  ///< Joins the ends to each other.
};

void DrawLine(TPDFPainter& painter, Point start, Point end);
void Rectangle(TPDFPainter& painter, const PageBox& box, PaintMode mode);
void RotatedRectangle(TPDFPainter& painter, const RotatedBox& box, PaintMode mode);
/// The radius is not limited.
void RoundedRectangle(TPDFPainter& painter, const PageBox& box, double radius, PaintMode mode);
/// Elliptic corners; each radius is limited to half of its side.
void RoundedRect(TPDFPainter& painter, const PageBox& box, double radius_x, double radius_y, PaintMode mode);
void RoundedRotatedRectangle(TPDFPainter& painter, const RotatedBox& box, double radius, PaintMode mode);
void Circle(TPDFPainter& painter, Point center, double radius, PaintMode mode);
void Ellipse(TPDFPainter& painter, Point center, double width, double height, PaintMode mode);

/// The angles run clockwise from the top. Without a size, or with an angle that is not finite, nothing is drawn.
void Arc(TPDFPainter& painter, Point center, double radius, double start_angle, double end_angle, ArcStyle style);
/// The angles run counter-clockwise from the x axis; equal ones give the whole ellipse.
void EllipticArc(TPDFPainter& painter, Point center, double width, double height, double start_angle, double end_angle,
                 ArcStyle style);
/// Continues the pending path about `center`, clockwise for a positive angle.
void AddArcToPath(TPDFPainter& painter, Point center, double total_angle);

/// Scales the coordinate system.
void Scale(TPDFPainter& painter, double scale);
/// Moves the origin to `origin` and turns the axes. Does not notify.
void Rotate(TPDFPainter& painter, Point origin, double angle);
/// Writes the first four operands of a "cm" that turns by `angle`.
void AddRotationOperands(TPDFPainter& painter, double angle);

}  // namespace veldomark

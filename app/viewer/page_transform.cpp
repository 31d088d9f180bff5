/*
 * Builds one affine map from page points to image pixels and keeps its inverse for the way back.
 */
#include "app/viewer/page_transform.h"

namespace veldomark::app {

PageTransform::PageTransform(const PageShape& shape, TPagesOrientation orientation, const QRectF& image)
    : quarter_turns_((shape.rotation / 90 + static_cast<int>(orientation)) % 4), media_height_(shape.media_height) {
  // By way of a square of side 1 around the origin, which a quarter turn maps onto itself.
  const QPointF box_centre = shape.box.center(), image_centre = image.center();
  // Applied from left to right. For an unturned box of 600 by 800 points at the origin, shown at
  // 300 by 400 pixels, the corner (0, 800) becomes (-300, 400), then (-0.5, -0.5), then (-150,
  // -200), and ends at (0, 0).
  to_image_ = QTransform::fromTranslate(-box_centre.x(), -box_centre.y()) *
              QTransform::fromScale(1 / shape.box.width(), -1 / shape.box.height()) *
              QTransform().rotate(90 * quarter_turns_) * QTransform::fromScale(image.width(), image.height()) *
              QTransform::fromTranslate(image_centre.x(), image_centre.y());
  to_page_ = to_image_.inverted();
}

QPolygonF PageTransform::ToImage(const Quad& quad) const {
  return to_image_.map(QPolygonF({quad.top_left, quad.top_right, quad.bottom_right, quad.bottom_left}));
}

TPointEx PageTransform::MousePosToPagePos(QPointF pixel) const {
  const TPointEx point = ToPage(pixel);
  // Measured from the top of the media, not of the shown box: with a media height of 800, y = 700
  // reads as 100.
  return {point.x(), media_height_ - point.y()};
}

}  // namespace veldomark::app

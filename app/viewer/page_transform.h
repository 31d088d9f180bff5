// The one conversion between a page's own coordinates and the pixels that show it.
#pragma once

#include <QPolygonF>
#include <QTransform>

#include "app/model/summaries/pages.h"
#include "app/model/util/geometry.h"

namespace veldomark::app {

/// Page coordinates are the file's: points, y upward, unrotated, whichever box is shown. The page's rotation, the
/// display's orientation and the zoom are all in here.
class PageTransform {
 public:
  /// `image` is where the shown box lies, in the pixels of a view or of a picture.
  PageTransform(const PageShape& shape, TPagesOrientation orientation, const QRectF& image);

  /// Clockwise, between the unrotated page and its image.
  int QuarterTurns() const { return quarter_turns_; }

  QPointF ToImage(TPointEx point) const { return to_image_.map(point); }
  QPolygonF ToImage(const Quad& quad) const;
  TPointEx ToPage(QPointF pixel) const { return to_page_.map(pixel); }
  /// As the user reads positions: in points from the top-left corner of the unrotated page, y downward.
  TPointEx MousePosToPagePos(QPointF pixel) const;

 private:
  int quarter_turns_;
  double media_height_;
  QTransform to_image_;
  QTransform to_page_;
};

/// A size after the display's orientation.
template <typename Size>
Size Oriented(Size size, TPagesOrientation orientation) {
  return static_cast<int>(orientation) % 2 == 0 ? size : size.transposed();
}

}  // namespace veldomark::app

// The only place where the application has the engine draw a page on the screen's behalf.
#pragma once

#include <QImage>

#include "app/model/summaries/pages.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

class TDocItem;
struct RenderChoice;

/// A whole page at some size, of which parts can be rendered.
struct PageImage {
  int page = 0;  ///< From 1.
  PageShape shape;
  TPagesOrientation orientation = TPagesOrientation::k0;
  QSize size;  ///< In device pixels, as displayed.
};

/// Renders `area` of the image with the document's render choice. The cost follows the area, not the zoom, and
/// neighbouring areas join exactly. What cannot be drawn stays white.
QImage RenderPageArea(const TDocItem& document, const PageImage& image, const QRect& area);
/// The same from an engine whose selected document is the one to draw, such as a worker's own.
QImage RenderPageArea(TZaltoPDF& engine, const RenderChoice& choice, const PageImage& image, const QRect& area);

/// A whole page, upright, as large as fits into `largest`.
QImage RenderPagePicture(const TDocItem& document, int page, const PageShape& shape, QSize largest);

}  // namespace veldomark::app

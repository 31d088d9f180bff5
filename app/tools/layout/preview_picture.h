// What the layout preview shows of a page: its content area, upright and without its background, and the
// background's settings read back from its markers.
#pragma once

#include <QImage>
#include <QSizeF>
#include <optional>

#include "app/model/util/units.h"
#include "app/tools/layout/layout_settings.h"

namespace veldomark::app {

class TDocItem;

struct PreviewPicture {
  QImage picture;
  QSizeF content;  ///< W x H of the content area, in the user's unit.
  /// What the page's background markers give; empty when the page has no background.
  std::optional<BackgroundSettings> background;
};

/// Renders the content area `content_area` (0 MediaBox to 4 ArtBox) of `page` at its own rotation 0, as large as
/// fits into `largest`. The page is left as it was, also when the rendering fails; a page that cannot be selected
/// gives an empty picture.
PreviewPicture RenderPreviewPage(const TDocItem& document, int page, int content_area, Unit unit, QSize largest);

}  // namespace veldomark::app

// Where the old content lands on the new sheet: the scale rule and the position rule, which the preview shares.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "app/tools/layout/layout_settings.h"

namespace veldomark::app {

/// The factors in force for content of `content` size (W, H): 1 unscaled, each axis fitted to the media on its own,
/// or the manual ones, which a resize in the preview (`preview_scale`) overrides.
QPointF ComputeContentScale(const LayoutSettings& settings, QSizeF content,
                            std::optional<QPointF> preview_scale = std::nullopt);

struct ContentPlacement {
  QSizeF size;          ///< W' and H', the scaled content.
  QPointF bottom_left;  ///< Left and Bottom: the turned content's corner in PDF coordinates of the new page.
  double angle = 0;     ///< Anticlockwise about that corner, in degrees, as the captured page is drawn.
  double turn = 0;      ///< θ = S - R, clockwise as displayed.
};

/// Turns the scaled content about its centre by S - R and puts its anchor A on the origin O.
ContentPlacement ComputeContentOrigin(const LayoutSettings& settings, QSizeF content, QPointF scale);

/// Whether the placement leaves the content exactly where it stands, so that it need not be captured.
bool LeavesContentInPlace(const LayoutSettings& settings, const ContentPlacement& placement, QPointF scale);

/// A box [left, bottom, right, top] in PDF coordinates of a MW x MH media, as margins from its edges, and back.
TBoxMargins MarginsOfBox(const QRectF& box, QSizeF media);
/// Left, top (the upper edge's y), width and height, as SetPageBox takes them; empty when the margins leave no box.
std::optional<QRectF> BoxOfMargins(const TBoxMargins& margins, QSizeF media);

}  // namespace veldomark::app

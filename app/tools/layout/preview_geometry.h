// The layout preview's display frame: where the settings put the new page, the old content and the edited box on
// the canvas, and what the blocks, once dragged, make of the settings. The canvas is y-down, one unit a point; the
// page is turned by R and the content by S, both clockwise as seen.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "app/model/util/units.h"
#include "app/tools/layout/layout_settings.h"
#include "app/ui/diagram/box_frame.h"

namespace veldomark::app {

/// Lengths between the user's unit and the canvas; each is the other's inverse.
double UnitToPreview(double value, Unit unit);
double PreviewToUnit(double value, Unit unit);

/// The media block, the content block and the anchor on the content block, in percent of its width and height.
struct PreviewFrames {
  BoxFrame media;
  BoxFrame content;
  QPointF anchor_percent;
};

/// Places the content of size `content` (W x H in the user's unit), scaled by `scale`, with its anchor on the
/// origin, and the page turned so that its origin point stands on that anchor.
PreviewFrames PlacePreview(const LayoutSettings& settings, QSizeF content, QPointF scale, Unit unit);

/// Where a grid anchor (0 to 8) stands on a block, in percent of its width and height; the middle for the free one.
QPointF GridAnchorPercent(int anchor);

/// The canvas point of the content's anchor: its rotation centre.
QPointF AnchorPoint(const BoxFrame& content, QPointF anchor_percent);

/// What the blocks say of the free position: the anchor's place on the page in page axes, and its place inside the
/// scaled content in the content's own axes.
struct PreviewPosition {
  QPointF free_origin;
  QPointF custom_anchor;
};
PreviewPosition ReadCustomPosition(const BoxFrame& media, const BoxFrame& content, QPointF anchor, Unit unit);

/// The factors that the content block's drawn size gives for content of size `content`.
QPointF ScaleOfContentBlock(const BoxFrame& content, QSizeF content_size, Unit unit);

/// The scale mode that the blocks show: fitted when the content block covers the media block, manual when its size
/// differs from the media's, unscaled otherwise unless its size is not the content's own.
ContentScale DetectScaleMode(const BoxFrame& media, const BoxFrame& content, QSizeF content_size, Unit unit);

/// The upright box block of margins on the turned page, and the margins that an upright box block gives.
QRectF BoxBlockOf(const TBoxMargins& margins, const BoxFrame& media, Unit unit);
TBoxMargins MarginsOfBoxBlock(const QRectF& box, const BoxFrame& media, Unit unit);
/// The box cut to the displayed page's size and moved within it.
QRectF KeepBoxInside(QRectF box, const BoxFrame& media);

/// How much of the content block lies off the displayed page.
enum class ContentOutside { kNone, kPart, kAll };
ContentOutside FindContentOutside(const BoxFrame& media, const BoxFrame& content);

}  // namespace veldomark::app

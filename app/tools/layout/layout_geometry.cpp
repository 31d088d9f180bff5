/*
 * Works out where scaled and turned content lands on a new sheet, and converts page boxes to
 * margins and back. The factors from ComputeContentScale go into ComputeContentOrigin, and its
 * placement goes with the same factors into LeavesContentInPlace. Positions are computed with y
 * running down; only the returned corner is flipped to PDF coordinates.
 */
#include "app/tools/layout/layout_geometry.h"

#include <cmath>
#include <numbers>

namespace veldomark::app {
namespace {

constexpr int kFreePosition = 9;

// Button 5 on an area of 200 x 300 is column 2, row 1, which gives (200, 150).
QPointF GridPoint(int button, QSizeF area) {
  return {(button % 3) * area.width() / 2, (button / 3) * area.height() / 2};
}

}  // namespace

QPointF ComputeContentScale(const LayoutSettings& settings, QSizeF content, std::optional<QPointF> preview_scale) {
  switch (settings.scale) {
    case ContentScale::kOriginal:
      return {1, 1};
    case ContentScale::kFitMedia:
      return {content.width() > 0 ? settings.media_width / content.width() : 1,
              content.height() > 0 ? settings.media_height / content.height() : 1};
    case ContentScale::kManual:
      return preview_scale.value_or(settings.manual_scale);
  }
  return {1, 1};
}

ContentPlacement ComputeContentOrigin(const LayoutSettings& settings, QSizeF content, QPointF scale) {
  const QSizeF scaled(content.width() * scale.x(), content.height() * scale.y());
  const QPointF origin = settings.origin == kFreePosition
                             ? settings.free_origin
                             : GridPoint(settings.origin, {settings.media_width, settings.media_height});
  const QPointF anchor = settings.anchor == kFreePosition ? settings.custom_anchor : GridPoint(settings.anchor, scaled);
  const double turn = settings.angle - settings.rotation;
  const double radians = turn * std::numbers::pi / 180;
  const QPointF centre(scaled.width() / 2, scaled.height() / 2);
  // With y downwards this turns clockwise as seen.
  const auto turned = [&](QPointF point) {
    const QPointF d = point - centre;
    return centre + QPointF(d.x() * std::cos(radians) - d.y() * std::sin(radians),
                            d.x() * std::sin(radians) + d.y() * std::cos(radians));
  };
  // The shift that brings the turned anchor onto the origin also moves the lower left corner.
  // Unturned content 100 high, with origin and anchor 0 on a sheet 300 high, has its corner at y =
  // 100, so its bottom is 200.
  const QPointF corner = origin - turned(anchor) + turned({0, scaled.height()});
  return {.size = scaled,
          .bottom_left = {corner.x(), settings.media_height - corner.y()},
          .angle = 360 - turn,
          .turn = turn};
}

bool LeavesContentInPlace(const LayoutSettings& settings, const ContentPlacement& placement, QPointF scale) {
  // Offsets below half a unit round to 0 and still count as in place.
  return std::round(placement.bottom_left.x()) == 0 && std::round(placement.bottom_left.y()) == 0 &&
         settings.angle == settings.rotation && settings.content_area == 0 && scale == QPointF(1, 1);
}

// In PDF coordinates y runs up, so the rectangle's top() is its lower edge: a box from y = 50 to
// 780 on a height of 800 has a bottom margin of 50 and a top margin of 20.
TBoxMargins MarginsOfBox(const QRectF& box, QSizeF media) {
  return {.left = box.left(),
          .right = media.width() - box.right(),
          .top = media.height() - box.bottom(),
          .bottom = box.top()};
}

// Here the rectangle's top() is the upper edge, 780 in the same example, so the result must not be
// passed to MarginsOfBox as it is.
std::optional<QRectF> BoxOfMargins(const TBoxMargins& margins, QSizeF media) {
  const double width = media.width() - margins.left - margins.right;
  const double height = media.height() - margins.top - margins.bottom;
  if (width <= 0 || height <= 0) return std::nullopt;
  return QRectF(margins.left, media.height() - margins.top, width, height);
}

}  // namespace veldomark::app

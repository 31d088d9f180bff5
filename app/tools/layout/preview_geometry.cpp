/*
 * Turns layout settings into frames on the canvas and reads dragged frames back into settings.
 * PlacePreview works out the page, the content and the anchor. After a drag, ReadCustomPosition,
 * ScaleOfContentBlock and DetectScaleMode give the position, factors and scale mode that the
 * blocks now show. BoxBlockOf and MarginsOfBoxBlock are a similar pair for the edited box. The
 * functions share no state: a frame is an unturned rectangle with an angle, and Map and Unmap lead
 * between it and the canvas.
 */
#include "app/tools/layout/preview_geometry.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace veldomark::app {
namespace {

constexpr int kFreePosition = 9;
constexpr double kHalf = 50;  // Percent of a block between two columns or rows of the grid.

/// `point` turned about `centre` by `degrees`, clockwise as seen on a y-down canvas.
QPointF Turned(QPointF centre, QPointF point, double degrees) {
  // With 90 degrees, a point one to the right of the centre goes to one below it: the offset (1,
  // 0) becomes (0, 1).
  const double radians = degrees * std::numbers::pi / 180;
  const QPointF d = point - centre;
  return centre + QPointF(d.x() * std::cos(radians) - d.y() * std::sin(radians),
                          d.x() * std::sin(radians) + d.y() * std::cos(radians));
}

/// A display offset turned back into the axes of something turned by `degrees`.
QPointF Back(QPointF offset, double degrees) { return Turned({}, offset, -degrees); }

// Buttons count row by row from the top left. On an area of 200 x 100, button 5 is column 2, row
// 1, which gives (200, 50). The free position has no cell here and must be sorted out before the
// call.
QPointF GridPoint(int button, QSizeF area) {
  return {(button % 3) * area.width() / 2, (button / 3) * area.height() / 2};
}

QPointF ToUnit(QPointF point, Unit unit) { return {PreviewToUnit(point.x(), unit), PreviewToUnit(point.y(), unit)}; }

}  // namespace

double UnitToPreview(double value, Unit unit) { return UserUnitToPoints(value, unit); }
double PreviewToUnit(double value, Unit unit) { return PointsToUserUnit(value, unit); }

PreviewFrames PlacePreview(const LayoutSettings& settings, QSizeF content, QPointF scale, Unit unit) {
  // The placement is computed in the user's unit; only the finished rectangles are converted to
  // canvas lengths.
  const auto preview = [unit](double value) { return UnitToPreview(value, unit); };
  const QSizeF scaled(content.width() * scale.x(), content.height() * scale.y());
  const QSizeF media(settings.media_width, settings.media_height);
  const QPointF origin = settings.origin == kFreePosition ? settings.free_origin : GridPoint(settings.origin, media);
  // Both kinds of anchor are measured inside the scaled content, the same measure that
  // ReadCustomPosition gives back.
  const QPointF anchor = settings.anchor == kFreePosition ? settings.custom_anchor : GridPoint(settings.anchor, scaled);

  PreviewFrames frames;
  // The frame holds the unturned rectangle, which turns about its middle, so the corner is chosen
  // to bring the turned anchor onto the origin. Content of 200 x 100 with anchor (0, 0), origin
  // (100, 100) and 90 degrees gets the corner (-50, 150): its middle is (50, 200), and its turned
  // top-left corner lands on (100, 100).
  const QPointF corner = origin - Turned({scaled.width() / 2, scaled.height() / 2}, anchor, settings.angle);
  frames.content = {QRectF(preview(corner.x()), preview(corner.y()), preview(scaled.width()), preview(scaled.height())),
                    settings.angle};
  if (settings.anchor != kFreePosition) {
    frames.anchor_percent = GridAnchorPercent(settings.anchor);
  } else {
    // An anchor 50 into a width of 200 gives 25 percent; a side without length gives the middle
    // instead of a division by zero.
    frames.anchor_percent = {scaled.width() > 0 ? 100 * anchor.x() / scaled.width() : kHalf,
                             scaled.height() > 0 ? 100 * anchor.y() / scaled.height() : kHalf};
  }
  // The page turns about its middle: it is shifted so that its origin point comes to stand on the anchor.
  const QPointF shift = origin - Turned({media.width() / 2, media.height() / 2}, origin, settings.rotation);
  frames.media = {QRectF(preview(shift.x()), preview(shift.y()), preview(media.width()), preview(media.height())),
                  static_cast<double>(settings.rotation)};
  return frames;
}

QPointF GridAnchorPercent(int anchor) {
  // The free position and values off the grid share the middle.
  if (anchor < 0 || anchor >= kFreePosition) return {kHalf, kHalf};
  return {(anchor % 3) * kHalf, (anchor / 3) * kHalf};
}

QPointF AnchorPoint(const BoxFrame& content, QPointF anchor_percent) {
  const QRectF& r = content.rect;
  // The point is taken on the unturned rectangle first; Map then turns it with the content.
  return content.Map(
      {r.left() + r.width() * anchor_percent.x() / 100, r.top() + r.height() * anchor_percent.y() / 100});
}

// Both results are offsets from a top-left corner to the anchor, turned back into the axes of
// their block. With a page turned by 90 degrees, its corner at (300, 0) and the anchor at (280,
// 50), the offset (-20, 50) becomes (50, 20) on the page. For the content the two turns add up to
// minus its own angle, so the page's rotation drops out.
PreviewPosition ReadCustomPosition(const BoxFrame& media, const BoxFrame& content, QPointF anchor, Unit unit) {
  const double rotation = media.angle;
  const QPointF page_corner = media.Map(media.rect.topLeft());
  // The content's top-left corner with the content brought back parallel to the page.
  const QPointF content_corner = Turned(anchor, content.Map(content.rect.topLeft()), rotation - content.angle);
  return {.free_origin = ToUnit(Back(anchor - page_corner, rotation), unit),
          .custom_anchor = ToUnit(Back(anchor - content_corner, rotation), unit)};
}

QPointF ScaleOfContentBlock(const BoxFrame& content, QSizeF content_size, Unit unit) {
  // A side without length has no ratio and keeps the factor 1.
  const auto factor = [unit](double drawn, double own) { return own > 0 ? PreviewToUnit(drawn, unit) / own : 1; };
  return {factor(content.rect.width(), content_size.width()), factor(content.rect.height(), content_size.height())};
}

ContentScale DetectScaleMode(const BoxFrame& media, const BoxFrame& content, QSizeF content_size, Unit unit) {
  // Lengths agree when their whole points do: 595.2 and 595.9 match, 595.9 and 596.1 do not.
  const auto same = [](double a, double b) { return std::trunc(a) == std::trunc(b); };
  const QRectF& c = content.rect;
  const QRectF& m = media.rect;
  // The size decides first, so the two tests below compare only content that is as large as the
  // page.
  if (!same(c.width(), m.width()) || !same(c.height(), m.height())) return ContentScale::kManual;
  if (same(c.left(), m.left()) && same(c.top(), m.top()) && content.angle == media.angle)
    return ContentScale::kFitMedia;
  // The media's size elsewhere on the page is the content's own size only when the two sizes agree.
  const bool own_size = same(c.width(), UnitToPreview(content_size.width(), unit)) &&
                        same(c.height(), UnitToPreview(content_size.height(), unit));
  return own_size ? ContentScale::kOriginal : ContentScale::kManual;
}

QRectF BoxBlockOf(const TBoxMargins& margins, const BoxFrame& media, Unit unit) {
  const auto preview = [unit](double value) { return UnitToPreview(value, unit); };
  const QRectF& m = media.rect;
  // Margins that together exceed the page leave an empty box, not one with a negative size: 150
  // and 100 on a width of 200 give 0.
  const QRectF box(m.left() + preview(margins.left), m.top() + preview(margins.top),
                   std::max(m.width() - preview(margins.left) - preview(margins.right), 0.0),
                   std::max(m.height() - preview(margins.top) - preview(margins.bottom), 0.0));
  // Turned with the page, about the page's middle.
  return QPolygonF({media.Map(box.topLeft()), media.Map(box.topRight()), media.Map(box.bottomRight()),
                    media.Map(box.bottomLeft())})
      .boundingRect();
}

TBoxMargins MarginsOfBoxBlock(const QRectF& box, const BoxFrame& media, Unit unit) {
  const QPolygonF corners({media.Unmap(box.topLeft()), media.Unmap(box.topRight()), media.Unmap(box.bottomRight()),
                           media.Unmap(box.bottomLeft())});
  // After a quarter turn the box's top-left corner is another corner on the page, so the bounding
  // rectangle sorts out the sides anew.
  const QRectF r = corners.boundingRect();
  const QRectF& m = media.rect;
  return {.left = PreviewToUnit(r.left() - m.left(), unit),
          .right = PreviewToUnit(m.right() - r.right(), unit),
          .top = PreviewToUnit(r.top() - m.top(), unit),
          .bottom = PreviewToUnit(m.bottom() - r.bottom(), unit)};
}

QRectF KeepBoxInside(QRectF box, const BoxFrame& media) {
  const QRectF page = media.Bounds();
  // The size is cut before the box is moved: std::clamp needs a lower bound that is not above the
  // upper one, which a box wider than the page would break.
  box.setSize({std::min(box.width(), page.width()), std::min(box.height(), page.height())});
  box.moveLeft(std::clamp(box.left(), page.left(), page.right() - box.width()));
  box.moveTop(std::clamp(box.top(), page.top(), page.bottom() - box.height()));
  return box;
}

ContentOutside FindContentOutside(const BoxFrame& media, const BoxFrame& content) {
  const QRectF page = media.Bounds();
  // Rounding to whole points keeps tiny overhangs from counting: a handle at 595.4 is still inside
  // a page that ends at 595. A handle on the edge is inside too.
  const double left = std::round(page.left()), right = std::round(page.right());
  const double top = std::round(page.top()), bottom = std::round(page.bottom());
  int outside = 0;
  for (int handle = 0; handle < kRotationHandle; ++handle) {
    const QPointF at = BoxHandlePoint(content, handle, 0);
    const double x = std::round(at.x()), y = std::round(at.y());
    if (x < left || x > right || y < top || y > bottom) ++outside;
  }
  if (outside == 0) return ContentOutside::kNone;
  // Content larger than the page has every handle outside and still shows.
  if (outside == kRotationHandle && !media.Corners().intersects(content.Corners())) return ContentOutside::kAll;
  return ContentOutside::kPart;
}

}  // namespace veldomark::app

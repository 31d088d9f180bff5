/*
 * Shows one page of a document with a destination area on it that can be dragged, resized or
 * nudged by keys, or lets a point be picked instead. The area is kept in unrotated page points,
 * and a single transform maps it to widget pixels for painting and hit tests; its inverse brings
 * the mouse back to the page. Changes of size or zoom restart a timer, so the page is drawn anew
 * once they settle. Signals report picked points, area changes and page keys to the owner.
 */
#include "app/tools/bookmarks/destination_preview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/model/documents/doc_item.h"
#include "app/viewer/page_rendering.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr int kFrame = 8;             ///< Pixels around the page.
constexpr double kGrip = 5;           ///< Pixels within which an edge is taken.
constexpr double kSmallestArea = 10;  ///< Points.
constexpr int kRenderDelayMs = 300;
constexpr double kGrid = 20;  ///< Points.

// Grid lines are counted from the origin: with an origin of 10, the value 47 is 1.85 steps away,
// rounds to 2 and gives 50.
double Snapped(double value, double origin) { return origin + std::round((value - origin) / kGrid) * kGrid; }

/// The page's lower and upper edges: the box's y runs upward, so its top() is its lower edge.
double Lower(const QRectF& box) { return box.top(); }
double Upper(const QRectF& box) { return box.bottom(); }

}  // namespace

// Margins are distances inward from the box. In a box of 600 by 800 at 0, an area from 50 to 550
// across and 100 to 700 up has margins of 50 at the sides and 100 above and below. AreaOf() is the
// inverse.
TDestMargins MarginsOf(const PageArea& area, const QRectF& box) {
  return {area.left - box.left(), box.right() - area.right, Upper(box) - area.top, area.bottom - Lower(box)};
}

PageArea AreaOf(const TDestMargins& margins, const QRectF& box) {
  return {box.left() + margins.left, Upper(box) - margins.top, box.right() - margins.right,
          Lower(box) + margins.bottom};
}

// Sides given in the wrong order are swapped. The size is then capped to the page and the area
// slid inside, keeping its size if it fits: 550 to 650 on a page 600 wide becomes 500 to 600.
// Capping first keeps the lower bound of each clamp from exceeding its upper one.
PageArea ClampToPage(PageArea area, const QRectF& box) {
  if (area.left > area.right) std::swap(area.left, area.right);
  if (area.bottom > area.top) std::swap(area.bottom, area.top);
  const double width = std::min(area.right - area.left, box.width());
  const double height = std::min(area.top - area.bottom, box.height());
  area.left = std::clamp(area.left, box.left(), box.right() - width);
  area.bottom = std::clamp(area.bottom, Lower(box), Upper(box) - height);
  area.right = area.left + width;
  area.top = area.bottom + height;
  return area;
}

DestinationPreview::DestinationPreview(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 200);
  // Moves must arrive without a pressed button too, for the cursor to follow the edges.
  setMouseTracking(true);
  rerender_.setSingleShot(true);
  rerender_.setInterval(kRenderDelayMs);
  connect(&rerender_, &QTimer::timeout, this, &DestinationPreview::Render);
}

void DestinationPreview::ShowPage(const TDocItem& document, int page) {
  const EngineScope engine(document);
  // If the page can't be selected, the page shown before stays with its shape.
  if (!engine || engine->SelectPage(page) != 1) return;
  // Just the address is kept, so the document must live as long as this widget may render it.
  document_ = &document;
  page_ = page;
  shape_ = ReadPageShape(*engine, document.Rendering().box);
  SetZoom(zoom_);
  Render();
  emit PagePlaced();
}

// Zero or less fits the page to the widget. A positive zoom fixes the widget's size instead: a
// page of 600 by 800 points at 50% takes 300 by 400 pixels plus the frame, so 316 by 416.
void DestinationPreview::SetZoom(int percent) {
  zoom_ = std::max(percent, 0);
  if (zoom_ > 0 && !shape_.TurnedSize().isEmpty()) {
    const QSizeF shown = shape_.TurnedSize() * (zoom_ / 100.0);
    setFixedSize(QSize(static_cast<int>(std::ceil(shown.width())), static_cast<int>(std::ceil(shown.height()))) +
                 QSize(2 * kFrame, 2 * kFrame));
  } else {
    // Lifts the fixed size that an earlier positive zoom may have set.
    setMinimumSize(200, 200);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  rerender_.start();
}

int DestinationPreview::ShownZoom() const {
  if (shape_.TurnedSize().isEmpty()) return 100;
  return std::max(1, static_cast<int>(std::lround(PixelsPerPoint() * 100)));
}

void DestinationPreview::Render() {
  if (!document_ || page_ == 0) return;
  // The picture is rendered in device pixels, so it stays sharp on scaled displays. At least one
  // pixel is asked for when the widget is smaller than its frame.
  const QSize room = (size() - QSize(2 * kFrame, 2 * kFrame)).expandedTo({1, 1}) * devicePixelRatioF();
  picture_ = RenderPagePicture(*document_, page_, shape_, room);
  picture_.setDevicePixelRatio(devicePixelRatioF());
  update();
}

double DestinationPreview::PixelsPerPoint() const {
  const QSizeF turned = shape_.TurnedSize();
  if (turned.isEmpty()) return 1;
  // The tighter direction decides, so the whole page fits.
  return std::min((width() - 2.0 * kFrame) / turned.width(), (height() - 2.0 * kFrame) / turned.height());
}

QTransform DestinationPreview::PageToWidget() const {
  const QSizeF turned = shape_.TurnedSize();
  if (turned.isEmpty()) return {};
  const double scale = PixelsPerPoint();
  const QSizeF shown = turned * scale;
  const QPointF origin((width() - shown.width()) / 2, (height() - shown.height()) / 2);
  const QSizeF upright = shape_.box.size() * scale;
  // Unrotated page points to the upright picture with y downward, then turned as the page is shown.
  QTransform transform = QTransform::fromTranslate(-shape_.box.left(), -Upper(shape_.box)) *
                         QTransform::fromScale(scale, -scale) * QTransform().rotate(shape_.rotation);
  // Turning about the origin leaves the page at negative coordinates, and each case shifts it
  // back. At 90 degrees (x, y) becomes (-y, x), so an upright picture 400 high spans -400 to 0
  // across and moves right by 400.
  switch (shape_.rotation) {
    case 90:
      transform *= QTransform::fromTranslate(upright.height(), 0);
      break;
    case 180:
      transform *= QTransform::fromTranslate(upright.width(), upright.height());
      break;
    case 270:
      transform *= QTransform::fromTranslate(0, upright.width());
      break;
    default:
      break;
  }
  return transform * QTransform::fromTranslate(origin.x(), origin.y());
}

void DestinationPreview::SetArea(const PageArea& area) {
  area_ = area;
  update();
}

void DestinationPreview::SetAreaVisible(bool visible) {
  area_visible_ = visible;
  update();
}

void DestinationPreview::SetPicking(bool picking) {
  picking_ = picking;
  setCursor(picking ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

QRectF DestinationPreview::AreaOnWidget() const {
  return PageToWidget().mapRect(
      QRectF(QPointF(area_.left, area_.bottom), QPointF(area_.right, area_.top)).normalized());
}

void DestinationPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Mid));
  if (picture_.isNull()) return;
  const QRectF page = PageToWidget().mapRect(shape_.box);
  // Drawn into the page's current rectangle, so an older picture is stretched until the delayed
  // rendering replaces it.
  painter.drawImage(page, picture_);
  painter.setPen(Qt::white);
  painter.drawRect(page);
  if (!area_visible_ || picking_) return;
  QColor fill = palette().color(QPalette::Highlight);
  painter.setPen(QPen(fill.darker(130), 2));
  fill.setAlpha(128);
  painter.setBrush(fill);
  painter.drawRect(AreaOnWidget());
}

void DestinationPreview::resizeEvent(QResizeEvent*) {
  rerender_.start();
  // The page's place changes at once, while its new picture waits for the timer.
  emit PagePlaced();
}

// Near a corner two edges are combined: with an area from 100 to 200 both ways, the point (103,
// 198) gives left and bottom. The grip also reaches outside the area.
int DestinationPreview::EdgeAt(QPointF point) const {
  const QRectF area = AreaOnWidget();
  if (!area.adjusted(-kGrip, -kGrip, kGrip, kGrip).contains(point)) return kNone;
  int edges = kNone;
  if (std::abs(point.x() - area.left()) <= kGrip) edges |= kLeft;
  if (std::abs(point.x() - area.right()) <= kGrip) edges |= kRight;
  if (std::abs(point.y() - area.top()) <= kGrip) edges |= kTop;
  if (std::abs(point.y() - area.bottom()) <= kGrip) edges |= kBottom;
  return edges == kNone ? kInside : edges;
}

void DestinationPreview::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || picture_.isNull()) return;
  if (picking_) {
    emit PointPicked(PageToWidget().inverted().map(event->position()));
    return;
  }
  if (!area_visible_) return;
  dragging_ = EdgeAt(event->position());
  drag_start_ = event->position();
  // Each move is worked out from this copy and the start point, so snapping and rounding do not
  // build up during a drag.
  drag_area_ = area_;
}

void DestinationPreview::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ == kNone) {
    const int edges = area_visible_ && !picking_ ? EdgeAt(event->position()) : kNone;
    const bool horizontal = edges & (kLeft | kRight), vertical = edges & (kTop | kBottom);
    setCursor(picking_                 ? Qt::PointingHandCursor
              : edges == kInside       ? Qt::SizeAllCursor
              : horizontal && vertical ? Qt::SizeFDiagCursor
              : horizontal             ? Qt::SizeHorCursor
              : vertical               ? Qt::SizeVerCursor
                                       : Qt::ArrowCursor);
    return;
  }
  // The area is dragged as it is shown, then mapped back to the page's own sides, however the page is turned.
  const QTransform to_page = PageToWidget().inverted();
  const QRectF shown = PageToWidget().mapRect(
      QRectF(QPointF(drag_area_.left, drag_area_.bottom), QPointF(drag_area_.right, drag_area_.top)).normalized());
  QRectF moved = shown;
  const QPointF screen_delta = event->position() - drag_start_;
  if (dragging_ == kInside) {
    moved.translate(screen_delta);
  } else {
    // An edge stops one pixel short of the opposite one, so the rectangle can't turn inside out.
    if (dragging_ & kLeft) moved.setLeft(std::min(shown.left() + screen_delta.x(), shown.right() - 1));
    if (dragging_ & kRight) moved.setRight(std::max(shown.right() + screen_delta.x(), shown.left() + 1));
    if (dragging_ & kTop) moved.setTop(std::min(shown.top() + screen_delta.y(), shown.bottom() - 1));
    if (dragging_ & kBottom) moved.setBottom(std::max(shown.bottom() + screen_delta.y(), shown.top() + 1));
  }
  const QRectF on_page = to_page.mapRect(moved);
  // Page y runs upward, so the rectangle's bottom() is the area's top.
  PageArea area{on_page.left(), on_page.bottom(), on_page.right(), on_page.top()};
  if (snap_) {
    area = {Snapped(area.left, shape_.box.left()), Snapped(area.top, Lower(shape_.box)),
            Snapped(area.right, shape_.box.left()), Snapped(area.bottom, Lower(shape_.box))};
  }
  // Comes after snapping, which can put both sides on one grid line: 42 and 49 from an origin of 0
  // both snap to 40, and the right side is then set to 50.
  if (area.right - area.left < kSmallestArea) area.right = area.left + kSmallestArea;
  if (area.top - area.bottom < kSmallestArea) area.bottom = area.top - kSmallestArea;
  area_ = area;
  update();
  emit AreaChanged(area_);
}

void DestinationPreview::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Alt && !picking_) {
    emit PickingAsked();
    return;
  }
  const std::pair<int, int> pages[] = {{Qt::Key_Home, kFirstPage},
                                       {Qt::Key_PageUp, kPreviousPage},
                                       {Qt::Key_PageDown, kNextPage},
                                       {Qt::Key_End, kLastPage}};
  for (const auto& [page_key, which] : pages) {
    if (key == page_key) {
      emit PageKeyPressed(which);
      return;
    }
  }
  // Ctrl and an arrow move the area by one point as it is shown.
  const std::pair<int, QPointF> arrows[] = {
      {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
  for (const auto& [arrow, step] : arrows) {
    if (key != arrow || !(event->modifiers() & Qt::ControlModifier) || !area_visible_ || picking_) continue;
    // Undo the page's turn, then the display's downward y.
    const QPointF upright = QTransform().rotate(-shape_.rotation).map(step);
    // On a page turned by 90 degrees, the right arrow's (1, 0) becomes (0, -1) upright and (0, 1)
    // on the page, so the area moves up the page.
    const QPointF page_step(upright.x(), -upright.y());
    // At the page's border the area stops without shrinking.
    area_ = ClampToPage({area_.left + page_step.x(), area_.top + page_step.y(), area_.right + page_step.x(),
                         area_.bottom + page_step.y()},
                        shape_.box);
    update();
    emit AreaChanged(area_);
    return;
  }
  QWidget::keyPressEvent(event);
}

void DestinationPreview::mouseReleaseEvent(QMouseEvent*) {
  // Ends the drag and leaves early if none was running, so a click outside the area reports
  // nothing.
  if (std::exchange(dragging_, kNone) == kNone) return;
  // A drag may leave the page while it lasts; the area is brought back here.
  area_ = ClampToPage(area_, shape_.box);
  update();
  emit AreaChanged(area_);
}

}  // namespace veldomark::app

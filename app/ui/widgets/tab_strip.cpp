/*
 * Draws slanted, overlapping tabs and handles their mouse input, while QTabBar keeps the order,
 * the texts and the current tab. Tab 0 is fixed: it has no close button, cannot be dragged, and no
 * tab is moved before it. A press arms either a close in `close_pressed_` or a drag in `drag_`;
 * moves update the drag or the hovered tab, and the release clears both and emits the outcome.
 * Painting and hit tests share IconRect() and CloseRect().
 */
#include "app/ui/widgets/tab_strip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "app/ui/flat_style.h"
#include "app/ui/theme.h"

namespace veldomark::app {
namespace {

constexpr int kTabHeight = 30;
constexpr int kSmallestTabWidth = 96;
constexpr int kOverlap = 15;  // Neighbours share their slanted sides.
constexpr int kContentMargin = 11;
constexpr int kIconSize = 16;
constexpr int kGap = 6;
constexpr int kDragOutDistance = 30;
constexpr int kSpinnerInterval = 50;

// The outline is open at the bottom corners and mirrored left to right: at a width of 100 the flat
// top runs from 16 to 84.
QPolygonF TabBody(const QRectF& rect) {
  const double w = rect.width(), h = rect.height();
  const QPolygonF body({{0, h},
                        {4, h - 3},
                        {12, 3},
                        {13, 2},
                        {14, 1},
                        {16, 0},
                        {w - 16, 0},
                        {w - 14, 1},
                        {w - 13, 2},
                        {w - 12, 3},
                        {w - 4, h - 3},
                        {w, h}});
  return body.translated(rect.topLeft());
}

void DrawCross(QPainter& painter, QPointF centre) {
  painter.drawLine(centre + QPointF(-3.5, -3.5), centre + QPointF(3.5, 3.5));
  painter.drawLine(centre + QPointF(-3.5, 3.5), centre + QPointF(3.5, -3.5));
}

}  // namespace

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
  setExpanding(false);
  setDrawBase(false);
  // Without tracking, moves arrive only while a button is held and hovering would go unnoticed.
  setMouseTracking(true);
  setElideMode(Qt::ElideRight);
  setFocusPolicy(Qt::TabFocus);
  connect(&spinner_timer_, &QTimer::timeout, this, [this] {
    // Adding 330 is a step back by 30 that never goes negative: 0, 330, 300. Angles count
    // anticlockwise in Qt, so the arc turns clockwise, once in 12 ticks or 600 ms.
    spinner_angle_ = (spinner_angle_ + 330) % 360;
    update();
  });
}

void TabStrip::SetTabModified(int index, bool modified) {
  // Kept in the tab's own data, so the mark travels with the tab when it is moved.
  setTabData(index, modified);
  update();
}

void TabStrip::SetBusyTab(int index) {
  busy_ = index;
  index >= 0 ? spinner_timer_.start(kSpinnerInterval) : spinner_timer_.stop();
  update();
}

QSize TabStrip::tabSizeHint(int index) const {
  const int caption = fontMetrics().size(Qt::TextShowMnemonic, tabText(index)).width() + 4;
  // Tab 0 needs 59 beside its caption, the others 66 because of the close button.
  const int sides = 2 * kContentMargin + kIconSize + kGap + (index == 0 ? kOverlap : kIconSize + kGap);
  return {std::clamp(caption + sides, kSmallestTabWidth, kLargestTabWidth), kTabHeight};
}

// When room is short the other tabs may shrink, but tab 0 keeps its full width.
QSize TabStrip::minimumTabSizeHint(int index) const {
  return index == 0 ? tabSizeHint(index) : QSize(kSmallestTabWidth, kTabHeight);
}

QRect TabStrip::IconRect(int index) const {
  // The bodies of other tabs start half an overlap further left than their tabRect(), that of tab
  // 0 does not; the shift evens this out.
  const int left = tabRect(index).left() + kContentMargin + (index == 0 ? kOverlap / 2 : 0);
  return {left, (kTabHeight - kIconSize) / 2, kIconSize, kIconSize};
}

QRect TabStrip::CloseRect(int index) const {
  // The empty rectangle contains no point and tells PaintTab() to draw no cross.
  if (index <= 0) return {};
  return {tabRect(index).right() - kContentMargin - kIconSize - (index == count() - 1 ? kGap : 0),
          (kTabHeight - kIconSize) / 2, kIconSize, kIconSize};
}

void TabStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Painted from right to left, each tab covers the edge of its right neighbour; the current one
  // comes last and lies on top.
  for (int index = count() - 1; index >= 0; --index) {
    if (index != currentIndex() && isTabVisible(index)) PaintTab(painter, index);
  }
  if (currentIndex() >= 0) PaintTab(painter, currentIndex());
}

void TabStrip::PaintTab(QPainter& painter, int index) const {
  const ThemeColors& colors = Theme::Colors();
  const bool current = index == currentIndex(), modified = tabData(index).toBool();
  // Each inner side is widened by 7.5, so two neighbours overlap by 15. The outer ends of the
  // strip are not widened.
  const QRectF bounds =
      QRectF(tabRect(index))
          .adjusted(index == 0 ? 0 : -kOverlap / 2.0, 0.5, index == count() - 1 ? 0 : kOverlap / 2.0, 1);
  const QColor plain = current ? colors.canvas : index == hovered_ ? colors.window : colors.chrome;
  painter.setBrush(!modified ? plain : current ? colors.accent : colors.selection);
  painter.setPen(current && hasFocus() ? colors.blue : colors.border);
  painter.drawPolygon(TabBody(bounds));

  const QColor ink = !current ? colors.dim_text : modified ? colors.accent_text : colors.text;
  painter.setPen(QPen(ink, 1.2));
  const QRect icon = IconRect(index), close = CloseRect(index);
  if (index == busy_) {
    // Qt takes arc angles in sixteenths of a degree; this draws three quarters of a circle.
    painter.drawArc(icon.adjusted(2, 2, -2, -2), spinner_angle_ * 16, 270 * 16);
  } else {
    tabIcon(index).paint(&painter, icon);
  }
  const QRect text(QPoint(icon.right() + kGap, 0),
                   QPoint(index == 0 ? tabRect(0).right() : close.left() - 2, kTabHeight - 1));
  painter.drawText(text, Qt::AlignVCenter | Qt::TextShowMnemonic,
                   fontMetrics().elidedText(tabText(index), Qt::ElideRight, text.width(), Qt::TextShowMnemonic));
  if (close.isEmpty()) return;
  if (index == hovered_ && close.contains(mapFromGlobal(QCursor::pos())))
    DrawSurface(painter, close, QColor(128, 128, 128, 80));
  DrawCross(painter, QRectF(close).center());
}

void TabStrip::mousePressEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  const int index = tabAt(position);
  SetHovered(-1);
  // A press that may close a tab is kept from the base class, so the tab does not become current
  // first.
  if (index > 0 && (event->button() == Qt::MiddleButton ||
                    (event->button() == Qt::LeftButton && CloseRect(index).contains(position)))) {
    close_pressed_ = index;
    return;
  }
  QTabBar::mousePressEvent(event);
  // Set after the base class has handled the press and selected the tab: the rest of the drag
  // takes the dragged tab from currentIndex().
  if (event->button() == Qt::LeftButton && index > 0) drag_ = Drag{position};
}

void TabStrip::mouseMoveEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  drag_ ? ContinueDrag(position) : SetHovered(tabAt(position));
  // Needed even when the hovered tab stays the same, as the pointer may have entered or left its
  // close button.
  update();
}

void TabStrip::ContinueDrag(QPoint position) {
  // Once set, `moved` stays set, so returning to the starting point does not turn a drag into a
  // click.
  drag_->moved |= (position - drag_->start).manhattanLength() >= QApplication::startDragDistance();
  // With tab 0 and one other there is nothing to reorder, and the tab cannot be pulled out either.
  if (!drag_->moved || count() <= 2) return;
  drag_->outside = position.y() < -kDragOutDistance || position.y() > height() + kDragOutDistance;
  setCursor(drag_->outside ? Qt::DragMoveCursor : Qt::ClosedHandCursor);

  // Move only once the pointer would still be on the dragged tab afterwards; tabs of unequal widths would flicker.
  const int from = currentIndex(), to = tabAt({position.x(), height() / 2});
  if (drag_->outside || to <= 0 || to == from) return;
  // `reach` is the distance to the far edge of the target. A tab 100 wide at 100 to 199 passing
  // one at 200 to 399 will land on 300 to 399: at x = 250 the reach is 149 and nothing moves, at
  // 310 it is 89 and it does.
  const int reach = to > from ? tabRect(to).right() - position.x() : position.x() - tabRect(to).left();
  if (reach < tabRect(from).width()) moveTab(from, to);
}

void TabStrip::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  // Both states are cleared before anything is emitted or returned, so none is left over for the
  // next press.
  const std::optional<Drag> drag = std::exchange(drag_, std::nullopt);
  const int closing = std::exchange(close_pressed_, -1);
  unsetCursor();
  if (closing > 0) {
    // Releasing over another tab calls the close off.
    if (tabAt(position) == closing) emit tabCloseRequested(closing);
    return;
  }
  QTabBar::mouseReleaseEvent(event);
  if (drag && drag->outside) {
    // Pulling out wins; the icon counts as clicked only if the pointer never moved far enough for
    // a drag.
    emit DraggedOut(currentIndex());
  } else if (drag && !drag->moved && IconRect(currentIndex()).contains(position)) {
    emit IconClicked(currentIndex());
  }
}

void TabStrip::leaveEvent(QEvent*) { SetHovered(-1); }

void TabStrip::SetHovered(int index) {
  // Emits only on a change, so callers may repeat the same index freely.
  if (std::exchange(hovered_, index) == index) return;
  update();
  emit HoverChanged(index);
}

}  // namespace veldomark::app

#include "app/viewer/page_view.h"

#include <QMouseEvent>

#include "app/model/documents/doc_item.h"
#include "app/model/summaries/destination.h"
#include "app/ui/cursors.h"
#include "app/viewer/tile_cache.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

constexpr int kRecordViewDelay = 2000;
constexpr double kWheelPixelsPerPercent = 0.7;

Quad QuadBetween(TPointEx a, TPointEx b) {
  const QRectF bounds = QRectF(a, b).normalized();
  return Quad::FromBounds(bounds.left(), bounds.bottom(), bounds.width(), bounds.height());
}

}  // namespace

PageView::PageView(const TDocItem& document, TileCache& tiles) : document_(document), tiles_(tiles) {
  views_timer_.setSingleShot(true);
  connect(&views_timer_, &QTimer::timeout, this, [this] {
    views_.Record(CurrentView());
    emit ViewsChanged();
  });
  connect(this, &TEMFpViewer::ViewChanged, this, [this] {
    views_timer_.start(kRecordViewDelay);
    KeepCurrentPageInSight();
  });
}

void PageView::PaintItem(QPainter& painter, const PageImage& image, const QRect& area) {
  tiles_.Prepare(document_, image, area);
  tiles_.Draw(painter, document_.Id(), image, area);
}

void PageView::KeepCurrentPageInSight() {
  const std::vector<int> visible = VisibleItems();
  if (visible.empty() || std::ranges::count(visible, Page() - 1)) return;
  const int central = GetCurrentItem(viewport()->rect().center());
  SelectPage((central >= 0 ? central : visible.front()) + 1);
}

void PageView::SetMode(TViewerMode mode) {
  mode_ = mode;
  pressed_.reset();
  pan_from_.reset();
  ClearHighlight();
  tool_cursor_ = mode == TViewerMode::kZoom        ? LoadCursor(ToolCursor::kZoomArea)
                 : mode == TViewerMode::kPickColor ? LoadCursor(ToolCursor::kPickColor)
                                                   : QCursor(Qt::CrossCursor);
  UpdateCursor(over_item_);
  emit ModeChanged();
}

void PageView::StepZoom(int steps) {
  const int zoom = Layout().zoom_value + steps * zoom_step_;
  SetZoomValue(zoom > 0 ? zoom : Layout().zoom_value);
}

void PageView::SelectView(int index) {
  const TViewItem* view = views_.Select(index);
  if (!view) return;
  ShowView(*view);
  views_timer_.stop();
  emit ViewsChanged();
}

void PageView::AddView(const TViewItem& view) {
  views_.Add(view);
  SelectView(views_.ViewIndex());
}

void PageView::ResetViews() {
  SelectView(0);
  views_.Clear();
  views_timer_.start(kRecordViewDelay);
  emit ViewsChanged();
}

void PageView::GoToDestination(const Destination& destination) {
  if (destination.page < 1 || destination.page > PageCount()) return;
  SetPage(destination.page);
  if (Layout().zoom_mode == TZoomMode::kFitPage) return;
  // The destination goes to the corner of the view where the page's own top-left corner has turned to.
  const PageTransform transform = TransformOf(destination.page - 1);
  const QRectF client({}, Places().ClientSize());
  const std::array corners = {client.topLeft(), client.topRight(), client.bottomRight(), client.bottomLeft()};
  const QRectF& box = Pages()[destination.page - 1].box;
  const TPointEx point(std::clamp(destination.left, box.left(), box.right()),
                       std::clamp(destination.top, box.top(), box.bottom()));
  ScrollBy(transform.ToImage(point) - corners[transform.QuarterTurns()]);
}

QColor PageView::ColorAt(QPointF pixel) const {
  const QImage picture = viewport()->grab(QRect(pixel.toPoint(), QSize(1, 1))).toImage();
  return picture.isNull() ? QColor() : picture.pixelColor(0, 0);
}

PagePointer PageView::PointerAt(QPointF pixel) const {
  const int index = pressed_ && pressed_->index < PageCount() ? pressed_->index : GetCurrentItem(pixel);
  return {index, pixel, index < 0 ? TPointEx() : TransformOf(index).ToPage(pixel)};
}

void PageView::mousePressEvent(QMouseEvent* event) {
  if (event->buttons() != event->button()) return;  // A second button, in the middle of a drag.
  pressed_.reset();
  const PagePointer pointer = PointerAt(event->position());
  const bool left = event->button() == Qt::LeftButton;
  if (left && mode_ == TViewerMode::kMove && !hover_hot_spot_) pan_from_ = event->position();
  if (pointer.index < 0) return;
  if (left || mode_ == TViewerMode::kZoom) {
    ClearHighlight();
    if (!pan_from_) pressed_ = pointer;
  }
  SelectPage(pointer.index + 1);
  emit ItemMouseDown(pointer, *event);
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::NoButton) {
    pressed_.reset();
    pan_from_.reset();
  }
  if (pan_from_) {
    const QPointF whole_pixels = (*pan_from_ - event->position()).toPoint();
    *pan_from_ -= whole_pixels;
    ScrollBy(whole_pixels);
  }
  const PagePointer pointer = PointerAt(event->position());
  UpdateCursor(pointer.index >= 0);
  if (pointer.index < 0) return LeaveItem();

  over_item_ = true;
  SelectPage(pointer.index + 1);
  if (pressed_ && mode_ == TViewerMode::kZoom)
    SetHighlight(pointer.index, QuadBetween(pressed_->point, pointer.point), false);
  emit ItemMouseMove(pointer, *event);
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->buttons() != Qt::NoButton) return;
  const PagePointer pointer = PointerAt(event->position());
  pan_from_.reset();
  if (std::exchange(pressed_, std::nullopt) && mode_ == TViewerMode::kZoom)
    FinishAreaZoom(event->button() == Qt::LeftButton);
  if (pointer.index >= 0) emit ItemMouseUp(pointer, *event);
}

void PageView::mouseDoubleClickEvent(QMouseEvent* event) {
  const int index = GetCurrentItem(event->position());
  if (mode_ == TViewerMode::kMove && index >= 0) return ScrollIntoItem(index);
  mousePressEvent(event);
}

void PageView::FinishAreaZoom(bool zoom_in) {
  if (const QSizeF area = HighlightPolygon().boundingRect().size(); area.width() >= 1 && area.height() >= 1) {
    const auto factor = [&](double client, double side) {
      return client / (zoom_in ? side : std::max(2 * client - side, client));
    };
    const QSize client = Places().ClientSize();
    const double zoom =
        Places().Zoom() * std::min(factor(client.width(), area.width()), factor(client.height(), area.height()));
    SetZoomValue(ClampToInt(std::rint(zoom), kSmallestZoom, kLargestZoom));  // Also brings the highlight into view.
  }
  ClearHighlight();
}

void PageView::wheelEvent(QWheelEvent* event) {
  constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
  const bool turns_pages = Layout().zoom_mode == TZoomMode::kFitPage;
  if (turns_pages || event->modifiers() & Qt::ControlModifier) {
    // Fine wheels and touch pads send parts of a notch. Turning down counts as forward, for the zoom too.
    wheel_remainder_ -= event->angleDelta().y();
    const int steps = wheel_remainder_ / kNotch;
    wheel_remainder_ %= kNotch;
    if (steps != 0) turns_pages ? SetPage(std::clamp(Page() + steps, 1, std::max(PageCount(), 1))) : StepZoom(steps);
    if (turns_pages) return;
  } else if (!event->pixelDelta().isNull() && event->phase() != Qt::NoScrollPhase) {
    ScrollBy(-event->pixelDelta());
  } else {
    const double notch_pixels =
        std::clamp<double>(Layout().zoom_value * kWheelPixelsPerPercent, 1, std::max(height(), 1));
    ScrollBy(-QPointF(event->angleDelta()) * notch_pixels / kNotch);
  }
  SelectPage(GetCurrentItem(event->position()) + 1);
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
  // The right button zooms out in that mode.
  if (mode_ != TViewerMode::kZoom || event->reason() != QContextMenuEvent::Mouse)
    emit ContextMenuRequested(event->globalPos());
}

bool PageView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) LeaveItem();
  return TEMFpViewer::viewportEvent(event);
}

void PageView::LeaveItem() {
  if (std::exchange(over_item_, false)) emit ItemMouseLeave();
}

void PageView::UpdateCursor(bool over_page) {
  const bool across = Places().HasHorizontalBar(), down = Places().HasVerticalBar();
  if (over_page && hover_hot_spot_ && (mode_ == TViewerMode::kMove || mode_ == TViewerMode::kSelect)) {
    viewport()->setCursor(Qt::PointingHandCursor);
  } else if (mode_ != TViewerMode::kMove) {
    viewport()->setCursor(over_page ? tool_cursor_ : QCursor());
  } else {
    viewport()->setCursor(across && down ? Qt::SizeAllCursor
                          : across       ? Qt::SizeHorCursor
                          : down         ? Qt::SizeVerCursor
                                         : Qt::ArrowCursor);
  }
}

}  // namespace veldomark::app

/*
 * Connects a document's pages on screen with the tile cache, the installed interaction and the
 * history of views. Painting requests tiles and draws them, and the cache's Ready signal repaints
 * the page when more have come. Mouse, wheel and key events are offered to the interaction, with
 * the view's own handling before or after it. A change of view withdraws the old tile requests,
 * restarts the timer that records the view, and moves the current page back into sight.
 */
#include "app/viewer/page_view.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/model/documents/doc_item.h"
#include "app/model/summaries/destination.h"
#include "app/viewer/tile_cache.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

constexpr int kRecordViewDelay = 2000;
constexpr double kWheelPixelsPerPercent = 0.7;
/// Around an area to repaint, for the pen of its frame.
constexpr int kPenMargin = 2;

}  // namespace

// There is an interaction from the start, and Install replaces null with a plain one, so the
// handlers use it without a test.
PageView::PageView(const TDocItem& document, TileCache& tiles)
    : document_(document), tiles_(tiles), interaction_(std::make_unique<PageInteraction>()) {
  views_timer_.setSingleShot(true);
  connect(&views_timer_, &QTimer::timeout, this, &PageView::RecordView);
  connect(&tiles_, &TileCache::Ready, this, [this](DocumentId document, int page) {
    // A picture may arrive for a page that the document no longer has.
    if (document == document_.Id() && page <= PageCount()) viewport()->update(ItemRect(page - 1).toAlignedRect());
  });
  connect(this, &TEMFpViewer::ViewChanged, this, [this] {
    // The repaint that follows asks again for what is still in view.
    tiles_.Withdraw(this);
    // Starting again resets the delay, so a long scroll is recorded once, after it comes to rest.
    views_timer_.start(kRecordViewDelay);
    KeepCurrentPageInSight();
  });
}

// Prepare gave the cache this view's address with each request, so the requests are withdrawn
// before the address goes.
PageView::~PageView() { tiles_.Withdraw(this); }

void PageView::PaintItem(QPainter& painter, const PageImage& image, const QRect& area) {
  const bool current = image.page == Page();
  tiles_.Prepare(document_, image, area, current ? RenderPriority::kCurrentPage : RenderPriority::kVisible, this);
  tiles_.Draw(painter, document_.Id(), image, area);
}

void PageView::PaintOverItem(QPainter& painter, int index) {
  painter.save();
  painter.setClipRect(ItemRect(index));  // An overlay marks parts of its page, and nothing beside it.
  const PageTransform transform = TransformOf(index);
  const PageSheet sheet{index, transform, Look()};
  highlight_.Paint(painter, sheet);
  for (const PageOverlay* overlay : overlays_) overlay->Paint(painter, sheet);
  interaction_->Paint(painter, sheet);
  painter.restore();
}

void PageView::Install(std::unique_ptr<PageInteraction> interaction, std::string mode) {
  for (QAction* action : interaction_->Shortcuts()) removeAction(action);
  // The old interaction is detached while it still exists, and its shortcuts are taken off the
  // view before that.
  interaction_->Detach(*this);
  interaction_ = interaction ? std::move(interaction) : std::make_unique<PageInteraction>();
  interaction_->Attach(*this);
  mode_ = std::move(mode);
  for (QAction* action : interaction_->Shortcuts()) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
  }
  // A button held for the old interaction must not tie the new one to that page.
  pressed_.reset();
  ClearHighlight();
  marked_.reset();
  viewport()->update();
  UpdateCursor(over_item_);
  emit InteractionChanged();
}

void PageView::UpdatePageArea(int index, const Quad& corners) {
  if (index < 0 || index >= PageCount()) return;
  // On a turned page the mapped corners come in another order, so the bounding rectangle is taken.
  const QRect pixels = TransformOf(index).ToImage(corners).boundingRect().toAlignedRect();
  viewport()->update(pixels.adjusted(-kPenMargin, -kPenMargin, kPenMargin, kPenMargin));
}

bool PageView::ShowsPresentState(int index, const Quad& corners) const {
  if (index < 0 || index >= PageCount()) return false;
  // In device pixels from the sheet's corner, as the sheet is painted.
  const double scale = devicePixelRatio();
  const QRectF item = ItemRect(index);
  // The image must be described as it is when painted, or its tiles would not match. At a scale of
  // 1.5, an item of 400 by 600 is an image of 600 by 900, and a mark 10 by 20 from its corner lies
  // at 15 by 30.
  const PageImage image{index + 1, Pages()[static_cast<std::size_t>(index)], Layout().orientation,
                        (item.size() * scale).toSize()};
  const QRectF shown = TransformOf(index).ToImage(corners).boundingRect().translated(-item.topLeft());
  // What sticks out beyond the page is cut off, as it has no tiles.
  const QRect area = QTransform::fromScale(scale, scale).mapRect(shown).toAlignedRect() & QRect({}, image.size);
  return tiles_.Current(document_.Id(), image, area);
}

void PageView::SetHighlight(int index, const Quad& corners, bool scroll_into_view) {
  if (index < 0 || index >= PageCount()) return ClearHighlight();
  highlight_.Set({{index, corners}});
  // The index was checked above, so the area just set gives a value here.
  if (scroll_into_view) BringIntoView(*AreaKeptInView());
  viewport()->update();
}

void PageView::SetHighlight(int index, const std::vector<Quad>& areas, bool scroll_into_view) {
  if (index < 0 || index >= PageCount() || areas.empty()) return ClearHighlight();
  std::vector<MarkedArea> marked;
  for (const Quad& area : areas) marked.push_back({index, area});
  highlight_.Set(std::move(marked));
  if (scroll_into_view) BringIntoView(*AreaKeptInView());
  viewport()->update();
}

void PageView::ClearHighlight() {
  if (highlight_.Empty()) return;
  highlight_.Clear();
  viewport()->update();
}

// The union of all marked areas, or nothing without a mark.
std::optional<QRectF> PageView::AreaKeptInView() const {
  std::optional<QRectF> kept;
  for (const MarkedArea& area : highlight_.Areas()) {
    // A highlight may outlast its page when the document gets shorter.
    if (area.index >= PageCount()) continue;
    const QRectF bounds = TransformOf(area.index).ToImage(area.corners).boundingRect();
    kept = kept ? kept->united(bounds) : bounds;
  }
  return kept;
}

void PageView::AddOverlay(const PageOverlay& overlay) {
  // Kept by address, so the owner must remove the overlay before destroying it. Those added later
  // are painted on top.
  overlays_.push_back(&overlay);
  viewport()->update();
}

void PageView::RemoveOverlay(const PageOverlay& overlay) {
  if (std::erase(overlays_, &overlay)) viewport()->update();
}

// Acts only when the current page is out of sight: it selects the page at the middle of the view,
// or the first visible one when the middle falls beside the pages. Items count from 0 and pages
// from 1.
void PageView::KeepCurrentPageInSight() {
  const std::vector<int> visible = VisibleItems();
  if (visible.empty() || std::ranges::count(visible, Page() - 1)) return;
  const int central = GetCurrentItem(viewport()->rect().center());
  SelectPage((central >= 0 ? central : visible.front()) + 1);
}

void PageView::StepZoom(int steps) {
  const int zoom = Layout().zoom_value + steps * zoom_step_;
  // From a zoom of 30 with a step of 20, two steps out would give -10, so the zoom stays at 30.
  SetZoomValue(zoom > 0 ? zoom : Layout().zoom_value);
}

void PageView::SelectView(int index) {
  const TViewItem* view = views_.Select(index);
  if (!view) return;
  ShowView(*view);
  // Stopped after ShowView, because a ViewChanged from it starts the timer, and the view gone back
  // to would be recorded as a new one.
  views_timer_.stop();
  emit ViewsChanged();
}

void PageView::RecordView() {
  views_timer_.stop();
  views_.Record(CurrentView());
  emit ViewsChanged();
}

void PageView::AddView(const TViewItem& view) {
  views_.Add(view);
  SelectView(views_.ViewIndex());
}

void PageView::ResetViews() {
  // Goes back before clearing, while there is still a history to select from. SelectView stops the
  // timer, so it is started again below, and the view shown becomes the first of the new history.
  SelectView(0);
  views_.Clear();
  views_timer_.start(kRecordViewDelay);
  emit ViewsChanged();
}

void PageView::GoToDestination(const Destination& destination) {
  if (destination.page < 1 || destination.page > PageCount()) return;
  // Comes before the transform is taken, which depends on where the page then lies.
  SetPage(destination.page);
  if (Layout().zoom_mode == TZoomMode::kFitPage) return;
  // The destination goes to the corner of the view where the page's own top-left corner has turned to.
  const PageTransform transform = TransformOf(destination.page - 1);
  const QRectF client({}, Places().ClientSize());
  // Clockwise from the top left, so that the number of quarter turns is the index: one turn takes
  // the page's top-left corner to the top right.
  const std::array corners = {client.topLeft(), client.topRight(), client.bottomRight(), client.bottomLeft()};
  const QRectF& box = Pages()[destination.page - 1].box;
  // A destination outside the shown box stops at its edge. Page y runs upward, so the rectangle's
  // top() is the smaller y and thus the lower limit.
  const TPointEx point(std::clamp(destination.left, box.left(), box.right()),
                       std::clamp(destination.top, box.top(), box.bottom()));
  ScrollBy(transform.ToImage(point) - corners[transform.QuarterTurns()]);
}

// Grabs what the view paints, highlight and overlays included, which is why a press clears the
// highlight first. Gives an invalid colour when nothing could be grabbed.
QColor PageView::ColorAt(QPointF pixel) const {
  const QImage picture = viewport()->grab(QRect(pixel.toPoint(), QSize(1, 1))).toImage();
  return picture.isNull() ? QColor() : picture.pixelColor(0, 0);
}

PagePointer PageView::PointerAt(QPointF pixel) const {
  // The held page is tested against the count, as pages may go while the button is down. Beside
  // the pages the index is negative and the page point is left at its default.
  const int index = pressed_ && pressed_->index < PageCount() ? pressed_->index : GetCurrentItem(pixel);
  return {index, pixel, index < 0 ? TPointEx() : TransformOf(index).ToPage(pixel)};
}

void PageView::mousePressEvent(QMouseEvent* event) {
  if (event->buttons() != event->button()) return;  // A second button, in the middle of a drag.
  pressed_.reset();
  const PagePointer pointer = PointerAt(event->position());
  const bool left = event->button() == Qt::LeftButton;
  if (left && pointer.index >= 0) ClearHighlight();  // Before the interaction, which may read the pixels.
  const bool taken = interaction_->Press(*this, pointer, *event);
  if (pointer.index < 0) return;
  // A press that the interaction takes does not hold the page by itself; the interaction calls
  // HoldPointer if it wants that.
  if (left && !taken) pressed_ = pointer;
  SelectPage(pointer.index + 1);
  emit ItemMouseDown(pointer, *event);
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
  // Lets go of the page when the release never reached this view.
  if (event->buttons() == Qt::NoButton) pressed_.reset();
  interaction_->Move(*this, PointerAt(event->position()), *event);
  const PagePointer pointer = PointerAt(event->position());  // The interaction may have scrolled.
  UpdateCursor(pointer.index >= 0);
  if (pointer.index < 0) return LeaveItem();

  over_item_ = true;
  SelectPage(pointer.index + 1);
  emit ItemMouseMove(pointer, *event);
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
  // Waits for the last button, and resets the held page only after the interaction has had its
  // pointer on it.
  if (event->buttons() != Qt::NoButton) return;
  interaction_->Release(*this, PointerAt(event->position()), *event);
  pressed_.reset();
}

void PageView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends a double click in place of the second press, which would otherwise be lost to quick
  // clicking.
  if (!interaction_->DoubleClick(*this, PointerAt(event->position()), *event)) mousePressEvent(event);
}

void PageView::keyPressEvent(QKeyEvent* event) {
  if (!interaction_->Key(*this, *event)) TEMFpViewer::keyPressEvent(event);
}

void PageView::wheelEvent(QWheelEvent* event) {
  if (!interaction_->Wheel(*this, *event)) TurnWheel(*event);
}

void PageView::TurnWheel(const QWheelEvent& event) {
  constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
  const bool turns_pages = Layout().zoom_mode == TZoomMode::kFitPage;
  if (turns_pages || event.modifiers() & Qt::ControlModifier) {
    // Fine wheels and touch pads send parts of a notch. Turning down counts as forward, for the zoom too.
    wheel_remainder_ -= event.angleDelta().y();
    // Three turns of -50 add up to 50, 100 and 150; the third gives one step and leaves 30 for the
    // next. Division and remainder both round toward zero, so the other direction works alike.
    const int steps = wheel_remainder_ / kNotch;
    wheel_remainder_ %= kNotch;
    // Without pages the upper limit is still 1, since a clamp needs its limits in order.
    if (steps != 0) turns_pages ? SetPage(std::clamp(Page() + steps, 1, std::max(PageCount(), 1))) : StepZoom(steps);
    if (turns_pages) return;
  } else if (!event.pixelDelta().isNull() && event.phase() != Qt::NoScrollPhase) {
    ScrollBy(-event.pixelDelta());
  } else {
    // A notch scrolls further the larger the zoom: 70 pixels at a zoom value of 100, but at least
    // 1 and at most the height of the view.
    const double notch_pixels =
        std::clamp<double>(Layout().zoom_value * kWheelPixelsPerPercent, 1, std::max(height(), 1));
    ScrollBy(-QPointF(event.angleDelta()) * notch_pixels / kNotch);
  }
  SelectPage(GetCurrentItem(event.position()) + 1);
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
  if (!interaction_->ContextMenu(*this, *event)) emit ContextMenuRequested(event->globalPos());
}

bool PageView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride &&
      interaction_->TakesShortcut(*this, *static_cast<QKeyEvent*>(event))) {
    event->accept();  // Delivered as a key press, to the interaction, rather than to the window's command.
    return true;
  }
  return TEMFpViewer::event(event);
}

bool PageView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) LeaveItem();
  return TEMFpViewer::viewportEvent(event);
}

void PageView::LeaveItem() {
  // Called on each move beside the pages and when the pointer leaves the viewport; the exchange
  // lets only the first call after a page emit.
  if (std::exchange(over_item_, false)) emit ItemMouseLeave();
}

void PageView::UpdateCursor(bool over_page) { viewport()->setCursor(interaction_->Cursor(*this, over_page)); }

}  // namespace veldomark::app

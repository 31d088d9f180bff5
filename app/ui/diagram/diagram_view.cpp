/*
 * Sets up the canvas, owns its blocks through the scene, and answers which item or handle lies at
 * a pixel. The mouse handlers build on this: Hit fills in a press, MayMove and MayResize decide
 * whether it may become a drag, and MovedItems says what goes along. Remove and AbandonGesture
 * keep the pointers of a running gesture from outliving their blocks. Grid, selection area and
 * handles are painted over the scene in drawForeground, while the rulers are child widgets
 * refreshed after each zoom, scroll and resize.
 */
#include "app/ui/diagram/diagram_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/diagram_ruler.h"
#include "app/ui/diagram/group_frame.h"
#include "app/ui/diagram/point_block.h"

namespace veldomark::app {
namespace {

constexpr int kHandleRadius = 4;

bool Beyond(QPoint a, QPoint b, int threshold) {
  return std::abs(a.x() - b.x()) > threshold || std::abs(a.y() - b.y()) > threshold;
}

}  // namespace

DiagramView::DiagramView(QWidget* parent) : QGraphicsView(parent) {
  setScene(&scene_);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Without an anchor Qt does not shift the view by itself when the transform changes, which
  // SetZoom relies on to place it.
  setTransformationAnchor(QGraphicsView::NoAnchor);
  setResizeAnchor(QGraphicsView::NoAnchor);
  setDragMode(QGraphicsView::NoDrag);
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  // Moves must arrive with no button held, or Hovered would not be emitted for an idle pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The page shows through: the view draws only its blocks.
  setBackgroundBrush(Qt::NoBrush);
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Window, Qt::transparent);
  setPalette(palette);
  viewport()->setPalette(palette);
  scene_.setItemIndexMethod(QGraphicsScene::NoIndex);
  setCursor(Qt::CrossCursor);
}

// The blocks are deleted here, while the view's other members still exist.
DiagramView::~DiagramView() { scene_.clear(); }

// The scene takes ownership; the returned pointer is good until Remove deletes the item.
DiagramItem* DiagramView::Add(std::unique_ptr<DiagramItem> item) {
  DiagramItem* added = item.release();
  scene_.addItem(added);
  return added;
}

void DiagramView::Remove(DiagramItem* item) {
  if (!item) return;
  // Comes first, while the item is still alive, because rolling back a drag writes to the pressed
  // item.
  if (item == press_.item) AbandonGesture();
  // A slot of Pressed may delete the very item that was pressed; ResumePress must not find it
  // again.
  if (pressing_ && pressing_->item == item) pressing_->item = nullptr;
  if (item == drawn_) drawn_ = nullptr;
  std::erase_if(before_, [&](const Remembered& r) { return r.item == item; });
  // Its handles were drawn over the scene, some beyond its bounds.
  if (item->Chosen()) viewport()->update();
  scene_.removeItem(item);
  delete item;
}

// From the bottom of the stack to the top, which ItemAt reads backwards.
std::vector<DiagramItem*> DiagramView::Items() const {
  std::vector<DiagramItem*> items;
  for (QGraphicsItem* item : scene_.items(Qt::AscendingOrder)) {
    if (auto* block = dynamic_cast<DiagramItem*>(item)) items.push_back(block);
  }
  return items;
}

std::vector<DiagramItem*> DiagramView::ChosenItems() const {
  std::vector<DiagramItem*> items = Items();
  std::erase_if(items, [](DiagramItem* item) { return !item->Chosen(); });
  return items;
}

// If several items share a name, the lowest in the stack is found.
DiagramItem* DiagramView::FindByName(const QString& name) const {
  for (DiagramItem* item : Items()) {
    if (item->Name() == name) return item;
  }
  return nullptr;
}

void DiagramView::SetZoom(double zoom) {
  if (!std::isfinite(zoom) || zoom <= 0) return;
  // The scene point in the top-left corner is noted and brought back after scaling: if it was 100
  // and the new scale shows 50 there, the translation is -50.
  const QPointF origin = mapToScene(QPoint(0, 0));
  setTransform(QTransform::fromScale(zoom, zoom));
  const QPointF now = mapToScene(QPoint(0, 0));
  translate(now.x() - origin.x(), now.y() - origin.y());
  RefreshRulers();
}

// Works between a press and the first drag, typically from a slot of Pressed; in any other state
// it does nothing. Moves then emit TextDragged.
void DiagramView::BeginTextDrag() {
  if (gesture_ == Gesture::kPressed) gesture_ = Gesture::kTextDrag;
}

// For slots of Pressed, null at any other time. If the gesture has ended meanwhile, the press
// starts again and is hit-tested anew, since the blocks may have been replaced; otherwise the
// current press is returned as it is.
const DiagramPress* DiagramView::ResumePress() {
  if (!pressing_) return nullptr;
  if (gesture_ == Gesture::kIdle) {
    press_ = *pressing_;
    Hit(press_);
    last_scene_ = press_.scene;
    moved_ = false;
    gesture_ = Gesture::kPressed;
  }
  return &press_;
}

void DiagramView::Hit(DiagramPress& press) const {
  press.item = ItemAt(press.pixel);
  press.handle = -1;
  // A click on a member of a chosen group counts as one on the group.
  if (press.item && press.item->Group() && press.item->Group()->Chosen()) press.item = press.item->Group();
  // Handles win over whatever item lies there, and may lie outside their own item. Where handles
  // of several chosen items overlap, the lowest item gets the press.
  for (DiagramItem* chosen : ChosenItems()) {
    if (const int handle = HandleAt(*chosen, press.pixel); handle >= 0) {
      press.item = chosen;
      press.handle = handle;
      break;
    }
  }
}

void DiagramView::StartInsert(MakeBlock make) {
  // Ends a running gesture first, so a half-drawn block of the previous maker is deleted.
  AbandonGesture();
  make_block_ = std::move(make);
}

void DiagramView::CancelInsert() {
  if (gesture_ == Gesture::kInserting) AbandonGesture();
  make_block_ = {};
}

void DiagramView::SetGrid(double step, bool visible, bool snap) { SetGrid(QSizeF(step, step), visible, snap); }

void DiagramView::SetGrid(QSizeF step, bool visible, bool snap) {
  // The step must be positive and finite: Snapped divides by it, and the grid loops in
  // drawForeground would not advance with a step of 0.
  const auto valid = [](double v) { return v > 0 && std::isfinite(v) ? v : 20; };
  grid_step_ = QSizeF(valid(step.width()), valid(step.height()));
  grid_visible_ = visible;
  snap_ = snap;
  viewport()->update();
}

void DiagramView::SetRulers(bool shown, double points_per_unit, int divisions) {
  // Both rulers are made and deleted together, so top_ruler_ alone tells whether they exist.
  // Calling again while they are shown just updates the unit and divisions.
  if (shown && !top_ruler_) {
    top_ruler_ = new DiagramRuler(*this, Qt::Horizontal);
    left_ruler_ = new DiagramRuler(*this, Qt::Vertical);
  } else if (!shown && top_ruler_) {
    delete std::exchange(top_ruler_, nullptr);
    delete std::exchange(left_ruler_, nullptr);
  }
  const int margin = RulerSize();
  setViewportMargins(margin, margin, 0, 0);
  if (top_ruler_) {
    for (DiagramRuler* ruler : {top_ruler_, left_ruler_}) {
      ruler->SetUnit(points_per_unit);
      ruler->SetDivisions(divisions);
    }
    top_ruler_->show();
    left_ruler_->show();
  }
  RefreshRulers();
}

int DiagramView::RulerSize() const { return top_ruler_ ? DiagramRuler::kThickness : 0; }

void DiagramView::RefreshRulers() {
  if (!top_ruler_) return;
  const int m = DiagramRuler::kThickness;
  // Each ruler starts one thickness in, which leaves the corner square between them free.
  top_ruler_->setGeometry(m, 0, std::max(width() - m, 0), m);
  left_ruler_->setGeometry(0, m, m, std::max(height() - m, 0));
  top_ruler_->update();
  left_ruler_->update();
}

void DiagramView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  RefreshRulers();
}

void DiagramView::scrollContentsBy(int dx, int dy) {
  QGraphicsView::scrollContentsBy(dx, dy);
  RefreshRulers();
}

QPointF DiagramView::Snapped(QPointF scene) const {
  if (!snap_) return scene;
  const double sx = grid_step_.width(), sy = grid_step_.height();
  // With a step of 20, x = -31 gives -1.55, rounds to -2 and lands on -40.
  return {std::round(scene.x() / sx) * sx, std::round(scene.y() / sy) * sy};
}

bool DiagramView::HandleShown(const DiagramItem& item, int handle) {
  const BlockRestrictions& r = item.Restrictions();
  // The rotation handle's number has its meaning for box blocks only; on other items every handle
  // counts as a resize.
  if (!dynamic_cast<const BoxBlock*>(&item)) return !r.no_resize;
  return handle == kRotationHandle ? !r.no_rotation : !r.no_resize;
}

int DiagramView::HandleAt(const DiagramItem& item, QPoint pixel) const {
  if (!item.Chosen()) return -1;
  // The shaft and rotation handles come last and lie over the others.
  for (int handle = item.HandleCount() - 1; handle >= 0; --handle) {
    if (!HandleShown(item, handle)) continue;
    const QPoint at = mapFromScene(item.HandlePoint(handle, RotationOffset()));
    // Accepts up to 5 pixels each way, one more than the handle is drawn.
    if (!Beyond(at, pixel, kHandleRadius + 1)) return handle;
  }
  return -1;
}

// A chosen item, or a member of a chosen group, wins even when others cover it, so that a
// selection can be dragged from beneath; failing that, the topmost hit counts. Groups themselves
// and the block being drawn are passed over.
DiagramItem* DiagramView::ItemAt(QPoint pixel) const {
  const QPointF scene = mapToScene(pixel);
  const std::vector<DiagramItem*> items = Items();
  DiagramItem* topmost = nullptr;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    DiagramItem* item = *it;
    if (item == drawn_ || dynamic_cast<GroupFrame*>(item) || !item->Hits(scene, Tolerance())) continue;
    if (item->Chosen() || (item->Group() && item->Group()->Chosen())) return item;
    if (!topmost) topmost = item;
  }
  return topmost;
}

std::vector<DiagramItem*> DiagramView::MovedItems() const {
  std::vector<DiagramItem*> moved;
  for (DiagramItem* item : ChosenItems()) {
    // Members of a chosen group are left to the group, or they would be moved twice.
    if (!item->Group() || !item->Group()->Chosen()) moved.push_back(item);
  }
  return moved;
}

// One chosen item that may not move holds back the whole selection.
bool DiagramView::MayMove() const {
  const std::vector<DiagramItem*> items = ChosenItems();
  return !items.empty() &&
         std::none_of(items.begin(), items.end(), [](DiagramItem* item) { return item->Restrictions().no_move; });
}

bool DiagramView::MayResize(const DiagramItem& item, int handle) const {
  const BlockRestrictions& r = item.Restrictions();
  if (dynamic_cast<const BoxBlock*>(&item) && handle == kRotationHandle) return !r.no_rotation;
  return !r.no_resize;
}

void DiagramView::drawForeground(QPainter* painter, const QRectF& rect) {
  const double zoom = std::max(Zoom(), 1e-6);
  const double sx = grid_step_.width(), sy = grid_step_.height();
  // Lines closer than 4 pixels are left out: a step of 20 at zoom 0.1 would put them 2 pixels
  // apart.
  if (grid_visible_ && std::min(sx, sy) * zoom >= 4) {
    QPen pen(QColor(128, 128, 128, 90), 0);
    pen.setCosmetic(true);
    painter->setPen(pen);
    for (double x = std::floor(rect.left() / sx) * sx; x <= rect.right(); x += sx)
      painter->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    for (double y = std::floor(rect.top() / sy) * sy; y <= rect.bottom(); y += sy)
      painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
  }
  painter->save();
  // From here on the painter works in viewport pixels, so handles keep their size at any zoom.
  painter->resetTransform();
  painter->setRenderHint(QPainter::Antialiasing);
  if (!area_.isNull()) {
    QPen pen(palette().color(QPalette::Highlight), 1, Qt::DashLine);
    painter->setPen(pen);
    QColor fill = palette().color(QPalette::Highlight);
    fill.setAlpha(40);
    painter->setBrush(fill);
    painter->drawRect(mapFromScene(area_).boundingRect());
  }
  for (DiagramItem* item : ChosenItems()) {
    for (int handle = 0; handle < item->HandleCount(); ++handle) {
      if (!HandleShown(*item, handle)) continue;
      const QPointF at = mapFromScene(item->HandlePoint(handle, RotationOffset()));
      const bool special = handle >= kRotationHandle && dynamic_cast<BoxBlock*>(item);
      painter->setPen(QPen(QColor(0, 90, 180), 1));
      painter->setBrush(special ? QColor(255, 200, 0) : QColor(Qt::white));
      if (special)
        painter->drawEllipse(at, kHandleRadius, kHandleRadius);
      else
        painter->drawRect(QRectF(at.x() - kHandleRadius, at.y() - kHandleRadius, 2 * kHandleRadius, 2 * kHandleRadius));
    }
  }
  painter->restore();
}

}  // namespace veldomark::app

// The gestures of the diagram canvas: what the pointer and the keys do to the chosen blocks, and what the canvas
// reports of it.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>

#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/diagram_view.h"
#include "app/ui/diagram/group_frame.h"
#include "app/ui/diagram/point_block.h"

namespace veldomark::app {
namespace {

// Tests each axis on its own and strictly: with a threshold of 3, a shift of (3, 3) is still
// within it and (4, 0) is beyond. A threshold of 0 accepts any other pixel.
bool Beyond(QPoint a, QPoint b, int threshold) {
  return std::abs(a.x() - b.x()) > threshold || std::abs(a.y() - b.y()) > threshold;
}

// A null item gives false, so callers may pass drawn_ without checking it first.
bool IsPolyInsertion(const DiagramItem* item) {
  const auto* points = dynamic_cast<const PointBlock*>(item);
  return points && (points->Style() == PointStyle::kPolyLine || points->Style() == PointStyle::kPolygon);
}

}  // namespace

// Records the geometry of all items, chosen or not, when a move or resize begins, for
// AbandonGesture to write back. The records hold plain pointers; Remove erases the one of an item
// it deletes.
void DiagramView::Remember() {
  before_.clear();
  for (DiagramItem* item : Items()) {
    Remembered r{item, std::nullopt, {}};
    if (auto* box = dynamic_cast<BoxBlock*>(item)) r.frame = box->Frame();
    if (auto* points = dynamic_cast<PointBlock*>(item)) r.points = points->Points();
    before_.push_back(std::move(r));
  }
}

// Moves and resizes are rolled back from before_, and a half-drawn block is deleted; the other
// gestures changed no block and just end. make_block_ survives, so after an abandoned insertion
// the next left press starts a new one until CancelInsert is called.
void DiagramView::AbandonGesture() {
  if (gesture_ == Gesture::kMoving || gesture_ == Gesture::kResizing) {
    // The item hears of the end of its handle drag, as one that moved nothing, before its old
    // geometry is put back.
    if (gesture_ == Gesture::kResizing && press_.item) press_.item->EndHandleDrag(press_.handle, false);
    for (const Remembered& r : before_) {
      if (auto* box = dynamic_cast<BoxBlock*>(r.item); box && r.frame) box->SetFrame(*r.frame);
      if (auto* points = dynamic_cast<PointBlock*>(r.item)) points->SetPoints(r.points);
    }
  }
  if (gesture_ == Gesture::kInserting && drawn_) {
    DiagramItem* drawn = drawn_;
    // Cleared before the deletion, so no pointer to the dead block stays behind and a nested
    // AbandonGesture from Remove has nothing to delete again.
    drawn_ = nullptr;
    Remove(drawn);
  }
  Finish();
}

// Leaves drawn_ and make_block_ alone, which the callers clear themselves. Whoever needs press_ or
// moved_ afterwards must copy them before this call.
void DiagramView::Finish() {
  gesture_ = Gesture::kIdle;
  press_ = {};
  before_.clear();
  moved_ = false;
  area_ = {};
  viewport()->update();
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
  const QPoint pixel = event->position().toPoint();
  if (gesture_ == Gesture::kInserting && IsPolyInsertion(drawn_)) {
    // Each further click of a poly-line or polygon adds a corner; a double click ends it.
    static_cast<PointBlock*>(drawn_)->AddPoint(Snapped(mapToScene(pixel)));
    return;
  }
  // A second button pressed during a drag cancels the drag, and the blocks go back before the new
  // press is recorded.
  if (gesture_ != Gesture::kIdle) AbandonGesture();
  press_ = {};
  press_.scene = mapToScene(pixel);
  press_.pixel = pixel;
  press_.button = event->button();
  press_.modifiers = event->modifiers();
  press_.double_click = event->type() == QEvent::MouseButtonDblClick;
  last_scene_ = press_.scene;
  moved_ = false;
  // While a maker is set, a left press draws a new block instead of hitting an old one; other
  // buttons still press as usual.
  if (make_block_ && event->button() == Qt::LeftButton) {
    gesture_ = Gesture::kInserting;
    const QPointF at = Snapped(press_.scene);
    // The block starts with both corners on the same snapped point, and the moves that follow
    // stretch it.
    drawn_ = Add(make_block_(QRectF(at, at)));
    emit Pressed(press_);
    return;
  }
  Hit(press_);
  gesture_ = Gesture::kPressed;
  // A copy outlives the gesture while Pressed is being handled: if a slot rebuilds the blocks and
  // so ends the gesture, ResumePress can start it again from here.
  pressing_ = press_;
  emit Pressed(press_);
  pressing_.reset();
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pixel = event->position().toPoint();
  const QPointF scene = mapToScene(pixel);
  switch (gesture_) {
    case Gesture::kIdle:
      break;
    case Gesture::kPressed: {
      // Dragging needs the left button still held; presses of other buttons stay presses until
      // their release.
      if (!(event->buttons() & press_.button) || press_.button != Qt::LeftButton) break;
      const bool on_chosen = press_.item && press_.item->Chosen();
      if (on_chosen && press_.handle >= 0) {
        // A handle follows from the first pixel, while a move has to pass kMoveThreshold, so that
        // a slightly shaky click does not shift the block.
        if (!MayResize(*press_.item, press_.handle) || !Beyond(pixel, press_.pixel, 0)) break;
        Remember();
        gesture_ = Gesture::kResizing;
        press_.item->BeginHandleDrag(press_.handle);
      } else if (on_chosen) {
        if (!MayMove() || !Beyond(pixel, press_.pixel, kMoveThreshold)) break;
        Remember();
        gesture_ = Gesture::kMoving;
        // Moves are measured between snapped points, so blocks go by whole grid steps and keep
        // their offset to the grid. With a step of 20, a press at x = 47 counts as 40 and a
        // pointer at 51 as 60: a block at 13 goes to 33.
        last_scene_ = Snapped(press_.scene);
      } else {
        if (!Beyond(pixel, press_.pixel, kAreaThreshold)) break;
        gesture_ = Gesture::kArea;
      }
      // The same event is handled again under the new gesture, so the distance already covered is
      // not lost. gesture_ is no longer kPressed, so this goes one level deep, and returning keeps
      // Hovered from being emitted twice.
      mouseMoveEvent(event);
      return;
    }
    case Gesture::kArea:
      area_ = QRectF(press_.scene, scene).normalized();
      viewport()->update();
      break;
    case Gesture::kMoving: {
      const QPointF to = Snapped(scene);
      const QPointF delta = to - last_scene_;
      // With snapping on, the pointer often stays at the same grid point; such events neither move
      // anything nor count as movement.
      if (delta.isNull()) break;
      last_scene_ = to;
      moved_ = true;
      for (DiagramItem* item : MovedItems()) item->Translate(delta);
      emit Moving(delta);
      break;
    }
    case Gesture::kResizing: {
      HandleDragRules rules;
      rules.keep_ratio = press_.item->Restrictions().keep_ratio;
      rules.rotation_step = press_.item->RotationStep();
      press_.item->DragHandle(press_.handle, press_.scene, Snapped(scene), rules);
      moved_ = true;
      emit Resizing(press_.item, press_.handle);
      break;
    }
    case Gesture::kTextDrag:
      emit TextDragged(scene);
      break;
    case Gesture::kInserting:
      if (auto* box = dynamic_cast<BoxBlock*>(drawn_)) {
        BoxFrame frame = box->Frame();
        frame.rect = QRectF(Snapped(press_.scene), Snapped(scene)).normalized();
        box->SetFrame(frame);
        // Set afresh on each event, not just switched on: a pointer brought back to where it was
        // pressed makes the insertion a click again.
        moved_ = Beyond(pixel, press_.pixel, kMoveThreshold);
      } else if (auto* points = dynamic_cast<PointBlock*>(drawn_); points && !IsPolyInsertion(drawn_)) {
        // Poly-lines and polygons are left out because they grow by clicks, not by dragging.
        moved_ = Beyond(pixel, press_.pixel, kMoveThreshold);
        if (points->Style() == PointStyle::kFreeHand) {
          // A point for each step of at least a pixel.
          if (points->Points().empty() || Beyond(mapFromScene(points->Points().back()), pixel, 0))
            points->AddPoint(scene);
          break;
        }
        std::vector<QPointF> p = points->Points();
        // The last point follows the pointer and the earlier ones stay.
        if (!p.empty()) p.back() = Snapped(scene);
        points->SetPoints(std::move(p));
      }
      break;
  }
  // During a gesture the pressed item is reported, whatever now lies under the pointer.
  emit Hovered(gesture_ == Gesture::kIdle ? ItemAt(pixel) : press_.item, scene, pixel);
  QGraphicsView::mouseMoveEvent(event);
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != press_.button) return;
  const QPoint pixel = event->position().toPoint();
  // Copied because Finish resets it before the signals go out.
  const Gesture gesture = gesture_;
  // Whoever hears of the end of an edit may rebuild the blocks, this one included.
  const QPointer<DiagramItem> item = press_.item;
  switch (gesture) {
    case Gesture::kMoving:
      Finish();
      emit AfterMove();
      break;
    case Gesture::kResizing: {
      const int handle = press_.handle;
      // Must come before Finish, which clears moved_ and press_.
      if (item) item->EndHandleDrag(handle, moved_);
      Finish();
      emit AfterResize(item.data(), handle);
      break;
    }
    case Gesture::kInserting: {
      if (IsPolyInsertion(drawn_)) return;  // Goes on until a double click.
      DiagramItem* drawn = drawn_;
      const bool by_click = !moved_;
      // Both are cleared before the signals, so a slot may call StartInsert at once: the finished
      // block is no longer taken for a half-drawn one, and each maker serves one insertion.
      drawn_ = nullptr;
      make_block_ = {};
      Finish();
      if (drawn) {
        emit Inserted(drawn, by_click);
        emit AfterInserted(drawn, by_click);
      }
      break;
    }
    default: {
      DiagramRelease release;
      release.item = item.data();
      release.scene = mapToScene(pixel);
      release.pixel = pixel;
      release.button = event->button();
      release.press_modifiers = press_.modifiers;
      release.modifiers = event->modifiers();
      // A press that could not become a drag, such as one with another button or on a block that
      // may not move, still reports the area it swept.
      if (gesture == Gesture::kArea || (gesture == Gesture::kPressed && Beyond(pixel, press_.pixel, kAreaThreshold)))
        release.area = QRectF(press_.scene, release.scene).normalized();
      Finish();
      emit Released(release);
      return;
    }
  }
  // After an edit the release is reported as well, behind the edit's own signals. The item is null
  // if one of their slots deleted it.
  DiagramRelease release;
  release.item = item.data();
  release.scene = mapToScene(pixel);
  release.pixel = pixel;
  release.button = event->button();
  release.modifiers = event->modifiers();
  release.ended_edit = true;
  emit Released(release);
}

void DiagramView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (gesture_ == Gesture::kInserting && IsPolyInsertion(drawn_)) {
    auto* poly = static_cast<PointBlock*>(drawn_);
    const QPointF at = Snapped(mapToScene(event->position().toPoint()));
    // The first click of the double click has already added its corner in mousePressEvent, so the
    // point is added again only if the pointer has since snapped elsewhere.
    if (poly->Points().empty() || poly->Points().back() != at) poly->AddPoint(at);
    DiagramItem* drawn = drawn_;
    drawn_ = nullptr;
    make_block_ = {};
    Finish();
    emit Inserted(drawn, false);
    emit AfterInserted(drawn, false);
    return;
  }
  // Any other double click is a press, told apart by press_.double_click.
  mousePressEvent(event);
}

void DiagramView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    if (gesture_ != Gesture::kIdle) AbandonGesture();
    emit EscapePressed();
    return;
  }
  if (key == Qt::Key_Delete) {
    emit DeleteRequested();
    return;
  }
  if ((event->modifiers() & Qt::ControlModifier) && gesture_ == Gesture::kIdle &&
      (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)) {
    if (!MayMove()) return;
    // One point a press, or a grid step with snapping on.
    const QSizeF step = snap_ ? grid_step_ : QSizeF(1, 1);
    // Blocks shift by a whole step and are not pulled onto the grid: from x = 13 a step of 20
    // leads to 33. Up is negative because y runs downward.
    const QPointF delta(key == Qt::Key_Left    ? -step.width()
                        : key == Qt::Key_Right ? step.width()
                                               : 0,
                        key == Qt::Key_Up     ? -step.height()
                        : key == Qt::Key_Down ? step.height()
                                              : 0);
    // Applied at once, without Remember, so Escape does not take it back.
    for (DiagramItem* item : MovedItems()) item->Translate(delta);
    emit KeyMoved(delta);
    return;
  }
  QGraphicsView::keyPressEvent(event);
}

void DiagramView::focusOutEvent(QFocusEvent* event) {
  // A dialog that takes the focus in the middle of a drag ends it: the blocks go back.
  if (gesture_ == Gesture::kMoving || gesture_ == Gesture::kResizing || gesture_ == Gesture::kInserting)
    AbandonGesture();
  QGraphicsView::focusOutEvent(event);
}

}  // namespace veldomark::app

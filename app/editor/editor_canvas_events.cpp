// What the editor's canvas reports of the pointer and the keys: presses, releases, handles dragged and hovering.
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "app/editor/editor_surface.h"
#include "app/editor/new_object.h"
#include "app/editor/object_facts.h"
#include "app/model/workspace.h"
#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/group_frame.h"
#include "app/ui/diagram/point_block.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {

void EditorSurface::OnPressed(const DiagramPress& press) {
  pressed_handle_ = press.handle;
  if (press.handle >= 0 && dynamic_cast<PointBlock*>(press.item)) {
    const std::string id = press.item->Name().toStdString();
    const auto it = blocks_.find(id);
    if (it != blocks_.end() && it->second == press.item && (id != chosen_segment_ || press.handle != chosen_point_)) {
      chosen_segment_ = id;
      chosen_point_ = press.handle;
      // The inspector's position rows now show that point.
      emit SelectionChanged();
    }
  }
  text_press_ = PressNewText(press);
  if (text_press_) return;
  if (typing_ && (!typed_id_.empty() || typing_new_text_))
    typing_->setFocus();
  else if (canvas_)
    canvas_->setFocus();
}

void EditorSurface::OnReleased(const DiagramRelease& release) {
  if (std::exchange(text_press_, false)) return;
  if (release.button != Qt::LeftButton || release.ended_edit) return;
  // A keyboard move waiting for its pause is not a selection.
  if (key_move_pending_) return;
  SelectAt(release);
}

void EditorSurface::OnResizing(DiagramItem* pressed, int handle) {
  // The other selected boxes take the pressed one's width, height or angle.
  const auto* source = dynamic_cast<BoxBlock*>(pressed);
  if (!source) return;
  for (auto& [id, item] : blocks_) {
    auto* box = dynamic_cast<BoxBlock*>(item);
    if (!box || box == source || box->Group()) continue;
    BoxFrame frame = box->Frame();
    if (handle == kRotationHandle) {
      frame.angle = source->Frame().angle;
    } else {
      if (HandleChangesWidth(handle)) frame.rect.setWidth(source->Frame().rect.width());
      if (HandleChangesHeight(handle)) frame.rect.setHeight(source->Frame().rect.height());
    }
    box->SetFrame(frame);
  }
}

bool EditorSurface::eventFilter(QObject* watched, QEvent* event) {
  // Return writes the object being inserted.
  if (event->type() == QEvent::KeyPress && canvas_ && (watched == typing_ || watched == canvas_) && insert_code_ >= 0 &&
      (new_block_ || InsertWritten())) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ConfirmInsert(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier);
      return true;
    }
  }
  // The object clipboard's keys belong to the canvas alone, so that a text being typed keeps its own.
  if (event->type() == QEvent::KeyPress && canvas_ && watched == canvas_ && insert_code_ < 0) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy)) {
      CopySelection();
      return true;
    }
    if (key->matches(QKeySequence::Cut)) {
      CutSelection();
      return true;
    }
    if (key->matches(QKeySequence::Paste)) {
      PasteObjects();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && watched == typing_ && NewTextKey(*static_cast<QKeyEvent*>(event)))
    return true;
  // Ctrl with an arrow moves the blocks and Escape drops them, also while a text line is typed into.
  if (event->type() == QEvent::KeyPress && canvas_ && watched == typing_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up ||
                       key->key() == Qt::Key_Down;
    if ((arrow && (key->modifiers() & Qt::ControlModifier)) || key->key() == Qt::Key_Escape) {
      QCoreApplication::sendEvent(canvas_, event);
      return true;
    }
  }
  // The page view still follows the pointer over the canvas: the status bar, the magnifier and the current page.
  if (event->type() == QEvent::MouseMove && view_ && canvas_ && watched == canvas_->viewport()) {
    const auto* move = static_cast<QMouseEvent*>(event);
    const QPointF at = move->position() + QPointF(canvas_->viewport()->mapTo(view_->viewport(), QPoint(0, 0)));
    QMouseEvent forwarded(QEvent::MouseMove, at, view_->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          move->modifiers());
    QCoreApplication::sendEvent(view_->viewport(), &forwarded);
  }
  return QObject::eventFilter(watched, event);
}

void EditorSurface::OnHovered(DiagramItem* item, QPointF scene, QPoint pixel) {
  if (!canvas_ || canvas_->CurrentGesture() != Gesture::kIdle) return;
  static constexpr Qt::CursorShape kHandleCursors[] = {
      Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor,
      Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::CrossCursor,   Qt::PointingHandCursor};
  Qt::CursorShape shape = Qt::CrossCursor;
  if (item && item->Chosen()) {
    const int handle = canvas_->HandleAt(*item, pixel);
    if (handle >= 0 && handle < static_cast<int>(std::size(kHandleCursors))) {
      shape = kHandleCursors[handle];
    } else if (!typed_id_.empty() && item->Name() == QString::fromStdString(typed_id_)) {
      shape = Qt::IBeamCursor;
    } else {
      shape = item->Restrictions().no_move ? Qt::CrossCursor : Qt::SizeAllCursor;
    }
  } else if (edited_) {
    const QPointF p = PageToScene().inverted().map(scene);
    if (const std::optional<int> at = edited_->objects.At({p.x(), p.y()})) {
      const bool excluded = Excluded(edited_->objects.Objects()[static_cast<std::size_t>(*at)]);
      shape = excluded ? Qt::ForbiddenCursor : Qt::PointingHandCursor;
    }
  }
  canvas_->viewport()->setCursor(shape);
}

}  // namespace veldomark::app

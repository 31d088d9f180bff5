#include "app/editor/tools/select_tool.h"

#include <QKeyEvent>
#include <cmath>

#include "app/editor/block_writes.h"
#include "app/editor/editor_surface.h"
#include "app/ui/diagram/box_block.h"

namespace veldomark::app {
namespace {

/// The grown quadrilateral that a click or an area is tested against, as the object list's own outline.
Corners Grown(const Corners& c) {
  Corners g = c;
  g.top_left = {c.top_left.x - 1, c.top_left.y + 1};
  g.top_right = {c.top_right.x + 1, c.top_right.y + 1};
  g.bottom_right = {c.bottom_right.x + 1, c.bottom_right.y - 1};
  g.bottom_left = {c.bottom_left.x - 1, c.bottom_left.y - 1};
  return g;
}

double Size(const Corners& c) {
  const auto distance = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); };
  return distance(c.top_left, c.top_right) * distance(c.bottom_left, c.top_left);
}

}  // namespace

SelectTool::SelectTool(EditorSurface& surface) : surface_(surface) {
  move_timer_.setSingleShot(true);
  move_timer_.setInterval(EditorSurface::kKeyMovePauseMs);
  QObject::connect(&move_timer_, &QTimer::timeout, [this] {
    // The keyboard move is over once it is applied: the next click selects again.
    key_move_pending_ = false;
    WriteBlocks(surface_, BlockEdit::kMove);
  });
}

void SelectTool::Press(const DiagramPress& press) {
  // A double click on a form field opens its value, as the viewer's click does.
  if (press.double_click && press.button == Qt::LeftButton && press.item &&
      surface_.FillField(press.item->Name().toStdString()))
    return;
  // The inspector's position rows now show the pressed point of a segment.
  if (press.item && surface_.Selected().ChoosePoint(*press.item, press.handle)) surface_.SelectionUpdated();
  if (DiagramView* canvas = surface_.Canvas()) canvas->setFocus();
}

void SelectTool::Release(const DiagramRelease& release) {
  if (release.button != Qt::LeftButton || release.ended_edit) return;
  // A keyboard move waiting for its pause is not a selection.
  if (key_move_pending_) return;
  SelectAt(release);
}

void SelectTool::SelectAt(const DiagramRelease& release) {
  if (!surface_.Edited()) return;
  BlockSelection& selection = surface_.Selected();
  const QTransform to_page = surface_.PageToScene().inverted();
  const bool ctrl = release.modifiers & Qt::ControlModifier;
  const std::vector<PageObject>& objects = surface_.Edited()->objects.Objects();
  if (release.area) {
    if (!ctrl) selection.ClearSelection();
    const QRectF area = to_page.mapRect(*release.area);
    const bool alt = release.modifiers & Qt::AltModifier;
    const Corners region = Corners::OfBox(Rect{area.left(), area.top(), area.right(), area.bottom()});
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const PageObject& object = objects[i];
      if (selection.Excluded(object) || (alt && object.kind == ObjectKind::kVector)) continue;
      const Corners grown = Grown(object.corners);
      bool meets = false;
      for (const Point p : grown.Points()) meets |= area.contains(QPointF(p.x, p.y));
      for (const Point p : region.Points()) meets |= QuadContains(grown, p);
      if (meets && !selection.Blocks().contains(object.id)) selection.ToggleObjectSelection(static_cast<int>(i), true);
    }
    selection.Update();
    return;
  }
  const QPointF p = to_page.map(release.scene);
  std::optional<int> winner;
  double smallest = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (selection.Excluded(objects[i]) || !QuadContains(Grown(objects[i].corners), {p.x(), p.y()})) continue;
    const double size = Size(objects[i].corners);
    if (!winner || size < smallest) {
      winner = static_cast<int>(i);
      smallest = size;
    }
  }
  if (!ctrl && (!winner || !selection.Blocks().contains(objects[static_cast<std::size_t>(*winner)].id)))
    selection.ClearSelection();
  if (winner) selection.ToggleObjectSelection(*winner, ctrl);
  selection.Update();
}

void SelectTool::Resizing(DiagramItem* pressed, int handle) {
  // The other selected boxes take the pressed one's width, height or angle.
  const auto* source = dynamic_cast<BoxBlock*>(pressed);
  if (!source) return;
  for (const auto& [id, item] : surface_.Selected().Blocks()) {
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

void SelectTool::AfterMove() { WriteBlocks(surface_, BlockEdit::kMove); }

void SelectTool::AfterResize(DiagramItem* /*item*/, int handle) {
  WriteBlocks(surface_, handle == kRotationHandle ? BlockEdit::kTurn : BlockEdit::kResize);
}

void SelectTool::KeyMoved() {
  key_move_pending_ = true;
  move_timer_.start();
}

bool SelectTool::Key(const QKeyEvent& key, bool in_input) {
  // The object clipboard's keys belong to the canvas alone, so that a text being typed keeps its own.
  if (in_input) return false;
  SelectionCommands& commands = surface_.Commands();
  if (key.matches(QKeySequence::Copy)) {
    commands.CopySelection();
    return true;
  }
  if (key.matches(QKeySequence::Cut)) {
    commands.CutSelection();
    return true;
  }
  if (key.matches(QKeySequence::Paste)) {
    commands.PasteObjects();
    return true;
  }
  return false;
}

void SelectTool::Escape() { surface_.Selected().ClearSelection(); }

void SelectTool::Delete() {
  if (!surface_.Selection().empty() && surface_.Rules().flags.can_delete) emit surface_.DeleteRequested();
}

void SelectTool::Abandon() {
  move_timer_.stop();
  key_move_pending_ = false;
}

Qt::CursorShape SelectTool::CursorAt(DiagramItem* item, QPointF scene, QPoint pixel) const {
  if (item && item->Chosen() && surface_.Canvas()) return HandleCursor(*surface_.Canvas(), *item, pixel);
  const std::optional<EditedPage>& edited = surface_.Edited();
  if (!edited) return Qt::CrossCursor;
  const QPointF p = surface_.PageToScene().inverted().map(scene);
  const std::optional<int> at = edited->objects.At({p.x(), p.y()});
  if (!at) return Qt::CrossCursor;
  return surface_.Selected().Excluded(edited->objects.Objects()[static_cast<std::size_t>(*at)])
             ? Qt::ForbiddenCursor
             : Qt::PointingHandCursor;
}

}  // namespace veldomark::app

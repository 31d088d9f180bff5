#include "app/editor/tools/select_tool.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/editing/content/line_text.h"
#include "app/editor/block_writes.h"
#include "app/editor/editor_surface.h"
#include "app/editor/line_writes.h"
#include "app/editor/object_facts.h"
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

/// How far from a segment's line a click is still on it, in points.
constexpr double kStrokeReach = 3;

double Distance(QPointF p, QPointF a, QPointF b) {
  const QPointF d = b - a;
  const double length = QPointF::dotProduct(d, d);
  const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length, 0.0, 1.0) : 0;
  const QPointF off = p - (a + t * d);
  return std::hypot(off.x(), off.y());
}

/// Whether `p` lies on the segment through `points` (its start, its controls and its end), as drawn.
bool OnSegment(const std::vector<QPointF>& points, QPointF p) {
  if (points.size() < 2) return false;
  if (points.size() == 2) return Distance(p, points[0], points[1]) <= kStrokeReach;
  // A curve, followed through its controls; one of three points has one control for both.
  const QPointF a = points.front(), b = points[1], c = points[points.size() - 2], d = points.back();
  constexpr int kSteps = 32;
  QPointF previous = a;
  for (int i = 1; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps, u = 1 - t;
    const QPointF next = u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
    if (Distance(p, previous, next) <= kStrokeReach) return true;
    previous = next;
  }
  return false;
}

/// The boxes of the filled paths of several segments, by their place in the listing: a click inside one is on the
/// path's fill, which belongs to the whole path rather than to the segment under the pointer.
std::unordered_map<int, Rect> FilledPaths(const std::vector<PageObject>& objects, const ObjectFacts& facts,
                                          const BlockSelection& selection) {
  std::unordered_map<int, Rect> fills;
  for (const PageObject& object : objects) {
    if (object.kind != ObjectKind::kVector || selection.Excluded(object) || !facts.InPath(object)) continue;
    const PaintMode paint = facts.PathPaintMode(object);
    if (paint != PaintMode::kFill && paint != PaintMode::kFillStroke) continue;
    const Rect box = object.corners.Box();
    if (const auto [at, added] = fills.try_emplace(object.listed.index, box); !added)
      at->second = at->second.Union(box);
  }
  return fills;
}

/// A click on a text selects the line that it stands on as a reader sees it, the texts of all its runs, the clicked
/// one first, so that typing goes on from it: where the click selected the text alone (not its paragraph), or the
/// line was already selected.
void SelectLineOf(BlockSelection& selection, const EditedPage& edited, int clicked) {
  const std::vector<PageObject>& objects = edited.objects.Objects();
  const PageObject& object = objects[static_cast<std::size_t>(clicked)];
  if (object.kind != ObjectKind::kText || !edited.facts.Listing()) return;
  const LineText line = LineText::Of(objects, *edited.facts.Listing(), clicked);
  std::vector<int> positions{clicked};
  std::vector<std::string> ids{object.id};
  for (const LineText::Part& part : line.Parts()) {
    const PageObject& other = objects[static_cast<std::size_t>(part.object)];
    if (part.object == clicked || other.id.empty() || selection.Excluded(other)) continue;
    positions.push_back(part.object);
    ids.push_back(other.id);
  }
  const std::vector<std::string>& selected = selection.Ids();
  if (positions.size() < 2 || selected == ids) return;
  const bool line_selected = std::ranges::is_permutation(selected, ids);
  if (line_selected || selected == std::vector{object.id}) selection.SelectObjects(positions);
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
  line_blocks_.End();
  if (press.item && press.handle >= 0 && surface_.Edited() &&
      SelectedLine(*surface_.Edited(), surface_.Selected().Ids())) {
    std::map<std::string, BoxFrame> frames;
    for (const auto& [id, item] : surface_.Selected().Blocks()) {
      if (const auto* box = dynamic_cast<BoxBlock*>(item)) frames.emplace(id, box->Frame());
    }
    line_blocks_.Begin(std::move(frames));
  }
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
  const Point at{p.x(), p.y()};
  const std::unordered_map<int, Rect> fills = FilledPaths(objects, surface_.Edited()->facts, selection);
  std::optional<int> winner;
  bool on_fill = false;
  double smallest = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const PageObject& object = objects[i];
    if (selection.Excluded(object)) continue;
    double size = 0;
    bool fill = false;
    const auto path = object.kind == ObjectKind::kVector ? fills.find(object.listed.index) : fills.end();
    // A curve's box holds much of a shape's inside: only its line is the segment's own.
    const std::vector<QPointF> points =
        path != fills.end() ? surface_.Edited()->facts.SegmentPoints(object) : std::vector<QPointF>();
    const bool on_own = points.empty() ? QuadContains(Grown(object.corners), at) : OnSegment(points, p);
    if (on_own) {
      size = Size(object.corners);
    } else if (path != fills.end() && path->second.Contains(at)) {
      size = path->second.Width() * path->second.Height();
      fill = true;
    } else {
      continue;
    }
    if (!winner || size < smallest) {
      winner = static_cast<int>(i);
      smallest = size;
      on_fill = fill;
    }
  }
  if (!ctrl && (!winner || !selection.Blocks().contains(objects[static_cast<std::size_t>(*winner)].id)))
    selection.ClearSelection();
  if (winner) selection.ToggleObjectSelection(*winner, ctrl, on_fill);
  if (winner && !ctrl) SelectLineOf(selection, *surface_.Edited(), *winner);
  selection.Update();
}

void SelectTool::Resizing(DiagramItem* pressed, int handle) {
  const auto* source = dynamic_cast<BoxBlock*>(pressed);
  if (!source) return;
  if (line_blocks_.Active()) {
    std::map<std::string, BoxBlock*> boxes;
    for (const auto& [id, item] : surface_.Selected().Blocks()) boxes.emplace(id, dynamic_cast<BoxBlock*>(item));
    line_blocks_.Follow(pressed->Name().toStdString(), *source, boxes, handle);
    return;
  }
  // The other selected boxes take the pressed one's width, height or angle.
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
  line_blocks_.End();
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
  line_blocks_.End();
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

// Which objects of the page the editor's blocks stand for: a click, Ctrl and a click, an area, an object marked in
// the view, and the rules that keep objects out of the selection.
#include <algorithm>
#include <cmath>

#include "app/editing/editor_context.h"
#include "app/editing/segment_point.h"
#include "app/editor/editor_surface.h"
#include "app/editor/object_facts.h"
#include "app/model/documents/doc_item.h"
#include "app/model/summaries/fonts.h"
#include "app/model/workspace.h"
#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/point_block.h"
#include "app/viewer/page_view.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// The curve operators of PDF differ in their control points: "c" gives both, "v" takes the current
// point as the first, "y" takes the end point as the second. Any other operator is drawn as a
// straight line; "re" does not come here, as AddBlock gives it a box.
PointStyle StyleOf(std::string_view op) {
  if (op == "c") return PointStyle::kBezier;
  if (op == "v") return PointStyle::kCurveFromStart;
  if (op == "y") return PointStyle::kCurveToEnd;
  return PointStyle::kLine;
}

/// The grown quadrilateral that a click or an area is tested against, as the object list's own outline.
Corners Grown(const Corners& c) {
  // Each corner moves one point outwards, with y counting upwards: a top left of (10, 20) becomes
  // (9, 21). A horizontal line without height thus gets a band two points high that a click can
  // hit.
  Corners g = c;
  g.top_left = {c.top_left.x - 1, c.top_left.y + 1};
  g.top_right = {c.top_right.x + 1, c.top_right.y + 1};
  g.bottom_right = {c.bottom_right.x + 1, c.bottom_right.y - 1};
  g.bottom_left = {c.bottom_left.x - 1, c.bottom_left.y - 1};
  return g;
}

// Multiplies the lengths of two adjoining sides, so a turned rectangle measures the same as an
// upright one. A flat line measures 0.
double Size(const Corners& c) {
  const auto distance = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); };
  return distance(c.top_left, c.top_right) * distance(c.bottom_left, c.top_left);
}

}  // namespace

void EditorSurface::SelectMarked(const Quad& marked) {
  if (!edited_) return;
  const auto near = [](TPointEx a, Point b, double grown) {
    return std::abs(a.x() - b.x) <= grown + kCornerTolerance && std::abs(a.y() - b.y) <= grown + kCornerTolerance;
  };
  const std::vector<PageObject>& objects = edited_->objects.Objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Corners& c = objects[i].corners;
    // The mark is the object's outline, as it is or grown by a point on every side.
    for (const double grown : {0.0, 1.0}) {
      // All four corners must fit with the same growth, and the first object in the list that fits
      // is taken.
      if (near(marked.top_left, c.top_left, grown) && near(marked.top_right, c.top_right, grown) &&
          near(marked.bottom_right, c.bottom_right, grown) && near(marked.bottom_left, c.bottom_left, grown)) {
        // Without ctrl an object that is already selected stays selected.
        ToggleObjectSelection(static_cast<int>(i), false);
        return;
      }
    }
  }
}

// Adds the object to blocks_ and selection_ together, at most once, so that the two stay in step.
// It leaves the restrictions alone: the caller runs UpdateRestrictions once its blocks are in
// place.
void EditorSurface::AddBlock(const PageObject& object) {
  if (!canvas_ || !edited_ || object.id.empty() || blocks_.contains(object.id)) return;
  const QTransform to_scene = PageToScene();
  std::unique_ptr<DiagramItem> block;
  // A path segment gets a block with its own points; a rectangle operator, like any other object,
  // gets a box over its corners.
  const bool segment = object.kind == ObjectKind::kVector && object.content_node >= 0 &&
                       edited_->tree.Node(object.content_node).op != "re";
  if (segment) {
    std::vector<QPointF> points = SegmentPoints(edited_->tree, object.content_node);
    for (QPointF& point : points) point = to_scene.map(point);
    block = std::make_unique<PointBlock>(StyleOf(edited_->tree.Node(object.content_node).op), std::move(points));
  } else {
    block = std::make_unique<BoxBlock>(FrameOfCorners(object.corners, to_scene));
  }
  block->SetName(QString::fromStdString(object.id));
  block->setToolTip(BlockHint(object, nullptr));
  // The colours of the page view's own highlight, which the page's white shows whatever the theme.
  if (view_) block->SetColors(view_->Look().highlight_frame, view_->Look().highlight_fill);
  block->SetChosen(true);
  block->SetMarked(MarkedAlone(object));
  // The canvas takes the block over and blocks_ keeps only a pointer to it, so the two must be
  // removed together, as RemoveBlock does.
  blocks_[object.id] = canvas_->Add(std::move(block));
  // The order matters: Inspected reads its values from the first identifier.
  selection_.push_back(object.id);
}

// Undoes AddBlock and takes the object out of its group. An identifier without a block does no
// harm, which ApplySelectionRule relies on when it passes every object of a kind. The caller runs
// UpdateRestrictions afterwards.
void EditorSurface::RemoveBlock(const std::string& id) {
  LeaveGroup(id);
  if (id == chosen_segment_) chosen_segment_.clear();
  if (const auto it = blocks_.find(id); it != blocks_.end()) {
    if (canvas_) canvas_->Remove(it->second);
    blocks_.erase(it);
  }
  std::erase(selection_, id);
}

void EditorSurface::ClearSelection() {
  StopTyping();
  // Goes through a copy, because RemoveBlock erases from selection_ and would invalidate both the
  // loop and the identifier it was given.
  for (const std::string& id : std::vector<std::string>(selection_)) RemoveBlock(id);
  UpdateRestrictions();
}

// Brings everything that depends on the selection up to date, and so has to follow each change to
// the blocks. It gathers facts about the selected objects, derives rules_ and inspector_ from
// them, hands the limits to blocks and group frames, then starts or stops typing. The gathered
// entries point into edited_'s object list and serve only within this call.
void EditorSurface::UpdateRestrictions() {
  std::vector<SelectedBlock> selected;
  std::vector<InspectedObject> inspected;
  if (edited_) {
    for (const std::string& id : selection_) {
      const std::optional<int> at = edited_->objects.FindById(id);
      if (!at) continue;
      const PageObject& object = edited_->objects.Objects()[static_cast<std::size_t>(*at)];
      const ContentTree& tree = TreeOf(*edited_, object);
      const auto it = blocks_.find(id);
      // A segment whose whole path is selected as one group is a path of its own.
      const BlockGroup* group = GroupOf(id);
      const bool part = object.kind == ObjectKind::kVector && PartOfPath(tree, object.content_node) &&
                        !(group && group->kind == GroupKind::kPath);
      selected.push_back({&object, it != blocks_.end() && dynamic_cast<PointBlock*>(it->second), part});
      // The render mode is -1 for anything but a text, and the paint mode is unknown for anything
      // but a vector.
      inspected.push_back(
          {&object, object.kind == ObjectKind::kText ? TextRenderMode(tree, object.content_node) : -1,
           object.kind == ObjectKind::kVector ? PathPaintMode(tree, object.content_node) : PaintMode::kUnknown, part});
    }
  }
  rules_ = UpdateBlocksRestrictions(selected, rights_, keep_ratio_);
  inspector_ = UpdateExtPropertiesState(inspected, rights_, {});
  for (auto& [id, block] : blocks_) {
    block->SetRestrictions(rules_.limits);
    block->SetRotationStep(rules_.rotation_step);
    // A single text covers its old rendering while it is typed into; several are seen through.
    block->SetTransparency(blocks_.size() == 1 ? 75 : 50);
  }
  for (DiagramItem* frame : group_frames_) {
    frame->SetRestrictions(rules_.limits);
    frame->SetRotationStep(rules_.rotation_step);
  }
  const bool one_text = selected.size() == 1 && selected.front().object->kind == ObjectKind::kText;
  // Typing goes only into a text that may be changed.
  if (one_text && rules_.flags.can_edit_text)
    StartTyping();
  else
    StopTyping();
  // Sent last, so that listeners find rules_ and inspector_ already renewed.
  emit SelectionChanged();
}

// The state covers the whole selection, while the values are those of its first object alone.
// Nothing is returned if that object is not on the page as read.
std::optional<InspectedSelection> EditorSurface::Inspected() const {
  const TDocItem* document = Document();
  if (!document || !edited_ || selection_.empty()) return std::nullopt;
  const std::optional<int> at = edited_->objects.FindById(selection_.front());
  if (!at) return std::nullopt;
  const EditorContext context(*document, page_);
  if (!context) return std::nullopt;
  const Settings& settings = *workspace_.settings;
  InspectedSelection shown{
      .state = inspector_, .page_count = context.Engine().PageCount(), .unit = settings.ui.measures};
  const PageObject& object = edited_->objects.Objects()[static_cast<std::size_t>(*at)];
  const ContentTree& tree = TreeOf(*edited_, object);
  shown.values = GetSelectedObjectProperties(context.Engine(), context.Page(), tree, object, settings.ui.measures, '.',
                                             settings.extraction);
  // For a single segment, the position shown is that of its chosen point instead of the object's.
  if (const int point = ChosenPoint(); point >= 0) {
    if (const std::optional<Point> at =
            SegmentPointPosition(context.Page(), tree, object, point, settings.ui.measures)) {
      shown.values.x = at->x;
      shown.values.y = at->y;
      shown.segment_point = point;
    }
  }
  for (const TFontNodeData& font : FontsSummary::Read(context.Engine()).fonts) {
    // Several fonts of the document can share a name; it is listed once.
    if (!shown.fonts.contains(font.name)) shown.fonts << font.name;
  }
  return shown;
}

// Gives -1 unless exactly one segment is selected outside any group. A choice made on another
// segment, or beyond this one's handles, falls back to the first point: with point 3 chosen, a
// block of four handles gives 3 and one of two gives 0.
int EditorSurface::ChosenPoint() const {
  if (selection_.size() != 1 || GroupOf(selection_.front())) return -1;
  const auto it = blocks_.find(selection_.front());
  const auto* points = it == blocks_.end() ? nullptr : dynamic_cast<const PointBlock*>(it->second);
  if (!points) return -1;
  return selection_.front() == chosen_segment_ && chosen_point_ < points->HandleCount() ? chosen_point_ : 0;
}

void EditorSurface::SelectAt(const DiagramRelease& release) {
  if (!edited_) return;
  // Selecting again ends an insertion whose field or annotation is written: it stays, recorded.
  if (insert_code_ >= 0 && InsertWritten()) EndInsert(true);
  const QTransform to_page = PageToScene().inverted();
  const bool ctrl = release.modifiers & Qt::ControlModifier;
  const std::vector<PageObject>& objects = edited_->objects.Objects();
  if (release.area) {
    if (!ctrl) ClearSelection();
    const QRectF area = to_page.mapRect(*release.area);
    const bool alt = release.modifiers & Qt::AltModifier;
    // The mapped rectangle has its smaller y in top(), which is the lower edge on the page, where
    // y counts upwards.
    const Corners region = Corners::OfBox(Rect{area.left(), area.top(), area.right(), area.bottom()});
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const PageObject& object = objects[i];
      if (Excluded(object) || (alt && object.kind == ObjectKind::kVector)) continue;
      const Corners grown = Grown(object.corners);
      bool meets = false;
      // Either outline may lie inside the other, so corners are tested both ways: an area of 10 by
      // 10 drawn in the middle of an object of 100 by 100 holds none of its corners, and only the
      // second test finds it.
      for (const Point p : grown.Points()) meets |= area.contains(QPointF(p.x, p.y));
      for (const Point p : region.Points()) meets |= QuadContains(grown, p);
      // An object may already be here through the group of an earlier one; toggling it with ctrl
      // would take it out again.
      if (meets && !blocks_.contains(object.id)) ToggleObjectSelection(static_cast<int>(i), true);
    }
    UpdateRestrictions();
    return;
  }
  const QPointF p = to_page.map(release.scene);
  std::optional<int> winner;
  double smallest = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (Excluded(objects[i]) || !QuadContains(Grown(objects[i].corners), {p.x(), p.y()})) continue;
    const double size = Size(objects[i].corners);
    // The smallest object under the pointer wins, so a text of 20 by 10 (200) is reached over an
    // image of 300 by 200 (60000). Of equal sizes, the earlier in the list wins.
    if (!winner || size < smallest) {
      winner = static_cast<int>(i);
      smallest = size;
    }
  }
  // A plain click on a selected object keeps the whole selection, and one on empty space clears
  // it. With Ctrl, a click on empty space changes nothing.
  if (!ctrl && (!winner || !blocks_.contains(objects[static_cast<std::size_t>(*winner)].id))) ClearSelection();
  if (winner) ToggleObjectSelection(*winner, ctrl);
  UpdateRestrictions();
}

// With ctrl a selected object is taken out; without it, it stays. An object not yet selected comes
// in with the members of its group, and the group is recorded only from two members on.
void EditorSurface::ToggleObjectSelection(int index, bool ctrl) {
  if (!edited_ || index < 0 || index >= std::ssize(edited_->objects.Objects())) return;
  const PageObject& object = edited_->objects.Objects()[static_cast<std::size_t>(index)];
  if (object.id.empty()) return;  // Not bound to the page's content: nothing to edit.
  if (blocks_.contains(object.id)) {
    if (ctrl) RemoveBlock(object.id);
    UpdateRestrictions();
    return;
  }
  GroupKind kind = GroupKind::kMade;
  const std::vector<int> members = GroupedWith(index, kind);
  BlockGroup group{.kind = kind};
  for (const int member : members) {
    const PageObject& added = edited_->objects.Objects()[static_cast<std::size_t>(member)];
    AddBlock(added);
    group.members.push_back(added.id);
  }
  if (group.members.size() >= 2) {
    groups_.push_back(std::move(group));
    ShowGroups();
  }
  UpdateRestrictions();
}

// Replaces the selection by exactly these objects: groups are not completed and exclusions not
// consulted. Positions outside the list are passed over.
void EditorSurface::SelectObjects(std::span<const int> positions) {
  if (!edited_) return;
  ClearSelection();
  for (const int position : positions) {
    if (position < 0 || position >= std::ssize(edited_->objects.Objects())) continue;
    const PageObject& object = edited_->objects.Objects()[static_cast<std::size_t>(position)];
    if (!object.id.empty() && !blocks_.contains(object.id)) AddBlock(object);
  }
  UpdateRestrictions();
}

// Excluding a selected object also drops its block; allowing it again does not bring the block
// back.
void EditorSurface::SetExcluded(const std::string& id, bool excluded) {
  if (id.empty() || excluded == excluded_.contains(id)) return;
  if (!excluded) {
    excluded_.erase(id);
    return;
  }
  excluded_.insert(id);
  if (blocks_.contains(id)) {
    RemoveBlock(id);
    UpdateRestrictions();
  }
}

void EditorSurface::ApplySelectionRule(SelectionRule rule) {
  if (!edited_ || !CanApplySelectionRule(rule)) return;
  const auto kind_of = [](SelectionRule r) {
    static constexpr ObjectKind kKinds[] = {ObjectKind::kText, ObjectKind::kField, ObjectKind::kAnnotation,
                                            ObjectKind::kImage, ObjectKind::kVector};
    // Depends on the order of the enumerators: the rules from kDisableText on must follow the
    // order of kKinds. The rule two after kDisableText, for instance, gives kAnnotation.
    return kKinds[static_cast<int>(r) - static_cast<int>(SelectionRule::kDisableText)];
  };
  switch (rule) {
    case SelectionRule::kEnableAll:
      excluded_.clear();
      return;
    case SelectionRule::kRemoveCurrent:
      ClearSelection();
      return;
    case SelectionRule::kDisableCurrent:
      // Has to come before ClearSelection, which empties the list being copied.
      excluded_.insert(selection_.begin(), selection_.end());
      ClearSelection();
      return;
    default: {
      const ObjectKind kind = kind_of(rule);
      for (const PageObject& object : edited_->objects.Objects()) {
        if (object.kind != kind) continue;
        excluded_.insert(object.id);
        RemoveBlock(object.id);
      }
      // Once after the loop is enough, as RemoveBlock leaves the restrictions untouched.
      UpdateRestrictions();
    }
  }
}

// Enabling all is offered only if an object of this page is excluded, the rules for the current
// selection only if there is one, and the rules by kind whenever the page has objects, even none
// of that kind.
bool EditorSurface::CanApplySelectionRule(SelectionRule rule) const {
  const bool listed = edited_ && !edited_->objects.Empty();
  switch (rule) {
    case SelectionRule::kEnableAll:
      return listed && std::ranges::any_of(edited_->objects.Objects(),
                                           [this](const PageObject& object) { return Excluded(object); });
    case SelectionRule::kRemoveCurrent:
    case SelectionRule::kDisableCurrent:
      return !selection_.empty();
    default:
      return listed;
  }
}

}  // namespace veldomark::app

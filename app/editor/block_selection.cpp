// Which objects of the page the editor's blocks stand for: a click, Ctrl and a click, an object marked in the view,
// and the rules that keep objects out of the selection.
#include "app/editor/block_selection.h"

#include <algorithm>
#include <cmath>

#include "app/editing/content/segment_point.h"
#include "app/editing/editor_context.h"
#include "app/editing/properties/object_properties.h"
#include "app/editor/editor_surface.h"
#include "app/editor/line_writes.h"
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

/// Sizes closer than this, in points, are one.
constexpr double kSameSize = 1e-3;

/// Marks the font and size rows mixed where the texts `ids` of `objects` do not share them.
void MarkMixedFonts(TZaltoPDF& engine, const ExtractionSettings& extraction, const PageObjectList& objects,
                    std::span<const std::string> ids, InspectedSelection& shown) {
  // Pointers into the page's own list, good only while that list stands unchanged. An identifier
  // with no object on the page is passed over.
  std::vector<const PageObject*> texts;
  for (const std::string& id : ids) {
    if (const std::optional<int> at = objects.FindById(id))
      texts.push_back(&objects.Objects()[static_cast<std::size_t>(*at)]);
  }
  // One text that differs from the first is enough to mark a row, so comparing with the first
  // covers every pair for the name. Sizes have slack: 12 and 12.0005 count as one size, 12 and
  // 12.002 as mixed.
  const std::vector<TextFont> fonts = ReadTextFonts(engine, texts, extraction);
  if (fonts.empty()) return;
  const TextFont& first = fonts.front();
  if (std::ranges::any_of(fonts, [&](const TextFont& font) { return font.name != first.name; }))
    shown.mixed.insert(InspectorRow::kFont);
  if (std::ranges::any_of(fonts, [&](const TextFont& font) { return std::abs(font.size - first.size) > kSameSize; }))
    shown.mixed.insert(InspectorRow::kTextSize);
}

// Rectangles do not reach this choice, since AddBlock gives them a box; whatever is not one of the
// three curves is drawn straight.
PointStyle StyleOf(ListedSegmentKind kind) {
  switch (kind) {
    case ListedSegmentKind::kCurveTo:
      return PointStyle::kBezier;
    case ListedSegmentKind::kCurveFromCurrent:
      return PointStyle::kCurveFromStart;
    case ListedSegmentKind::kCurveToEnd:
      return PointStyle::kCurveToEnd;
    default:
      return PointStyle::kLine;
  }
}

/// "O<page>_<kind>_<index>_": what stays of an identifier when the object's title changes.
std::string_view IdStem(std::string_view id) {
  // Finds the third underscore and cuts just after it: in "O3_text_12_Title" the underscores are
  // at 2, 7 and 10, which leaves "O3_text_12_". With fewer than three, the whole identifier is its
  // own stem. The result is a view into the argument, which must outlive it.
  std::size_t at = 0;
  for (int i = 0; i < 3 && at != std::string_view::npos; ++i) at = id.find('_', at == 0 ? 0 : at + 1);
  return at == std::string_view::npos ? id : id.substr(0, at + 1);
}

// An unchanged identifier wins; only when none is left does the first object with the same stem
// count, which is how a renamed object is found again.
std::optional<int> FindFollowing(const PageObjectList& list, const std::string& id) {
  if (const std::optional<int> same = list.FindById(id)) return same;
  const std::string_view stem = IdStem(id);
  for (std::size_t i = 0; i < list.Objects().size(); ++i) {
    if (IdStem(list.Objects()[i].id) == stem) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

// The first object in list order whose four corners all fit is taken as by a click without Ctrl,
// so what was selected before stays. When nothing fits, the selection is left as it is.
void BlockSelection::SelectMarked(const Quad& marked) {
  if (!surface_.Edited()) return;
  // The allowance works on each axis and in both directions: with `grown` 1, a corner at x 100
  // fits a mark at 99 as well as one at 101.
  const auto near = [](TPointEx a, Point b, double grown) {
    return std::abs(a.x() - b.x) <= grown + kCornerTolerance && std::abs(a.y() - b.y) <= grown + kCornerTolerance;
  };
  const std::vector<PageObject>& objects = surface_.Edited()->objects.Objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Corners& c = objects[i].corners;
    // The mark is the object's outline, as it is or grown by a point on every side.
    for (const double grown : {0.0, 1.0}) {
      if (near(marked.top_left, c.top_left, grown) && near(marked.top_right, c.top_right, grown) &&
          near(marked.bottom_right, c.bottom_right, grown) && near(marked.bottom_left, c.bottom_left, grown)) {
        ToggleObjectSelection(static_cast<int>(i), false);
        return;
      }
    }
  }
}

// Enters the object in `blocks_` and `ids_` together, or in neither when there is no canvas or
// page, no identifier, or a block already. The rules are not read again here: callers run Update
// once their changes are complete.
void BlockSelection::AddBlock(const PageObject& object) {
  if (!surface_.Canvas() || !surface_.Edited() || object.id.empty() || blocks_.contains(object.id)) return;
  const QTransform to_scene = surface_.PageToScene();
  std::unique_ptr<DiagramItem> block;
  const ObjectFacts& facts = surface_.Edited()->facts;
  const std::optional<ListedSegmentKind> segment =
      object.kind == ObjectKind::kVector ? facts.SegmentKind(object) : std::nullopt;
  // A rectangle segment is described by its corners like any other box; the other segments need a
  // handle for each of their points.
  if (segment && *segment != ListedSegmentKind::kRectangle) {
    std::vector<QPointF> points = facts.SegmentPoints(object);
    for (QPointF& point : points) point = to_scene.map(point);
    block = std::make_unique<PointBlock>(StyleOf(*segment), std::move(points));
  } else {
    block = std::make_unique<BoxBlock>(FrameOfCorners(object.corners, to_scene));
  }
  // The name ties the canvas item to its object: ChoosePoint reads it back to find the entry in
  // `blocks_`.
  block->SetName(QString::fromStdString(object.id));
  block->setToolTip(BlockHint(object, nullptr));
  // The colours of the page view's own highlight, which the page's white shows whatever the theme.
  if (surface_.View())
    block->SetColors(surface_.View()->Look().highlight_frame, surface_.View()->Look().highlight_fill);
  block->SetChosen(true);
  block->SetMarked(MarkedAlone(object));
  // The canvas takes ownership and the map keeps a bare pointer, so an entry must go no later than
  // its item does.
  blocks_[object.id] = surface_.Canvas()->Add(std::move(block));
  ids_.push_back(object.id);
}

// Undoes AddBlock and also clears what refers to the object: its group and the chosen point. `id`
// must not be a reference to an element of `ids_`, because the last step erases there while still
// comparing with it.
void BlockSelection::RemoveBlock(const std::string& id) {
  LeaveGroup(id);
  // Selected again later, the segment starts once more from its first handle, as ChosenPoint falls
  // back to 0.
  if (id == chosen_segment_) chosen_segment_.clear();
  if (const auto it = blocks_.find(id); it != blocks_.end()) {
    if (surface_.Canvas()) surface_.Canvas()->Remove(it->second);
    blocks_.erase(it);
  }
  std::erase(ids_, id);
}

void BlockSelection::ClearSelection() {
  surface_.StopTyping();
  // Walks a copy, since RemoveBlock shortens `ids_` under the loop.
  for (const std::string& id : std::vector<std::string>(ids_)) RemoveBlock(id);
  Update();
}

// Brings the rules, the inspector's state, the blocks and the group frames in line with `ids_`.
// Every change of the selection has to end here, or the blocks keep the restrictions of the
// earlier one. Identifiers that the page no longer has are passed over.
void BlockSelection::Update() {
  std::vector<SelectedBlock> selected;
  std::vector<InspectedObject> inspected;
  if (surface_.Edited()) {
    for (const std::string& id : ids_) {
      const std::optional<int> at = surface_.Edited()->objects.FindById(id);
      if (!at) continue;
      const PageObject& object = surface_.Edited()->objects.Objects()[static_cast<std::size_t>(*at)];
      const ObjectFacts& facts = surface_.Edited()->facts;
      const auto it = blocks_.find(id);
      // A segment whose whole path is selected as one group is a path of its own.
      const BlockGroup* group = GroupOf(id);
      const bool part =
          object.kind == ObjectKind::kVector && facts.PartOfPath(object) && !(group && group->kind == GroupKind::kPath);
      // Whether it is a line is read from the block's own type, so the rules agree with the shape
      // that AddBlock chose.
      selected.push_back({&object, it != blocks_.end() && dynamic_cast<PointBlock*>(it->second), part});
      inspected.push_back({&object, object.kind == ObjectKind::kText ? facts.TextRenderMode(object) : -1,
                           object.kind == ObjectKind::kVector ? facts.PathPaintMode(object) : PaintMode::kUnknown,
                           part});
    }
  }
  // Without a page, or with nothing selected, `selected` is empty and the rules allow nothing.
  rules_ = UpdateBlocksRestrictions(selected, surface_.Rights(), keep_ratio_);
  inspector_ = UpdateExtPropertiesState(inspected, surface_.Rights(), {});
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
  // Comes last, so that whoever reads the selection in answer finds the new rules and restrictions
  // already in place.
  surface_.SelectionUpdated();
}

std::string BlockSelection::TypingTarget() const {
  // Typing goes only into a text that may be changed, or into the line that the selected texts stand on.
  if (ids_.empty() || !rules_.flags.can_edit_text || !surface_.Edited()) return {};
  const EditedPage& edited = *surface_.Edited();
  std::optional<int> line;
  for (const std::string& id : ids_) {
    const std::optional<int> at = edited.objects.FindById(id);
    if (!at) return {};
    const PageObject& object = edited.objects.Objects()[static_cast<std::size_t>(*at)];
    if (object.kind != ObjectKind::kText) return {};
    // A text selected alone needs no known place in a line; only several texts must prove that
    // they share one.
    if (ids_.size() == 1) break;
    const std::optional<ObjectFacts::LinePlace> place = edited.facts.LinePlaceOf(object);
    if (!place || (line && *line != place->line)) return {};
    line = place->line;
  }
  return ids_.front();
}

// May be shorter than `ids_`, as an identifier without an object is left out, so the two must not
// be paired by index.
std::vector<int> BlockSelection::Positions() const {
  std::vector<int> positions;
  if (!surface_.Edited()) return positions;
  for (const std::string& id : ids_) {
    if (const std::optional<int> at = surface_.Edited()->objects.FindById(id)) positions.push_back(*at);
  }
  return positions;
}

// The block must be the very one registered under its name. Pressing handle 2 twice gives true,
// then false; a first press on handle 0 still gives true, although ChosenPoint already answered 0.
bool BlockSelection::ChoosePoint(const DiagramItem& block, int handle) {
  if (handle < 0 || !dynamic_cast<const PointBlock*>(&block)) return false;
  const std::string id = block.Name().toStdString();
  const auto it = blocks_.find(id);
  if (it == blocks_.end() || it->second != &block || (id == chosen_segment_ && handle == chosen_point_)) return false;
  chosen_segment_ = id;
  chosen_point_ = handle;
  return true;
}

bool BlockSelection::Excluded(const PageObject& object) const { return excluded_.contains(object.id); }

// Rebuilds every block from the new reading. It empties the containers directly instead of calling
// RemoveBlock, which would break up the groups and forget the chosen segment before they could be
// followed.
std::map<std::string, std::string> BlockSelection::FollowPage() {
  const std::optional<EditedPage>& edited = surface_.Edited();
  std::vector<std::string> kept = ids_;
  // Goes by `blocks_` and not by `ids_`: after Deleted the identifiers are gone while the items
  // still lie on the canvas.
  for (auto& [id, item] : blocks_) {
    if (surface_.Canvas()) surface_.Canvas()->Remove(item);
  }
  blocks_.clear();
  ids_.clear();
  std::map<std::string, std::string> followed;
  if (edited) {
    for (const std::string& id : kept) {
      const std::optional<int> at = FindFollowing(edited->objects, id);
      if (!at) continue;
      const PageObject& object = edited->objects.Objects()[static_cast<std::size_t>(*at)];
      // The chosen point stays with its segment under the new identifier.
      if (id == chosen_segment_) chosen_segment_ = object.id;
      AddBlock(object);
      followed[id] = object.id;
    }
  }
  // Runs after the loop, when the surviving blocks exist and `followed` is complete.
  FollowGroups(followed);
  return followed;
}

// The places must be valid in the list as just read; they are not checked against its size here.
void BlockSelection::FollowLine(std::span<const int> positions) {
  if (!surface_.Edited() || !groups_.empty()) return;
  const std::vector<PageObject>& objects = surface_.Edited()->objects.Objects();
  std::vector<std::string> line;
  for (const int position : positions) line.push_back(objects[static_cast<std::size_t>(position)].id);
  // The same texts in the same order keep their blocks; a mere change of order rebuilds them.
  if (line == ids_) return;
  // Removes block by block because ClearSelection would stop the typing that this call serves.
  for (const std::string& id : std::vector<std::string>(ids_)) RemoveBlock(id);
  for (const int position : positions) AddBlock(objects[static_cast<std::size_t>(position)]);
}

// Moves the existing items and creates none, so the selection and its rules stay untouched. The
// two casts mirror the choice of shape in AddBlock.
void BlockSelection::Relayout() {
  const std::optional<EditedPage>& edited = surface_.Edited();
  if (!edited) return;
  const QTransform to_scene = surface_.PageToScene();
  for (auto& [id, item_block] : blocks_) {
    const std::optional<int> at = edited->objects.FindById(id);
    if (!at) continue;
    const PageObject& object = edited->objects.Objects()[static_cast<std::size_t>(*at)];
    if (auto* box = dynamic_cast<BoxBlock*>(item_block)) {
      box->SetFrame(FrameOfCorners(object.corners, to_scene));
    } else if (auto* points = dynamic_cast<PointBlock*>(item_block)) {
      std::vector<QPointF> p = edited->facts.SegmentPoints(object);
      for (QPointF& point : p) point = to_scene.map(point);
      points->SetPoints(std::move(p));
    }
  }
}

// Only lets go of the pointers, without asking the canvas to remove anything. The excluded
// identifiers are kept.
void BlockSelection::Forget() {
  blocks_.clear();
  ids_.clear();
  groups_.clear();
  group_frames_.clear();
}

// The state is the one that the last Update stored, while the values are read from the document
// now, for the first selected object.
std::optional<InspectedSelection> BlockSelection::Inspected() const {
  const TDocItem* document = surface_.Document();
  if (!document || !surface_.Edited() || ids_.empty()) return std::nullopt;
  const std::optional<int> at = surface_.Edited()->objects.FindById(ids_.front());
  if (!at) return std::nullopt;
  const EditorContext context(*document, surface_.Page());
  if (!context) return std::nullopt;
  const Settings& settings = *surface_.Work().settings;
  InspectedSelection shown{
      .state = inspector_, .page_count = context.Engine().PageCount(), .unit = settings.ui.measures};
  const PageObject& object = surface_.Edited()->objects.Objects()[static_cast<std::size_t>(*at)];
  const PageObjectListing* listing = surface_.Edited()->facts.Listing();
  shown.values = GetSelectedObjectProperties(context.Engine(), context.Page(), listing, object, settings.ui.measures,
                                             '.', settings.extraction);
  // A line selected whole shows its characters, across the texts of its runs, as typing into it does.
  if (const std::optional<LineText> line = SelectedLine(*surface_.Edited(), ids_)) {
    shown.values.content = line->Text();
    // The values describe the first text alone, so rows where the others differ have to be marked.
    MarkMixedFonts(context.Engine(), settings.extraction, surface_.Edited()->objects, ids_, shown);
  }
  // For a segment, the position rows give the chosen handle in place of the object; if its
  // position cannot be read, the object's own values stay.
  if (const int point = ChosenPoint(); point >= 0 && listing) {
    if (const std::optional<Point> at =
            SegmentPointPosition(context.Page(), *listing, object, point, settings.ui.measures)) {
      shown.values.x = at->x;
      shown.values.y = at->y;
      shown.segment_point = point;
    }
  }
  // The names are gathered only when asked for. The document is looked up again by its identifier
  // then, so one closed meanwhile gives an empty list and no dangling pointer.
  shown.fonts = [&documents = surface_.Work().documents, id = document->Id()] {
    QStringList names;
    if (const TDocItem* found = documents.Find(id)) {
      for (const TFontNodeData& font : found->Summary<FontsSummary>().fonts) {
        if (!names.contains(font.name)) names << font.name;
      }
    }
    return names;
  };
  return shown;
}

int BlockSelection::ChosenPoint() const {
  if (ids_.size() != 1 || GroupOf(ids_.front())) return -1;
  const auto it = blocks_.find(ids_.front());
  const auto* points = it == blocks_.end() ? nullptr : dynamic_cast<const PointBlock*>(it->second);
  if (!points) return -1;
  // A remembered handle counts only for its own segment and while the block still has it: handle 3
  // of a block that now has two handles gives 0.
  return ids_.front() == chosen_segment_ && chosen_point_ < points->HandleCount() ? chosen_point_ : 0;
}

// Adds to the selection and never replaces it: a caller that wants only this object must call
// ClearSelection first. An object already selected is dropped with Ctrl and kept without.
void BlockSelection::ToggleObjectSelection(int index, bool ctrl, bool whole_path) {
  if (!surface_.Edited() || index < 0 || index >= std::ssize(surface_.Edited()->objects.Objects())) return;
  const PageObject& object = surface_.Edited()->objects.Objects()[static_cast<std::size_t>(index)];
  if (object.id.empty()) return;  // Not bound to the page's content: nothing to edit.
  if (blocks_.contains(object.id)) {
    if (ctrl) RemoveBlock(object.id);
    Update();
    return;
  }
  GroupKind kind = GroupKind::kMade;
  // Sets `kind` as well, so it must run before the group is built from it.
  const std::vector<int> members = GroupedWith(index, kind, whole_path);
  BlockGroup group{.kind = kind};
  for (const int member : members) {
    const PageObject& added = surface_.Edited()->objects.Objects()[static_cast<std::size_t>(member)];
    AddBlock(added);
    group.members.push_back(added.id);
  }
  // A paragraph of three lines becomes one group; an object that comes alone gets none.
  if (group.members.size() >= 2) {
    groups_.push_back(std::move(group));
    ShowGroups();
  }
  Update();
}

// Places out of range, objects without an identifier and repeated places are skipped. No groups
// are formed, even when the places cover a whole paragraph. The surface is told twice, first of
// the empty selection and then of the new one.
void BlockSelection::SelectObjects(std::span<const int> positions) {
  if (!surface_.Edited()) return;
  ClearSelection();
  for (const int position : positions) {
    if (position < 0 || position >= std::ssize(surface_.Edited()->objects.Objects())) continue;
    const PageObject& object = surface_.Edited()->objects.Objects()[static_cast<std::size_t>(position)];
    if (!object.id.empty() && !blocks_.contains(object.id)) AddBlock(object);
  }
  Update();
}

// Letting an object in again does not select it. The rules are read again only when a selected
// object had to leave.
void BlockSelection::SetExcluded(const std::string& id, bool excluded) {
  if (id.empty() || excluded == excluded_.contains(id)) return;
  if (!excluded) {
    excluded_.erase(id);
    return;
  }
  excluded_.insert(id);
  if (blocks_.contains(id)) {
    RemoveBlock(id);
    Update();
  }
}

void BlockSelection::ApplySelectionRule(SelectionRule rule) {
  if (!surface_.Edited() || !CanApplySelectionRule(rule)) return;
  const auto kind_of = [](SelectionRule r) {
    // Must keep the order of the enumerators from `kDisableText` on, as the rule's distance from
    // it is the index: `kDisableImage` is 7, less 4 gives 3, the image kind.
    static constexpr ObjectKind kKinds[] = {ObjectKind::kText, ObjectKind::kField, ObjectKind::kAnnotation,
                                            ObjectKind::kImage, ObjectKind::kVector};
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
      // The identifiers are taken before ClearSelection empties the list they come from.
      excluded_.insert(ids_.begin(), ids_.end());
      ClearSelection();
      return;
    default: {
      const ObjectKind kind = kind_of(rule);
      // Covers the objects of this kind on the edited page, selected or not; Update follows once,
      // after the last of them.
      for (const PageObject& object : surface_.Edited()->objects.Objects()) {
        if (object.kind != kind) continue;
        excluded_.insert(object.id);
        RemoveBlock(object.id);
      }
      Update();
    }
  }
}

bool BlockSelection::CanApplySelectionRule(SelectionRule rule) const {
  const bool listed = surface_.Edited() && !surface_.Edited()->objects.Empty();
  switch (rule) {
    case SelectionRule::kEnableAll:
      // Offered only when an object of the current page is kept out, although applying it empties
      // the whole set.
      return listed && std::ranges::any_of(surface_.Edited()->objects.Objects(),
                                           [this](const PageObject& object) { return Excluded(object); });
    case SelectionRule::kRemoveCurrent:
    case SelectionRule::kDisableCurrent:
      return !ids_.empty();
    default:
      // A rule for a kind is offered on any page with objects, even if none is of that kind.
      return listed;
  }
}

}  // namespace veldomark::app

// Blocks that are selected together and move as one: the lines of a paragraph, the segments of a path, and the group
// that the user makes of the selection. A group lives as the identifiers of its members, so that it outlasts the
// reading of the page after every change; its frame on the canvas is laid anew each time.
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/editor/block_selection.h"
#include "app/editor/editor_surface.h"
#include "app/editor/object_facts.h"
#include "app/editor/paragraph_lines.h"
#include "app/editor/tools/insert_tool.h"
#include "app/model/translation.h"
#include "app/ui/diagram/group_frame.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {
namespace {

/// `line` as a box upright along the direction `along` of the line that the paragraph is sought for; empty when it
/// runs another way.
std::optional<LineBox> BoxAlong(const Corners& line, std::optional<double> size, QPointF along) {
  const QPointF start(line.bottom_left.x, line.bottom_left.y), end(line.bottom_right.x, line.bottom_right.y);
  const QPointF own = end - start;
  const double length = std::hypot(own.x(), own.y());
  constexpr double kSameDirection = 0.9998;  // About a degree.
  // With `along` of length 1, the dot product is the line's length times the cosine of the angle
  // between them: a line of length 100 needs at least 99.98. A line that runs the opposite way
  // gives a negative value and is dropped as well.
  if (length <= 0 || QPointF::dotProduct(own, along) < kSameDirection * length) return std::nullopt;
  // This is `along` turned by a quarter: (1, 0) gives (0, 1). Measured on these two axes, the
  // lines of slanted text compare as if they were level.
  const QPointF up(-along.y(), along.x());
  const auto on = [](QPointF p, QPointF axis) { return QPointF::dotProduct(p, axis); };
  const double height = std::hypot(line.top_left.x - line.bottom_left.x, line.top_left.y - line.bottom_left.y);
  // Where the text size is unknown, the height of the line's box stands in for it.
  return LineBox{.left = on(start, along),
                 .right = on(end, along),
                 .baseline = on(start, up),
                 .height = height,
                 .size = size.value_or(height)};
}

/// Of the lines of one text object at `candidates`, those of the paragraph of the line at `clicked`.
std::vector<int> ParagraphMembers(const std::vector<PageObject>& objects, const ObjectFacts& facts,
                                  const std::vector<int>& candidates, int clicked) {
  const Corners& own = objects[static_cast<std::size_t>(clicked)].corners;
  QPointF along(own.bottom_right.x - own.bottom_left.x, own.bottom_right.y - own.bottom_left.y);
  const double length = std::hypot(along.x(), along.y());
  // A line of no length has no direction to compare others with, and the division below needs a
  // length above zero.
  if (length <= 0) return {clicked};
  along /= length;
  std::vector<LineBox> boxes;
  // Holds the object index for each entry of `boxes`. Lines that run another way are in neither,
  // so positions here differ from those in `candidates`.
  std::vector<int> boxed;
  std::size_t clicked_box = 0;
  for (const int candidate : candidates) {
    const PageObject& line = objects[static_cast<std::size_t>(candidate)];
    const std::optional<LineBox> box = BoxAlong(line.corners, facts.TextSize(line), along);
    if (!box) continue;
    if (candidate == clicked) clicked_box = boxes.size();
    boxes.push_back(*box);
    boxed.push_back(candidate);
  }
  // If the clicked line got no box or was no candidate, clicked_box is still 0 and would stand for
  // another line.
  if (std::ranges::find(boxed, clicked) == boxed.end()) return {clicked};
  std::vector<int> members;
  for (const std::size_t at : ParagraphOf(boxes, clicked_box)) members.push_back(boxed[at]);
  return members;
}

}  // namespace

// Tells whether a block outside any group frame is marked as part of something larger. ShowGroups
// applies this first and lets the frames overrule it.
bool BlockSelection::MarkedAlone(const PageObject& object) const {
  if (!surface_.Edited()) return false;
  const ObjectFacts& facts = surface_.Edited()->facts;
  return (object.kind == ObjectKind::kText && facts.InParagraph(object)) ||
         (object.kind == ObjectKind::kVector && facts.PartOfPath(object));
}

QString BlockSelection::BlockHint(const PageObject& object, const BlockGroup* group) const {
  if (!surface_.Edited() || (object.kind != ObjectKind::kText && object.kind != ObjectKind::kVector))
    return ObjectHintText(object);
  // A group made by the user says nothing of paragraphs or paths, so its members get the hints of
  // ungrouped blocks.
  const bool grouped = group && group->kind != GroupKind::kMade;
  const bool first = grouped && group->members.front() == object.id;
  if (object.kind == ObjectKind::kText) {
    if (grouped) return first ? Tr("Texte en paragraphe (parent)") : Tr("Texte en paragraphe (enfant)");
    return surface_.Edited()->facts.InParagraph(object) ? Tr("Texte en paragraphe") : Tr("Texte autonome");
  }
  const bool in_path = surface_.Edited()->facts.InPath(object);
  QString part;
  if (grouped)
    part = first ? Tr("Vecteur dans un chemin (parent)") : Tr("Vecteur dans un chemin (enfant)");
  else
    part = in_path ? Tr("Vecteur dans un chemin") : Tr("Vecteur autonome");
  return Format("%s (%s)", part, SubTypeText(object));
}

// Finds the objects that go with the one at `index`, which must be valid while a page is being
// edited. `whole_path` takes in the path even when the selection of whole paths is off. If nothing
// joins, only `index` comes back, and `kind` may or may not have been set, so callers should go by
// the number of members.
std::vector<int> BlockSelection::GroupedWith(int index, GroupKind& kind, bool whole_path) const {
  const std::vector<PageObject>& objects = surface_.Edited()->objects.Objects();
  const PageObject& object = objects[static_cast<std::size_t>(index)];
  const ObjectFacts& facts = surface_.Edited()->facts;
  if (object.kind == ObjectKind::kText && group_selection_.paragraph && facts.InParagraph(object)) {
    kind = GroupKind::kParagraph;
  } else if (object.kind == ObjectKind::kVector && (group_selection_.path || whole_path) && facts.InPath(object)) {
    kind = GroupKind::kPath;
  } else {
    return {index};
  }
  std::vector<int> members;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const PageObject& other = objects[i];
    // Groups are kept by identifier, so an object without one cannot join.
    if (other.id.empty() || Excluded(other) || !facts.SameGroup(object, other)) continue;
    members.push_back(static_cast<int>(i));
  }
  // One text object can hold several paragraphs, so its lines are narrowed down to those around
  // the clicked one. A paragraph of one line makes no group.
  if (kind == GroupKind::kParagraph) {
    members = ParagraphMembers(objects, facts, members, index);
    if (members.size() < 2) return {index};
  }
  // The first line of the paragraph, or segment of the path, leads the group: the first that the content draws.
  std::ranges::stable_sort(members, {}, [&](int m) {
    const ListedPlace& place = objects[static_cast<std::size_t>(m)].listed;
    return std::pair(place.index, place.segment);
  });
  return members;
}

// The pointer leads into groups_ and holds only until that vector changes; it is null for a block
// in no group.
const BlockSelection::BlockGroup* BlockSelection::GroupOf(const std::string& id) const {
  const auto found = std::ranges::find_if(
      groups_, [&](const BlockGroup& g) { return std::ranges::find(g.members, id) != g.members.end(); });
  return found == groups_.end() ? nullptr : &*found;
}

void BlockSelection::LeaveGroup(const std::string& id) {
  const auto found = std::ranges::find_if(
      groups_, [&](const BlockGroup& g) { return std::ranges::find(g.members, id) != g.members.end(); });
  if (found == groups_.end()) return;
  std::erase(found->members, id);
  // A paragraph or path that loses a member is no longer whole, so its group is dissolved at once.
  // A made group lasts while two members are left: three become two and stay, two become one and
  // go.
  if (found->kind != GroupKind::kMade || found->members.size() < 2) groups_.erase(found);
  ShowGroups();
}

// `followed` leads from each old identifier to the new one. Members that it lacks drop out, and
// the others keep their order, so the leader stays first unless it is gone itself.
void BlockSelection::FollowGroups(const std::map<std::string, std::string>& followed) {
  for (BlockGroup& group : groups_) {
    std::vector<std::string> members;
    for (const std::string& id : group.members) {
      if (const auto it = followed.find(id); it != followed.end()) members.push_back(it->second);
    }
    group.members = std::move(members);
  }
  std::erase_if(groups_, [](const BlockGroup& g) { return g.members.size() < 2; });
  ShowGroups();
}

// Blocks are first marked as if they were in no group, then the loop over the groups sets the
// marks of their members anew; in the other order the group marks would be lost.
void BlockSelection::ShowGroups() {
  if (!surface_.Canvas()) return;
  for (DiagramItem* frame : group_frames_) surface_.Canvas()->Remove(frame);
  group_frames_.clear();
  for (const auto& [id, block] : blocks_) {
    const std::optional<int> at = surface_.Edited() ? surface_.Edited()->objects.FindById(id) : std::nullopt;
    if (!at) continue;
    const PageObject& object = surface_.Edited()->objects.Objects()[static_cast<std::size_t>(*at)];
    block->SetMarked(MarkedAlone(object));
    block->setToolTip(BlockHint(object, GroupOf(id)));
  }
  for (const BlockGroup& group : groups_) {
    auto frame = std::make_unique<GroupFrame>();
    frame->SetName(QStringLiteral("G%1").arg(group_frames_.size()));
    if (surface_.View())
      frame->SetColors(surface_.View()->Look().highlight_frame, surface_.View()->Look().highlight_fill);
    frame->SetRestrictions(rules_.limits);
    frame->SetRotationStep(rules_.rotation_step);
    for (const std::string& id : group.members) {
      const auto block = blocks_.find(id);
      // A member without a block stays in the group but is left out of the frame.
      if (block == blocks_.end()) continue;
      frame->Add(block->second);
      // The first line of a paragraph stands for it; the others are marked as its parts. Path segments are not.
      block->second->SetMarked(group.kind == GroupKind::kParagraph && id != group.members.front());
    }
    DiagramItem* shown = surface_.Canvas()->Add(std::move(frame));
    shown->SetChosen(true);
    group_frames_.push_back(shown);
  }
}

bool BlockSelection::GroupSelected() {
  if (ids_.size() < 2) return false;
  // The new group replaces all earlier ones, so that no block ends up in two groups.
  groups_ = {BlockGroup{.kind = GroupKind::kMade, .members = ids_}};
  ShowGroups();
  Update();
  return true;
}

// Dissolves all groups at once, of whatever kind; the list of selected blocks is not touched here.
void BlockSelection::Ungroup() {
  if (groups_.empty()) return;
  groups_.clear();
  ShowGroups();
  Update();
}

// Counts a group as one unit: five blocks, three of them in the only group, give 2 + 1 = 3.
int BlockSelection::SelectionUnits() const {
  const auto alone = std::ranges::count_if(ids_, [this](const std::string& id) { return !GroupOf(id); });
  return static_cast<int>(alone) + GroupCount();
}

void BlockSelection::SetKeepRatio(bool keep) {
  if (keep == keep_ratio_) return;
  keep_ratio_ = keep;
  if (InsertTool* insertion = surface_.Insertion()) insertion->KeepRatio(keep);
  Update();
}

}  // namespace veldomark::app

// The selected objects of the edited page, each with its block on the canvas: the order they were chosen in, the
// groups that move as one, the objects kept out of every selection, and what the selection allows.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/editor/block_rules.h"
#include "app/editor/inspector_rows.h"

namespace veldomark::app {

class DiagramItem;
class EditorSurface;
struct PageObject;
struct Quad;

/// What the selection commands do: let every object be selected again, drop the selection, or keep the selected
/// objects, or those of a kind, out of every later selection.
enum class SelectionRule {
  kEnableAll = 1,
  kRemoveCurrent,
  kDisableCurrent,
  kDisableText,
  kDisableField,
  kDisableAnnotation,
  kDisableImage,
  kDisableVector,
};

/// How a click on a text line or on a path segment selects: the line or the segment alone, or its whole paragraph
/// or path as one group.
struct GroupSelection {
  bool paragraph = false;
  bool path = false;
};

class BlockSelection {
 public:
  explicit BlockSelection(EditorSurface& surface) : surface_(surface) {}

  /// The identifiers of the selected objects, in the order they were chosen.
  const std::vector<std::string>& Ids() const { return ids_; }
  const std::map<std::string, DiagramItem*>& Blocks() const { return blocks_; }
  /// The selected objects' places in the page's list, in the order of the selection.
  std::vector<int> Positions() const;
  const BlockRules& Rules() const { return rules_; }
  /// What the object inspector shows of the selection.
  const InspectorState& Inspector() const { return inspector_; }
  /// The rules and the first selected object's values, in the user's unit; none without a selection.
  std::optional<InspectedSelection> Inspected() const;
  /// The point of the one selected path segment that the inspector's position rows show and move: the handle last
  /// pressed on its block, its start before any; -1 unless a segment is selected alone.
  int ChosenPoint() const;
  /// A handle of a segment's block was pressed; true when that changes the chosen point.
  bool ChoosePoint(const DiagramItem& block, int handle);
  /// The one selected text, when it may be typed into; empty otherwise.
  std::string TypingTarget() const;

  /// Selects an object by its place in the page's list, as a click with or without Ctrl does; with `whole_path`, a
  /// segment's whole path, as a click on the path's fill does.
  void ToggleObjectSelection(int object, bool ctrl, bool whole_path = false);
  void ClearSelection();
  /// Makes the objects at these places of the page's list the selection, in that order.
  void SelectObjects(std::span<const int> positions);
  /// Selects the object whose outline the view marks.
  void SelectMarked(const Quad& marked);
  /// After the page was read again: the selection follows its objects by identifier, and those that went away leave
  /// it. Gives each followed identifier its new one; Update is for the caller.
  std::map<std::string, std::string> FollowPage();
  /// After the page was read again, while a line is typed into: the objects at these places, the texts of the line as
  /// the page now has them, become the selection in that order, unless it is a group's. Update is for the caller.
  void FollowLine(std::span<const int> positions);
  /// Lays every block over its object again, after the canvas was laid anew.
  void Relayout();
  /// Drops every block and group, when the canvas goes.
  void Forget();
  /// The selected objects are gone: the next reading of the page drops their blocks.
  void Deleted() { ids_.clear(); }
  /// Reads the rules of the selection again and tells the surface.
  void Update();

  /// Kept out of the selection by a rule: a click or an area passes over it.
  bool Excluded(const PageObject& object) const;
  /// Keeps an object out of what the canvas selects, or lets it in again; one kept out leaves the selection.
  void SetExcluded(const std::string& id, bool excluded);
  void ApplySelectionRule(SelectionRule rule);
  bool CanApplySelectionRule(SelectionRule rule) const;

  /// Applies to the objects selected from now on.
  void SetGroupSelection(GroupSelection selection) { group_selection_ = selection; }
  /// Gathers the selected blocks into one group that moves as a whole, in place of every other group; false with
  /// fewer than two blocks.
  bool GroupSelected();
  /// Dissolves every group; its members stay selected, each on its own.
  void Ungroup();
  /// The groups of the selection: whole paragraphs, whole paths and the one that GroupSelected made.
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  /// Each selected block outside a group counts once, and each group once.
  int SelectionUnits() const;
  /// Resizing keeps the ratio of height to width: the selected blocks', and the new object's block.
  void SetKeepRatio(bool keep);
  bool KeepRatio() const { return keep_ratio_; }

 private:
  enum class GroupKind { kParagraph, kPath, kMade };
  struct BlockGroup {
    GroupKind kind = GroupKind::kMade;
    std::vector<std::string> members;
  };

  void AddBlock(const PageObject& object);
  void RemoveBlock(const std::string& id);
  /// Whether the object's block is marked as one part of a longer paragraph or path shown on its own.
  bool MarkedAlone(const PageObject& object) const;
  /// What a click on the object selects: its whole paragraph or path, in the order of the content, when those are
  /// selected whole; else the object alone.
  std::vector<int> GroupedWith(int index, GroupKind& kind, bool whole_path = false) const;
  const BlockGroup* GroupOf(const std::string& id) const;
  /// What the block of the object says of its part: a text line alone or in its paragraph, a segment alone or in its
  /// path, and in a group the first member or another.
  QString BlockHint(const PageObject& object, const BlockGroup* group) const;
  /// Takes the object out of its group. A paragraph or a path falls apart into parts shown on their own; a group
  /// made by the user goes on without it while two members remain.
  void LeaveGroup(const std::string& id);
  /// Follows the members to their new identifiers after the page was read again.
  void FollowGroups(const std::map<std::string, std::string>& followed);
  /// Lays a frame around each group's blocks on the canvas, and marks the blocks as their groups say.
  void ShowGroups();

  EditorSurface& surface_;
  std::vector<std::string> ids_;
  std::map<std::string, DiagramItem*> blocks_;
  std::set<std::string> excluded_;
  std::vector<BlockGroup> groups_;
  std::vector<DiagramItem*> group_frames_;
  GroupSelection group_selection_;
  bool keep_ratio_ = false;
  BlockRules rules_;
  InspectorState inspector_;
  /// The segment whose block had a handle pressed last, and that handle.
  std::string chosen_segment_;
  int chosen_point_ = 0;
};

}  // namespace veldomark::app

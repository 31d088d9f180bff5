/*
 * Turns the edited tree into calls on the PDF engine, which addresses bookmarks by numeric id.
 * Write walks the current outline and ties surviving nodes to their ids, then creates, changes and
 * moves bookmarks in display order, and last removes those that no node claims. These steps share
 * the map from node to id, where an id of 0 means that the engine holds nothing for a node. A
 * refused edit does not stop the run.
 */
#include "app/tools/bookmarks/outline_writer.h"

#include <unordered_set>

#include "app/model/commands/changes.h"
#include "app/model/translation.h"
#include "app/model/util/colors.h"
#include "app/model/util/text.h"
#include "app/tools/bookmarks/bookmark_editor.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

bool HasColor(const QColor& color) { return color.isValid() && color != Qt::black; }

}  // namespace

bool OutlineWriter::Write(const BookmarkTree& tree, int read_count) {
  const std::vector<OutlineInWalk> walk = WalkOutlines(engine_);
  // A node knows its bookmark only by its position in this walk, so with another count the
  // positions could lead to the wrong ids.
  if (std::ssize(walk) != read_count) {
    prompts_.Tell(Severity::kError, Tr("Les signets du document ont changé depuis leur lecture : rien n'est modifié."));
    return false;
  }
  std::vector<bool> kept(walk.size());
  tree.ForEach([&](BookmarkNode& node) {
    // Origins count from 1: a node with origin 3 takes the id of walk[2]. One whose origin lies
    // past the walk gets no id, and the later steps leave it out.
    if (node.ToCreate() || node.origin > std::ssize(walk)) return;
    ids_[&node] = walk[node.origin - 1].id;
    kept[node.origin - 1] = true;
  });
  // In display order, so that a parent is in place before its children.
  tree.ForEach([&](BookmarkNode& node) {
    if (node.ToCreate()) {
      CreateMarkedBookmark(node);
      Place(node);
    } else if (const int id = IdOf(&node)) {
      WriteValues(node, id, node.changes);
      if (node.changes.place) Place(node);
    }
  });
  RemoveDropped(tree, walk, kept);
  return true;
}

int OutlineWriter::IdOf(const BookmarkNode* node) const {
  const auto found = ids_.find(node);
  return found == ids_.end() ? 0 : found->second;
}

void OutlineWriter::CreateMarkedBookmark(BookmarkNode& node) {
  const bool top = node.parent->parent == nullptr;
  const int parent = top ? 0 : IdOf(node.parent);
  if (!top && parent == 0) return;  // Its parent could not be made either.
  const TBookmarkNodeData& data = node.data;
  const int id = engine_.NewOutline(parent, ToWide(data.title), 1, 0);
  // Without an id the node counts as absent: its children stop at the parent check above, and
  // Place looks past it among siblings.
  if (id <= 0) return;
  ids_[&node] = id;
  changed_ = true;
  ++created_;
  // Failures here are not reported: the bookmark exists, and leads to the first page at worst.
  if (data.link != LinkKind::kNone) WriteLink(id, data);
  if (data.italic || data.bold) engine_.SetOutlineStyle(id, data.italic, data.bold);
  if (HasColor(data.color)) {
    const RgbColor rgb = SplitColorRGB(data.color);
    engine_.SetOutlineColor(id, rgb.red, rgb.green, rgb.blue);
  }
}

// The changed values are written independently, so a refused title still lets style, colour and
// link through.
void OutlineWriter::WriteValues(const BookmarkNode& node, int id, const BookmarkChanges& changes) {
  const TBookmarkNodeData& data = node.data;
  if (changes.title && engine_.SetOutlineTitle(id, ToWide(data.title)) != 1) {
    Fail(Tr("Erreur rencontrée lors de l'édition du titre du signet \"%s\" !", data.title));
  }
  if (changes.style && engine_.SetOutlineStyle(id, data.italic, data.bold) != 1) {
    Fail(Tr("Erreur rencontrée lors de la modification du style du signet \"%s\" !", data.title));
  }
  if (changes.color) {
    const RgbColor rgb = SplitColorRGB(data.color.isValid() ? data.color : QColor(Qt::black));
    if (engine_.SetOutlineColor(id, rgb.red, rgb.green, rgb.blue) != 1) {
      Fail(Tr("Erreur rencontrée lors de la modification de la couleur du signet \"%s\" !", data.title));
    }
  }
  if (changes.link && WriteLink(id, data) != 1) {
    Fail(Tr("Erreur rencontrée lors de la modification du lien du signet \"%s\" !", data.title));
  }
  changed_ = changed_ || changes.title || changes.style || changes.color || changes.link;
}

// Gives 1 on success. To take a link away, the destination is set to page 1 and the file, web
// address and script are emptied; only the last of these calls decides the result.
int OutlineWriter::WriteLink(int id, const TBookmarkNodeData& data) {
  const std::u16string target = ToWide(data.target);
  switch (data.link) {
    case LinkKind::kNone:
      engine_.SetOutlineDestination(id, 1, 0);
      engine_.SetOutlineOpenFile(id, u"");
      engine_.SetOutlineWebLink(id, u"");
      return engine_.SetOutlineJavaScript(id, u"");
    case LinkKind::kFile:
      return engine_.SetOutlineOpenFile(id, target);
    case LinkKind::kWeb:
      return engine_.SetOutlineWebLink(id, target);
    case LinkKind::kPage:
      return ApplyDestination(engine_, id, data);
    case LinkKind::kScript:
      engine_.SetOutlineDestination(id, 1, 0);
      return engine_.SetOutlineJavaScript(id, target);
  }
  return 0;
}

// Puts the bookmark after the nearest earlier sibling that has an id, else at the front of its
// parent. The parent and those siblings should be in place already, hence the display order in
// Write.
void OutlineWriter::Place(const BookmarkNode& node) {
  const int id = IdOf(&node);
  const bool top = node.parent->parent == nullptr;
  const int parent = top ? 0 : IdOf(node.parent);
  if (id == 0 || (!top && parent == 0)) return;
  changed_ = true;
  const auto& siblings = node.parent->children;
  int previous = 0;
  // For a node in row 3 whose neighbour in row 2 has no id, the search goes on to row 1. It ends
  // with 0 when no earlier sibling has one.
  for (int row = node.Row() - 1; row >= 0 && previous == 0; --row) previous = IdOf(siblings[row].get());
  if (previous != 0) {
    if (engine_.GetPrevOutline(id) == previous && engine_.GetParentOutline(id) == parent) return;
    if (engine_.MoveOutlineAfter(id, previous) != 1)
      Fail(Tr("Erreur rencontrée lors du déplacement du signet \"%s\" !", node.data.title));
    return;
  }
  const int first = parent ? engine_.GetFirstChildOutline(parent) : engine_.GetFirstOutline();
  if (first == id) return;
  if (first != 0) {
    if (engine_.MoveOutlineBefore(id, first) != 1)
      Fail(Tr("Erreur rencontrée lors du déplacement du signet \"%s\" !", node.data.title));
    return;
  }
  // The engine only places a bookmark beside another, so an empty parent gets one for the time of the move.
  const int temporary = engine_.NewOutline(parent, u"Temp", 1, 0);
  const int moved = engine_.MoveOutlineAfter(id, temporary);
  // Done whether or not the move worked, or the placeholder would stay in the user's outline.
  engine_.RemoveOutline(temporary);
  if (moved != 1) Fail(Tr("Erreur rencontrée lors du déplacement du signet \"%s\" !", node.data.title));
}

void OutlineWriter::RemoveDropped(const BookmarkTree& tree, const std::vector<OutlineInWalk>& walk,
                                  const std::vector<bool>& kept) {
  std::unordered_set<int> dropped;
  for (size_t i = 0; i < walk.size(); ++i) {
    if (!kept[i]) dropped.insert(walk[i].id);
  }
  if (dropped.empty()) return;
  // Bookmarks deeper than the tree shows hang there from an ancestor that is not their parent in the file, so one
  // that the user kept can still lie inside one that goes. It is brought out first.
  tree.ForEach([&](BookmarkNode& node) {
    const int id = IdOf(&node);
    int steps = 0;
    // Climbs the engine's present parents, not those of the tree. The step limit ends the climb
    // even if the parent links run in a circle.
    for (int above = id ? engine_.GetParentOutline(id) : 0; above != 0 && steps < std::ssize(walk);
         above = engine_.GetParentOutline(above), ++steps) {
      if (dropped.contains(above)) {
        Place(node);
        break;
      }
    }
  });
  for (size_t i = 0; i < walk.size(); ++i) {
    if (kept[i]) continue;
    // This is an index into the walk, negative at the top level. If entries 4 and 5 are both
    // dropped and 5 lies in 4, only 4 gets a call of its own.
    const int parent = walk[i].parent;
    if (parent >= 0 && !kept[parent]) continue;  // Goes with its parent.
    changed_ = true;
    if (engine_.RemoveOutline(walk[i].id) != 1) {
      Fail(Tr("Erreur rencontrée lors de la suppression du signet \"%s\" !",
              FromWide(engine_.OutlineTitle(walk[i].id))));
    }
  }
}

// The flag is not lowered again, so one writer shows one message at most, however often Write is
// called.
void OutlineWriter::Fail(const QString& message) {
  if (std::exchange(reported_, true)) return;
  ReportEngineError(prompts_, message, engine_.LastErrorCode());
}

}  // namespace veldomark::app

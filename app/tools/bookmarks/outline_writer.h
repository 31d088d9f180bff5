// Brings a document's outline into the shape and the values of the editor's tree.
#pragma once

#include <unordered_map>

#include "app/model/interaction.h"
#include "app/tools/bookmarks/bookmark_tree.h"

namespace veldomark::app {

/// Bookmarks that the tree does not change are not touched, so whatever the editor does not show of them (named
/// destinations, further actions, structure) stays. The engine must hold the outline that the tree was read from.
class OutlineWriter {
 public:
  OutlineWriter(TZaltoPDF& engine, Prompts& prompts) : engine_(engine), prompts_(prompts) {}

  /// `read_count` is the number of bookmarks that the tree was read with. False when the outline has changed
  /// since, and nothing was written.
  bool Write(const BookmarkTree& tree, int read_count);
  bool Changed() const { return changed_; }
  /// Bookmarks made for nodes that the document did not have.
  int Created() const { return created_; }

 private:
  int IdOf(const BookmarkNode* node) const;
  void CreateMarkedBookmark(BookmarkNode& node);
  void WriteValues(const BookmarkNode& node, int id, const BookmarkChanges& changes);
  int WriteLink(int id, const TBookmarkNodeData& data);
  void Place(const BookmarkNode& node);
  void RemoveDropped(const BookmarkTree& tree, const std::vector<OutlineInWalk>& walk, const std::vector<bool>& kept);
  /// Reports the first refusal only: one cause usually refuses them all.
  void Fail(const QString& message);

  TZaltoPDF& engine_;
  Prompts& prompts_;
  std::unordered_map<const BookmarkNode*, int> ids_;
  bool changed_ = false;
  bool reported_ = false;
  int created_ = 0;
};

}  // namespace veldomark::app

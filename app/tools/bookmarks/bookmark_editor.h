// The commands of the bookmark editor, over its copy of the outline, and the one change that writes it back.
#pragma once

#include <QColor>
#include <vector>

#include "app/model/workspace.h"
#include "app/tools/bookmarks/bookmark_tree.h"

namespace veldomark::app {

enum class TitleCase { kFirstCapital, kLower, kUpper };

/// What "Modifier le lien" gives the selected bookmarks. For a page, the destination's page and rectangle (in
/// points) replace the bookmark's, and its type and zoom stay.
struct BookmarkLink {
  LinkKind kind = LinkKind::kNone;
  QString text;  ///< The file, address or script.
  Destination area;
};

/// The size of a page in points, as a new bookmark's destination takes it.
struct PageFrame {
  int page = 1;
  double width = 0;
  double height = 0;
};

class BookmarkEditor {
 public:
  using Node = BookmarkNode;

  BookmarkEditor(Workspace& workspace, TDocItem& document) : workspace_(workspace), document_(document) {}

  BookmarkTree& Tree() { return tree_; }
  TDocItem& Document() const { return document_; }
  /// Takes a fresh copy of the document's outline.
  void Open();

  /// A new bookmark, the last child of `parent` (the top level for none), showing the top of the page.
  Node& Add(Node* parent, const PageFrame& page);
  /// Asks first; false when the user declined.
  bool Remove(const std::vector<Node*>& selection);
  bool RemoveAll();
  /// Renaming to the same text still rewrites the title.
  void Rename(Node& node, const QString& title);
  void SetStyle(const std::vector<Node*>& selection, bool bold, bool italic);
  void SetColor(const std::vector<Node*>& selection, const QColor& color);
  void ChangeTitleCase(const std::vector<Node*>& selection, TitleCase mode);
  bool ApplyLink(const std::vector<Node*>& selection, const BookmarkLink& link);

  /// Writes every edit into the document as one change. False when nothing could be written; a bookmark the
  /// engine refused is reported and the rest is kept.
  bool Commit();

 private:
  Workspace& workspace_;
  TDocItem& document_;
  BookmarkTree tree_;
  int read_count_ = 0;
};

/// The title in the given case, by the user's language.
QString ChangeTitleCase(const QString& title, TitleCase mode);

/// Gives the bookmark its destination on the page of its target; 1 on success, 0 on failure. The engine is in points
/// from the bottom-left corner.
int ApplyDestination(TZaltoPDF& engine, int outline_id, const TBookmarkNodeData& bookmark);

}  // namespace veldomark::app

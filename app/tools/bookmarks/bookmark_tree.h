// The outline of a document as the bookmark editor holds it until the user applies it.
#pragma once

#include <QAbstractItemModel>
#include <functional>
#include <memory>
#include <vector>

#include "app/model/summaries/bookmarks.h"

namespace veldomark::app {

/// What the editor changed in a bookmark that the document already has.
struct BookmarkChanges {
  bool title = false;
  bool style = false;
  bool color = false;
  bool link = false;
  bool place = false;  ///< Moved, or under another parent.
};

struct BookmarkNode {
  /// Made in the editor, so the document does not have it yet.
  bool ToCreate() const { return origin == 0; }
  int Row() const;

  TBookmarkNodeData data;  ///< Its `parent` is not used: the tree holds the shape.
  int origin = 0;          ///< Its position in the outline as read, from 1.
  BookmarkChanges changes;
  BookmarkNode* parent = nullptr;
  std::vector<std::unique_ptr<BookmarkNode>> children;
  mutable int row_hint = 0;  ///< Where Row() found it last; checked before it is used.
};

/// Display order is every node, parents before their children, whether expanded or not. The model has one column.
class BookmarkTree : public QAbstractItemModel {
 public:
  enum Role { kLinkKindRole = Qt::UserRole + 1 };
  using Node = BookmarkNode;

  BookmarkTree();
  ~BookmarkTree() override;

  void Load(const BookmarksSummary& summary);
  void Clear();

  Node* Root() { return &root_; }
  const Node* Root() const { return &root_; }
  int Count() const { return count_; }
  bool Empty() const { return root_.children.empty(); }

  Node* First() const { return root_.children.empty() ? nullptr : root_.children.front().get(); }
  Node* Last() const;
  Node* Next(const Node* node) const;
  Node* Previous(const Node* node) const;
  /// The first node after its subtree.
  Node* NextAfterSubtree(const Node* node) const;
  static int Depth(const Node* node);
  static bool IsInside(const Node* node, const Node* ancestor);
  void ForEach(const std::function<void(Node&)>& visit) const;

  /// Adds a node as the last child of `parent` (the root for none) and gives it.
  Node& Append(Node* parent, TBookmarkNodeData data);
  /// Removes it with its children.
  void Remove(Node* node);
  /// Places a node, with its subtree, under `parent` before the child at `row` (the end for -1).
  void Move(Node* node, Node* parent, int row = -1);
  void MoveBefore(Node* node, Node* sibling) { Move(node, sibling->parent, sibling->Row()); }
  void MoveAfter(Node* node, Node* sibling) { Move(node, sibling->parent, sibling->Row() + 1); }
  /// Tells the views that the node's own values have changed.
  void Changed(Node* node);

  QModelIndex IndexOf(const Node* node) const;
  Node* NodeAt(const QModelIndex& index) const;
  /// The icon of a kind of link.
  void SetIcons(std::function<QVariant(LinkKind)> icons) { icons_ = std::move(icons); }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  /// The in-place editor's rename: the title is rewritten even when it is the same.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

 private:
  Node* NodeOrRoot(const QModelIndex& index) const;

  Node root_;
  int count_ = 0;
  std::function<QVariant(LinkKind)> icons_;
};

/// The nodes in display order, each once, leaving out those inside another of them.
std::vector<BookmarkNode*> OutermostInDisplayOrder(const BookmarkTree& tree, std::vector<BookmarkNode*> nodes);

/// The hint of a bookmark: its title, and on a second line what it leads to.
QString BookmarkHint(const TBookmarkNodeData& data);

}  // namespace veldomark::app

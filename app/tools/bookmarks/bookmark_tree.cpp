/*
 * Holds the outline as a tree of owned nodes and presents it to Qt views as a one-column model.
 * Each model index carries a pointer to its node, and the hidden root stands for the invalid
 * index. Structural changes are bracketed by the model's begin and end calls, with rows and parent
 * indexes worked out before the nodes are touched. Display order comes from parent links and
 * sibling rows, and the walks that serve it use loops instead of recursion.
 */
#include "app/tools/bookmarks/bookmark_tree.h"

#include <QFont>
#include <unordered_set>

#include "app/model/translation.h"

namespace veldomark::app {

// If the node at row 2 is removed, its next sibling still remembers 3; the check fails, the search
// finds 2 and stores it. The root has no siblings and gives 0.
int BookmarkNode::Row() const {
  if (!parent) return 0;
  const auto& siblings = parent->children;
  // Moves and removals shift rows, so the remembered one is checked; a search is rare.
  if (row_hint >= std::ssize(siblings) || siblings[row_hint].get() != this) {
    const auto found = std::ranges::find_if(siblings, [&](const auto& child) { return child.get() == this; });
    row_hint = static_cast<int>(found - siblings.begin());
  }
  return row_hint;
}

BookmarkTree::BookmarkTree() = default;

BookmarkTree::~BookmarkTree() {
  // Deep outlines would otherwise be freed by as deep a recursion.
  std::vector<std::unique_ptr<Node>> pending = std::move(root_.children);
  while (!pending.empty()) {
    std::unique_ptr<Node> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->children) pending.push_back(std::move(child));
  }
}

void BookmarkTree::Load(const BookmarksSummary& summary) {
  beginResetModel();
  root_.children.clear();
  std::vector<Node*> nodes;
  nodes.reserve(summary.bookmarks.size());
  for (const TBookmarkNodeData& bookmark : summary.bookmarks) {
    // A parent counts only if it was read earlier, since the position is looked up among the nodes
    // built so far. The third bookmark naming position 5 therefore goes to the top level, as does
    // one with a negative parent.
    Node* parent = bookmark.parent >= 0 && bookmark.parent < std::ssize(nodes) ? nodes[bookmark.parent] : &root_;
    // Numbering from 1 keeps 0 free to mark nodes made in the editor.
    auto node = std::make_unique<Node>(Node{.data = bookmark, .origin = static_cast<int>(nodes.size()) + 1});
    node->parent = parent;
    // The pointers kept here stay good while the child vectors grow, because each node has its own
    // allocation.
    nodes.push_back(parent->children.emplace_back(std::move(node)).get());
  }
  count_ = std::ssize(nodes);
  endResetModel();
}

void BookmarkTree::Clear() {
  beginResetModel();
  root_.children.clear();
  count_ = 0;
  endResetModel();
}

// Follows the last child down from the root, so the result is a leaf, or null for an empty tree.
BookmarkNode* BookmarkTree::Last() const {
  const Node* node = &root_;
  while (!node->children.empty()) node = node->children.back().get();
  return node == &root_ ? nullptr : const_cast<Node*>(node);
}

BookmarkNode* BookmarkTree::Next(const Node* node) const {
  if (!node->children.empty()) return node->children.front().get();
  return NextAfterSubtree(node);
}

// Climbs until the node or one of its ancestors has a following sibling. Null means that the
// subtree ends the tree.
BookmarkNode* BookmarkTree::NextAfterSubtree(const Node* node) const {
  for (; node && node != &root_; node = node->parent) {
    const auto& siblings = node->parent->children;
    const int row = node->Row();
    if (row + 1 < std::ssize(siblings)) return siblings[row + 1].get();
  }
  return nullptr;
}

BookmarkNode* BookmarkTree::Previous(const Node* node) const {
  const int row = node->Row();
  // A first child is preceded by its parent; otherwise the node before is the deepest last
  // descendant of the preceding sibling, which undoes Next().
  if (row == 0) return node->parent == &root_ ? nullptr : node->parent;
  const Node* previous = node->parent->children[row - 1].get();
  while (!previous->children.empty()) previous = previous->children.back().get();
  return const_cast<Node*>(previous);
}

// The root gives -1, so top-level nodes are at depth 0.
int BookmarkTree::Depth(const Node* node) {
  int depth = -1;
  for (; node && node->parent; node = node->parent) ++depth;
  return depth;
}

// A node counts as inside itself, which Move() relies on to refuse a node as its own parent.
bool BookmarkTree::IsInside(const Node* node, const Node* ancestor) {
  for (; node; node = node->parent) {
    if (node == ancestor) return true;
  }
  return false;
}

void BookmarkTree::ForEach(const std::function<void(Node&)>& visit) const {
  std::vector<Node*> pending;
  // Pushed in reverse so that the first child is popped first, which gives display order. The
  // stack holds plain pointers and the children are read after the visit, so a visitor must not
  // delete nodes.
  for (auto it = root_.children.rbegin(); it != root_.children.rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    visit(*node);
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) pending.push_back(it->get());
  }
}

BookmarkNode& BookmarkTree::Append(Node* parent, TBookmarkNodeData data) {
  if (!parent) parent = &root_;
  const int row = std::ssize(parent->children);
  beginInsertRows(IndexOf(parent), row, row);
  auto node = std::make_unique<Node>(Node{.data = std::move(data)});
  // The origin stays 0, so the node counts as one still to be created in the document.
  node->parent = parent;
  Node& added = *parent->children.emplace_back(std::move(node));
  ++count_;
  endInsertRows();
  return added;
}

void BookmarkTree::Remove(Node* node) {
  int removed = 0;
  // The count covers the descendants too, so the whole subtree is counted before it is detached.
  for (std::vector<const Node*> pending{node}; !pending.empty();) {
    const Node* next = pending.back();
    pending.pop_back();
    ++removed;
    for (const auto& child : next->children) pending.push_back(child.get());
  }
  Node* parent = node->parent;
  const int row = node->Row();
  beginRemoveRows(IndexOf(parent), row, row);
  // Taking ownership keeps the subtree alive until the views have been told of the removal; it is
  // then dismantled node by node, as in the destructor.
  std::unique_ptr<Node> taken = std::move(parent->children[row]);
  parent->children.erase(parent->children.begin() + row);
  count_ -= removed;
  endRemoveRows();
  std::vector<std::unique_ptr<Node>> pending{};
  pending.push_back(std::move(taken));
  while (!pending.empty()) {
    std::unique_ptr<Node> next = std::move(pending.back());
    pending.pop_back();
    for (auto& child : next->children) pending.push_back(std::move(child));
  }
}

void BookmarkTree::Move(Node* node, Node* parent, int row) {
  if (!parent) parent = &root_;
  // Placing a node under its own descendant would cut the subtree off from the root and close a
  // loop of parents.
  if (IsInside(parent, node)) return;
  Node* old_parent = node->parent;
  const int old_row = node->Row();
  if (row < 0 || row > std::ssize(parent->children)) row = std::ssize(parent->children);
  // Qt's destination row counts the node itself; a move onto its own place is refused by the views.
  if (old_parent == parent && (row == old_row || row == old_row + 1)) return;
  beginMoveRows(IndexOf(old_parent), old_row, old_row, IndexOf(parent), row);
  std::unique_ptr<Node> taken = std::move(old_parent->children[old_row]);
  old_parent->children.erase(old_parent->children.begin() + old_row);
  // Erasing the node shifted the later siblings down by one. Moving A to row 2 of A, B, C leaves
  // B, C, so it is inserted at 1 and gives B, A, C; beginMoveRows() still needs the 2.
  if (old_parent == parent && row > old_row) --row;
  taken->parent = parent;
  taken->changes.place = true;
  parent->children.insert(parent->children.begin() + row, std::move(taken));
  endMoveRows();
}

void BookmarkTree::Changed(Node* node) {
  const QModelIndex index = IndexOf(node);
  emit dataChanged(index, index);
}

// The root maps to the invalid index, which Qt takes as the parent of the top-level rows.
QModelIndex BookmarkTree::IndexOf(const Node* node) const {
  if (!node || node == &root_) return {};
  return createIndex(node->Row(), 0, const_cast<Node*>(node));
}

BookmarkNode* BookmarkTree::NodeAt(const QModelIndex& index) const {
  return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

BookmarkNode* BookmarkTree::NodeOrRoot(const QModelIndex& index) const {
  return index.isValid() ? NodeAt(index) : const_cast<Node*>(&root_);
}

QModelIndex BookmarkTree::index(int row, int column, const QModelIndex& parent) const {
  const Node* node = NodeOrRoot(parent);
  if (column != 0 || row < 0 || row >= std::ssize(node->children)) return {};
  return createIndex(row, 0, node->children[row].get());
}

QModelIndex BookmarkTree::parent(const QModelIndex& index) const {
  const Node* node = NodeAt(index);
  return node ? IndexOf(node->parent) : QModelIndex();
}

int BookmarkTree::rowCount(const QModelIndex& parent) const {
  // Qt expects children under the first column alone.
  return parent.column() > 0 ? 0 : static_cast<int>(NodeOrRoot(parent)->children.size());
}

int BookmarkTree::columnCount(const QModelIndex&) const { return 1; }

QVariant BookmarkTree::data(const QModelIndex& index, int role) const {
  const Node* node = NodeAt(index);
  if (!node) return {};
  const TBookmarkNodeData& data = node->data;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return data.title;
    case Qt::ToolTipRole:
      return BookmarkHint(data);
    case Qt::ForegroundRole:
      // An empty value leaves the view its own text colour, so black titles follow the palette.
      return data.color.isValid() && data.color != Qt::black ? QVariant(data.color) : QVariant();
    case Qt::FontRole: {
      if (!data.bold && !data.italic) return {};
      QFont font;
      font.setBold(data.bold);
      font.setItalic(data.italic);
      return font;
    }
    case Qt::DecorationRole:
      // Calling an unset function would throw, so without an icon source there is no decoration.
      return icons_ ? icons_(data.link) : QVariant();
    case kLinkKindRole:
      return static_cast<int>(data.link);
    default:
      return {};
  }
}

bool BookmarkTree::setData(const QModelIndex& index, const QVariant& value, int role) {
  Node* node = NodeAt(index);
  if (!node || role != Qt::EditRole) return false;
  node->data.title = value.toString();
  node->changes.title = true;
  emit dataChanged(index, index);
  return true;
}

QVariant BookmarkTree::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) return Tr("Titres");
  return {};
}

Qt::ItemFlags BookmarkTree::flags(const QModelIndex& index) const {
  // The invalid index stands for the area outside the rows, which accepts drops as well.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

std::vector<BookmarkNode*> OutermostInDisplayOrder(const BookmarkTree& tree, std::vector<BookmarkNode*> nodes) {
  // The set removes duplicates and makes the ancestor checks quick. Selecting A, a child of A and
  // C gives A and C, whatever order they came in.
  const std::unordered_set<const BookmarkNode*> chosen(nodes.begin(), nodes.end());
  std::vector<BookmarkNode*> result;
  if (chosen.empty()) return result;
  tree.ForEach([&](BookmarkNode& node) {
    if (!chosen.contains(&node)) return;
    for (const BookmarkNode* above = node.parent; above; above = above->parent) {
      if (chosen.contains(above)) return;
    }
    result.push_back(&node);
  });
  return result;
}

QString BookmarkHint(const TBookmarkNodeData& data) {
  QString word;
  switch (data.link) {
    case LinkKind::kNone:
      // Without a link there is no target to show, so this case returns its own second line.
      return data.title + "\n" + Tr("(%s)", Tr("Pas de lien"));
    case LinkKind::kFile:
      word = Tr("Fichier");
      break;
    case LinkKind::kWeb:
      word = Tr("URL");
      break;
    case LinkKind::kPage:
      word = Tr("Page");
      break;
    case LinkKind::kScript:
      word = Tr("Script");
      break;
  }
  return data.title + "\n" + Tr("(%s : %s)", word, data.target);
}

}  // namespace veldomark::app

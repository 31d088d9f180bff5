/*
 * Owns the open documents in tab order and passes their signals on under its own. Lookups go
 * through IndexOf by id, so an id may outlive its document and then simply finds nothing.
 */
#include "app/model/documents/docs_list.h"

namespace veldomark::app {

DocumentIds TDocsList::Ids() const {
  DocumentIds ids;
  for (const auto& item : items_) ids.push_back(item->Id());
  return ids;
}

DocumentIds TDocsList::ModifiedIds() const {
  DocumentIds ids = Ids();
  std::erase_if(ids, [this](DocumentId id) { return !Find(id)->Modified(); });
  return ids;
}

TDocItem* TDocsList::Find(DocumentId id) const {
  const int index = IndexOf(id);
  return index < 0 ? nullptr : &At(index);
}

int TDocsList::IndexOf(DocumentId id) const {
  const auto found = std::ranges::find(items_, id, &TDocItem::Id);
  return found == items_.end() ? -1 : found - items_.begin();
}

void TDocsList::SetActive(DocumentId id) {
  if (std::exchange(active_, id) != id) emit ActiveChanged(Active());
}

TDocItem& TDocsList::Add(std::unique_ptr<TDocItem> item) {
  TDocItem& document = *items_.emplace_back(std::move(item));
  // The captured reference survives growth and reordering of the vector, which move only the
  // pointers. Connecting before Added lets changes made by its listeners be forwarded too.
  connect(&document, &TDocItem::StateChanged, this, [this, &document] { emit StateChanged(document); });
  connect(&document, &TDocItem::ContentChanged, this,
          [this, &document](const DocumentChange& change) { emit ContentChanged(document, change); });
  connect(&document, &TDocItem::RenderingChanged, this, [this, &document] { emit RenderingChanged(document); });
  emit Added(document);
  return document;
}

void TDocsList::Remove(DocumentId id) {
  const int index = IndexOf(id);
  if (index < 0) return;
  // Done while the document is still listed, so indexes hold. With tabs A, B, C, closing B
  // activates C, and closing C activates B.
  if (id == active_) {
    const int neighbour = index + 1 < Count() ? index + 1 : index - 1;
    SetActive(neighbour < 0 ? DocumentId{} : At(neighbour).Id());
  }
  // Keeps the document alive through the signal, although Find no longer returns it.
  const std::unique_ptr<TDocItem> item = std::move(items_[index]);
  items_.erase(items_.begin() + index);
  emit Removed(*item, index);
}

// The target is the final index: moving 0 to 2 turns A, B, C, D into B, C, A, D.
void TDocsList::Move(int from, int to) {
  if (from == to || std::min(from, to) < 0 || std::max(from, to) >= Count()) return;
  std::unique_ptr<TDocItem> item = std::move(items_[from]);
  items_.erase(items_.begin() + from);
  items_.insert(items_.begin() + to, std::move(item));
  emit Moved(from, to);
}

}  // namespace veldomark::app

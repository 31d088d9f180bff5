// The open documents, in the order of their tabs, and which of them is active.
#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "app/model/documents/doc_item.h"

namespace veldomark::app {

class TDocsList : public QObject {
  Q_OBJECT

 public:
  int Count() const { return std::ssize(items_); }
  TDocItem& At(int index) const { return *items_.at(index); }
  DocumentIds Ids() const;
  DocumentIds ModifiedIds() const;
  /// Null, or -1, for a document that has been closed.
  TDocItem* Find(DocumentId id) const;
  int IndexOf(DocumentId id) const;

  /// Null on the home page.
  TDocItem* Active() const { return Find(active_); }
  /// The active document alone, or nothing: the usual targets of a command.
  DocumentIds ActiveIds() const { return Active() ? DocumentIds{active_} : DocumentIds{}; }
  void SetActive(DocumentId id);

  TDocItem& Add(std::unique_ptr<TDocItem> item);
  /// A neighbour takes over from the active document.
  void Remove(DocumentId id);
  void Move(int from, int to);

 signals:
  void Added(TDocItem& document);
  /// The document has left the list, and is destroyed right after this.
  void Removed(TDocItem& document, int former_index);
  void Moved(int from, int to);
  void ActiveChanged(TDocItem* document);
  /// The signals of every document in the list.
  void StateChanged(TDocItem& document);
  void ContentChanged(TDocItem& document, const DocumentChange& change);
  void RenderingChanged(TDocItem& document);

 private:
  std::vector<std::unique_ptr<TDocItem>> items_;
  DocumentId active_{};
};

}  // namespace veldomark::app

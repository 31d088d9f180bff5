// The one tree of a search's results: documents, their pages, and the occurrences on them.
#pragma once

#include <QAbstractItemModel>

#include "app/model/search/search_results.h"

namespace veldomark::app {

class PageOrder;

/// Rows are added as the search finds them. Occurrences have check boxes, and a page's or a document's box follows
/// those below it.
class SearchResultsModel : public QAbstractItemModel {
 public:
  enum class Level { kDocument, kPage, kHit };

  const SearchResults& Results() const { return results_; }

  void Add(DocumentId document, const QString& title, const SearchPage& page);
  void Clear();
  void RemoveDocumentInSearch(DocumentId document);
  /// After a change of a document's pages: with `order`, the occurrences follow their pages; without, those beyond
  /// `page_count` go.
  void Follow(DocumentId document, const PageOrder* order, int page_count);

  static Level LevelOf(const QModelIndex& index);
  /// The document of any row; the page of a page's or an occurrence's row, else 0.
  DocumentId DocumentOf(const QModelIndex& index) const;
  int PageOf(const QModelIndex& index) const;
  std::optional<HitPosition> PositionOf(const QModelIndex& index) const;
  QModelIndex IndexOf(const HitPosition& position) const;
  /// Every occurrence that is ticked.
  std::vector<HitPosition> Checked() const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  Qt::CheckState StateOf(const QModelIndex& index) const;
  void Tick(const QModelIndex& index, bool on);
  template <typename Change>
  void Reset(Change change);

  SearchResults results_;
};

}  // namespace veldomark::app

// The drop-down of a search's results: a tree of documents, pages and occurrences, with its tools.
#pragma once

#include <QFrame>
#include <optional>

class QLabel;
class QTreeView;

namespace veldomark::app {

class ActionTable;
class SearchResultsModel;

class SearchList : public QFrame {
  Q_OBJECT

 public:
  /// The tools are the rows "SearchExpand", "SearchCollapse", "SearchDeselect" and "SearchClear".
  SearchList(SearchResultsModel& model, ActionTable& actions, QWidget* parent);

  QTreeView& Tree() const { return *tree_; }
  /// "Occurences", with their count once a search has found some.
  void SetCount(std::optional<int> count);
  /// Drops down under `anchor`, or above it when the screen has no room below.
  void DropDown(const QWidget& anchor);

 signals:
  /// A row was chosen, or chosen again.
  void Chosen(const QModelIndex& index);

 private:
  void ShowCaption();

  QLabel* caption_;
  std::optional<int> count_;
  QTreeView* tree_;
};

}  // namespace veldomark::app

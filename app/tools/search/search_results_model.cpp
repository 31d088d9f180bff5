/*
 * Presents the results of a search to Qt views as a tree three levels deep. An index holds no
 * pointer: its internal id packs the rows above it, and lookups decode that id to reach results_,
 * so an index is good only until rows change. Changes to the rows are made between Qt's begin and
 * end calls, for a single row or as a full reset. Ticks are stored on the occurrences alone, and a
 * page's state is worked out from them on request.
 */
#include "app/tools/search/search_results_model.h"

#include "app/model/selection/page_order.h"
#include "app/model/translation.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

/// An index's internal id names its parent: 0 for a document, the document for a page, both for an occurrence.
constexpr int kPageShift = 32;

// One is added so that document 0 gets id 1, since id 0 marks a top-level row.
quintptr PageParent(int document) { return static_cast<quintptr>(document) + 1; }
// The page goes in the high half, also plus one: document 0 and page row 2 give (3 << 32) | 1.
// This needs a quintptr of 64 bits.
quintptr HitParent(int document, int page) {
  return (static_cast<quintptr>(page + 1) << kPageShift) | PageParent(document);
}
// Masks off the page half and takes the one back: (3 << 32) | 1 gives 0.
int DocumentRow(quintptr id) { return static_cast<int>(id & ((quintptr{1} << kPageShift) - 1)) - 1; }
// A page's own id has nothing in the high half and gives -1 here, which is how LevelOf tells pages
// from occurrences.
int PageRow(quintptr id) { return static_cast<int>(id >> kPageShift) - 1; }

const char* KindIcon(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::kText:
      return "text";
    case ObjectKind::kBookmark:
      return "bookmarks";
    case ObjectKind::kField:
      return "form-fields";
    case ObjectKind::kAnnotation:
      return "annotations";
    case ObjectKind::kImage:
    case ObjectKind::kVector:
    case ObjectKind::kArea:
      break;  // Never found by a search.
  }
  return "text";
}

}  // namespace

SearchResultsModel::Level SearchResultsModel::LevelOf(const QModelIndex& index) {
  if (index.internalId() == 0) return Level::kDocument;
  return PageRow(index.internalId()) < 0 ? Level::kPage : Level::kHit;
}

// Views drop their selection and indexes on a reset, so this serves changes that may touch many
// rows at once.
template <typename Change>
void SearchResultsModel::Reset(Change change) {
  beginResetModel();
  change();
  endResetModel();
}

// Only the last document is compared, so a document's pages must arrive together to be announced
// under one row. The announcement comes before results_ changes, as Qt requires. A new document is
// announced as one top-level row, its first page included.
void SearchResultsModel::Add(DocumentId document, const QString& title, const SearchPage& page) {
  const auto& documents = results_.Documents();
  const bool new_document = documents.empty() || documents.back().document != document;
  if (new_document) {
    beginInsertRows({}, std::ssize(documents), std::ssize(documents));
  } else {
    const int row = std::ssize(documents.back().pages);
    beginInsertRows(index(std::ssize(documents) - 1, 0), row, row);
  }
  results_.Add(document, title, page);
  endInsertRows();
}

void SearchResultsModel::Clear() {
  Reset([this] { results_.Clear(); });
}

// Goes from the last row up, so that a removal does not shift the rows still to be tested. A match
// is dropped by rebuilding the results from the pages of the other rows.
void SearchResultsModel::RemoveDocumentInSearch(DocumentId document) {
  const auto& documents = results_.Documents();
  for (int row = std::ssize(documents) - 1; row >= 0; --row) {
    if (documents[row].document != document) continue;
    beginRemoveRows({}, row, row);
    SearchResults kept;
    for (int other = 0; other < std::ssize(documents); ++other) {
      for (const SearchPage& page : documents[other].pages) {
        if (other != row) kept.Add(documents[other].document, documents[other].title, page);
      }
    }
    results_ = std::move(kept);
    endRemoveRows();
  }
}

void SearchResultsModel::Follow(DocumentId document, const PageOrder* order, int page_count) {
  Reset([&] {
    if (order) return results_.Follow(document, *order);
    // Without an order, a fresh PageOrder of page_count pages stands in, so both cases go through
    // results_.Follow.
    PageOrder kept(page_count);
    results_.Follow(document, kept);
  });
}

DocumentId SearchResultsModel::DocumentOf(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  const int row = LevelOf(index) == Level::kDocument ? index.row() : DocumentRow(index.internalId());
  return results_.Documents().at(row).document;
}

int SearchResultsModel::PageOf(const QModelIndex& index) const {
  if (!index.isValid() || LevelOf(index) == Level::kDocument) return 0;
  const auto& pages = results_.Documents().at(DocumentRow(index.internalId())).pages;
  return pages.at(LevelOf(index) == Level::kPage ? index.row() : PageRow(index.internalId())).page;
}

std::optional<HitPosition> SearchResultsModel::PositionOf(const QModelIndex& index) const {
  if (!index.isValid() || LevelOf(index) != Level::kHit) return std::nullopt;
  // All three numbers are rows in the tree. The page is a place in the document's list, not the
  // page number that PageOf returns.
  return HitPosition{DocumentRow(index.internalId()), PageRow(index.internalId()), index.row()};
}

// Nothing is checked here, so the position must come from the present results. {0, 2, 4} becomes
// row 4 with id (3 << 32) | 1.
QModelIndex SearchResultsModel::IndexOf(const HitPosition& position) const {
  return createIndex(position.hit, 0, HitParent(position.document, position.page));
}

std::vector<HitPosition> SearchResultsModel::Checked() const {
  std::vector<HitPosition> checked;
  for (auto at = results_.First(); at; at = results_.Next(*at)) {
    if (results_.At(*at).checked) checked.push_back(*at);
  }
  return checked;
}

QModelIndex SearchResultsModel::index(int row, int column, const QModelIndex& parent) const {
  // An occurrence has a rowCount of 0, so it is refused as a parent here and the last return only
  // meets pages.
  if (row < 0 || column != 0 || row >= rowCount(parent)) return {};
  if (!parent.isValid()) return createIndex(row, 0, quintptr{0});
  if (LevelOf(parent) == Level::kDocument) return createIndex(row, 0, PageParent(parent.row()));
  return createIndex(row, 0, HitParent(DocumentRow(parent.internalId()), parent.row()));
}

QModelIndex SearchResultsModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || LevelOf(child) == Level::kDocument) return {};
  const int document = DocumentRow(child.internalId());
  if (LevelOf(child) == Level::kPage) return createIndex(document, 0, quintptr{0});
  // The occurrence's id gives the page's row, but the page's own index needs an id that names the
  // document alone.
  return createIndex(PageRow(child.internalId()), 0, PageParent(document));
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const {
  const auto& documents = results_.Documents();
  if (!parent.isValid()) return std::ssize(documents);
  if (parent.column() != 0) return 0;
  switch (LevelOf(parent)) {
    case Level::kDocument:
      return std::ssize(documents.at(parent.row()).pages);
    case Level::kPage:
      return std::ssize(documents.at(DocumentRow(parent.internalId())).pages.at(parent.row()).hits);
    case Level::kHit:
      return 0;
  }
  return 0;
}

int SearchResultsModel::columnCount(const QModelIndex&) const { return 1; }

Qt::CheckState SearchResultsModel::StateOf(const QModelIndex& index) const {
  if (const auto position = PositionOf(index)) return results_.At(*position).checked ? Qt::Checked : Qt::Unchecked;
  // A row with nothing below it ends with some false and counts as unchecked. One ticked and one
  // unticked occurrence give some without all, so their page is partly checked.
  bool some = false, all = true;
  for (int row = 0, rows = rowCount(index); row < rows; ++row) {
    const Qt::CheckState state = StateOf(this->index(row, 0, index));
    some = some || state != Qt::Unchecked;
    all = all && state == Qt::Checked;
  }
  return all && some ? Qt::Checked : some ? Qt::PartiallyChecked : Qt::Unchecked;
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto& document =
      results_.Documents().at(LevelOf(index) == Level::kDocument ? index.row() : DocumentRow(index.internalId()));
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      // Line breaks and runs of spaces in the caption are folded, so that it reads as one line.
      if (const auto position = PositionOf(index)) return results_.At(*position).caption.simplified();
      return LevelOf(index) == Level::kDocument ? document.title : Tr("Page %d", PageOf(index));
    case Qt::DecorationRole:
      if (const auto position = PositionOf(index)) return LoadIcon(Icon(KindIcon(results_.At(*position).kind)));
      return LoadIcon(Icon(LevelOf(index) == Level::kDocument ? "document" : "page"));
    case Qt::CheckStateRole:
      // The empty variant leaves a document's row without a box, in line with flags and setData.
      return LevelOf(index) == Level::kDocument ? QVariant() : QVariant(StateOf(index));
    default:
      return {};
  }
}

void SearchResultsModel::Tick(const QModelIndex& index, bool on) {
  if (const auto position = PositionOf(index)) return results_.SetChecked(*position, on);
  // The recursion ends at the occurrences, where the tick is stored.
  for (int row = 0, rows = rowCount(index); row < rows; ++row) Tick(this->index(row, 0, index), on);
}

bool SearchResultsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || LevelOf(index) == Level::kDocument) return false;
  // A partial state counts as on, like a full one.
  Tick(index, value.value<Qt::CheckState>() != Qt::Unchecked);
  // Ticking an occurrence can change its page's box, and ticking a page changes its occurrences,
  // so both levels are reported whichever was clicked.
  const QModelIndex page = LevelOf(index) == Level::kHit ? index.parent() : index;
  emit dataChanged(page, page, {Qt::CheckStateRole});
  // An empty page has no first and last row to name.
  if (const int hits = rowCount(page); hits > 0) {
    emit dataChanged(this->index(0, 0, page), this->index(hits - 1, 0, page), {Qt::CheckStateRole});
  }
  return true;
}

Qt::ItemFlags SearchResultsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return LevelOf(index) == Level::kDocument ? flags : flags | Qt::ItemIsUserCheckable;
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return Tr("Conteneurs");
}

}  // namespace veldomark::app

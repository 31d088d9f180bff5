// What a search found: documents, their pages and the occurrences on them.
#pragma once

#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "app/model/documents/document_id.h"
#include "app/model/object_kind.h"
#include "app/model/util/geometry.h"
#include "app/model/util/integer_list.h"

namespace veldomark::app {

class PageOrder;

struct SearchHit {
  bool operator==(const SearchHit&) const = default;

  /// A text, a bookmark, a form field or an annotation.
  ObjectKind kind = ObjectKind::kText;
  /// From 1, in its list: the text block of the page, the bookmark, the field, or the annotation of the page.
  int index = 0;
  QString caption;
  QString text;          ///< A text block's own words, which the caption of a word does not give; otherwise empty.
  QString subtype;       ///< An annotation's type, in capitals; otherwise empty.
  int angle = 0;         ///< A form field's rotation.
  Quad corners;          ///< In page coordinates.
  bool checked = false;  ///< Ticked in the tree of the results; at first, when its page was selected.
};

struct SearchPage {
  bool operator==(const SearchPage&) const = default;

  int page = 0;
  int rotation = 0;      ///< The page's own, 0 to 270.
  QSizeF size;           ///< Of the box that is shown, in points.
  bool checked = false;  ///< The page was among the document's selected pages.
  std::vector<SearchHit> hits;
};

struct SearchDocument {
  DocumentId document;
  QString title;
  std::vector<SearchPage> pages;
};

/// Where an occurrence stands in the results.
struct HitPosition {
  bool operator==(const HitPosition&) const = default;
  auto operator<=>(const HitPosition&) const = default;

  int document = 0;
  int page = 0;
  int hit = 0;
};

/// Holds its documents by id: a document that closes takes its occurrences with it.
class SearchResults {
 public:
  const std::vector<SearchDocument>& Documents() const { return documents_; }
  bool Empty() const { return documents_.empty(); }
  int HitCount() const;

  /// A page of a document, after those found before it.
  void Add(DocumentId document, const QString& title, SearchPage page);
  void Clear() { documents_.clear(); }
  void RemoveDocumentInSearch(DocumentId document);
  /// The occurrences keep naming their pages after pages have moved; those on pages that are gone go.
  void Follow(DocumentId document, const PageOrder& order);

  /// The pages of a document that hold occurrences, ascending.
  TIntegerList PagesOf(DocumentId document) const;

  const SearchHit& At(const HitPosition& position) const;
  void SetChecked(const HitPosition& position, bool checked);
  std::optional<HitPosition> First() const;
  /// The first occurrence of `document` on `page` or after it, else its first one, else the first of all: where a
  /// search that the user starts from a page shows its results.
  std::optional<HitPosition> FirstFrom(DocumentId document, int page) const;
  std::optional<HitPosition> Next(const HitPosition& from) const;
  std::optional<HitPosition> Prior(const HitPosition& from) const;

 private:
  std::vector<SearchDocument> documents_;
};

}  // namespace veldomark::app

// The occurrences of a search, tinted lightly on the pages of one document's view.
#pragma once

#include "app/model/documents/document_id.h"
#include "app/viewer/interaction/page_interaction.h"

namespace veldomark::app {

class SearchResults;

class SearchMarks : public PageOverlay {
 public:
  SearchMarks(const SearchResults& results, DocumentId document) : results_(results), document_(document) {}

  void Paint(QPainter& painter, const PageSheet& sheet) const override;

 private:
  const SearchResults& results_;
  DocumentId document_;
};

}  // namespace veldomark::app

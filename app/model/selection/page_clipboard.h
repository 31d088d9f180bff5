// Pages copied or cut for a later paste.
#pragma once

#include "app/model/documents/document_id.h"
#include "app/model/util/integer_list.h"

namespace veldomark::app {

struct DocumentChange;

/// It names pages by number, ascending, and follows the changes of its document (the workspace connects it), so
/// that it keeps naming the same pages.
struct PageClipboard {
  bool Holds(DocumentId id) const { return document == id && !pages.empty(); }
  void Clear() { *this = {}; }
  /// Follows a change of document `id`; the clipboard is emptied once none of its pages is left.
  void Follow(DocumentId id, const DocumentChange& change);

  DocumentId document{};
  TIntegerList pages;
  bool move = false;
};

}  // namespace veldomark::app

// The bookmarks chosen in the side panel's tree of the active document.
#pragma once

#include <vector>

#include "app/model/documents/document_id.h"

namespace veldomark::app {

/// Which document's tree they were chosen in, whether one of its bookmarks has the focus, and the pages that the
/// chosen bookmarks into the document lead to: in the order they were chosen, each page once.
struct BookmarkPicks {
  bool operator==(const BookmarkPicks&) const = default;

  DocumentId document{};
  bool focused = false;
  std::vector<int> pages;
};

}  // namespace veldomark::app

// Finds a text in the texts, bookmarks, form fields and comments of chosen pages.
#pragma once

#include <functional>

#include "app/model/search/search_results.h"
#include "app/model/search/target_pages.h"
#include "app/model/settings/settings.h"

namespace veldomark::app {

struct Workspace;

struct SearchQuery {
  /// Empty lists everything that is looked at: an inventory of the pages.
  QString text;
  /// What to look in, and how to match.
  SearchSettings how;
};

struct SearchOutcome {
  SearchResults results;
  /// The user cancelled; the occurrences found before are kept.
  bool stopped = false;
};

/// Called with each page that has occurrences, as soon as it has been read.
using SearchFound = std::function<void(const SearchDocument& document, const SearchPage& page)>;

/// Reads the pages under the progress window, whose cancel button stops it: those of a long document side by side,
/// on engines of their own, one for each core. Pages are taken in their order all the same, each as soon as it and
/// those before it are read, so that `found` sees them in order and a cancel keeps exactly those seen. A page whose
/// text cannot be read is passed over; the user is told which, once for each document.
SearchOutcome DocumentSearch(Workspace& workspace, const TargetPages& targets, const SearchQuery& query,
                             const SearchFound& found = {});

}  // namespace veldomark::app

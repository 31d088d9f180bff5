// The documents and pages that a command over several documents works on.
#pragma once

#include <vector>

#include "app/model/documents/document_id.h"
#include "app/model/selection/page_selection.h"

namespace veldomark::app {

class TDocsList;

struct TargetDocument {
  bool operator==(const TargetDocument&) const = default;

  DocumentId document;
  PageSelection pages;
};

/// In the order of the open documents.
using TargetPages = std::vector<TargetDocument>;

enum class TargetMode {
  kSelection,  ///< The current page in the page view, the selected cards in the page manager.
  kAllPages,
};

/// What the user has pointed at besides the active document.
struct TargetChoice {
  TargetMode mode = TargetMode::kSelection;
  /// When any document is ticked, the ticked ones are the targets, with all their pages in the page view.
  DocumentIds ticked;
  bool manager_mode = false;
};

TargetPages ChooseTargetPages(const TDocsList& documents, const TargetChoice& choice);

}  // namespace veldomark::app

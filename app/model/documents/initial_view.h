// How a document asks a reader to open it, as the initial-view page and its templates edit it.
#pragma once

#include <optional>

#include "app/model/summaries/initial_view.h"

namespace veldomark::app {

/// The zoom of the open action, in the order the page offers them.
enum class ViewFit { kOriginalSize, kFitPage, kFitWidth, kFitHeight, kCustomZoom, kCount };

/// The engine's destination type that a fit is written as.
DestinationType DestinationTypeOf(ViewFit fit);
/// The fit that shows a destination type; none for a type the page does not know.
std::optional<ViewFit> FitOfDestination(DestinationType type);

struct TInitialView {
  /// What the document states; a document without an open action opens page 1 to the width.
  static TInitialView Of(const InitialViewSummary& summary);
  bool operator==(const TInitialView&) const = default;

  PageMode page_mode = PageMode::kPlain;
  PageLayoutHint page_layout = PageLayoutHint::kOneColumn;
  PageBox view_box = PageBox::kCrop;
  ViewFit fit = ViewFit::kFitWidth;
  int zoom = 100;  ///< In percent, with kCustomZoom.
  int page = 1;
};

}  // namespace veldomark::app

/*
 * Translates between the engine's destination types and the fits of the page, and reads a
 * document's opening view through them.
 */
#include "app/model/documents/initial_view.h"

#include <cmath>

namespace veldomark::app {

DestinationType DestinationTypeOf(ViewFit fit) {
  using enum DestinationType;
  // Indexed by ViewFit, so it must follow that order: kCustomZoom is 4 and gives kXYZ. The
  // assertion catches a missing entry but not a swapped one.
  constexpr DestinationType kTypes[] = {kFitR, kFit, kFitH, kFitV, kXYZ};
  static_assert(std::size(kTypes) == static_cast<size_t>(ViewFit::kCount));
  return kTypes[static_cast<int>(fit)];
}

// Several types share a fit, so a round trip can change one: kFitBH gives kFitWidth, which is
// written as kFitH.
std::optional<ViewFit> FitOfDestination(DestinationType type) {
  using enum DestinationType;
  switch (type) {
    case kXYZ:
      return ViewFit::kCustomZoom;
    case kFit:
    case kFitB:
      return ViewFit::kFitPage;
    case kFitH:
    case kFitBH:
      return ViewFit::kFitWidth;
    case kFitV:
    case kFitBV:
      return ViewFit::kFitHeight;
    case kFitR:
      return ViewFit::kOriginalSize;
    case kNone:
      break;
  }
  return std::nullopt;
}

TInitialView TInitialView::Of(const InitialViewSummary& summary) {
  TInitialView view{.page_mode = summary.page_mode, .page_layout = summary.page_layout, .view_box = summary.ViewArea()};
  // Without an open action on a page above 0, page, zoom and fit keep their defaults.
  if (const std::optional<Destination>& open = summary.open_action; open && open->page > 0) {
    view.page = open->page;
    view.zoom = static_cast<int>(std::lround(open->zoom));
    view.fit = FitOfDestination(open->type).value_or(view.fit);
  }
  return view;
}

}  // namespace veldomark::app

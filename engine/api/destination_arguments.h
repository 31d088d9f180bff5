// Destinations as callers give them. Only for the sources of this folder.
#pragma once

#include "engine/api/facade_state.h"
#include "engine/document/navigation/destinations.h"

namespace veldomark {

/// The array that the ID of a destination, of its name or of an action stands for; null when none.
TPDFArray* IDToDestination(const FacadeState& state, int dest_id);

/// Any other number than 1 to 8 is kNone.
inline DestType ToDestType(int number) { return ToEnum(number, DestType::kFitBV).value_or(DestType::kNone); }

inline bool IsZoom(int zoom) { return zoom >= 0 && zoom <= DestView::kMaxZoom; }
inline bool IsZoomOrFit(int zoom) { return zoom >= DestView::kFitWidthZoom && zoom <= DestView::kMaxZoom; }

/// From the caller's unit and origin.
inline DestView ToPoints(const FacadeState& state, DestView view) {
  view.left = state.ToPointsX(view.left);
  view.top = state.ToPointsY(view.top);
  view.right = state.ToPointsX(view.right);
  view.bottom = state.ToPointsY(view.bottom);
  return view;
}

}  // namespace veldomark

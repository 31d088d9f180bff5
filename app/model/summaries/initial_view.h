// How a document asks to be shown when it opens.
#pragma once

#include <array>
#include <optional>

#include "app/model/documents/view_state.h"
#include "app/model/summaries/destination.h"
#include "engine/api/facade_codes.h"

namespace veldomark::app {

struct InitialViewSummary {
  static InitialViewSummary Read(TZaltoPDF& engine);

  /// The media box when the document names none.
  PageBox ViewArea() const;

  PageMode page_mode = PageMode::kPlain;
  PageLayoutHint page_layout = PageLayoutHint::kNone;
  std::array<int, 16> viewer_preferences{};  ///< The engine's options 1 to 16.
  std::optional<Destination> open_action;
};

}  // namespace veldomark::app

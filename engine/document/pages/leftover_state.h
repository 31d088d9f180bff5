// What a page's content leaves in force for whatever is drawn after it.
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

/// A content that changes the matrix, the clip or the graphics state outside any saved state, or that does not
/// restore as many states as it saves, changes what is drawn after it: it then goes between "q" and "Q". A restore
/// of nothing is passed over by readers, but would restore the "q" put before it: one more "q" goes first for it.
struct LeftoverState {
  int depth = 0;            ///< States saved and not restored at the end.
  int excess_restores = 0;  ///< Restores of nothing saved.
  bool leaves_state = false;

  bool NeedsIsolating() const { return leaves_state || depth != 0; }
  /// What goes before the content: one "q", and one more for each restore of nothing.
  std::string Saves() const;
  /// What goes after it: a "Q" for each state still saved, and one for the "q" before it.
  std::string Restores() const;
};

LeftoverState ScanLeftoverState(std::string_view content);

}  // namespace veldomark

// Text that a page shows more than once at one place: a stroke pass and a fill pass, or a shadow under the text.
#pragma once

#include <vector>

namespace veldomark::app {

struct PageObject;

/// Makes each bound text that shows the same characters as an earlier one, at the same size, with its origin less
/// than a fifth of its height away, a copy of that earlier one, and removes it from `objects`.
void JoinRepeatedShows(std::vector<PageObject>& objects);

}  // namespace veldomark::app

// Texts that the extraction splits off a line that the page's content draws as one: a show for each character, a font
// for each word, a wide gap inside one show.
#pragma once

#include <vector>

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

struct PageObject;

/// Joins to each text bound by the listing the texts that no operator places whose first glyph a run of its line
/// draws (`ListedTextRuns::RunsFrom`): those runs are its operators', whose edits take them along. Those joined are
/// removed from `objects`; the line keeps its origin, which binds it.
void JoinSplitLines(std::vector<PageObject>& objects, const PageObjectListing& listing);

}  // namespace veldomark::app

// The other shows of a text at its place that the extraction leaves out (it reads what overlaps once): an outline
// pass over the fill, a shadow a little off.
#pragma once

#include <vector>

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

struct PageObject;

/// Binds, as copies of each bound text, the runs of the lines that the engine's listing says repeat its own
/// (`ListedLine::repeats`) which stand where its run stands in its line and are placed by an operator of their own
/// that no text holds.
void BindListedCopies(std::vector<PageObject>& objects, const PageObjectListing& listing);

}  // namespace veldomark::app

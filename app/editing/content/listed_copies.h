// The other shows of a text at its place: an outline pass over the fill, a shadow a little off, a word printed twice
// to look bold.
#pragma once

#include <vector>

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

struct PageObject;

/// Makes the runs of the lines that the engine's listing says show the same at one place (`ListedLine::repeats`)
/// copies of the first bound text among those that stand at one place in them (the first runs, and the runs in the
/// same order of lines cut alike that read the same): a text that another of them binds
/// (which is then removed from `objects`), and one that the extraction left out (it reads what overlaps once) and
/// that an operator of its own places, which no text holds.
void BindListedCopies(std::vector<PageObject>& objects, const PageObjectListing& listing);

}  // namespace veldomark::app

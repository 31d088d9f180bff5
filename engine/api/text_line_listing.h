// Joins a page's listed text runs into the lines that a reader sees.
#pragma once

namespace veldomark {

struct PageObjectListing;

/// Fills the listing's `lines` from its texts, in the order they were shown, and gives each text its line.
void ListTextLines(PageObjectListing& listing);

}  // namespace veldomark

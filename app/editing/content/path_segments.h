// The segments of the paths that a page's own content paints or clips with, as the engine's listing has them: each
// an object of its own, bound to its path operator.
#pragma once

#include <cstddef>
#include <vector>

#include "app/editing/content/engine_objects.h"

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

/// The path segments (l, c, v, y and re) of the paths that the page's own content paints or clips with, numbered
/// from 1. A path ended by "n" alone draws nothing, and is left out. The list has room for `room` more objects.
std::vector<PageObject> ListPathSegments(const PageFrame& frame, const PageObjectListing& listing,
                                         std::size_t room = 0);

}  // namespace veldomark::app

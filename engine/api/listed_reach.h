// How far what a listed object paints may reach, and where the drawing of a page after an edit may differ.
#pragma once

#include <optional>

#include "engine/api/listing_checkpoints.h"
#include "engine/api/page_object_listing.h"
#include "platform/system/geometry.h"

namespace veldomark {

/// How far a stroke in this style may paint from its path, in the space that its width counts in: half the width, as
/// far again as a miter may go out at a join, and a square cap's corner.
double PenReach(double width, int cap, int join, double miter_limit);

/// What `matrix` may stretch a distance to, in any direction.
double Stretch(const Matrix& matrix);

/// Where the drawing after an edit may differ from the drawing before it: where the objects of `before` from
/// `old_from` up to `old_to` may paint, and those of `after` that stand for them, from `new_from` up to `new_to`.
/// In the page's user space; it may be a line or a point (what a hairline paints), which a drawing widens by the
/// pixels that it touches. Nullopt when a painting in either stretch cannot be bounded.
std::optional<Rect> ChangedArea(const PageObjectListing& before, const ListingCounts& old_from,
                                const ListingCounts& old_to, const PageObjectListing& after,
                                const ListingCounts& new_from, const ListingCounts& new_to);

}  // namespace veldomark

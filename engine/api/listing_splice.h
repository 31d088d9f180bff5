// Takes over what a listing of a page before an edit listed after the stretch that the edit changed.
#pragma once

#include <cstddef>
#include <map>
#include <utility>

#include "engine/api/listing_checkpoints.h"
#include "engine/api/page_object_listing.h"

namespace veldomark {

/// Appends to `listing`, which has listed the new content up to the place of `from`, the objects that `previous`
/// listed after `from`, as a listing of the new content would list them: their bytes moved with the content, and
/// their numbers, indices and pools following on from `now`, the listing's counts there. `clips` gives the listing's
/// clips by where their W stands. False when an object refers to something that cannot be found again: the listing
/// is then of no use.
bool AppendListedAfter(PageObjectListing& listing, const ListingCounts& now, const PageObjectListing& previous,
                       const ListingCheckpoint& from, const ChangedStretch& stretch,
                       const std::map<std::pair<int, size_t>, int>& clips);

/// The same, moving the objects, states and pools out of `previous` rather than copying them; `previous` is left
/// unspecified, whatever comes of it.
bool MoveListedAfter(PageObjectListing& listing, const ListingCounts& now, PageObjectListing& previous,
                     const ListingCheckpoint& from, const ChangedStretch& stretch,
                     const std::map<std::pair<int, size_t>, int>& clips);

/// The same for the checkpoints of `before` from the one numbered `from` on, and the counts at the content's end.
void AppendCheckpointsAfter(ListingCheckpoints& checkpoints, const ListingCounts& now, const ListingCheckpoints& before,
                            size_t from, const ChangedStretch& stretch);

}  // namespace veldomark

// The segment objects of a page read again after an edit, moved over from those of the page read before it where the
// engine's listing took their paths over: on a page of millions of segments, making their objects anew costs more
// than the listing.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "app/editing/content/engine_objects.h"
#include "app/editing/content/page_object.h"

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

/// What a reading of a page left out of its objects: the segments of the paths before `prefix_paths`, which the
/// listing took as they stood from the one before and which would stand first, and those of the paths from
/// `first_path` on, which the listing took over from the one before after the edit, and which stand from `at` on,
/// before the other objects.
struct SegmentsLeftOut {
  std::size_t first_path = 0;
  std::size_t at = 0;
  std::size_t prefix_paths = 0;
};

/// How many segments were moved over from the objects read before an edit.
struct SegmentsTaken {
  std::size_t ahead = 0;  ///< Of the paths that the listing took as they stood, ahead of where it started.
  std::size_t after = 0;  ///< Of the paths that the listing took over after the edit.

  std::size_t Total() const { return ahead + after; }
};

/// Whether `objects` still stand as they were read with `listing`: their last segment is the last that it lists, in
/// its place among them. Only then is it worth leaving out of a reading after an edit what its listing takes over
/// from `listing`, for them to be moved over: `CompleteSegments` makes sure of each all the same.
bool SegmentsAsListed(std::span<const PageObject> objects, const PageObjectListing& listing);

/// Puts into `objects`, read with `listing` and with the segments `left` out, the segments that they lack. They are
/// moved out of `before`, the objects of the page as read with the listing that `listing` took them over from, where
/// each there is the one that `listing` has now (its path, its segment and its bytes moved with the content), and set
/// as a reading sets them: nothing that was changed in them since they were read stays. Otherwise, and when `before`
/// is null, they are made anew. Gives how many were moved over; what is left of `before` is only to be let go.
SegmentsTaken CompleteSegments(std::vector<PageObject>& objects, SegmentsLeftOut left, const PageFrame& frame,
                               const PageObjectListing& listing, std::vector<PageObject>* before);

}  // namespace veldomark::app

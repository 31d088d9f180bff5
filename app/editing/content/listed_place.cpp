/*
 * Turns the place stored in an editor object, a kind with an index and for paths a segment number,
 * into the matching entry of the listing. Each lookup checks the kind first and then the index,
 * and a miss at either step comes back as null, so the later lookups build on the earlier ones by
 * testing pointers. Segment points need the most: the path, the segment and the drawing state
 * together, plus the segments before it, since a segment doesn't hold its own start.
 */
#include "app/editing/content/listed_place.h"

#include <ranges>

#include "app/editing/content/page_object.h"

namespace veldomark::app {
namespace {

template <class Items>
const std::ranges::range_value_t<Items>* Item(const Items& items, int index) {
  // With three items, indices 0 to 2 give an element, while -1 and 3 give null.
  return index >= 0 && static_cast<std::size_t>(index) < std::ranges::size(items)
             ? &*(std::ranges::begin(items) + index)
             : nullptr;
}

/// Where the pen stands after a segment that is no close, in user space.
Point EndOf(const ListedSegment& s) {
  switch (s.kind) {
    case ListedSegmentKind::kCurveTo:
      return s.points[2];
    case ListedSegmentKind::kCurveFromCurrent:
    case ListedSegmentKind::kCurveToEnd:
      return s.points[1];
    default:
      // A rectangle also ends at its first point, because drawing it closes its subpath there.
      return s.points[0];
  }
}

/// The start of the subpath that a segment that closes goes back to.
Point CloseEnd(const PageObjectListing::Segments& segments, std::size_t segment) {
  // The test comes before the decrement, so from segment 4 this visits 3, 2, 1 and 0. Closes met
  // on the way are passed over, so a second close in a row finds the same start.
  for (std::size_t at = segment; at-- > 0;) {
    const ListedSegment& listed = segments[static_cast<std::ptrdiff_t>(at)];
    if (listed.kind == ListedSegmentKind::kMoveTo || listed.kind == ListedSegmentKind::kRectangle) {
      return listed.points[0];
    }
  }
  return {};
}

/// Where the pen stands when the segment begins, in user space.
Point StartOf(const PageObjectListing::Segments& segments, std::size_t segment) {
  if (segment == 0) return {};
  const std::size_t before = segment - 1;
  const ListedSegment& listed = segments[static_cast<std::ptrdiff_t>(before)];
  // A close carries no end point to read, so its end is searched for further back.
  return listed.kind == ListedSegmentKind::kClose ? CloseEnd(segments, before) : EndOf(listed);
}

}  // namespace

const ListedText* ListedTextOf(const PageObjectListing& listing, const PageObject& object) {
  return object.listed.kind == ListedPlace::Kind::kText ? Item(listing.texts, object.listed.index) : nullptr;
}

const ListedImage* ListedImageOf(const PageObjectListing& listing, const PageObject& object) {
  return object.listed.kind == ListedPlace::Kind::kImage ? Item(listing.images, object.listed.index) : nullptr;
}

const ListedPath* ListedPathOf(const PageObjectListing& listing, const PageObject& object) {
  return object.listed.kind == ListedPlace::Kind::kPath ? Item(listing.paths, object.listed.index) : nullptr;
}

const ListedSegment* ListedSegmentOf(const PageObjectListing& listing, const PageObject& object) {
  const ListedPath* path = ListedPathOf(listing, object);
  return path ? Item(listing.SegmentsOf(*path), object.listed.segment) : nullptr;
}

const ListedState* ListedStateOf(const PageObjectListing& listing, const PageObject& object) {
  if (const ListedText* text = ListedTextOf(listing, object)) return Item(listing.states, text->state);
  if (const ListedImage* image = ListedImageOf(listing, object)) return Item(listing.states, image->state);
  if (const ListedPath* path = ListedPathOf(listing, object)) return Item(listing.states, path->state);
  return nullptr;
}

std::vector<QPointF> ListedSegmentPoints(const PageObjectListing& listing, const PageObject& object) {
  const ListedPath* path = ListedPathOf(listing, object);
  const ListedSegment* segment = ListedSegmentOf(listing, object);
  const ListedState* state = ListedStateOf(listing, object);
  // A segment is found only through its path and with an index in range, which the dereference and
  // the cast below rely on.
  if (!segment || !state) return {};
  std::size_t own = 0;
  switch (segment->kind) {
    case ListedSegmentKind::kLineTo:
      own = 1;
      break;
    case ListedSegmentKind::kCurveTo:
      own = 3;
      break;
    case ListedSegmentKind::kCurveFromCurrent:
    case ListedSegmentKind::kCurveToEnd:
      own = 2;
      break;
    default:
      return {};
  }
  // After a move to (10, 20), a line to (30, 20) under a matrix that doubles both axes gives (20,
  // 40) and (60, 40).
  const auto page = [&](Point p) {
    const Point at = state->ctm.Apply(p);
    return QPointF(at.x, at.y);
  };
  std::vector<QPointF> points{
      page(StartOf(listing.SegmentsOf(*path), static_cast<std::size_t>(object.listed.segment)))};
  for (std::size_t i = 0; i < own; ++i) points.push_back(page(segment->points[i]));
  return points;
}

}  // namespace veldomark::app

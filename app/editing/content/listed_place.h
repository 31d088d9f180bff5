// What the engine's listing of a page says of one of the editor's objects, found by the object's place in it.
#pragma once

#include <QPointF>
#include <vector>

#include "engine/api/page_object_listing.h"

namespace veldomark::app {

struct PageObject;

/// The listed run that places a text line; null when the listing has none for it.
const ListedText* ListedTextOf(const PageObjectListing& listing, const PageObject& object);
const ListedImage* ListedImageOf(const PageObjectListing& listing, const PageObject& object);
/// The listed path that a segment belongs to; null when none.
const ListedPath* ListedPathOf(const PageObjectListing& listing, const PageObject& object);
const ListedSegment* ListedSegmentOf(const PageObjectListing& listing, const PageObject& object);
/// The state that the object is drawn with; null when the listing has none for it.
const ListedState* ListedStateOf(const PageObjectListing& listing, const PageObject& object);

/// A segment's start and its own points (the control points that its operator gives, then its end), in page space:
/// a line two, a curve four, a "v" or "y" curve three. Empty for a rectangle and for an object that is no segment.
std::vector<QPointF> ListedSegmentPoints(const PageObjectListing& listing, const PageObject& object);

}  // namespace veldomark::app

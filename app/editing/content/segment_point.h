// One point of a path segment, as the inspector's position rows show and move it while the segment is selected alone:
// its start, a control point or its end, whichever the user last took hold of on the canvas.
#pragma once

#include <optional>

#include "app/editing/content/content_store.h"
#include "app/editing/content/corners.h"
#include "app/editing/properties/inspector_row.h"
#include "app/model/util/units.h"

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

class ContentTree;
struct PageFrame;
struct PageObject;

/// Where point `point` of the object's segment lies (0 its start, then its control points, then its end), as the
/// inspector gives positions: in `unit` from the top-left corner of the page's shown box, y down, as the page's
/// `listing` has it. Empty for an object that is no segment or has no such point.
std::optional<Point> SegmentPointPosition(const PageFrame& frame, const PageObjectListing& listing,
                                          const PageObject& object, int point, Unit unit);

/// Whether the segment whose node `tree` has for the object has point `point`.
bool HasSegmentPoint(const ContentTree& tree, const PageObject& object, int point);

/// Moves that point to `value`, the new "Position X" or "Position Y" (`row`) in `unit`, keeping its other coordinate
/// and the segment's other points, on the engine's selected page; the object's corners follow what was written.
ContentEditOutcome MoveSegmentPoint(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                    PageObject& object, int point, InspectorRow row, double value, Unit unit);

}  // namespace veldomark::app

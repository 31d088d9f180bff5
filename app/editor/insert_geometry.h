// Where a new object's block lies on the page, as the object creator reads it.
#pragma once

#include <QTransform>

#include "app/editing/writers/object_creator.h"

namespace veldomark::app {

class DiagramItem;

/// The block's box, corners, size, angle and points in page space. `scene_to_page` takes canvas points to page
/// points; `page_angle` is the display's rotation plus the page's, which a block lying upright on the page has.
InsertGeometry InsertGeometryOf(const DiagramItem& block, const QTransform& scene_to_page, int page_angle);

}  // namespace veldomark::app

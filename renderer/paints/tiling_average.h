// A tiling seen from afar, whose cells are too fine or too many to tell apart.
#pragma once

#include "renderer/paints/tiling.h"

namespace veldomark::raster {

/// The colour of the tiling from afar: the ink of one cell, spread over the area between repeats. `cell_box` is the
/// cell's box on the device, and `repeat_area` the device area from one repeat to the next.
Pixel AverageColor(const Tiling& tiling, const Rect& cell_box, double repeat_area);

}  // namespace veldomark::raster

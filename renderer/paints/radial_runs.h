// Where the pixels of a run fall on the ramp of a radial shading.
#pragma once

#include "renderer/geometry.h"

namespace veldomark::raster {

/// What decides which circle of a radial shading passes through a point, and where the parameter reaches.
struct Circles {
  Point center;  ///< Of the first circle.
  Point travel;  ///< Of the centre, from the first circle to the last.
  double radius;
  double growth;
  double a;
  double inverse_a;
  bool linear;  ///< Whether a is as good as 0.
  double lowest;
  double highest;
};

/// The ramp's entry under each pixel from `begin` to `end` of a run over a radial shading, or -1, from found[0]: four
/// pixels at a time, with the arithmetic of each on its own.
void FindRadialEntries(const Circles& circles, Point start, Point step, int begin, int end, int* found);

}  // namespace veldomark::raster

// Where the pixels of a run fall on the ramp of an axial shading.
#pragma once

#include "renderer/geometry.h"

namespace veldomark::raster {

/// A run of pixels over an axial shading: the centre of the first and the step to the next, in the shading's space,
/// and the parameter's start, slope and reach.
struct AxialRun {
  Point start;
  Point step;
  Point origin;
  Point slope;
  double lowest;
  double highest;

  friend bool operator==(const AxialRun&, const AxialRun&) = default;
};

/// The ramp's entry under pixel `i` of a run, or -1: the parameter at start + step * i, from the origin along the
/// slope.
int AxialEntryAt(const AxialRun& run, int i);
/// AxialEntryAt of each pixel from `begin` to `end` of a run, from found[0].
void FindAxialEntries(const AxialRun& run, int begin, int end, int* found);

/// The run as far as it decides the entries of pixels `begin` to `end`: a coordinate whose slope is 0, and whose
/// offsets from the origin are numbers there, adds only a zero to each parameter, and is left out (made 0). Runs
/// that are equal so give the same entries, and runs of rows along which such a coordinate alone changes are equal.
AxialRun DecidingPart(const AxialRun& run, int begin, int end);

/// Whether every pixel of a run, as DecidingPart leaves it, takes the entry of its first: where each coordinate left
/// stays the same along it.
inline bool IsLevel(const AxialRun& deciding) { return deciding.step.x == 0 && deciding.step.y == 0; }

}  // namespace veldomark::raster

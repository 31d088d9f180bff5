#include "renderer/paints/axial_runs.h"

#include <cmath>
#include <cstring>

#include "renderer/paints/ramp_entry.h"
#include "renderer/pixel.h"

namespace veldomark::raster {

/// Four pixels at a time, with the arithmetic of each on its own.
VECTORISED void FindAxialEntries(const AxialRun& run, int begin, int end, int* found) {
  const auto to_ints = [](const auto& v) { return __builtin_convertvector(v, Ints); };
  const auto to_int = [](const auto& v) { return static_cast<int>(v); };
  const auto [start, step, origin, slope, lowest, highest] = run;
  int i = begin;
  for (constexpr Doubles kLanes{0, 1, 2, 3}; i + 4 <= end; i += 4) {
    const Doubles lanes = kLanes + i;  // The parameter as AxialField gives it at start + step * i.
    const Doubles s = (start.x + step.x * lanes - origin.x) * slope.x + (start.y + step.y * lanes - origin.y) * slope.y;
    const Ints entries = RampEntryOf<Ints>(s, (s >= lowest) & (s <= highest), to_ints);
    std::memcpy(found + (i - begin), &entries, sizeof entries);
  }
  for (; i < end; ++i) {
    const double s = (start.x + step.x * i - origin.x) * slope.x + (start.y + step.y * i - origin.y) * slope.y;
    found[i - begin] = RampEntryOf<int>(s, (s >= lowest) & (s <= highest), to_int);
  }
}

AxialRun DecidingPart(const AxialRun& run, int begin, int end) {
  AxialRun deciding = run;
  // Each offset moves one way along the run, rounded as it is, so it is a number between the ends if it is one there.
  // Times a slope of 0 it is then a zero, which the other's term plus it is, but for the sign of a zero, which no entry
  // sees.
  const auto leave_out = [&](double Point::*coordinate) {
    const double start = run.start.*coordinate, step = run.step.*coordinate, origin = run.origin.*coordinate;
    const auto offset = [&](int i) { return start + step * i - origin; };
    if (run.slope.*coordinate != 0 || !std::isfinite(offset(begin)) || !std::isfinite(offset(end - 1))) return;
    deciding.start.*coordinate = deciding.step.*coordinate = deciding.origin.*coordinate = 0;
    deciding.slope.*coordinate = 0;
  };
  leave_out(&Point::x);
  leave_out(&Point::y);
  return deciding;
}

}  // namespace veldomark::raster

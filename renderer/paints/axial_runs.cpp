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

namespace {

/// Whether the offsets of one coordinate from the origin are numbers at every pixel from `begin` to `end`. Each moves
/// one way along the run, rounded as it is, so it is a number between the ends if it is one at both.
bool OffsetsAreNumbers(double start, double step, double origin, int begin, int end) {
  return std::isfinite(start + step * begin - origin) && std::isfinite(start + step * (end - 1) - origin);
}

}  // namespace

AxialRun DecidingPart(const AxialRun& run, int begin, int end) {
  // Times a slope of 0, a number is a zero, which the other coordinate's term plus it is, but for the sign of a zero,
  // which no entry sees.
  AxialRun deciding = run;
  if (run.slope.x == 0 && OffsetsAreNumbers(run.start.x, run.step.x, run.origin.x, begin, end)) {
    deciding.start.x = deciding.step.x = deciding.origin.x = deciding.slope.x = 0;
  }
  if (run.slope.y == 0 && OffsetsAreNumbers(run.start.y, run.step.y, run.origin.y, begin, end)) {
    deciding.start.y = deciding.step.y = deciding.origin.y = deciding.slope.y = 0;
  }
  return deciding;
}

}  // namespace veldomark::raster

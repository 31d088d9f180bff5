#include "renderer/paints/axial_runs.h"

#include <cmath>
#include <cstring>

#include "renderer/paints/ramp_entry.h"
#include "renderer/pixel.h"

namespace veldomark::raster {

namespace {

/// Which coordinates of the pixel centres move along a run.
enum class Moving { kX, kY, kBoth };

/// The entry under each pixel of a run, four pixels at a time, with the arithmetic of each on its own. A coordinate
/// that does not move adds the same term at every pixel, but for the sign of a zero, which no entry sees: it is found
/// once.
template <Moving kMoving>
[[gnu::always_inline]] inline void FindEntries(const AxialRun& run, int begin, int end, int* found) {
  const auto to_ints = [](const auto& v) { return __builtin_convertvector(v, Ints); };
  const auto to_int = [](const auto& v) { return static_cast<int>(v); };
  const auto [start, step, origin, slope, lowest, highest] = run;
  const double fixed_x = (start.x - origin.x) * slope.x, fixed_y = (start.y - origin.y) * slope.y;
  const auto parameter = [&](const auto& i, auto& s) {  // Given back in `s`: a vector return would change the ABI.
    if constexpr (kMoving == Moving::kX) s = (start.x + step.x * i - origin.x) * slope.x + fixed_y;
    if constexpr (kMoving == Moving::kY) s = fixed_x + (start.y + step.y * i - origin.y) * slope.y;
    if constexpr (kMoving == Moving::kBoth) {
      s = (start.x + step.x * i - origin.x) * slope.x + (start.y + step.y * i - origin.y) * slope.y;
    }
  };
  int i = begin;
  for (constexpr Doubles kLanes{0, 1, 2, 3}; i + 4 <= end; i += 4) {
    Doubles s;
    parameter(kLanes + i, s);
    const Ints entries = RampEntryOf<Ints>(s, (s >= lowest) & (s <= highest), to_ints);
    std::memcpy(found + (i - begin), &entries, sizeof entries);
  }
  for (; i < end; ++i) {
    double s;
    parameter(static_cast<double>(i), s);
    found[i - begin] = RampEntryOf<int>(s, (s >= lowest) & (s <= highest), to_int);
  }
}

}  // namespace

int AxialEntryAt(const AxialRun& run, int i) {
  const auto [start, step, origin, slope, lowest, highest] = run;
  const double s = (start.x + step.x * i - origin.x) * slope.x + (start.y + step.y * i - origin.y) * slope.y;
  return RampEntryOf<int>(s, (s >= lowest) & (s <= highest), [](double v) { return static_cast<int>(v); });
}

VECTORISED void FindAxialEntries(const AxialRun& run, int begin, int end, int* found) {
  if (run.step.y == 0) return FindEntries<Moving::kX>(run, begin, end, found);
  if (run.step.x == 0) return FindEntries<Moving::kY>(run, begin, end, found);
  FindEntries<Moving::kBoth>(run, begin, end, found);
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

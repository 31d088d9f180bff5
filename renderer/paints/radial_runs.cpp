#include "renderer/paints/radial_runs.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "renderer/paints/ramp_entry.h"
#include "renderer/pixel.h"

namespace veldomark::raster {
namespace {

/// The ramp's entry at a point of a radial shading, relative to the first centre, or -1 where no circle passes: of one
/// pixel, or of a vector of them. The point takes the last circle through it, the larger root s of
/// a s^2 - 2 b s + c = 0.
template <typename Entries, typename Lanes, typename Convert>
[[gnu::always_inline]] inline Entries RadialEntryOf(const Circles& circles, const Lanes& x, const Lanes& y,
                                                    Convert convert) {
  const auto [center, travel, radius, growth, a, inverse_a, linear, lowest, highest] = circles;
  const Lanes b = x * travel.x + y * travel.y + radius * growth;
  const Lanes c = x * x + y * y - radius * radius;
  using Mask = decltype(b >= 0.0);
  // Whether the circle of parameter s exists: the parameter reaches, and the radius is not negative.
  const auto exists = [&](const Lanes& s, Mask& result) {
    result = (s >= lowest) & (s <= highest) & (radius + s * growth >= -1e-9);
  };
  Mask found;
  if (linear) {
    const Lanes s = c / (2 * b);
    exists(s, found);
    return RampEntryOf<Entries>(s, (b != 0) & found, convert);
  }
  const Lanes discriminant = b * b - a * c;
  Lanes root;
  if constexpr (std::is_same_v<Lanes, double>) {
    root = std::sqrt(discriminant);
  } else {
    for (size_t lane = 0; lane < sizeof(Lanes) / sizeof(double); ++lane) root[lane] = std::sqrt(discriminant[lane]);
  }
  if (std::signbit(a)) root = -root;  // As copysign: the root is 0 or more wherever it counts.
  const Lanes larger = (b + root) * inverse_a, smaller = (b - root) * inverse_a;
  const Mask real = discriminant >= 0;
  Mask smaller_found;
  exists(larger, found);
  exists(smaller, smaller_found);
  found &= real;
  return RampEntryOf<Entries>(found ? larger : smaller, found | (real & smaller_found), convert);
}

}  // namespace

VECTORISED void FindRadialEntries(const Circles& circles, Point start, Point step, int begin, int end, int* found) {
  const auto to_ints = [](const auto& v) { return __builtin_convertvector(v, Ints); };
  const auto to_int = [](const auto& v) { return static_cast<int>(v); };
  const Point center = circles.center;
  int i = begin;
  for (constexpr Doubles kLanes{0, 1, 2, 3}; i + 4 <= end; i += 4) {
    const Doubles lanes = kLanes + i;
    const Doubles x = start.x + step.x * lanes - center.x, y = start.y + step.y * lanes - center.y;
    const Ints entries = RadialEntryOf<Ints>(circles, x, y, to_ints);
    std::memcpy(found + (i - begin), &entries, sizeof entries);
  }
  for (; i < end; ++i) {
    found[i - begin] =
        RadialEntryOf<int>(circles, start.x + step.x * i - center.x, start.y + step.y * i - center.y, to_int);
  }
}

}  // namespace veldomark::raster

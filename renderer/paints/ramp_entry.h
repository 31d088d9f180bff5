// Where a parameter falls in a ColorRamp, for one pixel or for a vector of them.
#pragma once

#include <cstdint>

#include "renderer/paints/shading.h"

namespace veldomark::raster {

using Doubles = double __attribute__((vector_size(4 * sizeof(double))));
using Ints = int32_t __attribute__((vector_size(4 * sizeof(int32_t))));

/// The entry of a ColorRamp for a parameter, or -1 where it is not valid: of one pixel, or of a vector of them.
/// The choice is made before the conversion, which takes -1 to itself, so that the mask need not be narrowed.
template <typename Entries, typename Parameters, typename Valid, typename Convert>
[[gnu::always_inline]] inline Entries RampEntryOf(const Parameters& s, const Valid& valid, Convert convert) {
  const Parameters limited = s > 0 ? (1 < s ? 1 + Parameters{} : s) : Parameters{};  // Limit(s, 0, 1).
  return convert(valid ? limited * (ColorRamp::kSize - 1) + 0.5 : -1 + Parameters{});
}

}  // namespace veldomark::raster

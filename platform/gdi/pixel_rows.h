// Pixels in memory, lent out for writing.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

#include "platform/system/geometry.h"

namespace veldomark {

/// The stretch [x0, x1) of a row that may hold other than white: the rest of the row is white in every byte.
struct NonWhite {
  int x0 = INT_MIN;
  int x1 = INT_MAX;
};

/// Pixels lent out for writing: blue, green, red, and with four bytes an alpha.
struct PixelRows {
  IntRect area;
  uint8_t* top_row = nullptr;  ///< The first pixel of the area.
  ptrdiff_t stride = 0;
  int bytes_per_pixel = 3;
  /// When not null, one for each row of the area, from its top, in the area's coordinates: where the row is not known
  /// to be white. A writer may leave the rest as it is, and keeps them true of what it leaves; one that writes a part
  /// of a row keeps what lies outside it, so a stretch that reaches beyond its device spares nothing.
  NonWhite* non_white = nullptr;
};

}  // namespace veldomark

// Reduces a picture to a palette.
#pragma once

#include "platform/gdi/bitmap.h"

namespace veldomark {

/// An 8-bit copy that uses at most `max_colors` entries, from 8 to 256, chosen with an octree. A picture that has no
/// more colours than that keeps them exactly.
Bitmap QuantizeColors(const Bitmap& bitmap, int max_colors);

}  // namespace veldomark

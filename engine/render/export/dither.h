// Reduces a picture to black and white by error diffusion.
#pragma once

#include "platform/gdi/bitmap.h"

namespace veldomark {

/// With the Stucki kernel, going along the rows in alternating directions. The result has one bit a pixel, set for
/// white; it is empty when memory is short.
Bitmap DitherToMonochrome(const Bitmap& source);

}  // namespace veldomark

// Describes patterns and shadings to the external renderer library.
#pragma once

#include "engine/render/surface/kemr_library.h"

namespace veldomark {

/// The ink has a pattern, and must stay as it is until the object has been painted.
void SetupKemRPattern(const THalvikPDFLibraryKemR& kemr, KemR_renderer_t* handle, const Ink& ink, KemR_side side);

}  // namespace veldomark

// Describes patterns and shadings to the external renderer library.
#pragma once

#include "engine/graphics/functions/calculator_operators.h"
#include "engine/render/surface/kemr_library.h"

namespace veldomark {

class TZovPattern;

/// What the library's colour callbacks need while one shading is drawn: its pattern, and the results of costly
/// steps that the shading's points share.
struct ShadingDraw {
  const TZovPattern* pattern = nullptr;
  CostlyResults costly;
};

/// The ink has a pattern, and must stay as it is until the object has been painted; so must `draw`, which the
/// callbacks of a shading are given, and which starts afresh here.
void SetupKemRPattern(const THalvikPDFLibraryKemR& kemr, KemR_renderer_t* handle, const Ink& ink, KemR_side side,
                      ShadingDraw& draw);

}  // namespace veldomark

// Running a check through each of the renderer's loops that this processor can run.
#pragma once

#include <gtest/gtest.h>

#include "renderer/pixel.h"

namespace veldomark::raster {

/// Calls `check` with the wide-vector loops, where the processor has them, and then with the portable loops that
/// stand in for them elsewhere, each under a trace that names it.
template <typename Check>
void ForEachVectorPath(Check check) {
#if defined(HAS_AVX2_VERSIONS)
  struct Restore {
    bool chosen = WideVectorsChosen();
    ~Restore() { WideVectorsChosen() = chosen; }
  } restore;
  if (restore.chosen) {
    SCOPED_TRACE("wide vectors");
    check();
  }
  WideVectorsChosen() = false;
  SCOPED_TRACE("portable loops");
  check();
#else
  check();
#endif
}

}  // namespace veldomark::raster

// Shadings of triangles and patches (types 4 to 7).
#pragma once

#include "renderer/paints/shading.h"

namespace veldomark::raster {

/// Draws as much of the mesh as its data holds, without anti-aliasing, so that neighbours meet exactly.
void DrawMesh(const Shading& shading, const Matrix& to_device, Surface& surface);

}  // namespace veldomark::raster

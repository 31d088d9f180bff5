// The C interface: describing tiling patterns and shadings.
#include "renderer/interface/handle.h"

using namespace veldomark;
using namespace veldomark::raster;

namespace {

// Any side other than KEMR_SIDE_STROKE means the fill. The handle is dereferenced, so callers
// check it for null first.
Ink& InkOf(KemR_renderer_t* renderer, int side) {
  return side == KEMR_SIDE_STROKE ? renderer->Style().stroke : renderer->Style().fill;
}

// A flat, reversed or NaN box counts as no box, not as one that hides everything: 0, 0, 10, 0
// gives nullopt.
std::optional<Rect> OptionalBox(int valid, double x0, double y0, double x1, double y1) {
  return valid && x1 > x0 && y1 > y0 ? std::optional(Rect{x0, y0, x1, y1}) : std::nullopt;
}

}  // namespace

// Needs a fill ink of kind kShading, and paints it across the clip on the current matrix, without
// the pattern and page matrices. The background colour is left out.
void KemR_draw_shading(KemR_renderer_t* renderer) { With(renderer, &Context::DrawShading); }

// Has to come before the other pattern and shading calls for this side, whose results it clears.
// Alpha and the pattern matrix survive it.
void KemR_pattern_init(KemR_renderer_t* renderer, int side, int kind) {
  if (!renderer) return;
  Ink& ink = InkOf(renderer, side);
  // A number outside the enumeration, such as 3, becomes kColor, and the side paints its plain
  // colour.
  ink.kind = ToEnum(kind, Ink::Kind::kShading);
  ink.tiling = {};
  ink.shading = {};
}

// Accepted and ignored: tilings are painted the same way whatever the type.
void KemR_pattern_set_tilingType(KemR_renderer_t* /*renderer*/, int /*side*/, int /*type*/) {}

void KemR_pattern_set_paintType(KemR_renderer_t* /*renderer*/, int /*side*/, int /*type*/) {}

// Shares its field with KemR_shading_set_matrix, so the later of the two calls wins.
void KemR_pattern_set_matrix(KemR_renderer_t* renderer, int side, double a, double b, double c, double d, double e,
                             double f) {
  if (renderer) InkOf(renderer, side).pattern_matrix = {a, b, c, d, e, f};
}

void KemR_pattern_set_bBox(KemR_renderer_t* renderer, int side, int valid, double x0, double y0, double x1, double y1) {
  if (renderer) InkOf(renderer, side).tiling.bbox = OptionalBox(valid, x0, y0, x1, y1);
}

void KemR_pattern_set_stepX(KemR_renderer_t* renderer, int side, double step) {
  if (renderer) InkOf(renderer, side).tiling.step.x = step;
}

void KemR_pattern_set_stepY(KemR_renderer_t* renderer, int side, double step) {
  if (renderer) InkOf(renderer, side).tiling.step.y = step;
}

// Keeps the pointer and copies no pixels, so the buffer must stay alive until the last object with
// this pattern is painted.
void KemR_pattern_set_tile_buffer(KemR_renderer_t* renderer, int side, const void* buffer) {
  if (renderer) InkOf(renderer, side).tiling.cell = static_cast<const Pixel*>(buffer);
}

// Counts the pixels of the tile buffer and must match it, whereas the box and the steps are in the
// pattern's own units.
void KemR_pattern_set_tile_size(KemR_renderer_t* renderer, int side, int width, int height) {
  if (!renderer) return;
  InkOf(renderer, side).tiling.width = width;
  InkOf(renderer, side).tiling.height = height;
}

// Clears the shading but does not select it: the ink's kind comes from KemR_pattern_init, which
// has to run first because it resets the shading too.
void KemR_shading_init(KemR_renderer_t* renderer, int side, int type) {
  if (!renderer) return;
  InkOf(renderer, side).shading = {};
  InkOf(renderer, side).shading.type = ToEnum(type, ShadingType::kTensor);
}

// KemR_draw_shading narrows its area to the pixels around this box once the matrix has been
// applied.
void KemR_shading_set_bBox(KemR_renderer_t* renderer, int side, int valid, double x0, double y0, double x1, double y1) {
  if (renderer) InkOf(renderer, side).shading.bbox = OptionalBox(valid, x0, y0, x1, y1);
}

// Matters only to fills and strokes with the pattern, since KemR_draw_shading drops it from its
// own copy.
void KemR_shading_set_background_color(KemR_renderer_t* renderer, int side, double red, double green, double blue) {
  if (renderer) InkOf(renderer, side).shading.background = OpaqueColor(red, green, blue);
}

void KemR_shading_set_domain(KemR_renderer_t* renderer, int side, double d0, double d1, double d2, double d3) {
  if (renderer) InkOf(renderer, side).shading.domain = {d0, d1, d2, d3};
}

void KemR_shading_set_coords(KemR_renderer_t* renderer, int side, double c0, double c1, double c2, double c3, double c4,
                             double c5) {
  if (renderer) InkOf(renderer, side).shading.coords = {c0, c1, c2, c3, c4, c5};
}

void KemR_shading_set_extend(KemR_renderer_t* renderer, int side, int start, int end) {
  if (!renderer) return;
  InkOf(renderer, side).shading.extend_start = start != 0;
  InkOf(renderer, side).shading.extend_end = end != 0;
}

void KemR_shading_set_matrix(KemR_renderer_t* renderer, int side, double a, double b, double c, double d, double e,
                             double f) {
  if (renderer) InkOf(renderer, side).pattern_matrix = {a, b, c, d, e, f};
}

// Part of the shading, so KemR_shading_init clears it, unlike the pattern matrix.
void KemR_shading_set_shading_matrix(KemR_renderer_t* renderer, int side, double a, double b, double c, double d,
                                     double e, double f) {
  if (renderer) InkOf(renderer, side).shading.function_matrix = {a, b, c, d, e, f};
}

// Replaces the whole colour source, including what KemR_shading_set_colors_function stored, so
// that call must come after this one. `data` has to stay valid while the shading is in use.
void KemR_shading_set_function(KemR_renderer_t* renderer, int side, KemR_color_callback color, void* data) {
  if (renderer) InkOf(renderer, side).shading.color = {color, data};
}

void KemR_shading_set_colors_function(KemR_renderer_t* renderer, int side, KemR_colors_callback colors, void* data) {
  if (!renderer) return;
  // Only these two members change, which keeps the callback for single colours.
  InkOf(renderer, side).shading.color.many = colors;
  InkOf(renderer, side).shading.color.many_data = data;
}

void KemR_shading_set_color_components(KemR_renderer_t* renderer, int side, int count) {
  if (renderer) InkOf(renderer, side).shading.mesh.components = count;
}

// Like the other mesh setters, only stores a number that tells how the buffer is divided, so they
// may come in any order after KemR_shading_init.
void KemR_shading_set_bitsPerCoordinate(KemR_renderer_t* renderer, int side, int bits) {
  if (renderer) InkOf(renderer, side).shading.mesh.bits_per_coordinate = bits;
}

void KemR_shading_set_bitsPerComponent(KemR_renderer_t* renderer, int side, int bits) {
  if (renderer) InkOf(renderer, side).shading.mesh.bits_per_component = bits;
}

void KemR_shading_set_bitsPerFlag(KemR_renderer_t* renderer, int side, int bits) {
  if (renderer) InkOf(renderer, side).shading.mesh.bits_per_flag = bits;
}

void KemR_shading_set_verticesPerRow(KemR_renderer_t* renderer, int side, int count) {
  if (renderer) InkOf(renderer, side).shading.mesh.vertices_per_row = count;
}

void KemR_shading_set_decode(KemR_renderer_t* renderer, int side, const double* decode, int count) {
  // A view of the caller's array, which must outlive the painting. A null array or a count such as
  // -1 gives an empty view, where a bare cast would turn -1 into a huge size.
  if (renderer)
    InkOf(renderer, side).shading.mesh.decode = {decode, decode && count > 0 ? static_cast<size_t>(count) : 0};
}

void KemR_shading_set_buffer(KemR_renderer_t* renderer, int side, const void* data, size_t size) {
  // The bytes are not copied either. A null pointer makes the view empty whatever `size` says.
  if (renderer) InkOf(renderer, side).shading.mesh.bytes = {static_cast<const uint8_t*>(data), data ? size : 0};
}

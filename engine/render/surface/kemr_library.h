// The binding of the external renderer library, which is loaded at run time.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/surface/drawing_style.h"
#include "platform/system/shared_library.h"
#include "renderer/kemr.h"

// clang-format off
#define VELDOMARK_KEMR_FUNCTIONS(F) \
  F(renderer_create) F(renderer_win32_create) F(renderer_tile_create) F(renderer_band_create) \
  F(renderer_group_create) F(renderer_destroy) F(renderer_draw_to_DC) F(renderer_draw_to_memory) \
  F(renderer_tile_copy_buffer) F(renderer_tile_buffer) F(renderer_clear_surface) \
  F(renderer_blend_group) F(renderer_set_softmask) F(renderer_clear_softmask) F(renderer_has_softmask) \
  F(renderer_set_text) F(save) F(restore) F(gState_init) F(set_rows) F(set_glyphs_clip) F(set_matrix) F(set_page_matrix) F(set_fill_rgba) \
  F(set_stroke_rgba) F(set_fill_alpha) F(set_stroke_alpha) F(set_operator) F(set_fill_rule) F(set_line_width) \
  F(set_line_cap) F(set_line_join) F(set_miter_limit) F(set_dash) F(set_clip) F(set_bin_clip) F(set_image_clip) \
  F(add_to_text_clip) F(set_text_clip) F(clear_text_clip) F(has_clip) F(intersect_clip) F(new_path) F(clear_path) \
  F(move_to) F(line_to) F(curve_to) F(rectangle) F(close_path) F(add_glyph) F(path_get) F(path_set) F(fill_path) \
  F(stroke_path) F(stroke_and_fill_path) F(draw_image) F(draw_palette_image) F(draw_shading) F(pattern_init) \
  F(pattern_set_matrix) F(pattern_set_bBox) F(pattern_set_stepX) F(pattern_set_stepY) F(pattern_set_tilingType) \
  F(pattern_set_paintType) F(pattern_set_tile_buffer) F(pattern_set_tile_size) F(shading_init) F(shading_set_bBox) \
  F(shading_set_background_color) F(shading_set_domain) F(shading_set_coords) F(shading_set_extend) \
  F(shading_set_matrix) F(shading_set_shading_matrix) F(shading_set_function) F(shading_set_colors_function) \
  F(shading_set_color_components) F(shading_set_bitsPerCoordinate) F(shading_set_bitsPerComponent) \
  F(shading_set_bitsPerFlag) F(shading_set_verticesPerRow) F(shading_set_decode) F(shading_set_buffer)
// clang-format on

namespace veldomark {

/// Has a member for each function of renderer/kemr.h, named without "KemR_". They are null until Attach succeeds.
class THalvikPDFLibraryKemR {
 public:
  /// False for an empty name, a library that does not load, or one that lacks a function.
  bool Attach(const std::filesystem::path& file_name);

  static int GetBlendMode(TPDFBlendMode mode) { return static_cast<int>(mode); }

#define VELDOMARK_KEMR_MEMBER(name) decltype(&KemR_##name) name = nullptr;
  VELDOMARK_KEMR_FUNCTIONS(VELDOMARK_KEMR_MEMBER)
#undef VELDOMARK_KEMR_MEMBER

 private:
  std::shared_ptr<const SharedLibrary> library_;
};

}  // namespace veldomark

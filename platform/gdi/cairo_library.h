// cairo, bound at run time: most runs of the program never need it, and loading it would slow every start.
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

#include <filesystem>
#include <memory>

#include "platform/system/shared_library.h"

// clang-format off
#define VELDOMARK_CAIRO_FUNCTIONS(F) \
  F(create) F(destroy) F(status) F(save) F(restore) F(set_matrix) F(set_antialias) F(set_operator) F(set_fill_rule) \
  F(new_path) F(move_to) F(line_to) F(curve_to) F(close_path) F(fill) F(stroke) F(clip) F(clip_extents) \
  F(paint_with_alpha) F(show_page) F(set_line_width) F(set_line_cap) F(set_line_join) F(set_miter_limit) F(set_dash) \
  F(set_source) F(set_source_rgba) F(push_group) F(pop_group_to_source) F(pattern_create_linear) \
  F(pattern_create_for_surface) F(pattern_add_color_stop_rgba) F(pattern_set_matrix) F(pattern_set_extend) \
  F(pattern_set_filter) F(pattern_destroy) F(image_surface_create) F(image_surface_create_for_data) \
  F(image_surface_get_data) F(surface_status) F(surface_flush) F(surface_mark_dirty) F(surface_finish) \
  F(surface_destroy) F(surface_set_mime_data) F(pdf_surface_create_for_stream)
// clang-format on

namespace veldomark {

/// Has a member for each function that we call, named without "cairo_". They are null until Attach succeeds.
class TCairoDLL {
 public:
  template <typename T>
  using Owner = std::unique_ptr<T, void (*)(T*)>;

  /// The system's own cairo; null when it is not installed.
  static const TCairoDLL* System();

  /// False for an empty name, a library that does not load, or one that lacks a function.
  bool Attach(const std::filesystem::path& file_name);

  Owner<cairo_surface_t> Own(cairo_surface_t* surface) const { return {surface, surface_destroy}; }
  Owner<cairo_pattern_t> Own(cairo_pattern_t* pattern) const { return {pattern, pattern_destroy}; }

#define VELDOMARK_CAIRO_MEMBER(name) decltype(&cairo_##name) name = nullptr;
  VELDOMARK_CAIRO_FUNCTIONS(VELDOMARK_CAIRO_MEMBER)
#undef VELDOMARK_CAIRO_MEMBER

 private:
  std::unique_ptr<SharedLibrary> library_;
};

}  // namespace veldomark

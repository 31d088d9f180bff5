// HarfBuzz, bound on first use: reading a document never needs it, and loading it would slow every start.
// Private to this library.
#pragma once

#include <hb-subset.h>
#include <hb.h>

#include <memory>
#include <string_view>

namespace veldomark {

// clang-format off
#define VELDOMARK_HARFBUZZ_FUNCTIONS(F)                                                                              \
  F(blob_create) F(blob_destroy) F(blob_get_data) F(buffer_add_utf16) F(buffer_create) F(buffer_destroy)             \
  F(buffer_get_glyph_infos) F(buffer_get_glyph_positions) F(buffer_guess_segment_properties) F(buffer_set_direction) \
  F(face_create) F(face_destroy) F(face_reference_blob) F(font_create) F(font_destroy) F(font_get_glyph_h_advance)   \
  F(font_set_scale) F(map_get) F(script_get_horizontal_direction) F(set_add) F(shape) F(subset_input_create_or_fail) \
  F(subset_input_destroy) F(subset_input_set) F(subset_input_set_flags) F(subset_plan_create_or_fail)                \
  F(subset_plan_destroy) F(subset_plan_execute_or_fail) F(subset_plan_old_to_new_glyph_mapping)                      \
  F(unicode_funcs_get_default) F(unicode_general_category) F(unicode_script)
// clang-format on

/// The functions that we call, without their prefix "hb_".
struct HarfBuzz {
#define VELDOMARK_DECLARE(name) decltype(&hb_##name) name = nullptr;
  VELDOMARK_HARFBUZZ_FUNCTIONS(VELDOMARK_DECLARE)
#undef VELDOMARK_DECLARE

  template <typename T>
  using Owner = std::unique_ptr<T, void (*)(T*)>;

  /// Null when the library is not installed.
  static const HarfBuzz* Get();

  /// `program` must outlive the face.
  Owner<hb_face_t> OpenFace(std::string_view program) const;
};

}  // namespace veldomark

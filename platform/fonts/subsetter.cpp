/*
 * Has HarfBuzz build a smaller copy of a font, and maps the old glyph numbers to the new ones. The
 * input names the glyphs to keep and the tables to drop, the plan settles the numbering, and
 * executing the plan makes the font. A step that fails ends in an empty result.
 */
#include "platform/fonts/subsetter.h"

#include "platform/fonts/harfbuzz.h"

namespace veldomark {
namespace {

// With GSUB dropped, glyphs that could only be reached by substitution are not pulled into the
// subset.
constexpr hb_tag_t kShapingTables[] = {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'),
                                       HB_TAG('G', 'D', 'E', 'F'), HB_TAG('M', 'A', 'T', 'H'),
                                       HB_TAG('B', 'A', 'S', 'E')};

}  // namespace

std::optional<FontSubset> SubsetFont(FontFace& face, const std::set<GlyphIndex>& glyphs) {
  const HarfBuzz* hb = HarfBuzz::Get();
  if (!hb || !face.IsSfnt()) return std::nullopt;

  const HarfBuzz::Owner<hb_subset_input_t> input(hb->subset_input_create_or_fail(), hb->subset_input_destroy);
  if (!input) return std::nullopt;
  hb->subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NOTDEF_OUTLINE | HB_SUBSET_FLAGS_DESUBROUTINIZE);
  for (const GlyphIndex glyph : glyphs)
    hb->set_add(hb->subset_input_set(input.get(), HB_SUBSET_SETS_GLYPH_INDEX), glyph);
  for (const hb_tag_t tag : kShapingTables)
    hb->set_add(hb->subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG), tag);

  const auto source = hb->OpenFace(face.Program());
  const HarfBuzz::Owner<hb_subset_plan_t> plan(hb->subset_plan_create_or_fail(source.get(), input.get()),
                                               hb->subset_plan_destroy);
  if (!plan) return std::nullopt;
  const HarfBuzz::Owner<hb_face_t> result(hb->subset_plan_execute_or_fail(plan.get()), hb->face_destroy);
  if (!result) return std::nullopt;

  const HarfBuzz::Owner<hb_blob_t> blob(hb->face_reference_blob(result.get()), hb->blob_destroy);
  unsigned size = 0;
  // The bytes belong to the blob, so they are copied into a string while it is alive.
  const char* bytes = hb->blob_get_data(blob.get(), &size);
  FontSubset subset{FontFace::FromMemory(std::string(bytes, bytes + size)), {}};
  if (!subset.face) return std::nullopt;
  for (const GlyphIndex glyph : glyphs) {
    // The numbering closes the gaps: 36 and 68, if they have no components, become 1 and 2 after
    // glyph 0. The map belongs to the plan, which must still exist here.
    const hb_codepoint_t index = hb->map_get(hb->subset_plan_old_to_new_glyph_mapping(plan.get()), glyph);
    subset.new_index[glyph] = index == HB_MAP_VALUE_INVALID ? 0 : index;
  }
  return subset;
}

}  // namespace veldomark

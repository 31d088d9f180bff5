/*
 * Turns a line of UTF-16 text into glyphs placed from left to right, and measures kerning by the
 * same means. Characters first get a script and a level, neutral ones then take theirs from those
 * around them, and equal neighbours are joined into runs. Shaper appends one run's glyphs after
 * another's, so the runs must reach it in visual order.
 */
#include "platform/fonts/shaper.h"

#include <set>
#include <span>

#include "platform/fonts/font_face.h"
#include "platform/fonts/harfbuzz.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// Text of one script and one embedding level: 0 left to right, 1 right to left, 2 a number within level 1.
struct Run {
  size_t begin = 0;
  size_t end = 0;
  hb_script_t script = HB_SCRIPT_COMMON;
  int level = 0;
  bool neutral = false;  ///< Blanks and punctuation, which take their direction from their neighbours.
};

/// One run for each character, with the levels of all but the neutral ones settled.
std::vector<Run> ClassifyCharacters(const HarfBuzz& hb, std::u16string_view text) {
  hb_unicode_funcs_t* unicode = hb.unicode_funcs_get_default();
  std::vector<Run> characters;
  Run letter;  // The last one seen.
  for (size_t position = 0; position < text.size();) {
    // The begin is taken before NextCodePoint moves position on; a surrogate pair gives a run two
    // units long.
    Run run{position, position, letter.script, letter.level};
    const char32_t character = NextCodePoint(text, position);
    run.end = position;
    const hb_script_t script = hb.unicode_script(unicode, character);
    if (hb.unicode_general_category(unicode, character) == HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER) {
      run.level = 2 * letter.level;
    } else if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_UNKNOWN) {
      run.neutral = true;
    } else if (script != HB_SCRIPT_INHERITED) {
      // A combining mark with the inherited script skips this branch and keeps the script and
      // level of its letter.
      run.script = script;
      run.level = hb.script_get_horizontal_direction(script) == HB_DIRECTION_RTL ? 1 : 0;
      letter = run;
    }
    characters.push_back(run);
  }
  return characters;
}

// Gives a stretch of neutral characters the lower of the levels beside it, where the ends of the
// text count as 0. A blank between two Hebrew words gets 1, one between Hebrew and Latin 0; two
// signs between level 2 digits get min(2, 2, 1) = 1.
void ResolveNeutrals(std::vector<Run>& characters) {
  for (auto first = characters.begin(); first != characters.end();) {
    first = std::find_if(first, characters.end(), [](const Run& run) { return run.neutral; });
    const auto last = std::find_if(first, characters.end(), [](const Run& run) { return !run.neutral; });
    const int before = first == characters.begin() ? 0 : first[-1].level;
    const int after = last == characters.end() ? 0 : last->level;
    // A single sign between digits belongs to the number, as in "3.14".
    const int level = std::min({before, after, last - first == 1 ? 2 : 1});
    for (; first != last; ++first) first->level = level;
  }
}

// Joins equal neighbours, then reverses each stretch of runs above level 0. Hebrew, "12", Hebrew
// has levels 1, 2, 1 and comes out last run first, while the digits inside "12" keep their order.
std::vector<Run> RunsInVisualOrder(const HarfBuzz& hb, std::u16string_view text) {
  std::vector<Run> characters = ClassifyCharacters(hb, text);
  ResolveNeutrals(characters);
  std::vector<Run> runs;
  for (const Run& character : characters) {
    if (!runs.empty() && runs.back().script == character.script && runs.back().level == character.level) {
      runs.back().end = character.end;
    } else {
      runs.push_back(character);
    }
  }
  for (auto first = runs.begin(); first != runs.end();) {
    first = std::find_if(first, runs.end(), [](const Run& run) { return run.level > 0; });
    const auto last = std::find_if(first, runs.end(), [](const Run& run) { return run.level == 0; });
    std::reverse(first, last);
    first = last;
  }
  return runs;
}

class Shaper {
 public:
  // The font holds its own reference to the HarfBuzz face, so the temporary owner may go.
  Shaper(const HarfBuzz& hb, FontFace& face)
      : hb_(hb), font_(hb.font_create(hb.OpenFace(face.Program()).get()), hb.font_destroy) {
    hb.font_set_scale(font_.get(), kUnitsPerEm, kUnitsPerEm);
  }

  void AppendRun(TZovGlyphList& list, std::u16string_view text, const Run& run,
                 std::span<const hb_feature_t> features = {}) const {
    const HarfBuzz::Owner<hb_buffer_t> buffer(hb_.buffer_create(), hb_.buffer_destroy);
    // The whole text goes in with the run's range, so that shaping sees the neighbouring
    // characters and clusters are indexes into text, not into the run.
    hb_.buffer_add_utf16(buffer.get(), reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()),
                         static_cast<unsigned>(run.begin), static_cast<int>(run.end - run.begin));
    hb_.buffer_set_direction(buffer.get(), run.level == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is still unset, so the direction has to be set before.
    hb_.buffer_guess_segment_properties(buffer.get());
    hb_.shape(font_.get(), buffer.get(), features.data(), static_cast<unsigned>(features.size()));

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_.buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_.buffer_get_glyph_positions(buffer.get(), &count);
    // Sorted cluster starts and the run's end, so the next higher entry ends a cluster's text in
    // either direction. With clusters 0, 1 and 4 in a run ending at 5, the one at 1 covers three
    // units.
    std::set<size_t> boundaries{run.end};
    for (unsigned i = 0; i < count; ++i) boundaries.insert(glyphs[i].cluster);
    for (unsigned i = 0; i < count; ++i) {
      const size_t cluster = glyphs[i].cluster;
      // The base glyph of a cluster comes first in reading order.
      const unsigned earlier = run.level == 1 ? i + 1 : i - 1;
      // At i = 0 the subtraction wraps to a huge unsigned value, which counts as out of range.
      // Glyphs other than the base get empty text, so no character is stored twice.
      const bool is_base = earlier >= count || glyphs[earlier].cluster != cluster;
      list.push_back({static_cast<int32_t>(glyphs[i].codepoint), positions[i].x_advance, positions[i].x_offset,
                      positions[i].y_offset,
                      std::u16string(text.substr(cluster, is_base ? *boundaries.upper_bound(cluster) - cluster : 0))});
    }
  }

  int NominalAdvance(const TZovGlyphItem& glyph) const {
    return hb_.font_get_glyph_h_advance(font_.get(), static_cast<hb_codepoint_t>(glyph.glyph_id));
  }

 private:
  const HarfBuzz& hb_;
  HarfBuzz::Owner<hb_font_t> font_;
};

}  // namespace

TZovGlyphList UniscribeShapeText(FontFace& face, std::u16string_view text) {
  TZovGlyphList list;
  const HarfBuzz* hb = HarfBuzz::Get();
  if (!hb) return list;
  const Shaper shaper(*hb, face);
  for (const Run& run : RunsInVisualOrder(*hb, text)) shaper.AppendRun(list, text, run);
  return list;
}

// Adds up shaped minus nominal advances: 600 and 500 against 650 and 500 give -50. Without
// HarfBuzz, or for a font that is not sfnt, the face's TableKerning answers instead.
double PairKerning(FontFace& face, char16_t first, char16_t second) {
  const HarfBuzz* hb = face.IsSfnt() ? HarfBuzz::Get() : nullptr;
  if (!hb) return face.TableKerning(face.GlyphOfCharacter(first), face.GlyphOfCharacter(second));

  static constexpr hb_feature_t kNoLigatures[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END}};
  const char16_t pair[] = {first, second};
  const Shaper shaper(*hb, face);
  TZovGlyphList glyphs;
  shaper.AppendRun(glyphs, {pair, 2}, {.end = 2}, kNoLigatures);
  double kerning = 0;
  for (const TZovGlyphItem& glyph : glyphs) kerning += glyph.advance - shaper.NominalAdvance(glyph);
  // Another count means that glyphs were merged or split, and the difference would not be kerning.
  return glyphs.size() == 2 ? kerning : 0;
}

}  // namespace veldomark

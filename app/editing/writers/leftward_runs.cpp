/*
 * Lays out a line that is drawn from the right, as runs whose gaps carry the pen back to the left
 * of what is already drawn. Two helpers measure with the fonts' encodings: one tabulates glyph
 * widths by code for each font, the other finds where the line's first glyph ends, which can serve
 * as the right end of the layout.
 */
#include "app/editing/writers/leftward_runs.h"

#include <unordered_map>
#include <utility>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_fonts.h"

namespace veldomark::app {

std::vector<TypedRun> LeftwardRuns(std::span<const PlacedGlyph> glyphs, const std::vector<LineFont>& fonts,
                                   const TextState& spacing, std::optional<double> right_end) {
  std::u32string characters;
  for (const PlacedGlyph& glyph : glyphs) characters += glyph.character;
  const std::vector<bool> forwards = LeftToRightStretches(characters);
  std::vector<TypedRun> runs;
  // The pen after what is drawn, and the left end of what is drawn, both from where the line starts.
  double pen = 0;
  // The two differ after a glyph: the pen stands at its right end, while the next stretch has to
  // end at its left.
  double left = 0;
  for (std::size_t first = 0; first < glyphs.size();) {
    std::size_t end = first + 1;
    while (forwards[first] && end < glyphs.size() && forwards[end] && glyphs[end].space_before == 0) ++end;
    double width = 0;
    for (std::size_t i = first; i < end; ++i) width += glyphs[i].advance;
    // With a right end of 20 and advances of 5 and 4, the first glyph starts at 15 and leaves the
    // pen at 20; the second starts at 11, a move of -9.
    const double start = first > 0 ? left - glyphs[first].space_before - width : right_end ? *right_end - width : 0;
    for (std::size_t i = first; i < end; ++i) {
      const PlacedGlyph& glyph = glyphs[i];
      const LineFont& font = fonts[glyph.font];
      if (runs.empty() || runs.back().font != glyph.font) runs.push_back({glyph.font, {}, std::nullopt});
      TypedRun& run = runs.back();
      // Within a stretch the pen already stands where the next glyph starts, so only the first
      // needs a gap.
      const int gap = i == first ? LeftwardGap(start - pen, font.size_value, spacing.horz_scaling) : 0;
      // Without a gap the codes join the piece before them; a new run needs a first piece even
      // then.
      if (gap || run.pieces.empty()) run.pieces.emplace_back(gap, std::string());
      run.pieces.back().second += glyph.codes;
      pen = (i == first ? start : pen) + glyph.advance;
    }
    left = start;
    first = end;
  }
  return runs;
}

GlyphWidth GlyphWidthsOf(const LineFonts& line, std::u32string_view characters) {
  std::vector<std::unordered_map<std::string, double>> widths(line.fonts.size());
  for (std::size_t f = 0; f < line.fonts.size(); ++f) {
    TextEncoding* encoding = line.fonts[f].encoding;
    if (!encoding) continue;
    for (const char32_t c : characters) {
      const std::optional<std::string> codes = encoding->Codes(c);
      // Codes already in the table keep the width found first.
      if (!codes || widths[f].contains(*codes)) continue;
      if (const std::optional<double> w = encoding->Width(c)) widths[f].emplace(*codes, *w);
    }
  }
  // The function owns its tables, so it can outlive the encodings' answers. A show is first mapped
  // to its font; a show out of range or a code not in the table has no width.
  return [widths = std::move(widths), fonts = line.of_show](std::size_t show,
                                                            std::string_view code) -> std::optional<double> {
    if (show >= fonts.size()) return std::nullopt;
    const auto& known = widths[fonts[show]];
    const auto it = known.find(std::string(code));
    return it == known.end() ? std::nullopt : std::optional(it->second);
  };
}

std::optional<double> FirstGlyphEnd(const ContentTree& tree, int show, const LineFont& font, char32_t character) {
  const std::optional<double> width = font.encoding ? font.encoding->Width(character) : std::nullopt;
  if (!width) return std::nullopt;
  // Widths are in thousandths of the font size and the scaling is a percentage: 500 at size 12 and
  // 100 percent ends at 6.
  return *width / 1000 * font.size_value * tree.State(show).text.horz_scaling / 100;
}

}  // namespace veldomark::app

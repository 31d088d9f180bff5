/*
 * Groups the shows of a line by font name, size and style, and works out which group drew each old
 * character. LineFontsOf comes first: it fills the table of fonts and, beside it, one index per
 * show. OldRuns reads both to give one index per character, and AdvanceOf measures a character in
 * one entry of the table. FontPreference ranks the entries by the bytes they show without moving
 * them, so the indices stay good.
 */
#include "app/editing/writers/line_fonts.h"

#include <algorithm>
#include <numeric>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_fonts.h"
#include "app/editing/writers/show_codes.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// How many codes other than blanks a text-showing node shows.
std::size_t VisibleCodes(const ContentTree& tree, int show, TextEncoding* encoding) {
  const std::string codes = ShownCodes(tree, show);
  const std::string blank = encoding ? encoding->Codes(U' ').value_or(std::string()) : std::string();
  std::size_t count = 0;
  for (const std::string_view code : CodesIn(encoding, codes)) count += code != blank;
  return count;
}

}  // namespace

LineFonts LineFontsOf(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts) {
  LineFonts line;
  for (const int show : shows) {
    const ContentNode& node = tree.Node(show);
    const TextState& state = tree.State(node).text;
    std::string size;
    // The size is compared as exact decimal text, so two shows share an entry just when their
    // sizes write out alike.
    AppendExactDecimal(size, state.font_size);
    const RunStyle style = RunStyleOf(tree, show, shows.front());
    auto known = std::find_if(line.fonts.begin(), line.fonts.end(), [&](const LineFont& f) {
      return f.name == state.font_name && f.size == size && f.style == style;
    });
    if (known == line.fonts.end()) {
      // The insertion may move the vector's storage, so `known` takes the iterator that it
      // returns.
      known = line.fonts.insert(line.fonts.end(),
                                {state.font_name, size, fonts.Encoding(state.font_name), 0, style, state.font_size});
    }
    // Counted in bytes, not glyphs: ten two-byte codes weigh as much as twenty one-byte codes.
    known->shown += ShownCodes(tree, show).size();
    line.of_show.push_back(static_cast<std::size_t>(known - line.fonts.begin()));
  }
  return line;
}

std::vector<std::size_t> FontPreference(const std::vector<LineFont>& fonts) {
  std::vector<std::size_t> preference(fonts.size());
  std::iota(preference.begin(), preference.end(), std::size_t{0});
  // The stable sort keeps fonts that show equally much in the order of their first use in the
  // line.
  std::stable_sort(preference.begin(), preference.end(),
                   [&](std::size_t a, std::size_t b) { return fonts[a].shown > fonts[b].shown; });
  return preference;
}

std::optional<double> AdvanceOf(const LineFont& font, const TextState& spacing, char32_t character,
                                std::string_view codes) {
  const std::optional<double> width = font.encoding ? font.encoding->Width(character) : std::nullopt;
  if (!width) return std::nullopt;
  // Word spacing applies to the one-byte code 32 alone, whatever character is drawn.
  const double extra = spacing.char_spacing + (codes == " " ? spacing.word_spacing : 0);
  // Width 500 at size 12 with character spacing 0.2 gives 6.2, and 3.1 under a horizontal scaling
  // of 50.
  return (*width / 1000 * font.size_value + extra) * spacing.horz_scaling / 100;
}

std::vector<std::size_t> OldRuns(const ContentTree& tree, std::span<const int> shows, const LineFonts& line,
                                 std::u32string_view old_text) {
  std::vector<std::size_t> runs;
  std::size_t show = 0;
  // `shows` must not be empty here, and `line` must come from the same shows in the same order.
  std::size_t left = VisibleCodes(tree, shows[0], line.fonts[line.of_show[0]].encoding);
  for (const char32_t c : old_text) {
    if (c == U' ' || c == 0xA0) {
      // A blank uses up no code. One that opens the text has no character before it and takes the
      // current show's font.
      runs.push_back(runs.empty() ? line.of_show[show] : runs.back());
      continue;
    }
    // Shows without visible codes are passed over. With shows of 2 and 3 visible codes, "ab cde"
    // gives the first font to "ab " and the second to "cde".
    while (left == 0 && show + 1 < shows.size()) {
      ++show;
      left = VisibleCodes(tree, shows[show], line.fonts[line.of_show[show]].encoding);
    }
    if (left > 0) --left;
    runs.push_back(line.of_show[show]);
  }
  return runs;
}

}  // namespace veldomark::app

/*
 * Measures how a line spaces its glyphs and words, by two routes. MeanKerning and WordGap read the
 * numbers of its "TJ" arrays; the functions that take a length compare it with the sum of the
 * characters' advances and share out the difference. GapsOf does that sum for both GapsOfLength
 * and WideGapsOfLength, which first make the checks that it relies on. `old_runs` must hold, for
 * each character of the old text, an index into `line_fonts`. A line that does not fit a measure
 * yields none, or 0 for a kerning, so that a caller can tell it from a measured one.
 */
#include "app/editing/writers/line_kerning.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_fonts.h"
#include "app/editing/writers/show_codes.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// Whether a text-showing node shows the code of a blank, or code 32, where word spacing applies.
bool ShowsBlank(const ContentTree& tree, int show, TextEncoding& encoding) {
  const std::string codes = ShownCodes(tree, show);
  const std::string blank = encoding.Codes(U' ').value_or(std::string());
  // The string is split into codes before comparing, as a byte 32 inside a longer code is no
  // blank.
  for (const std::string_view code : encoding.SplitCodes(codes)) {
    if (code == blank || code == " ") return true;
  }
  return false;
}

bool IsBlank(char32_t c) { return c == U' ' || c == 0xA0; }

/// What the shows draw: how many blank glyphs (codes of a blank, or code 32), and the character spacing of each of
/// their other glyphs, in order.
struct DrawnGlyphs {
  std::size_t blanks = 0;
  std::vector<double> letter_spacings;
};

// The spacing is read from each show's own state, since a line may change it between pieces; one
// value for the whole line would hide the pieces that it widens.
DrawnGlyphs GlyphsOf(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts) {
  DrawnGlyphs drawn;
  for (const int show : shows) {
    const TextState& state = tree.State(show).text;
    TextEncoding* encoding = fonts.Encoding(state.font_name);
    const std::string blank = encoding ? encoding->Codes(U' ').value_or(std::string()) : std::string();
    for (const std::string_view code : CodesIn(encoding, ShownCodes(tree, show))) {
      if (code == blank || code == " ") {
        ++drawn.blanks;
      } else {
        drawn.letter_spacings.push_back(state.char_spacing);
      }
    }
  }
  return drawn;
}

/// The mean character spacing of the letters that a letter follows in `text`; `otherwise` where the glyphs do not
/// match the letters one for one, or no letter follows another.
double SpacingWithinWords(std::u32string_view text, std::span<const double> letter_spacings, double otherwise) {
  double sum = 0;
  std::size_t count = 0, letter = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // `letter` counts glyphs and `i` characters: blanks of the text have no entry in
    // `letter_spacings`, so they do not advance it.
    if (IsBlank(text[i])) continue;
    if (letter >= letter_spacings.size()) return otherwise;
    // A word's last letter is left out, as its spacing may hold the gap to the next word. For "ab
    // cd" with spacings 0.2, 1.5, 0.4 and 0, the mean is that of 0.2 and 0.4: 0.3.
    if (i + 1 < text.size() && !IsBlank(text[i + 1])) sum += letter_spacings[letter], ++count;
    ++letter;
  }
  // Glyphs left over mean that letters and glyphs were paired wrongly, so the sum is dropped.
  if (letter != letter_spacings.size() || count == 0) return otherwise;
  // Four decimals are kept, which clears the noise of the floating-point sum.
  return std::round(sum / static_cast<double>(count) * 1e4) / 1e4;
}

/// The width of each character of `old_text`, in thousandths of the size, as the code that draws it gives it: empty
/// unless the shows' codes read as the text, one character a code.
std::vector<double> DrawnWidths(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts,
                                std::u32string_view old_text) {
  std::vector<double> widths;
  // A plain blank and a no-break one count as the same character, since either may be read for the
  // other.
  const auto same = [](char32_t a, char32_t b) { return a == b || (IsBlank(a) && IsBlank(b)); };
  for (const int show : shows) {
    TextEncoding* encoding = fonts.Encoding(tree.State(show).text.font_name);
    if (!encoding) return {};
    for (const TextEncoding::ShownCode& code : encoding->ReadCodes(ShownCodes(tree, show))) {
      // A code that reads as several characters, as a ligature does, has no width of its own for
      // each of them, so the whole line is given up and the caller turns to the fonts' widths.
      if (code.text.size() != 1 || widths.size() >= old_text.size() || !same(code.text[0], old_text[widths.size()]))
        return {};
      widths.push_back(code.width);
    }
  }
  if (widths.size() != old_text.size()) return {};
  return widths;
}

}  // namespace

int MeanKerning(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts) {
  // Numbers this large in either direction are taken as moves between words or columns; counted
  // in, a few of them would swamp the mean.
  constexpr double kLargestKerning = 100;
  double sum = 0;
  std::size_t glyphs = 0;
  for (const int show : shows) {
    TextEncoding* encoding = fonts.Encoding(tree.State(show).text.font_name);
    for (const ContentValue& element : ShownElements(tree, show)) {
      if (element.IsString()) {
        // Glyphs are counted over all shows together, so the join between two shows counts as a
        // gap too.
        glyphs += CodesIn(encoding, element.bytes).size();
      } else if (std::isfinite(element.number) && std::abs(element.number) < kLargestKerning) {
        sum += element.number;
      }
    }
  }
  if (glyphs < 2) return 0;
  // n glyphs have n - 1 gaps, and those without a number count as 0. With 6 glyphs and the numbers
  // 20, -10 and -250, the last is left out and the result is 10 / 5 = 2.
  return static_cast<int>(std::nearbyint(sum / static_cast<double>(glyphs - 1)));
}

std::optional<double> WordGap(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts) {
  constexpr double kNarrowestGap = 100;
  double sum = 0;
  int gaps = 0;
  for (const int show : shows) {
    TextEncoding* encoding = fonts.Encoding(tree.State(show).text.font_name);
    // One show that has no encoding, runs vertically or draws a blank rules out the whole line,
    // even if gaps were already found in earlier shows.
    if (!encoding || encoding->Vertical() || ShowsBlank(tree, show, *encoding)) return std::nullopt;
    for (const ContentValue& element : ShownElements(tree, show)) {
      const double n = element.number;
      // A negative "TJ" number moves the pen on: -300 at size 12 adds a gap of 3.6. Smaller moves
      // are left to kerning. Horizontal scaling is not applied here.
      if (element.IsNumber() && std::isfinite(n) && n <= -kNarrowestGap) {
        sum -= n / 1000 * tree.State(show).text.font_size, ++gaps;
      }
    }
  }
  if (gaps == 0) return std::nullopt;
  return sum / gaps;
}

namespace {

/// What the line's length leaves of its letters' advances, shared among its blanks; none when a width is unknown.
std::optional<LineGaps> GapsOf(const DrawnGlyphs& drawn, std::u32string_view old_text,
                               std::span<const std::size_t> old_runs, const std::vector<LineFont>& line_fonts,
                               const TextState& spacing, double length) {
  // Used as a divisor below: the callers make sure that the text holds at least one blank.
  const auto blanks = static_cast<std::size_t>(std::ranges::count_if(old_text, IsBlank));
  LineGaps gaps;
  gaps.char_spacing = SpacingWithinWords(old_text, drawn.letter_spacings, spacing.char_spacing);
  const double scaling = spacing.horz_scaling / 100;
  // The last glyph's spacing lies past the line's box.
  double letters = -gaps.char_spacing * scaling;
  for (std::size_t i = 0; i < old_text.size(); ++i) {
    if (IsBlank(old_text[i])) continue;
    const LineFont& font = line_fonts[old_runs[i]];
    const std::optional<double> width =
        font.encoding && !font.encoding->Vertical() ? font.encoding->Width(old_text[i]) : std::nullopt;
    if (!width) return std::nullopt;
    letters += (*width / 1000 * font.size_value + gaps.char_spacing) * scaling;
  }
  // Letters that already fill the length leave a gap of 0, never a negative one, which would pull
  // words over each other. The scaling is already part of this value.
  gaps.gap = std::max(0.0, (length - letters) / static_cast<double>(blanks));
  return gaps;
}

}  // namespace

std::optional<LineGaps> GapsOfLength(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts,
                                     std::u32string_view old_text, std::span<const std::size_t> old_runs,
                                     const std::vector<LineFont>& line_fonts, const TextState& spacing, double length) {
  const auto blanks = static_cast<std::size_t>(std::ranges::count_if(old_text, IsBlank));
  // These checks guard what follows: the division by the number of blanks, the lookup of each
  // character's font, and the scaling, which must be positive.
  if (blanks == 0 || old_runs.size() != old_text.size() || spacing.horz_scaling <= 0) return std::nullopt;
  // "ab cd" drawn with four glyphs goes on to be measured; with five, a code stands for each
  // character and no gap needs to be found.
  const DrawnGlyphs drawn = GlyphsOf(tree, shows, fonts);
  // The extraction reads a blank where a code draws none only from the gap that it sees.
  if (drawn.blanks + drawn.letter_spacings.size() >= old_text.size()) return std::nullopt;
  return GapsOf(drawn, old_text, old_runs, line_fonts, spacing, length);
}

std::optional<LineGaps> WideGapsOfLength(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts,
                                         std::u32string_view old_text, std::span<const std::size_t> old_runs,
                                         const std::vector<LineFont>& line_fonts, const TextState& spacing,
                                         double length) {
  constexpr double kWiderThanBlanks = 2;
  // A text without blanks has no gaps to measure. The font of the first blank also sets the
  // ordinary blank that the gaps are compared with.
  const std::size_t first = old_text.find_first_of(U" \u00A0");
  if (first == std::u32string_view::npos || IsBlank(old_text.front()) || IsBlank(old_text.back()) ||
      old_runs.size() != old_text.size() || spacing.horz_scaling <= 0) {
    return std::nullopt;
  }
  const LineFont& font = line_fonts[old_runs[first]];
  const std::optional<double> width = font.encoding ? font.encoding->Width(U' ') : std::nullopt;
  // Its own "TJ" numbers move it on by a blank or more: a length measured otherwise (a font just changed, a line
  // drawn from the right) says nothing of its gaps.
  const bool moves_apart = std::ranges::any_of(shows, [&](int show) {
    // The sign is turned, as a negative number moves the pen on. Where the font gives no width for
    // a blank, the default gap takes its place.
    return std::ranges::any_of(ShownElements(tree, show), [&](const ContentValue& element) {
      return element.IsNumber() && -element.number >= width.value_or(kBlankGap);
    });
  });
  if (!moves_apart) return std::nullopt;
  const std::optional<LineGaps> gaps =
      GapsOf(GlyphsOf(tree, shows, fonts), old_text, old_runs, line_fonts, spacing, length);
  // The ordinary blank includes both spacings and the scaling, to be in the same units as the
  // measured gap. A width of 250 at size 12 with no spacing makes 3, so a gap must exceed 6 to
  // count as wide.
  const double blank =
      (width.value_or(kBlankGap) / 1000 * font.size_value + spacing.char_spacing + spacing.word_spacing) *
      spacing.horz_scaling / 100;
  // Negative spacing can bring the blank down to 0 or below, where the comparison would let
  // through nearly any gap; the negated test also turns away a value that is not a number.
  if (!gaps || !(blank > 0) || gaps->gap <= kWiderThanBlanks * blank) return std::nullopt;
  return gaps;
}

std::optional<LineGaps> GapsOfSpacing(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts,
                                      std::u32string_view old_text, const TextState& spacing) {
  if (std::ranges::none_of(old_text, IsBlank)) return std::nullopt;
  // Any number in an array rules the line out, even 0 or a slight kerning, since spacing is then
  // not the sole thing that places the glyphs.
  for (const int show : shows) {
    for (const ContentValue& element : ShownElements(tree, show)) {
      if (element.IsNumber()) return std::nullopt;
    }
  }
  const DrawnGlyphs drawn = GlyphsOf(tree, shows, fonts);
  // There must be fewer glyphs than characters, which leaves room for blanks that were read but
  // not drawn.
  if (drawn.blanks > 0 || drawn.letter_spacings.size() >= old_text.size()) return std::nullopt;
  return LineGaps{.gap = 0, .char_spacing = SpacingWithinWords(old_text, drawn.letter_spacings, spacing.char_spacing)};
}

int KerningOfLength(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts, std::u32string_view old_text,
                    std::span<const std::size_t> old_runs, const std::vector<LineFont>& line_fonts,
                    const TextState& spacing, double length) {
  constexpr int kLeastKerning = 2;
  constexpr int kLargestKerning = 100;
  if (old_text.size() < 2 || old_runs.size() != old_text.size() || spacing.horz_scaling <= 0) return 0;
  // Empty when codes and text do not match one for one; the widths then come from the font of each
  // character.
  const std::vector<double> drawn = DrawnWidths(tree, shows, fonts, old_text);
  double natural = 0;
  for (std::size_t i = 0; i < old_text.size(); ++i) {
    const LineFont& font = line_fonts[old_runs[i]];
    // A no-break blank is looked up as a plain one.
    const char32_t c = old_text[i] == 0xA0 ? U' ' : old_text[i];
    const std::optional<double> width = !drawn.empty()  ? std::optional(drawn[i])
                                        : font.encoding ? font.encoding->Width(c)
                                                        : std::nullopt;
    // A blank of unknown width is given the default gap, but a guess for a letter would pass for
    // kerning, so the line then gets 0.
    if (!width && c != U' ') return 0;
    natural += (width.value_or(kBlankGap) / 1000 * font.size_value + spacing.char_spacing) * spacing.horz_scaling / 100;
  }
  // One "TJ" number has to serve the whole line, so it is worked out at the size of the line's
  // first font.
  const double size = line_fonts.front().size_value;
  if (size <= 0) return 0;
  const double per_gap = (length - natural) / static_cast<double>(old_text.size() - 1);
  // The sign turns, as a positive number draws glyphs closer. Eleven characters at size 10 with a
  // natural length of 60, drawn 59 long, lose 0.1 at each of 10 gaps, which gives 10.
  const int kerning = RoundNearest<int>(-per_gap * 1000 / size / (spacing.horz_scaling / 100));
  // A line drawn wider gives a negative number and so 0. At 100 or more the shortfall is too large
  // to pass for kerning and also gives 0.
  return kerning >= kLeastKerning && kerning < kLargestKerning ? kerning : 0;
}

}  // namespace veldomark::app

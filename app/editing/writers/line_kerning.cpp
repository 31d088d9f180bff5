#include "app/editing/writers/line_kerning.h"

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
  for (const std::string_view code : encoding.SplitCodes(codes)) {
    if (code == blank || code == " ") return true;
  }
  return false;
}

}  // namespace

int MeanKerning(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts) {
  constexpr double kLargestKerning = 100;
  double sum = 0;
  std::size_t glyphs = 0;
  for (const int show : shows) {
    TextEncoding* encoding = fonts.Encoding(tree.State(show).text.font_name);
    for (const ContentValue& element : ShownElements(tree, show)) {
      if (element.IsString()) {
        glyphs += CodesIn(encoding, element.bytes).size();
      } else if (std::isfinite(element.number) && std::abs(element.number) < kLargestKerning) {
        sum += element.number;
      }
    }
  }
  if (glyphs < 2) return 0;
  return static_cast<int>(std::nearbyint(sum / static_cast<double>(glyphs - 1)));
}

std::optional<double> WordGap(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts) {
  constexpr double kNarrowestGap = 100;
  double sum = 0;
  int gaps = 0;
  for (const int show : shows) {
    TextEncoding* encoding = fonts.Encoding(tree.State(show).text.font_name);
    if (!encoding || encoding->Vertical() || ShowsBlank(tree, show, *encoding)) return std::nullopt;
    for (const ContentValue& element : ShownElements(tree, show)) {
      const double n = element.number;
      if (element.IsNumber() && std::isfinite(n) && n <= -kNarrowestGap) {
        sum -= n / 1000 * tree.State(show).text.font_size, ++gaps;
      }
    }
  }
  if (gaps == 0) return std::nullopt;
  return sum / gaps;
}

int KerningOfLength(std::u32string_view old_text, std::span<const std::size_t> old_runs,
                    const std::vector<LineFont>& line_fonts, const TextState& spacing, double length) {
  constexpr int kLeastKerning = 2;
  constexpr int kLargestKerning = 100;
  if (old_text.size() < 2 || old_runs.size() != old_text.size() || spacing.horz_scaling <= 0) return 0;
  double natural = 0;
  for (std::size_t i = 0; i < old_text.size(); ++i) {
    const LineFont& font = line_fonts[old_runs[i]];
    const char32_t c = old_text[i] == 0xA0 ? U' ' : old_text[i];
    const std::optional<double> width = font.encoding ? font.encoding->Width(c) : std::nullopt;
    if (!width && c != U' ') return 0;
    natural += (width.value_or(kBlankGap) / 1000 * font.size_value + spacing.char_spacing) * spacing.horz_scaling / 100;
  }
  const double size = line_fonts.front().size_value;
  if (size <= 0) return 0;
  const double per_gap = (length - natural) / static_cast<double>(old_text.size() - 1);
  const int kerning = RoundNearest<int>(-per_gap * 1000 / size / (spacing.horz_scaling / 100));
  return kerning >= kLeastKerning && kerning < kLargestKerning ? kerning : 0;
}

}  // namespace veldomark::app

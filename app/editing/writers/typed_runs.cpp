#include "app/editing/writers/typed_runs.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/editing/content/page_fonts.h"
#include "app/editing/writers/leftward_runs.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// Writes the characters of a new text one by one into runs.
class TypedRunWriter {
 public:
  TypedRunWriter(LineFonts& line, std::vector<std::size_t>& preference, const TypedSpacing& typed, bool from_the_right,
                 PageFonts& fonts)
      : line_(line),
        preference_(preference),
        typed_(typed),
        spacing_(typed.spacing),
        fonts_(fonts),
        widened_blanks_(typed.widened_blanks),
        placeable_(from_the_right) {}

  void Write(std::u32string_view characters, std::span<const std::size_t> own_fonts) {
    last_visible_ = characters.find_last_not_of(U' ');
    for (std::size_t at = 0; at < characters.size(); ++at) {
      const char32_t c = characters[at];
      if (c == U' ' && typed_.word_gap) {
        SetWordApart();
        continue;
      }
      std::size_t font = own_fonts[at];
      const std::optional<std::string> codes = CodesOf(c, font);
      if (codes && WritesBlankAsGap(c, *codes, font)) continue;
      if (!codes) {
        WriteUnshown(c);
        continue;
      }
      Place(font, c, *codes);
      EndRunBefore(font);
      pending_blanks_ = 0;
      if (result_.runs.empty() || result_.runs.back().font != font) result_.runs.push_back({font, {}});
      Kern(at, c, font);
      Append(font, c, *codes);
    }
  }

  TypedRuns Finish() && {
    if (placeable_) result_.runs = LeftwardRuns(placed_, line_.fonts, spacing_, typed_.right_end);
    return std::move(result_);
  }

 private:
  /// The line sets its words apart by gaps: so is the new text.
  void SetWordApart() {
    word_space_ += *typed_.word_gap;
    space_before_ += *typed_.word_gap * spacing_.horz_scaling / 100;
    ++pending_blanks_;
  }

  /// The codes of `c` in its own font, else in the first font of the line that has it, else in an installed one;
  /// `font` becomes the font tried last.
  std::optional<std::string> CodesOf(char32_t c, std::size_t& font) {
    const std::size_t own = font;
    std::optional<std::string> codes;
    if (line_.fonts[font].encoding) codes = line_.fonts[font].encoding->Codes(c);
    const bool alone = line_.fonts[font].restyled;
    for (std::size_t rank = 0; rank < preference_.size() && !codes && !alone; ++rank) {
      font = preference_[rank];
      if (line_.fonts[font].encoding) codes = line_.fonts[font].encoding->Codes(c);
    }
    if (!codes && c != U' ') codes = FallbackCodes(c, own, font);
    return codes;
  }

  /// An installed font like the run's shows it, at the size and in the style of the run it goes into.
  std::optional<std::string> FallbackCodes(char32_t c, std::size_t own_font, std::size_t& font) {
    const LineFont own = line_.fonts[own_font];  // The list grows below.
    std::optional<FallbackFont> fallback = fonts_.Fallback(c, own.name);
    if (!fallback) return std::nullopt;
    const auto known = std::ranges::find_if(line_.fonts, [&](const LineFont& f) {
      return f.name == fallback->resource_name && f.size == own.size && f.style == own.style;
    });
    font = static_cast<std::size_t>(known - line_.fonts.begin());
    if (font == line_.fonts.size()) {
      line_.fonts.push_back({fallback->resource_name, own.size, fallback->encoding, 0, own.style, own.size_value});
      if (!result_.fallbacks.contains(fallback->family)) result_.fallbacks << fallback->family;
    }
    std::optional<std::string> codes = fallback->encoding->Codes(c);
    if (codes && result_.fallen_back.find(c) == std::u32string::npos) result_.fallen_back += c;
    return codes;
  }

  /// Past as many blanks as the line widened, a blank is a gap of its own width.
  bool WritesBlankAsGap(char32_t c, const std::string& codes, std::size_t font) {
    if (c != U' ' || codes != " " || spacing_.word_spacing == 0) return false;
    TextEncoding* encoding = line_.fonts[font].encoding;
    const std::optional<double> width = encoding && !encoding->Vertical() ? encoding->Width(U' ') : std::nullopt;
    if (widened_blanks_ > 0) {
      --widened_blanks_;
      return false;
    }
    if (!width) return false;
    const double size = line_.fonts[font].size_value;
    const int blank = RoundNearest<int>(*width + spacing_.char_spacing * 1000 / size);
    gap_ += blank;
    space_before_ += blank / 1000.0 * size * spacing_.horz_scaling / 100;
    return true;
  }

  /// A blank that no font shows is a gap; any other character is missing.
  void WriteUnshown(char32_t c) {
    if (c == U' ') {
      gap_ += kBlankGap;
      space_before_ += kBlankGap / 1000.0 * line_.fonts.front().size_value * spacing_.horz_scaling / 100;
    } else if (result_.missing.find(c) == std::u32string::npos) {
      result_.missing += c;
    }
  }

  /// A line drawn from the right places its glyphs once each one's advance is known.
  void Place(std::size_t font, char32_t c, const std::string& codes) {
    if (!placeable_) return;
    const std::optional<double> advance = AdvanceOf(line_.fonts[font], spacing_, c, codes);
    placeable_ = advance.has_value();
    if (advance) placed_.push_back({font, codes, *advance, std::exchange(space_before_, 0.0), c});
  }

  /// Between words in two fonts the run before ends with its blanks, where it has them, so that the runs touch as the
  /// extraction joins them; else with the gap.
  void EndRunBefore(std::size_t font) {
    if (word_space_ == 0 || result_.runs.empty() || result_.runs.back().font == font) return;
    TypedRun& before = result_.runs.back();
    const LineFont& before_font = line_.fonts[before.font];
    const std::optional<std::string> blank = before_font.encoding ? before_font.encoding->Codes(U' ') : std::nullopt;
    const std::optional<double> blank_advance =
        blank ? AdvanceOf(before_font, spacing_, U' ', *blank) : std::optional<double>();
    if (blank && !before.pieces.empty()) {
      for (; pending_blanks_ > 0; --pending_blanks_) before.pieces.back().second += *blank;
      before.advance = before.advance && blank_advance ? std::optional(*before.advance + *blank_advance) : std::nullopt;
      word_space_ = 0;
    } else if (before_font.size_value > 0) {
      const int units = RoundNearest<int>(std::exchange(word_space_, 0.0) * 1000 / before_font.size_value);
      if (before.advance) *before.advance += units / 1000.0 * before_font.size_value * spacing_.horz_scaling / 100;
      before.pieces.emplace_back(units, std::string());
    }
  }

  /// The gap moves the glyphs apart; the line's own numbers are written back as they were. The kerning of a blank
  /// that a glyph follows goes after the blank, which then stays with the glyph before it: shown on its own, readers
  /// leave a blank out, and the word after it stands apart.
  void Kern(std::size_t at, char32_t c, std::size_t font) {
    const TypedRun& run = result_.runs.back();
    if (!typed_.kerning || run.pieces.empty() || run.pieces.back().second.empty()) return;
    const bool vertical = line_.fonts[font].encoding && line_.fonts[font].encoding->Vertical();
    const int kern = vertical ? typed_.kerning : -typed_.kerning;
    if (c == U' ' && at < last_visible_) {
      held_kerning_ += kern / 1000.0 * line_.fonts[font].size_value;
    } else {
      gap_ += kern;
    }
  }

  void Append(std::size_t font, char32_t c, const std::string& codes) {
    TypedRun& run = result_.runs.back();
    const LineFont& run_font = line_.fonts[font];
    if (word_space_ != 0 && run_font.size_value > 0) {
      gap_ += RoundNearest<int>(std::exchange(word_space_, 0.0) * 1000 / run_font.size_value);
    }
    if (held_kerning_ != 0 && c != U' ') {
      gap_ += static_cast<int>(std::nearbyint(std::exchange(held_kerning_, 0.0) * 1000 / run_font.size_value));
    }
    if (run.advance && gap_) *run.advance += gap_ / 1000.0 * run_font.size_value * spacing_.horz_scaling / 100;
    if (gap_ || run.pieces.empty()) run.pieces.emplace_back(std::exchange(gap_, 0), std::string());
    run.pieces.back().second += codes;
    const std::optional<double> advance = AdvanceOf(run_font, spacing_, c, codes);
    run.advance = run.advance && advance ? std::optional(*run.advance + *advance) : std::nullopt;
  }

  LineFonts& line_;
  std::vector<std::size_t>& preference_;
  const TypedSpacing& typed_;
  const TextState& spacing_;
  PageFonts& fonts_;
  std::size_t widened_blanks_;
  std::size_t last_visible_ = 0;
  TypedRuns result_;
  /// Of the gaps that stand for typed blanks, in text space, before the next glyph.
  double word_space_ = 0;
  std::size_t pending_blanks_ = 0;
  /// Before the next glyph, in thousandths of its size.
  int gap_ = 0;
  /// The kerning of a blank that a glyph follows, in text space.
  double held_kerning_ = 0;
  std::vector<PlacedGlyph> placed_;
  bool placeable_;
  double space_before_ = 0;
};

}  // namespace

TypedRuns TypedRunsOf(std::u32string_view characters, std::span<const std::size_t> own_fonts, LineFonts& line,
                      std::vector<std::size_t>& preference, const TypedSpacing& spacing, bool from_the_right,
                      PageFonts& fonts) {
  TypedRunWriter writer(line, preference, spacing, from_the_right, fonts);
  writer.Write(characters, own_fonts);
  return std::move(writer).Finish();
}

}  // namespace veldomark::app

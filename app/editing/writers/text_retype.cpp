#include "app/editing/writers/text_retype.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <numeric>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/editing/content/content_scope.h"
#include "app/editing/content/content_tokenizer.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/content_write.h"
#include "app/editing/content/engine_objects.h"
#include "app/editing/content/engine_page_fonts.h"
#include "app/editing/content/line_blanks.h"
#include "app/editing/content/page_object.h"
#include "app/editing/content/show_places.h"
#include "app/editing/content/shown_texts.h"
#include "app/editing/content/text_line.h"
#include "app/editing/writers/actual_texts.h"
#include "app/editing/writers/leftward_shows.h"
#include "app/editing/writers/line_spacing.h"
#include "app/editing/writers/run_assignment.h"
#include "app/editing/writers/run_style.h"
#include "app/editing/writers/show_codes.h"
#include "app/editing/writers/text_pins.h"
#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/bidi.h"
#include "platform/system/numbers.h"
#include "platform/system/scope_guards.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {

/// The gap written for a blank that no font of the line shows, in thousandths of the font size.
constexpr int kBlankGap = 250;

/// How many codes' bytes the strings of a text-showing operator hold, roughly: what it shows.
std::size_t StringBytes(std::string_view bytes) {
  std::size_t count = 0;
  int depth = 0;
  bool hexadecimal = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (depth > 0) {
      if (c == '\\') ++i;
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) continue;
      ++count;
    } else if (hexadecimal) {
      if (c == '>')
        hexadecimal = false;
      else if (std::isxdigit(static_cast<unsigned char>(c)))
        ++count;  // Two digits a byte: counted alike for all.
    } else if (c == '(') {
      depth = 1;
    } else if (c == '<') {
      hexadecimal = true;
    }
  }
  return count;
}

/// The kerning that a line drawn by "TJ" arrays puts between its glyphs on average, as a "TJ" number: a retyped line
/// spaced alike keeps its length, and does not run into what follows it. Numbers of a blank's width or more stand
/// for blanks, and are left out; 0 when the line has no kerning.
int MeanKerning(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts) {
  constexpr double kLargestKerning = 100;
  double sum = 0;
  std::size_t glyphs = 0;
  for (const int show : shows) {
    const ContentNode& node = tree.Node(show);
    TextEncoding* encoding = fonts.Encoding(tree.State(node).text.font_name);
    const std::size_t code_size = encoding && encoding->TwoByteCodes() ? 2 : 1;
    ContentTokenizer tokens(tree.Text(node.bytes));
    for (ContentTokenItem token = tokens.Next(); !token.IsEnd(); token = tokens.Next()) {
      if (token.kind == ContentTokenKind::kLiteralString) {
        glyphs += StringBytes(token.text) / code_size;
      } else if (token.kind == ContentTokenKind::kHexString) {
        glyphs += StringBytes(token.text) / 2 / code_size;
      } else if (token.kind == ContentTokenKind::kNumber && node.op == "TJ") {
        const double n = ParseDecimalNumber(token.text);
        if (std::isfinite(n) && std::abs(n) < kLargestKerning) sum += n;
      }
    }
  }
  if (glyphs < 2) return 0;
  return static_cast<int>(std::nearbyint(sum / static_cast<double>(glyphs - 1)));
}

/// Whether a text-showing node shows the code of a blank, or code 32, where word spacing applies.
bool ShowsBlank(const ContentTree& tree, int show, TextEncoding& encoding) {
  const std::string codes = ShownCodes(tree, show);
  const std::size_t code_size = encoding.TwoByteCodes() ? 2 : 1;
  const std::string blank = encoding.Codes(U' ').value_or(std::string());
  for (std::size_t at = 0; at + code_size <= codes.size(); at += code_size) {
    const std::string_view code = std::string_view(codes).substr(at, code_size);
    if (code == blank || (code_size == 1 && code == " ")) return true;
  }
  return false;
}

/// The gap by which a line drawn by "TJ" arrays sets its words apart, on average, in text space: a writer that places
/// each word (a PostScript "show" per word) leaves the blank out of its strings. None when the line shows a blank of
/// its own, or no gap as wide as a blank.
std::optional<double> WordGap(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts) {
  constexpr double kNarrowestGap = 100;
  double sum = 0;
  int gaps = 0;
  for (const int show : shows) {
    const ContentNode& node = tree.Node(show);
    TextEncoding* encoding = fonts.Encoding(tree.State(node).text.font_name);
    if (!encoding || encoding->Vertical() || ShowsBlank(tree, show, *encoding)) return std::nullopt;
    if (node.op != "TJ") continue;
    ContentTokenizer tokens(tree.Text(node.bytes));
    for (ContentTokenItem token = tokens.Next(); !token.IsEnd(); token = tokens.Next()) {
      if (token.kind != ContentTokenKind::kNumber) continue;
      const double n = ParseDecimalNumber(token.text);
      if (std::isfinite(n) && n <= -kNarrowestGap) sum -= n / 1000 * tree.State(node).text.font_size, ++gaps;
    }
  }
  if (gaps == 0) return std::nullopt;
  return sum / gaps;
}

/// Where the string or array operand of a text-showing node begins, within its bytes.
std::size_t OperandStart(std::string_view bytes) {
  const std::size_t at = bytes.find_first_of("([<");
  return at == std::string_view::npos ? bytes.size() : at;
}

QString ListOf(const std::u32string& characters) {
  QString list;
  for (const char32_t c : characters) {
    if (!list.isEmpty()) list += ' ';
    list += QString::fromUcs4(&c, 1);
  }
  return list;
}

/// A font that the line uses, with the size and the style it has there.
struct LineFont {
  std::string name;
  std::string size;
  TextEncoding* encoding = nullptr;
  /// How much of the line it shows.
  std::size_t shown = 0;
  RunStyle style;
  double size_value = 1;
};

/// Text of one font: its codes, with gaps before some of them.
struct Run {
  std::size_t font = 0;
  /// (gap that moves the glyphs apart, in thousandths of the size; codes)
  std::vector<std::pair<int, std::string>> pieces;
  /// How far it moves the pen, in text space; none when a width is unknown.
  std::optional<double> advance = 0.0;
};

/// How far a character's codes move the pen in `font`, under the spacing in force, in text space; none when its
/// width is unknown.
std::optional<double> AdvanceOf(const LineFont& font, const TextState& spacing, char32_t character,
                                std::string_view codes) {
  const std::optional<double> width = font.encoding ? font.encoding->Width(character) : std::nullopt;
  if (!width) return std::nullopt;
  const double extra = spacing.char_spacing + (codes == " " ? spacing.word_spacing : 0);
  return (*width / 1000 * font.size_value + extra) * spacing.horz_scaling / 100;
}

/// The kerning that a line placed piece by piece (a writer that moves to each kerned pair with a "Td") puts between
/// its glyphs on average, as a "TJ" number: how much shorter the line is drawn than its characters' widths make it.
/// 0 when a width is unknown, when the line is drawn wider (its words spread by moves: no kerning), and when the
/// difference is too small to tell from how the line's box is measured.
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

/// `vertical`: the font writes down the page, where a gap is a positive "TJ" number.
std::string ShowOperator(const Run& run, bool hexadecimal, bool as_array, bool vertical) {
  if (!as_array && run.pieces.size() == 1 && run.pieces.front().first == 0) {
    return StringOperand(run.pieces.front().second, hexadecimal) + " Tj";
  }
  std::string array = "[";
  for (const auto& [gap, codes] : run.pieces) {
    if (gap) {
      if (array.size() > 1) array += ' ';
      AppendInteger(array, vertical ? gap : -gap);
      array += ' ';
    }
    array += StringOperand(codes, hexadecimal);
  }
  return array + "] TJ";
}

/// What a quote operator does before it shows, said in full; empty for the other operators. Empty too, with `ok`
/// false, when the double quote's spacings cannot be read from its bytes.
std::string LineFeedOf(const ContentNode& node, std::string_view before_string, bool& ok) {
  ok = true;
  if (node.op == "'") return "T* ";
  if (node.op != "\"") return {};
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < before_string.size();) {
    const std::size_t start = before_string.find_first_not_of(" \t\r\n\f", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(before_string.find_first_of(" \t\r\n\f", start), before_string.size());
    words.push_back(before_string.substr(start, end - start));
    at = end;
  }
  if (words.size() != 2) {
    ok = false;
    return {};
  }
  return std::string(words[0]) + " Tw " + std::string(words[1]) + " Tc T* ";
}

std::u32string ToUtf32(std::u16string_view text) {
  std::u32string characters;
  for (std::size_t at = 0; at < text.size();) characters += NextCodePoint(text, at);
  return characters;
}

/// How many codes other than blanks a text-showing node shows.
std::size_t VisibleCodes(const ContentTree& tree, int show, TextEncoding* encoding) {
  const std::string codes = ShownCodes(tree, show);
  const std::size_t code_size = encoding && encoding->TwoByteCodes() ? 2 : 1;
  const std::string blank = encoding ? encoding->Codes(U' ').value_or(std::string()) : std::string();
  std::size_t count = 0;
  for (std::size_t at = 0; at + code_size <= codes.size(); at += code_size) {
    count += std::string_view(codes).substr(at, code_size) != blank;
  }
  return count;
}

/// The font (an index of `line_fonts`) of each character of the line's old text, in drawing order: each show takes
/// as many of its visible characters as it shows codes other than blanks, and a blank goes with the character
/// before it. What the counts leave over, as a ligature's second letter does, goes with the last show.
std::vector<std::size_t> OldRuns(const ContentTree& tree, std::span<const int> shows,
                                 std::span<const std::size_t> show_fonts, const std::vector<LineFont>& line_fonts,
                                 std::u32string_view old_text) {
  std::vector<std::size_t> runs;
  std::size_t show = 0;
  std::size_t left = VisibleCodes(tree, shows[0], line_fonts[show_fonts[0]].encoding);
  for (const char32_t c : old_text) {
    if (c == U' ' || c == 0xA0) {
      runs.push_back(runs.empty() ? show_fonts[show] : runs.back());
      continue;
    }
    while (left == 0 && show + 1 < shows.size()) {
      ++show;
      left = VisibleCodes(tree, shows[show], line_fonts[show_fonts[show]].encoding);
    }
    if (left > 0) --left;
    runs.push_back(show_fonts[show]);
  }
  return runs;
}

RunStyle RunStyleOfPen(const QTransform& pen) {
  return {.a = pen.m11(), .b = pen.m12(), .c = pen.m21(), .d = pen.m22()};
}

/// The text matrix where the line's first show starts, when its runs are not all of one slant and turn and each
/// run's advance is known, in the user space of that show; none otherwise, and for a font that writes down the
/// page.
std::optional<QTransform> SlantedRunsStart(int first, std::span<const Run> runs, const std::vector<LineFont>& fonts,
                                           const ShowPlaces* places) {
  const RunStyle& style = fonts.front().style;
  const bool slanted =
      std::ranges::any_of(runs, [&](const Run& run) { return !fonts[run.font].style.SameMatrix(style); });
  if (!slanted || !places) return std::nullopt;
  for (const Run& run : runs) {
    const TextEncoding* encoding = fonts[run.font].encoding;
    if (!run.advance || !encoding || encoding->Vertical()) return std::nullopt;
  }
  return places->TextMatrixAt(first);
}

/// A glyph of a text drawn from the right, in reading order.
struct PlacedGlyph {
  std::size_t font = 0;
  std::string codes;
  /// How far it moves the pen, in text space.
  double advance = 0;
  /// The room to leave right of it, in text space, for a blank that no font shows.
  double space_before = 0;
  char32_t character = 0;
};

/// The runs that draw `glyphs` from the right: each glyph left of the one before, except that a stretch of
/// left-to-right text (Latin words, numbers, and what stands between them) is drawn forwards, as a whole left of
/// what comes before it. The first ends `right_end` from where the line starts, in text space, where the old line's
/// first glyph ended; where that is unknown, it starts there.
std::vector<Run> LeftwardRuns(std::span<const PlacedGlyph> glyphs, const std::vector<LineFont>& fonts,
                              const TextState& spacing, std::optional<double> right_end) {
  std::u32string characters;
  for (const PlacedGlyph& glyph : glyphs) characters += glyph.character;
  const std::vector<bool> forwards = LeftToRightStretches(characters);
  std::vector<Run> runs;
  // The pen after what is drawn, and the left end of what is drawn, both from where the line starts.
  double pen = 0;
  double left = 0;
  for (std::size_t first = 0; first < glyphs.size();) {
    std::size_t end = first + 1;
    while (forwards[first] && end < glyphs.size() && forwards[end] && glyphs[end].space_before == 0) ++end;
    double width = 0;
    for (std::size_t i = first; i < end; ++i) width += glyphs[i].advance;
    const double start = first > 0 ? left - glyphs[first].space_before - width : right_end ? *right_end - width : 0;
    for (std::size_t i = first; i < end; ++i) {
      const PlacedGlyph& glyph = glyphs[i];
      const LineFont& font = fonts[glyph.font];
      if (runs.empty() || runs.back().font != glyph.font) runs.push_back({glyph.font, {}, std::nullopt});
      Run& run = runs.back();
      const int gap = i == first ? LeftwardGap(start - pen, font.size_value, spacing.horz_scaling) : 0;
      if (gap || run.pieces.empty()) run.pieces.emplace_back(gap, std::string());
      run.pieces.back().second += glyph.codes;
      pen = (i == first ? start : pen) + glyph.advance;
    }
    left = start;
    first = end;
  }
  return runs;
}

/// The widths of the glyphs that show the line's characters, old and typed, by their codes in each of its fonts.
GlyphWidth GlyphWidthsOf(const std::vector<LineFont>& line_fonts, std::span<const std::size_t> show_fonts,
                         std::u16string_view typed, const QString& title) {
  std::vector<std::unordered_map<std::string, double>> widths(line_fonts.size());
  const std::u32string characters = ToUtf32(std::u16string(typed) + title.toStdU16String());
  for (std::size_t f = 0; f < line_fonts.size(); ++f) {
    TextEncoding* encoding = line_fonts[f].encoding;
    if (!encoding) continue;
    for (const char32_t c : characters) {
      const std::optional<std::string> codes = encoding->Codes(c);
      if (!codes || widths[f].contains(*codes)) continue;
      if (const std::optional<double> w = encoding->Width(c)) widths[f].emplace(*codes, *w);
    }
  }
  return [widths = std::move(widths), fonts = std::vector<std::size_t>(show_fonts.begin(), show_fonts.end())](
             std::size_t show, std::string_view code) -> std::optional<double> {
    if (show >= fonts.size()) return std::nullopt;
    const auto& known = widths[fonts[show]];
    const auto it = known.find(std::string(code));
    return it == known.end() ? std::nullopt : std::optional(it->second);
  };
}

/// Where the line's first glyph, which shows `character` in the first show's font, ends, from where the line starts,
/// in text space: where a line drawn from the right ends on the right. None when its width is unknown.
std::optional<double> FirstGlyphEnd(const ContentTree& tree, int show, const LineFont& font, char32_t character) {
  const std::optional<double> width = font.encoding ? font.encoding->Width(character) : std::nullopt;
  if (!width) return std::nullopt;
  return *width / 1000 * font.size_value * tree.State(show).text.horz_scaling / 100;
}

}  // namespace

std::string StringOperand(std::string_view codes, bool hexadecimal) {
  std::string out;
  if (hexadecimal) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += '<';
    for (const unsigned char byte : codes) {
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    }
    return out += '>';
  }
  out += '(';
  for (const char byte : codes) {
    switch (byte) {
      case '(':
      case ')':
      case '\\':
        out += '\\', out += byte;
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += byte;
    }
  }
  return out += ')';
}

RetypeEdits RetypeTextEdits(const ContentTree& tree, const PageObject& object, std::u16string_view typed,
                            PageFonts& fonts, const ShowPlaces* places) {
  // The line is listed as it is read; its codes go in the order in which the page draws them.
  std::u16string text = DrawingOrder(typed);
  const int anchor = object.content_node;
  RetypeEdits result;
  const QString cannot = Tr("Ce texte n'a pas d'opérateur d'affichage à modifier.");
  if (tree.LoadFailed()) {
    result.refusal = tree.OutOfMemory() ? RefusalText(WriteRefusal::kOutOfMemory)
                                        : Tr("Le contenu de la page est endommagé : il ne peut pas être modifié.");
    return result;
  }
  const std::vector<int> line_shows = anchor >= 0 && anchor < tree.NodeCount()
                                          ? TextLineOf(tree, anchor, object.corners.Box()).shows
                                          : std::vector<int>{};
  // A show of the line's operators may draw another object, which the edit leaves where it is.
  const std::vector<int> shows = ShowsWithin(places, line_shows, object.corners);
  if (shows.empty()) {
    result.refusal = cannot;
    return result;
  }

  // The line's fonts in the order in which it uses them; the first is the one in force where the text goes.
  std::vector<LineFont> line_fonts;
  std::vector<std::size_t> show_fonts;
  for (const int show : shows) {
    const ContentNode& node = tree.Node(show);
    const TextState& state = tree.State(node).text;
    std::string size;
    AppendExactDecimal(size, state.font_size);
    const RunStyle style = RunStyleOf(tree, show, shows.front());
    auto known = std::find_if(line_fonts.begin(), line_fonts.end(), [&](const LineFont& f) {
      return f.name == state.font_name && f.size == size && f.style == style;
    });
    if (known == line_fonts.end()) {
      known = line_fonts.insert(line_fonts.end(),
                                {state.font_name, size, fonts.Encoding(state.font_name), 0, style, state.font_size});
    }
    known->shown += StringBytes(tree.Text(node.bytes));
    show_fonts.push_back(static_cast<std::size_t>(known - line_fonts.begin()));
  }
  if (!line_fonts.front().encoding) {
    result.refusal = Tr("La police de ce texte est introuvable.");
    return result;
  }
  std::vector<std::size_t> code_sizes;
  for (const std::size_t font : show_fonts) {
    const TextEncoding* encoding = line_fonts[font].encoding;
    code_sizes.push_back(encoding && encoding->TwoByteCodes() ? 2 : 1);
  }
  // A line drawn from the right takes its characters in reading order, each left of the one before.
  const bool from_the_right =
      !line_fonts.front().encoding->Vertical() &&
      DrawsLeftward(tree, shows, code_sizes, GlyphWidthsOf(line_fonts, show_fonts, typed, object.title));
  if (from_the_right) text = WithoutDirectionMarks(typed);
  // The blanks before the line's visible text stay: they hold its place.
  const LineBlanks blanks = BlanksAround(tree, shows, fonts);
  if (!text.empty() && text.front() != u' ') text.insert(0, static_cast<std::size_t>(blanks.leading), u' ');
  if (!text.empty() && text.back() != u' ') text.append(static_cast<std::size_t>(blanks.trailing), u' ');
  // A character goes into the font that shows most of the line and has it: a symbol font may also give codes to
  // letters, which it draws as symbols.
  std::vector<std::size_t> preference(line_fonts.size());
  std::iota(preference.begin(), preference.end(), std::size_t{0});
  std::stable_sort(preference.begin(), preference.end(),
                   [&](std::size_t a, std::size_t b) { return line_fonts[a].shown > line_fonts[b].shown; });

  // Each character goes first into the run that it belongs to: its own where the line had it, else the one at the
  // caret.
  const std::u32string characters = ToUtf32(text);
  const std::u32string old_text = ToUtf32(from_the_right ? WithoutDirectionMarks(object.title.toStdU16String())
                                                         : DrawingOrder(object.title.toStdU16String()));
  const std::vector<std::size_t> old_runs = OldRuns(tree, shows, show_fonts, line_fonts, old_text);
  const std::vector<std::size_t> own_fonts = AssignRuns(old_text, old_runs, characters, preference.front());

  // The new text is written under the spacing that draws most of the line; what follows gets back the first show's.
  TextState spacing = tree.State(shows.front()).text;
  const LineSpacing first_spacing{spacing.char_spacing, spacing.word_spacing};
  const LineSpacing line_spacing = SpacingOfLine(tree, shows, fonts);
  spacing.char_spacing = line_spacing.char_spacing;
  spacing.word_spacing = line_spacing.word_spacing;
  const std::optional<double> word_gap = WordGap(tree, shows, fonts);
  double word_space = 0;  // Of the gaps that stand for typed blanks, in text space, before the next glyph.
  std::size_t pending_blanks = 0;
  int kerning = MeanKerning(tree, shows, fonts);
  if (kerning == 0 && !line_fonts.front().encoding->Vertical()) {
    // The line's length in its text space, as the matrix where it starts scales it (a writer may condense a line
    // by its text matrix rather than by "Tz").
    const Corners& c = object.corners;
    const QTransform& m = tree.Matrix(anchor);
    const double scale = std::hypot(m.m11(), m.m12());
    const double length = std::hypot(c.bottom_right.x - c.bottom_left.x, c.bottom_right.y - c.bottom_left.y);
    if (scale > 0) kerning = KerningOfLength(old_text, old_runs, line_fonts, spacing, length / scale);
  }
  const std::string spacing_on = SpacingChange(first_spacing, line_spacing);
  const std::string spacing_off = SpacingChange(line_spacing, first_spacing);
  std::size_t widened_blanks = line_spacing.widened_blanks;
  std::vector<Run> runs;
  std::u32string missing, fallen_back;
  QStringList used_fallbacks;
  int gap = 0;
  // The kerning of a blank that a glyph follows, in text space: it goes after the blank, which then stays with the
  // glyph before it. Shown on its own, readers leave a blank out, and the word after it stands apart.
  double held_kerning = 0;
  const std::size_t last_visible = characters.find_last_not_of(U' ');
  // A line drawn from the right places its glyphs once each one's advance is known.
  std::vector<PlacedGlyph> placed;
  bool placeable = from_the_right;
  double space_before = 0;
  for (std::size_t at = 0; at < characters.size(); ++at) {
    const char32_t c = characters[at];
    if (c == U' ' && word_gap) {
      // The line sets its words apart by gaps: so is the new text.
      word_space += *word_gap;
      space_before += *word_gap * spacing.horz_scaling / 100;
      ++pending_blanks;
      continue;
    }
    std::optional<std::string> codes;
    std::size_t font = own_fonts[at];
    if (line_fonts[font].encoding) codes = line_fonts[font].encoding->Codes(c);
    for (std::size_t rank = 0; rank < preference.size() && !codes; ++rank) {
      font = preference[rank];
      if (line_fonts[font].encoding) codes = line_fonts[font].encoding->Codes(c);
    }
    if (!codes && c != U' ') {
      const LineFont own = line_fonts[own_fonts[at]];  // The list grows below.
      if (std::optional<FallbackFont> fallback = fonts.Fallback(c, own.name)) {
        // An installed font like the run's shows it, at the size and in the style of the run it goes into.
        font = static_cast<std::size_t>(std::find_if(line_fonts.begin(), line_fonts.end(),
                                                     [&](const LineFont& f) {
                                                       return f.name == fallback->resource_name && f.size == own.size &&
                                                              f.style == own.style;
                                                     }) -
                                        line_fonts.begin());
        if (font == line_fonts.size()) {
          line_fonts.push_back({fallback->resource_name, own.size, fallback->encoding, 0, own.style, own.size_value});
          if (!used_fallbacks.contains(fallback->family)) used_fallbacks << fallback->family;
        }
        codes = fallback->encoding->Codes(c);
        if (codes && fallen_back.find(c) == std::u32string::npos) fallen_back += c;
      }
    }
    if (codes && c == U' ' && *codes == " " && spacing.word_spacing != 0) {
      // Past as many blanks as the line widened, a blank is a gap of its own width.
      TextEncoding* encoding = line_fonts[font].encoding;
      const std::optional<double> width = encoding && !encoding->Vertical() ? encoding->Width(U' ') : std::nullopt;
      if (widened_blanks > 0) {
        --widened_blanks;
      } else if (width) {
        const int blank = RoundNearest<int>(*width + spacing.char_spacing * 1000 / line_fonts[font].size_value);
        gap += blank;
        space_before += blank / 1000.0 * line_fonts[font].size_value * spacing.horz_scaling / 100;
        continue;
      }
    }
    if (!codes) {
      if (c == U' ') {
        gap += kBlankGap;
        space_before += kBlankGap / 1000.0 * line_fonts.front().size_value * spacing.horz_scaling / 100;
      } else if (missing.find(c) == std::u32string::npos) {
        missing += c;
      }
      continue;
    }
    if (placeable) {
      const std::optional<double> advance = AdvanceOf(line_fonts[font], spacing, c, *codes);
      placeable = advance.has_value();
      if (advance) placed.push_back({font, *codes, *advance, std::exchange(space_before, 0.0), c});
    }
    if (word_space != 0 && !runs.empty() && runs.back().font != font) {
      // Between words in two fonts the run before ends with its blanks, where it has them, so that the runs touch
      // as the extraction joins them; else with the gap.
      Run& before = runs.back();
      const LineFont& before_font = line_fonts[before.font];
      const std::optional<std::string> blank = before_font.encoding ? before_font.encoding->Codes(U' ') : std::nullopt;
      const std::optional<double> blank_advance =
          blank ? AdvanceOf(before_font, spacing, U' ', *blank) : std::optional<double>();
      if (blank && !before.pieces.empty()) {
        for (; pending_blanks > 0; --pending_blanks) before.pieces.back().second += *blank;
        before.advance =
            before.advance && blank_advance ? std::optional(*before.advance + *blank_advance) : std::nullopt;
        word_space = 0;
      } else if (before_font.size_value > 0) {
        const int units = RoundNearest<int>(std::exchange(word_space, 0.0) * 1000 / before_font.size_value);
        if (before.advance) *before.advance += units / 1000.0 * before_font.size_value * spacing.horz_scaling / 100;
        before.pieces.emplace_back(units, std::string());
      }
    }
    pending_blanks = 0;
    if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
    if (kerning && !runs.back().pieces.empty() && !runs.back().pieces.back().second.empty()) {
      // The gap moves the glyphs apart; the line's own numbers are written back as they were.
      const bool vertical = line_fonts[font].encoding && line_fonts[font].encoding->Vertical();
      const int kern = vertical ? kerning : -kerning;
      if (c == U' ' && at < last_visible) {
        held_kerning += kern / 1000.0 * line_fonts[font].size_value;
      } else {
        gap += kern;
      }
    }
    Run& run = runs.back();
    const LineFont& run_font = line_fonts[font];
    if (word_space != 0 && run_font.size_value > 0) {
      gap += RoundNearest<int>(std::exchange(word_space, 0.0) * 1000 / run_font.size_value);
    }
    if (held_kerning != 0 && c != U' ') {
      gap += static_cast<int>(std::nearbyint(std::exchange(held_kerning, 0.0) * 1000 / run_font.size_value));
    }
    if (run.advance && gap) *run.advance += gap / 1000.0 * run_font.size_value * spacing.horz_scaling / 100;
    if (gap || run.pieces.empty()) run.pieces.emplace_back(std::exchange(gap, 0), std::string());
    run.pieces.back().second += *codes;
    const std::optional<double> advance = AdvanceOf(run_font, spacing, c, *codes);
    run.advance = run.advance && advance ? std::optional(*run.advance + *advance) : std::nullopt;
  }
  if (placeable) {
    const std::optional<double> right_end =
        old_text.empty() ? std::nullopt
                         : FirstGlyphEnd(tree, shows.front(), line_fonts[show_fonts.front()], old_text.front());
    runs = LeftwardRuns(placed, line_fonts, spacing, right_end);
  }
  if (!missing.empty()) {
    result.refusal = Tr("Les polices de ce texte ne contiennent pas ces caractères : %s", ListOf(missing));
    return result;
  }

  const ContentNode& first = tree.Node(shows.front());
  const std::string_view bytes = tree.Text(first.bytes);
  const std::size_t operand = OperandStart(bytes);
  bool spacings_read = true;
  const std::string line_feed = LineFeedOf(first, bytes.substr(0, operand), spacings_read);
  if (!spacings_read) {
    result.refusal = cannot;
    return result;
  }

  std::string shown;
  bool wrote_matrix = false;
  if (runs.empty()) runs.push_back({0, {{0, std::string()}}});
  const bool single = runs.size() == 1 && runs.front().font == 0;
  if (single && line_feed.empty()) {
    // One font: the operator keeps its own form.
    const Run& run = runs.front();
    const bool as_array = first.op == "TJ" || run.pieces.size() > 1 || run.pieces.front().first != 0;
    shown = spacing_on + ShowOperator(run, line_fonts.front().encoding->TwoByteCodes(), as_array,
                                      line_fonts.front().encoding->Vertical());
    if (!spacing_off.empty()) shown += ' ' + spacing_off.substr(0, spacing_off.size() - 1);
  } else {
    // A run of another slant or turn starts with a matrix of its own, where the pen stands after the runs before.
    std::optional<QTransform> pen = SlantedRunsStart(shows.front(), runs, line_fonts, places);
    if (!places && std::ranges::any_of(runs, [&](const Run& run) {
          return !line_fonts[run.font].style.SameMatrix(line_fonts.front().style);
        })) {
      result.needs_places = true;
    }
    shown = line_feed + spacing_on;
    std::size_t in_force = 0;
    for (const Run& run : runs) {
      const LineFont& font = line_fonts[run.font];
      const LineFont& before = line_fonts[in_force];
      if (font.name != before.name || font.size != before.size) shown += font.name + " " + font.size + " Tf ";
      shown += StyleChange(before.style, font.style);
      if (pen && !font.style.SameMatrix(RunStyleOfPen(*pen))) {
        const QPointF origin = pen->map(QPointF(0, 0));
        shown += MatrixOperator(font.style, origin) + ' ';
        pen = QTransform(font.style.a, font.style.b, font.style.c, font.style.d, origin.x(), origin.y());
        wrote_matrix = true;
      }
      in_force = run.font;
      shown += ShowOperator(run, font.encoding->TwoByteCodes(), first.op == "TJ", font.encoding->Vertical()) + " ";
      if (pen) *pen = QTransform::fromTranslate(*run.advance, 0) * *pen;
    }
    const LineFont& front = line_fonts.front();
    if (front.name != line_fonts[in_force].name || front.size != line_fonts[in_force].size) {
      shown += front.name + " " + front.size + " Tf ";
    }
    shown += StyleChange(line_fonts[in_force].style, front.style);
    shown += spacing_off;
    shown.pop_back();
  }
  if (!fallen_back.empty()) {
    result.notice = Tr("Caractères écrits dans la police %s : %s", used_fallbacks.join(", "), ListOf(fallen_back));
  }
  const std::size_t from = line_feed.empty() ? first.bytes.start + operand : first.bytes.start;
  // An operand string needs no blank before it, which a number or an operator written in its place does.
  if (NeedsSeparatorBefore(tree.Bytes(), from) && shown.find_first_of("([</") != 0) shown.insert(0, " ");
  result.edits.Replace(from, first.bytes.end, shown);
  LineEditSpan span{
      .from = shows.front() + 1, .last = shows.back(), .line = wrote_matrix ? PenPlace::kLost : PenPlace::kOriginal};
  for (std::size_t i = 1; i < shows.size(); ++i) {
    const ByteRange range = tree.Node(shows[i]).bytes;
    result.edits.Remove(range.start, range.end);
    span.removed.insert(shows[i]);
  }
  // What the text object draws after the line's first show, and is not the line's, stays where it was.
  result.needs_places |= !KeepTextPlaces(tree, places, span, result.edits) || (!places && shows.size() > 1);
  return result;
}

ContentEditOutcome RetypeText(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                              const PageObject& object, const QString& text) {
  if (object.kind == ObjectKind::kText && object.shown) return RetypeShownText(engine, object, text);
  ContentEditOutcome outcome;
  if (!object.editable || object.kind != ObjectKind::kText || object.content_node == kNoNode) {
    outcome.message = object.refusal.isEmpty() ? Tr("Ce texte ne peut pas être modifié.") : object.refusal;
    return outcome;
  }
  engine.SelectPage(frame.page);
  // Selecting a font must not add it to the page's resources.
  engine.SetUpdateMode(1);
  const ScopeExit restore([&] { engine.SetUpdateMode(0); });
  const std::unique_ptr<PageFonts> fonts = EnginePageFontsOf(engine, tree.StreamObject());
  // Where the engine draws the page's texts is asked for only when a line's text object draws others after it.
  std::optional<ShowPlaces> places;
  const auto retype = [&](const PageObject& show) {
    RetypeEdits edits = RetypeTextEdits(tree, show, text.toStdU16String(), *fonts, places ? &*places : nullptr);
    if (!edits.needs_places || places) return edits;
    places = ShowPlacesOf(engine, tree);
    return RetypeTextEdits(tree, show, text.toStdU16String(), *fonts, &*places);
  };
  RetypeEdits edits = retype(object);
  // The other shows of the line at its place (its outline, its shadow) take the same text.
  for (const TextCopy& copy : object.copies) {
    if (!edits.refusal.isEmpty()) break;
    PageObject show = object;
    show.id = copy.id;
    show.content_node = copy.content_node;
    show.corners = copy.corners;
    show.copies.clear();
    RetypeEdits copy_edits = retype(show);
    edits.refusal = copy_edits.refusal;
    for (const ContentEdit& edit : copy_edits.edits.Items()) edits.edits.Replace(edit.start, edit.end, edit.text);
  }
  if (!edits.refusal.isEmpty()) {
    outcome.message = edits.refusal;
    return outcome;
  }
  DropRewrittenActualTexts(tree.Bytes(), edits.edits);
  ContentEditOutcome outcome_of_store = StoreContentEdits(engine, frame, tree, edits.edits);
  if (outcome_of_store.stored) outcome_of_store.message = edits.notice;
  return outcome_of_store;
}

}  // namespace veldomark::app

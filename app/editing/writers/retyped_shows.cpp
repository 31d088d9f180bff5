#include "app/editing/writers/retyped_shows.h"

#include <QTransform>
#include <algorithm>
#include <optional>
#include <span>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_fonts.h"
#include "app/editing/content/show_places.h"
#include "app/editing/writers/run_style.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// `vertical`: the font writes down the page, where a gap is a positive "TJ" number.
std::string ShowOperator(const TypedRun& run, bool hexadecimal, bool as_array, bool vertical) {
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

RunStyle RunStyleOfPen(const QTransform& pen) {
  return {.a = pen.m11(), .b = pen.m12(), .c = pen.m21(), .d = pen.m22()};
}

/// The text matrix where the line's first show starts, when its runs are not all of one slant and turn and each
/// run's advance is known, in the user space of that show; none otherwise, and for a font that writes down the
/// page.
std::optional<QTransform> SlantedRunsStart(int first, std::span<const TypedRun> runs,
                                           const std::vector<LineFont>& fonts, const ShowPlaces* places) {
  const RunStyle& style = fonts.front().style;
  const bool slanted =
      std::ranges::any_of(runs, [&](const TypedRun& run) { return !fonts[run.font].style.SameMatrix(style); });
  if (!slanted || !places) return std::nullopt;
  for (const TypedRun& run : runs) {
    const TextEncoding* encoding = fonts[run.font].encoding;
    if (!run.advance || !encoding || encoding->Vertical()) return std::nullopt;
  }
  return places->TextMatrixAt(first);
}

/// One font: the operator keeps its own form.
std::string SingleRunShow(const TypedRun& run, const LineFont& font, const ShowForm& form) {
  const std::string spacing_on = SpacingChange(form.first_spacing, form.line_spacing);
  const std::string spacing_off = SpacingChange(form.line_spacing, form.first_spacing);
  const bool as_array = form.op == "TJ" || run.pieces.size() > 1 || run.pieces.front().first != 0;
  std::string shown =
      spacing_on + ShowOperator(run, font.encoding->TwoByteCodes(), as_array, font.encoding->Vertical());
  if (!spacing_off.empty()) shown += ' ' + spacing_off.substr(0, spacing_off.size() - 1);
  return shown;
}

/// Each run in its font and style; a run of another slant or turn starts with a matrix of its own, where the pen
/// stands after the runs before.
LineShows RunShows(std::span<const TypedRun> runs, const std::vector<LineFont>& fonts, const ShowForm& form,
                   const ShowPlaces* places, int first) {
  LineShows result;
  std::optional<QTransform> pen = SlantedRunsStart(first, runs, fonts, places);
  if (!places && std::ranges::any_of(runs, [&](const TypedRun& run) {
        return !fonts[run.font].style.SameMatrix(fonts.front().style);
      })) {
    result.needs_places = true;
  }
  std::string& shown = result.text;
  shown = form.line_feed + SpacingChange(form.first_spacing, form.line_spacing);
  std::size_t in_force = 0;
  for (const TypedRun& run : runs) {
    const LineFont& font = fonts[run.font];
    const LineFont& before = fonts[in_force];
    if (font.name != before.name || font.size != before.size) shown += font.name + " " + font.size + " Tf ";
    shown += StyleChange(before.style, font.style);
    if (pen && !font.style.SameMatrix(RunStyleOfPen(*pen))) {
      const QPointF origin = pen->map(QPointF(0, 0));
      shown += MatrixOperator(font.style, origin) + ' ';
      pen = QTransform(font.style.a, font.style.b, font.style.c, font.style.d, origin.x(), origin.y());
      result.wrote_matrix = true;
    }
    in_force = run.font;
    shown += ShowOperator(run, font.encoding->TwoByteCodes(), form.op == "TJ", font.encoding->Vertical()) + " ";
    if (pen) *pen = QTransform::fromTranslate(*run.advance, 0) * *pen;
  }
  const LineFont& front = fonts.front();
  if (front.name != fonts[in_force].name || front.size != fonts[in_force].size) {
    shown += front.name + " " + front.size + " Tf ";
  }
  shown += StyleChange(fonts[in_force].style, front.style);
  shown += SpacingChange(form.line_spacing, form.first_spacing);
  shown.pop_back();
  return result;
}

}  // namespace

std::size_t OperandStart(std::string_view bytes) {
  const std::size_t at = bytes.find_first_of("([<");
  return at == std::string_view::npos ? bytes.size() : at;
}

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

LineShows LineShowsOf(std::vector<TypedRun>& runs, const std::vector<LineFont>& fonts, const ShowForm& form,
                      const ShowPlaces* places, int first) {
  if (runs.empty()) runs.push_back({0, {{0, std::string()}}});
  if (runs.size() == 1 && runs.front().font == 0 && form.line_feed.empty()) {
    return {SingleRunShow(runs.front(), fonts.front(), form)};
  }
  return RunShows(runs, fonts, form, places, first);
}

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

}  // namespace veldomark::app

#include "app/editing/writers/retyped_shows.h"

#include <QTransform>
#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "app/editing/content/content_scope.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/form_content.h"
#include "app/editing/content/page_fonts.h"
#include "app/editing/content/show_places.h"
#include "app/editing/writers/run_style.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// A gap is written to a thousandth of a "TJ" unit, a millionth of the font size.
constexpr int kGapDecimals = 3;

/// `vertical`: the font writes down the page, where a gap is a positive "TJ" number.
std::string ShowOperator(const TypedRun& run, bool hexadecimal, bool as_array, bool vertical) {
  if (!as_array && run.pieces.size() == 1 && run.pieces.front().first == 0) {
    const ContentValue string = ContentValue::String(run.pieces.front().second, hexadecimal);
    return FormatContentOperator("Tj", {&string, 1}).value_or(std::string());
  }
  std::vector<ContentValue> elements;
  for (const auto& [gap, codes] : run.pieces) {
    if (gap) elements.push_back(ContentValue::Number(vertical ? gap : -gap, kGapDecimals));
    // A number moves the pen alone: an empty string after it shows nothing.
    if (!codes.empty() || !gap) elements.push_back(ContentValue::String(codes, hexadecimal));
  }
  const ContentValue array = ContentValue::Array(std::move(elements));
  return FormatContentOperator("TJ", {&array, 1}).value_or(std::string());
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

/// The "Tf" that selects a font of the line at its size there.
std::string FontOperator(const LineFont& font) {
  return OperatorText("Tf", {ContentValue::Name(ResourceKey(font.name)), ContentValue::Number(font.size_value)});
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
  std::size_t in_force = form.starts_in;
  for (const TypedRun& run : runs) {
    const LineFont& font = fonts[run.font];
    const LineFont& before = fonts[in_force];
    if (font.name != before.name || font.size != before.size) shown += FontOperator(font) + ' ';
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
  const LineFont& end = fonts[form.ends_in];
  if (end.name != fonts[in_force].name || end.size != fonts[in_force].size) shown += FontOperator(end) + ' ';
  shown += StyleChange(fonts[in_force].style, end.style);
  shown += SpacingChange(form.line_spacing, form.first_spacing);
  shown.pop_back();
  return result;
}

}  // namespace

std::size_t OperandStart(const ContentTree& tree, int show) {
  const ContentNode& node = tree.Node(show);
  for (const ContentValue& operand : tree.OperandValues(node)) {
    if (operand.IsString() || operand.IsArray()) return operand.start;
  }
  return node.bytes.end;
}

std::string LineFeedOf(const ContentTree& tree, int show, bool& ok) {
  ok = true;
  const ContentNode& node = tree.Node(show);
  if (node.op == "'") return OperatorText("T*", {}) + ' ';
  if (node.op != "\"") return {};
  const std::vector<ContentValue> operands = tree.OperandValues(node);
  if (operands.size() != 3 || !operands[0].IsNumber() || !operands[1].IsNumber()) {
    ok = false;
    return {};
  }
  return OperatorText("Tw", {operands[0]}) + ' ' + OperatorText("Tc", {operands[1]}) + ' ' + OperatorText("T*", {}) +
         ' ';
}

LineShows LineShowsOf(std::vector<TypedRun>& runs, const std::vector<LineFont>& fonts, const ShowForm& form,
                      const ShowPlaces* places, int first) {
  if (runs.empty()) runs.push_back({0, {{0, std::string()}}});
  if (runs.size() == 1 && runs.front().font == form.starts_in && form.ends_in == form.starts_in &&
      form.line_feed.empty()) {
    return {SingleRunShow(runs.front(), fonts[form.starts_in], form)};
  }
  return RunShows(runs, fonts, form, places, first);
}

}  // namespace veldomark::app

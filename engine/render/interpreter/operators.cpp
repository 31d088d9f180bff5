/*
 * Carries out one operator of a content stream at a time. Its operands already lie on the run's
 * stack as tokens, and are popped from the last to the first. ExecuteOperator packs the name into
 * a number and switches on it; simple operators change the graphics state on the spot, while the
 * others go to functions that take their operands from the run. An array is opened by an operator
 * of its own, which leaves its elements on the stack and their number in array_count for the
 * operator that follows. FewestOperands stands apart and only looks names up in a table.
 */
#include "engine/render/interpreter/operators.h"

#include <algorithm>
#include <utility>

#include "engine/core/objects.h"
#include "engine/render/interpreter/operator_code.h"

namespace veldomark {
namespace {

constexpr PathPainting kFill{.fill = true};
constexpr PathPainting kStroke{.stroke = true};
constexpr PathPainting kFillAndStroke{.fill = true, .stroke = true};
constexpr TPDFFillMode kEvenOdd = TPDFFillMode::kAlternate;

// The elements lie on the stack like other operands, without brackets, so array_count alone tells
// where the array began. Content that ends before the closing bracket ends the array too.
void ReadArray(ContentRun& run) {
  run.array_count = 0;
  for (auto token = run.NextToken(); !token.empty() && token != "]"; token = run.NextToken()) {
    run.operands.PushOperand(token);
    ++run.array_count;
  }
}

void SetDash(ContentRun& run) {
  LineStyle& line = run.state.line;
  line.dash_phase = run.operands.PopNumber();
  // For "[3 2] 1 d" the phase 1 is popped first, the count of 2 sizes the dashes, and they are
  // filled with 3 and 2. Top limits the count to the tokens that are left, and the count is reset
  // so that a later d without an array finds no old one.
  line.dashes.resize(run.operands.Top(std::exchange(run.array_count, 0)).size());
  run.operands.PopNumbers(line.dashes);
}

void CloseAndPaint(ContentRun& run, PathPainting painting, TPDFFillMode fill_mode = TPDFFillMode::kWinding) {
  ClosePath(run);
  PaintPath(run, painting, fill_mode);
}

void SetFont(ContentRun& run) {
  run.state.text.size = run.operands.PopNumber();
  SelectFont(run, run.FindResource("Font", run.operands.PopName()));
}

void MoveAndSetLeading(ContentRun& run) {
  const Point offset = run.operands.PopPoint();
  // "0 -14 TD" sets a leading of 14, so that each T* after it moves down by the same 14.
  run.state.text.leading = -offset.y;
  MoveToNextLine(run.state.text, offset);
}

void ShowOnNextLine(ContentRun& run) {
  MoveToNextLine(run.state.text, {0, -run.state.text.leading});
  ShowText(run, 1);
}

void ShowSpacedOnNextLine(ContentRun& run) {
  const std::string_view string = run.operands.PopString();
  run.state.text.char_spacing = run.operands.PopNumber();
  run.state.text.word_spacing = run.operands.PopNumber();
  // Both spacings have become 0 by now, as missing operands read as 0; only the move to the next
  // line is left to do.
  if (string.empty()) return MoveToNextLine(run.state.text, {0, -run.state.text.leading});  // It had no operands.
  // The string lay above the two spacings and had to come off first; it goes back for ShowText to
  // find.
  run.operands.PushOperand(string);
  ShowOnNextLine(run);
}

/// A glyph that is only a shape takes the colour of the text, also for its strokes.
void StartUncoloredGlyph(ContentRun& run) {
  run.source.ignore_color = true;
  // The whole side is copied, so a pattern and the alpha go along with the colour.
  run.state.stroke = run.state.fill;
}

void BeginMarkedContent(ContentRun& run, bool has_properties) {
  const std::string properties = has_properties ? run.operands.PopName() : std::string();
  // Pushed before the tag is looked at, so that each EMC finds the entry of its own BMC or BDC,
  // whatever the tag. Inside hidden content nothing is looked up, and a nested group cannot show
  // again.
  run.marked_content.push_back(run.visible);
  if (run.operands.PopString() != "/OC" || !run.visible) return;
  run.visible = run.session.optional_content.IsVisible(run.FindResource("Properties", properties));
}

void EndMarkedContent(ContentRun& run) {
  // Visibility returns to what it was before the matching begin. An EMC with nothing open leaves
  // the content visible.
  run.visible = run.marked_content.empty() || run.marked_content.back();
  if (!run.marked_content.empty()) run.marked_content.pop_back();
}

struct OperandCount {
  std::string_view name;
  uint8_t count;
};

// These are least counts: sc takes one number in a gray space and more in others. An array counts
// as one operand. Operators that take none, such as q or BT, are left out and so give 0.
constexpr OperandCount kOperandCounts[] = {
    {"\"", 3}, {"'", 1},  {"BDC", 2}, {"BMC", 1}, {"CS", 1},  {"DP", 2}, {"Do", 1}, {"G", 1},  {"J", 1},  {"K", 4},
    {"M", 1},  {"MP", 1}, {"RG", 3},  {"SC", 1},  {"SCN", 1}, {"TD", 2}, {"TJ", 1}, {"TL", 1}, {"Tc", 1}, {"Td", 2},
    {"Tf", 2}, {"Tj", 1}, {"Tm", 6},  {"Tr", 1},  {"Ts", 1},  {"Tw", 1}, {"Tz", 1}, {"c", 6},  {"cm", 6}, {"cs", 1},
    {"d", 2},  {"d0", 2}, {"d1", 6},  {"g", 1},   {"gs", 1},  {"i", 1},  {"j", 1},  {"k", 4},  {"l", 2},  {"m", 2},
    {"re", 4}, {"rg", 3}, {"ri", 1},  {"sc", 1},  {"scn", 1}, {"sh", 1}, {"v", 4},  {"w", 1},  {"y", 4},
};

}  // namespace

size_t FewestOperands(std::string_view token) {
  const auto* found = std::ranges::find(kOperandCounts, token, &OperandCount::name);
  return found == std::end(kOperandCounts) ? 0 : found->count;
}

bool ExecuteOperator(ContentRun& run, std::string_view token) {
  // Op gives each byte eight bits, so "cm", of bytes 0x63 and 0x6D, becomes 0x636D. Beyond four
  // bytes the first would be shifted out, and a long token could pass for a short operator.
  if (token.size() > kLongestOperator) return false;
  OperandStack& operands = run.operands;
  TPDFGraphicsState& state = run.state;
  TextState& text = state.text;
  // clang-format off
  switch (Op(token)) {
    case Op("["): ReadArray(run); break;

    case Op("q"): run.SaveGraphicsState(); break;
    case Op("Q"): run.RestoreGraphicsState(); break;
    // The new matrix stands on the left, so it acts on coordinates before the one that was in
    // force.
    case Op("cm"): state.ctm = operands.PopMatrix() * state.ctm; break;
    case Op("w"): state.line.width = operands.PopNumber(); break;
    case Op("J"): state.line.cap = RoundNearest(operands.PopNumber()); break;
    case Op("j"): state.line.join = RoundNearest(operands.PopNumber()); break;
    case Op("M"): state.line.miter_limit = operands.PopNumber(); break;
    case Op("d"): SetDash(run); break;
    case Op("ri"):
    // Neither operator has an effect here, but its operand must go, since surplus ones stay on the
    // stack.
    case Op("i"): operands.Drop(1); break;
    case Op("gs"): ApplyExtGState(run); break;

    case Op("m"): MoveTo(run); break;
    case Op("l"): LineTo(run); break;
    case Op("c"): CurveTo(run, CurveForm::kFull); break;
    case Op("v"): CurveTo(run, CurveForm::kFromCurrentPoint); break;
    case Op("y"): CurveTo(run, CurveForm::kToEndPoint); break;
    case Op("re"): AddRectangle(run); break;
    case Op("h"): ClosePath(run); break;
    case Op("S"): PaintPath(run, kStroke); break;
    case Op("s"): CloseAndPaint(run, kStroke); break;
    case Op("f"):
    case Op("F"): PaintPath(run, kFill); break;
    case Op("f*"): PaintPath(run, kFill, kEvenOdd); break;
    case Op("B"): PaintPath(run, kFillAndStroke); break;
    case Op("B*"): PaintPath(run, kFillAndStroke, kEvenOdd); break;
    case Op("b"): CloseAndPaint(run, kFillAndStroke); break;
    case Op("b*"): CloseAndPaint(run, kFillAndStroke, kEvenOdd); break;
    // Nothing is painted, but the path still has to end.
    case Op("n"): PaintPath(run, {}); break;
    case Op("W"): run.canvas.SetClippingPath(TPDFFillMode::kWinding); break;
    case Op("W*"): run.canvas.SetClippingPath(kEvenOdd); break;

    case Op("CS"): SetColorSpace(run, state.stroke); break;
    case Op("cs"): SetColorSpace(run, state.fill); break;
    case Op("SC"):
    case Op("SCN"): SetColor(run, state.stroke); break;
    case Op("sc"):
    case Op("scn"): SetColor(run, state.fill); break;
    case Op("G"): SetDeviceColor(run, state.stroke, 1); break;
    case Op("g"): SetDeviceColor(run, state.fill, 1); break;
    case Op("RG"): SetDeviceColor(run, state.stroke, 3); break;
    case Op("rg"): SetDeviceColor(run, state.fill, 3); break;
    case Op("K"): SetDeviceColor(run, state.stroke, 4); break;
    case Op("k"): SetDeviceColor(run, state.fill, 4); break;
    case Op("d1"): StartUncoloredGlyph(run); break;

    case Op("BT"): BeginText(run); break;
    case Op("ET"): EndText(run); break;
    case Op("Tc"): text.char_spacing = operands.PopNumber(); break;
    case Op("Tw"): text.word_spacing = operands.PopNumber(); break;
    case Op("Tz"): text.scaling = operands.PopNumber(); break;
    case Op("TL"): text.leading = operands.PopNumber(); break;
    case Op("Ts"): text.rise = operands.PopNumber(); break;
    case Op("Tr"): text.rendering_mode = RoundNearest(operands.PopNumber()); break;
    case Op("Tf"): SetFont(run); break;
    case Op("Td"): MoveToNextLine(text, operands.PopPoint()); break;
    case Op("TD"): MoveAndSetLeading(run); break;
    // The line matrix is set too, as the next Td or T* starts from it.
    case Op("Tm"): text.matrix = text.line_matrix = operands.PopMatrix(); break;
    case Op("T*"): MoveToNextLine(text, {0, -text.leading}); break;
    case Op("Tj"): ShowText(run, 1); break;
    case Op("TJ"): ShowText(run, run.array_count); break;
    case Op("'"): ShowOnNextLine(run); break;
    case Op("\""): ShowSpacedOnNextLine(run); break;

    case Op("sh"): PaintShading(run); break;
    case Op("Do"): DoXObject(run); break;
    // The image's dictionary and data are read straight from the lexer, which stands just after
    // BI, and not from the operand stack.
    case Op("BI"): DrawInlineImage(run); break;
    case Op("BMC"): BeginMarkedContent(run, false); break;
    case Op("BDC"): BeginMarkedContent(run, true); break;
    case Op("EMC"): EndMarkedContent(run); break;
    // MP, DP and d0 have an entry in kOperandCounts but end up here, as they are not carried out.
    default: return false;
  }
  // clang-format on
  return true;
}

}  // namespace veldomark

// The painter's setters of colours, the pen and the text format.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/painter.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr double kShortestDash = 0.1;
constexpr int kLastTextMode = 7;

std::string PatternFillLine(std::string_view name) { return "/Pattern cs /" + std::string(name) + " scn"; }

// Peels off one token at a time: "3 2" is checked as "3", then "2". The digit test refuses a token
// without a digit, whatever IsNumericString says of it, and an empty or blank list passes.
bool IsListOfNumbers(std::string_view values) {
  while (!(values = Trim(values)).empty()) {
    const std::string_view value = values.substr(0, values.find_first_of(" \t\r\n"));
    if (!IsNumericString(value) || !std::ranges::any_of(value, IsDigit)) return false;
    values.remove_prefix(value.size());
  }
  return true;
}

}  // namespace

// The pen's lines return to their defaults while its numbers stay, so a later rebuild uses the old
// numbers: after a width of 3 and a reset, SetLineCap(1) writes a width of 3 again.
void TPDFPainter::Reset() {
  const PenState default_pen;
  state_.text = {};
  state_.fill_color_line = PainterState().fill_color_line;
  state_.pen.color_line = default_pen.color_line;
  state_.pen.width_line = default_pen.width_line;
  state_.pen.dash_line = default_pen.dash_line;
  state_.underline.style = TPDFUnderlineStyle::kNone;
  state_.underline.color_line = UnderlineState().color_line;
  state_.underline.dash_on = state_.underline.dash_off = 0;
  state_.metafile = {};
  background_ = {};
  ChangeAll();
}

void TPDFPainter::SetFillColor(const PaintColor& color) { SetFillColorLine(color.FillLine(precision_)); }

// Filled shapes and text share the PDF nonstroking colour, so a new fill colour also marks the
// text colour for writing.
void TPDFPainter::SetFillColorLine(std::string line) {
  state_.fill_color_line = std::move(line);
  changed_ |= Bit(StateLine::kFillColor) | Bit(StateLine::kFontColor);
}

void TPDFPainter::SetFillShader(std::string_view name) { SetFillColorLine(PatternFillLine(name)); }

void TPDFPainter::SetFillPattern(std::string_view name) {
  state_.fill_color_line = PatternFillLine(name);
  MarkChanged(StateLine::kFillColor);
}

void TPDFPainter::SetLineColor(const PaintColor& color) { SetLineColorLine(color.StrokeLine(precision_)); }

void TPDFPainter::SetLineColorLine(std::string line) {
  state_.pen.color_line = std::move(line);
  MarkChanged(StateLine::kLineColor);
}

// The pattern line is built with fill operators and then converted, because strokes take their
// colour from separate operators.
void TPDFPainter::SetLineShader(std::string_view name) { SetLineColorLine(ToStrokeColorLine(PatternFillLine(name))); }

void TPDFPainter::SetTextColor(const PaintColor& color) {
  SetTextColorLine(color.FillLine(precision_));
  // A colour of another model leaves the earlier hex value in place.
  if (color.ColorModel() == PaintColor::Model::kRgb) hex_color_line_ = "#" + color.HexDigits();
}

void TPDFPainter::SetTextColorLine(std::string line) {
  // The underline is stroked, so it needs the stroke form; this must read the line before the next
  // statement moves it away.
  state_.underline.color_line = ToStrokeColorLine(line);
  state_.text.color_line = std::move(line);
  changed_ |= Bit(StateLine::kFillColor) | Bit(StateLine::kFontColor);
}

void TPDFPainter::SetTextShader(std::string_view name) { SetTextColorLine(PatternFillLine(name)); }

void TPDFPainter::SetHighlightColor(const PaintColor& color) { SetHighlightColorLine(color.FillLine(precision_)); }

void TPDFPainter::SetUnderlineColor(const PaintColor& color) { SetUnderlineColorLine(color.StrokeLine(precision_)); }

void TPDFPainter::SetBkColor(const PaintColor& color) { background_.color_line = color.FillLine(precision_); }

void TPDFPainter::SetBkMode(int mode) {
  background_.mode = mode;
  // Set even when the mode is unchanged, so repeating kOpaqueBackground has the background painted
  // once more.
  background_mode_changed_ = true;
}

void TPDFPainter::SetLineWidth(double width) {
  state_.pen.width = std::abs(width);
  RebuildLineWidth();
}

int TPDFPainter::LineWidthThou() const { return RoundNearest(state_.pen.width * 1000); }

void TPDFPainter::SetMiterLimit(double limit) {
  state_.pen.miter_limit = limit;
  RebuildLineWidth();
}

void TPDFPainter::SetLineCap(int cap) {
  state_.pen.cap = cap;
  RebuildLineWidth();
}

void TPDFPainter::SetLineJoin(int join) {
  state_.pen.join = join;
  RebuildLineWidth();
}

// Four settings share one line and one mark, so changing one restates them all: a width of 2 on a
// new painter also writes miter limit 10, cap 0 and join 0. FormatNumber ends with a blank, which
// is why the operators follow it directly.
void TPDFPainter::RebuildLineWidth() {
  PenState& pen = state_.pen;
  pen.width_line = FormatNumber(pen.miter_limit) + "M " + FormatNumber(pen.width) + "w " + std::to_string(pen.cap) +
                   " J " + std::to_string(pen.join) + " j";
  MarkChanged(StateLine::kLineWidth);
}

void TPDFPainter::SetLineDash(double on, double off) {
  // On 3 with off 0.05 gives a solid line, and so does a NaN, which fails its comparison.
  const bool dashed = on >= kShortestDash && off >= kShortestDash;
  SetLineDashLine(dashed ? "[ " + FormatNumber(on) + FormatNumber(off) + "] 0 d" : PenState().dash_line);
}

void TPDFPainter::SetLineDashLine(std::string line) {
  state_.pen.dash_line = std::move(line);
  MarkChanged(StateLine::kLineDash);
}

bool TPDFPainter::SetLineDashEx(std::string_view values) {
  if (!IsListOfNumbers(values)) return false;
  // A list of nothing but blanks gets past the empty test and gives an empty array, which is a
  // solid line too.
  SetLineDashLine(values.empty() ? PenState().dash_line : "[ " + std::string(values) + "] 0 d");
  return true;
}

void TPDFPainter::SetCustomLineDash(std::string_view operands) { SetLineDashLine(std::string(operands) + " d"); }

void TPDFPainter::SetPen(PenState pen) {
  state_.pen = std::move(pen);
  // The lines and the numbers arrive together, so nothing is rebuilt; the three lines just have to
  // be written again.
  changed_ |= Bit(StateLine::kLineColor) | Bit(StateLine::kLineWidth) | Bit(StateLine::kLineDash);
}

void TPDFPainter::SetTextMode(int mode) {
  state_.text.mode = mode >= 0 && mode <= kLastTextMode ? mode : 0;
  MarkChanged(StateLine::kTextMode);
}

void TPDFPainter::SetTextScaling(double percent) {
  state_.text.scaling = percent;
  state_.text.scaling_line = FormatNumber(percent) + "Tz";
  MarkChanged(StateLine::kFontScaling);
}

void TPDFPainter::SetTextRise(double rise) {
  state_.text.rise = rise;
  state_.text.rise_line = FormatNumber(rise) + "Ts";
  MarkChanged(StateLine::kFontRise);
}

void TPDFPainter::SetTextCharSpacing(double spacing) {
  state_.text.char_spacing = spacing;
  RebuildFontSpacing();
}

void TPDFPainter::SetTextWordSpacing(double spacing) {
  state_.text.word_spacing = spacing;
  RebuildFontSpacing();
}

// Character and word spacing share a line, so setting one restates the other.
void TPDFPainter::RebuildFontSpacing() {
  TextFormat& text = state_.text;
  text.spacing_line = FormatNumber(text.char_spacing) + "Tc " + FormatNumber(text.word_spacing) + "Tw";
  MarkChanged(StateLine::kFontSpacing);
}

void TPDFPainter::SetUnderlineDash(double on, double off) {
  state_.underline.dash_on = on;
  state_.underline.dash_off = off;
  state_.underline.custom_dash.clear();
}

bool TPDFPainter::SetUnderlineCustomDash(std::string_view pattern, double phase) {
  if (!IsListOfNumbers(pattern)) return false;
  SetUnderlineCustomDashFull("[ " + std::string(pattern) + " ] " + FormatNumber(phase) + "d");
  return true;
}

void TPDFPainter::SetUnderlineCustomDashFull(std::string line) {
  // Must come first, because it clears custom_dash. The lengths of 1 keep the underline from
  // counting as solid, which a 0 in either would do.
  SetUnderlineDash(1, 1);
  state_.underline.custom_dash = std::move(line);
}

void TPDFPainter::ClearTextFormatting() {
  using enum StateLine;
  state_.text = {};
  RebuildFontSpacing();
  SetTextUnderline(TPDFUnderlineStyle::kNone);
  SetUnderlineColorLine(UnderlineState().color_line);
  SetUnderlineDash(0, 0);
  // Assigning the whole struct bypasses the setters, so their marks are set here;
  // RebuildFontSpacing has already set its own.
  changed_ |= Bit(kFontColor) | Bit(kFontScaling) | Bit(kFontRise) | Bit(kTextMode);
}

}  // namespace veldomark

// The painter's text, its change notification, the writing of state lines, and paths.
#include "engine/content/painter.h"

#include <algorithm>
#include <utility>

#include "platform/system/numbers.h"

namespace veldomark {
namespace {

void AppendEscaped(std::string& out, std::string_view text) {
  // The two strings run in parallel: a newline is at index 2 of the first, and index 2 of the
  // second is 'n'. Unescaped, a parenthesis or backslash could change where the PDF string ends.
  constexpr std::string_view kSpecial = "\b\t\n\f\r()\\";
  constexpr std::string_view kEscapes = "btnfr()\\";
  for (const char c : text) {
    if (const size_t index = kSpecial.find(c); index != std::string_view::npos) {
      out += {'\\', kEscapes[index]};
    } else {
      out += c;
    }
  }
}

}  // namespace

// The operator "n" paints nothing but still ends the path, which PDF requires before other content
// can follow.
std::string_view PaintOperator(PaintMode mode) {
  if (mode.fill) return mode.outline ? "B" : "f";
  return mode.outline ? "S" : "n";
}

std::string TPDFPainter::Source() const { return text_.ends_with('\n') ? text_ : text_ + '\n'; }

void TPDFPainter::SetSource(std::string_view source) {
  text_ = source;
  // The space keeps the last token from running into whatever is added next.
  if (!text_.empty() && text_.back() != ' ') text_ += ' ';
  // Nothing of the former text counts as unchanged, so the next notification reports 0.
  unchanged_size_ = 0;
}

void TPDFPainter::Clear() {
  Reset();
  state_.font = nullptr;
  state_.text_size = 0;
  SetSource({});
  // The content is empty now, so no state line has been written in it and each must be written
  // when next needed.
  ChangeAll();
  EndUpdate();
}

void TPDFPainter::Add(std::string_view text, char end) {
  // Empty text adds no separator either, so a state line that is not set leaves no trace.
  if (text.empty()) return;
  text_ += text;
  if (end != '\0') text_ += end;
}

void TPDFPainter::AddNumber(double value) { AppendOperator(text_, {value}, {}); }

void TPDFPainter::AddOperator(std::initializer_list<double> operands, std::string_view op) {
  AppendOperator(text_, operands, op);
}

// Serves both the content and the separately kept path lines. Without an operator the operands
// stay open on the line, each followed by a space.
void TPDFPainter::AppendOperator(std::string& out, std::initializer_list<double> operands, std::string_view op) const {
  for (const double operand : operands) {
    AppendDecimal(out, operand, precision_);
    out += ' ';
  }
  if (op.empty()) return;
  out += op;
  out += '\n';
}

void TPDFPainter::AddTextString(std::string_view text, std::string_view suffix) {
  text_ += '(';
  AppendEscaped(text_, text);
  text_ += ')';
  text_ += suffix;
  text_ += '\n';
}

// When the content ends with a closed text object, that object is reopened by removing its "ET"
// instead of starting another. The removed bytes may already have been reported, so the unchanged
// size shrinks too: from 100 to 97 for a text of 100 bytes.
void TPDFPainter::BeginText() {
  constexpr std::string_view kEndText = "ET\n";
  if (!text_.ends_with(kEndText)) return Add("BT");
  text_.resize(text_.size() - kEndText.size());
  unchanged_size_ = std::min(unchanged_size_, text_.size());
}

std::string TPDFPainter::FormatNumber(double value) const { return FormatDecimalPlaces(value, precision_) + ' '; }

std::string TPDFPainter::EscapeText(std::string_view text) {
  std::string escaped;
  AppendEscaped(escaped, text);
  return escaped;
}

void TPDFPainter::Changed() {
  if (updating_) return;
  // The listener gets the length of the text at the last notification, up to which its copy still
  // holds. The new length is stored before the call, so that a change made by the listener starts
  // from it.
  const size_t unchanged_size = std::exchange(unchanged_size_, text_.size());
  if (on_change_) on_change_(unchanged_size);
}

void TPDFPainter::EndUpdate() {
  // The flag must fall first, since Changed does nothing while an update runs.
  updating_ = false;
  Changed();
}

void TPDFPainter::SaveState() {
  Add("q");
  Changed();
}

void TPDFPainter::LoadState() {
  Add("Q");
  // "Q" brings back the graphics state of the matching "q", while `state_` keeps its present
  // values. Marking all lines has them written again before use.
  ChangeAll();
  Changed();
}

void TPDFPainter::SetGS(std::string_view name) { Add("/" + std::string(name) + " gs"); }

void TPDFPainter::ChangeAll() {
  changed_ = kAllLines;
  background_mode_changed_ = true;
}

void TPDFPainter::HideLineProperties() {
  using enum StateLine;
  // Clears the marks without writing, so the next path is painted with whatever the content has in
  // force.
  changed_ &= ~(Bit(kFillColor) | Bit(kLineColor) | Bit(kLineWidth) | Bit(kLineDash));
}

void TPDFPainter::WriteLine(StateLine line) {
  switch (line) {
    case StateLine::kTextMode:
      return Add(std::to_string(state_.text.mode) + " Tr");
    case StateLine::kFont:
      return Add(state_.font_line);
    case StateLine::kFontScaling:
      return Add(state_.text.scaling_line);
    case StateLine::kFontRise:
      return Add(state_.text.rise_line);
    case StateLine::kFontSpacing:
      return Add(state_.text.spacing_line);
    case StateLine::kLineColor:
      return Add(state_.pen.color_line);
    case StateLine::kLineWidth:
      return Add(state_.pen.width_line);
    case StateLine::kLineDash:
      return Add(state_.pen.dash_line);
    // Text and fills share PDF's one non-stroking colour, so writing either displaces the other.
    case StateLine::kFontColor:
      MarkChanged(StateLine::kFillColor);
      return Add(state_.text.color_line);
    case StateLine::kFillColor:
      MarkChanged(StateLine::kFontColor);
      return Add(state_.fill_color_line);
  }
}

// Writes the marked lines in the order given and clears their marks, so an unchanged setting is
// not repeated. Writing a colour may mark the other non-stroking colour, but never its own line.
void TPDFPainter::WriteChanged(std::initializer_list<StateLine> lines) {
  for (const StateLine line : lines) {
    if (!IsChanged(line)) continue;
    WriteLine(line);
    changed_ &= ~Bit(line);
  }
}

void TPDFPainter::WritePaintState() {
  WriteChanged({StateLine::kLineColor, StateLine::kFillColor, StateLine::kLineWidth, StateLine::kLineDash});
}

// Path operators collect in `path_.lines`, apart from the content, because PDF allows no state
// operators between building a path and painting it. The state lines can thus still be written
// ahead of the path.
void TPDFPainter::StartPath(double x, double y) {
  path_.lines.clear();
  MovePath(x, y);
}

void TPDFPainter::MovePath(double x, double y) {
  path_.started = true;
  path_.current = {x, y};
  AppendOperator(path_.lines, {x, y}, "m");
}

void TPDFPainter::AddLineToPath(double x, double y) {
  path_.current = {x, y};
  AppendOperator(path_.lines, {x, y}, "l");
}

void TPDFPainter::AddCurveToPath(double ax, double ay, double bx, double by, double x, double y) {
  path_.current = {x, y};
  AppendOperator(path_.lines, {ax, ay, bx, by, x, y}, "c");
}

void TPDFPainter::AddBoxToPath(double x, double y, double width, double height) {
  // After "re" the current point is the rectangle's starting corner, not the opposite one.
  path_.current = {x, y};
  AppendOperator(path_.lines, {x, y, width, height}, "re");
}

void TPDFPainter::ClosePath() {
  if (path_.started) path_.lines += "h\n";
}

void TPDFPainter::AbortPath() {
  if (path_.started) path_.lines += "n\n";
}

void TPDFPainter::DrawPath(PaintMode mode) {
  if (path_.started) WritePaintState();
  FinishPath(PaintOperator(mode));
  MarkChanged(StateLine::kFontColor);
}

void TPDFPainter::DrawPathEvenOdd(PaintMode mode) {
  if (path_.started) {
    // The first path after a change of background mode is filled in the background colour if that
    // mode is opaque, then painted again on top. The exchange clears the flag in either mode, so
    // this happens once for a change.
    if (std::exchange(background_mode_changed_, false) && background_.mode == kOpaqueBackground) {
      Add(background_.color_line);
      text_ += path_.lines;
      Add("f*");
      // The background colour has displaced the fill colour, which must be written again before
      // the path's own painting.
      MarkChanged(StateLine::kFillColor);
    }
    WritePaintState();
  }
  // PDF has "f*" and "B*" for the even-odd rule, but no such form of "S" or "n".
  FinishPath(std::string(PaintOperator(mode)) + (mode.fill ? "*" : ""));
  MarkChanged(StateLine::kFontColor);
}

// Moves the collected path into the content, ends it with the operator and notifies the listener.
// Without a started path it does nothing, so no painting operator is written without a path.
void TPDFPainter::FinishPath(std::string_view op) {
  if (!path_.started) return;
  text_ += path_.lines;
  Add(op);
  path_.lines.clear();
  path_.started = false;
  Changed();
}

}  // namespace veldomark

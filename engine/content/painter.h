// The writer of content-stream operators. It holds the text, the state and the path under construction; what is drawn
// with it (shapes.h, text/, html/, images, barcodes) are functions that take a painter.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/content/paint_color.h"
#include "engine/content/painter_state.h"
#include "platform/system/geometry.h"
#include "platform/system/numbers.h"

namespace veldomark {

/// How a path or shape is painted.
struct PaintMode {
  bool fill = false;
  bool outline = false;
};
inline constexpr PaintMode kPaintFill{.fill = true};
inline constexpr PaintMode kPaintOutline{.outline = true};
inline constexpr PaintMode kPaintFillAndOutline{.fill = true, .outline = true};

/// Accumulates content-stream text, one operator per line. Setters write nothing: each rebuilds a ready-made line and
/// marks it changed, and a drawing operation first writes the changed lines that it depends on. Coordinates are in
/// user space (y upwards) and angles in degrees.
class TPDFPainter {
 public:
  static constexpr int kOpaqueBackground = 2;  ///< The `SetBkMode` value that paints a background.

  explicit TPDFPainter(int precision = kDefaultDecimals) : precision_(precision) {}

  // The text.

  /// Everything written so far, ending with a line feed.
  std::string Source() const;
  /// Replaces the text, and ends it with a blank. Does not notify.
  void SetSource(std::string_view source);
  /// The text exactly as written.
  std::string_view Written() const { return text_; }
  /// Empties the text, resets the state, deselects the font, drops an open batch and notifies.
  void Clear();

  /// Appends `text` and, unless it is NUL, `end`. An empty `text` writes nothing at all.
  void Add(std::string_view text, char end = '\n');
  /// Appends the number and a blank.
  void AddNumber(double value);
  /// Appends one line: each operand followed by a blank, then `op`.
  void AddOperator(std::initializer_list<double> operands, std::string_view op);
  /// Appends the "cm" line of that matrix.
  void AddMatrix(const Matrix& m) { AddOperator({m.a, m.b, m.c, m.d, m.e, m.f}, "cm"); }
  /// Appends the line "(text)suffix", with `text` escaped.
  void AddTextString(std::string_view text, std::string_view suffix);
  /// Opens a text object, or reopens the previous one when nothing was written since its end.
  void BeginText();

  /// The number followed by a blank.
  std::string FormatNumber(double value) const;
  static std::string EscapeText(std::string_view text);
  /// The number of decimals written.
  int PDFPrecNum() const { return precision_; }
  void SetPDFPrecNum(int precision) { precision_ = precision; }

  // The change notification.

  /// Is told how many leading bytes of `Written()` are as they were at the previous notification.
  using ChangeHandler = std::function<void(size_t unchanged_size)>;
  void SetOnChange(ChangeHandler handler) { on_change_ = std::move(handler); }
  /// Notifies, unless a batch is open. Every drawing operation ends with this.
  void Changed();
  /// Opens a batch. Batches do not nest.
  void BeginUpdate() { updating_ = true; }
  bool IsUpdating() const { return updating_; }
  /// Closes the batch and notifies.
  void EndUpdate();

  // The state as a whole.

  const PainterState& State() const { return state_; }
  /// Returns the state to its defaults, except the font, the underline's measures and the pen's numbers.
  void Reset();
  /// Writes "q".
  void SaveState();
  /// Writes "Q"; after it no line is known to be in force.
  void LoadState();
  /// Applies the ExtGState resource of that name at once. Does not notify.
  void SetGS(std::string_view name);
  /// The state as tab-separated text, which any painter of this process can take with `SetState`.
  std::string GetState() const;
  void SetState(std::string_view state_text);

  bool IsChanged(StateLine line) const { return changed_ & Bit(line); }
  void MarkChanged(StateLine line) { changed_ |= Bit(line); }
  void ChangeAll();
  /// Takes the fill colour and the pen as written.
  void HideLineProperties();
  /// Writes a line, changed or not, and leaves its mark as it is.
  void WriteLine(StateLine line);
  /// Writes, in the given order, those of `lines` that have changed, and clears their marks.
  void WriteChanged(std::initializer_list<StateLine> lines);
  /// `WriteChanged` for what a painted path depends on: line colour, fill colour, width and dash.
  void WritePaintState();

  // Colours. The `...Line` forms take ready-made operators; shaders and patterns are resource names.

  void SetFillColor(const PaintColor& color);
  void SetFillColorLine(std::string line);
  void SetFillShader(std::string_view name);
  void SetFillPattern(std::string_view name);
  void SetLineColor(const PaintColor& color);
  void SetLineColorLine(std::string line);
  void SetLineShader(std::string_view name);
  /// The text colour setters set the underline colour too.
  void SetTextColor(const PaintColor& color);
  void SetTextColorLine(std::string line);
  void SetTextShader(std::string_view name);
  /// The latest RGB text colour as "#RRGGBB"; empty before one was set.
  const std::string& HexColorLine() const { return hex_color_line_; }
  void SetHighlightColor(const PaintColor& color);
  void SetHighlightColorLine(std::string line) { state_.text.highlight_color_line = std::move(line); }
  void SetUnderlineColor(const PaintColor& color);
  void SetUnderlineColorLine(std::string line) { state_.underline.color_line = std::move(line); }
  /// The background that `DrawPathEvenOdd` paints first, once after the mode became `kOpaqueBackground`.
  void SetBkColor(const PaintColor& color);
  void SetBkMode(int mode);
  const std::string& FillBkColor() const { return background_.color_line; }

  // The pen.

  void SetLineWidth(double width);
  double GetLineWidth() const { return state_.pen.width; }
  /// The width in thousandths of a point.
  int LineWidthThou() const;
  void SetMiterLimit(double limit);
  void SetLineCap(int cap);
  void SetLineJoin(int join);
  /// A length below 0.1 gives a solid line.
  void SetLineDash(double on, double off);
  void SetLineDashLine(std::string line);
  /// Takes blank-separated numbers; false, with nothing changed, when `values` holds anything else.
  bool SetLineDashEx(std::string_view values);
  /// Takes the array and the phase.
  void SetCustomLineDash(std::string_view operands);
  /// Puts back a pen taken from `State()`.
  void SetPen(PenState pen);

  // Text settings.

  /// Also resets the underline's width and distance. A size not above 0 becomes 1; a null font changes nothing.
  void SelectFont(TPDFFont* font, double size);
  TPDFFont* SelFont() const { return state_.font; }
  double TextSize() const { return state_.text_size; }
  /// A mode outside 0..7 becomes 0.
  void SetTextMode(int mode);
  void SetTextScaling(double percent);
  void SetTextRise(double rise);
  void SetTextCharSpacing(double spacing);
  void SetTextWordSpacing(double spacing);
  void SetTextSpacing(double line_spacing) { state_.text.line_spacing = line_spacing; }
  TPDFAlignment TextAlign() const { return state_.text.align; }
  void SetTextAlign(TPDFAlignment align) { state_.text.align = align; }
  void SetTextHighlight(TPDFHighlightStyle style) { state_.text.highlight = style; }
  void SetTextUnderline(TPDFUnderlineStyle style) { state_.underline.style = style; }
  void SetUnderlineDash(double on, double off);
  /// False, with nothing changed, unless `pattern` holds only blank-separated numbers.
  bool SetUnderlineCustomDash(std::string_view pattern, double phase);
  void SetUnderlineCustomDashFull(std::string line);
  void SetUnderlineWidth(double width) { state_.underline.width = width; }
  void SetUnderlineDistance(double distance) { state_.underline.distance = distance; }
  /// Puts back all underline settings taken from `State()`.
  void SetUnderline(UnderlineState underline) { state_.underline = std::move(underline); }
  bool UseKerning() const { return use_kerning_; }
  void SetUseKerning(bool use) { use_kerning_ = use; }
  /// Returns every text setting but the font to its default.
  void ClearTextFormatting();
  /// Where the latest single-line text ended.
  Point TextEnd() const { return text_end_; }
  void SetTextEnd(Point point) { text_end_ = point; }
  THTMLSettings& HTMLSettings() { return html_settings_; }
  MetafileState& Metafile() { return state_.metafile; }

  // The path under construction, which is written only when it is painted or made the clipping path.

  /// Discards any pending path and starts a new one.
  void StartPath(double x, double y);
  /// Starts another subpath.
  void MovePath(double x, double y);
  void AddLineToPath(double x, double y);
  void AddCurveToPath(double ax, double ay, double bx, double by, double x, double y);
  /// The four numbers are the operands of "re" as they stand.
  void AddBoxToPath(double x, double y, double width, double height);
  void ClosePath();
  /// Ends the pending path with "n"; it stays pending.
  void AbortPath();
  bool HasPath() const { return path_.started; }
  Point CurrentPoint() const { return path_.current; }
  void DrawPath(PaintMode mode);
  void DrawPathEvenOdd(PaintMode mode);
  void SetClippingPath() { FinishPath("W n"); }
  void SetClippingPathEvenOdd() { FinishPath("W* n"); }

 private:
  struct PendingPath {
    std::string lines;
    Point current;
    bool started = false;
  };
  struct Background {
    std::string color_line = "0 0 0 rg";
    int mode = 1;
  };
  static constexpr unsigned kAllLines = ~0U;
  static constexpr unsigned Bit(StateLine line) { return 1U << static_cast<unsigned>(line); }

  void AppendOperator(std::string& out, std::initializer_list<double> operands, std::string_view op) const;
  void FinishPath(std::string_view op);
  void RebuildLineWidth();
  void RebuildFontSpacing();

  std::string text_;
  size_t unchanged_size_ = 0;
  int precision_;
  ChangeHandler on_change_;
  bool updating_ = false;

  PainterState state_;
  unsigned changed_ = kAllLines;
  Background background_;
  bool background_mode_changed_ = true;
  std::string hex_color_line_;
  bool use_kerning_ = false;
  Point text_end_;
  THTMLSettings html_settings_;
  PendingPath path_;
};

/// The operator that paints a path in that mode by the nonzero rule.
std::string_view PaintOperator(PaintMode mode);

}  // namespace veldomark

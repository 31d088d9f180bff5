// Measuring and drawing plain text.
#include <algorithm>
#include <span>

#include "engine/api/drawing_support.h"
#include "engine/api/font_groups.h"
#include "engine/content/text/multi_line_text.h"
#include "engine/content/text/positioned_text.h"
#include "engine/content/text/single_line_text.h"
#include "engine/content/text/text_box.h"
#include "engine/content/text/text_metrics.h"
#include "engine/fonts/pdf_font.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

// Box options run from 0 to this value, both included.
constexpr int kLastBoxOption = 5;
constexpr int kLastFitPlacement = 2;
// Each base accepts itself and the next two numbers: 100, 101 and 102 are valid, 103 is not.
constexpr int kFitOptionBases[] = {0, 100, 1000, 2000, 3000, 4000};
// Rotated boxes take fewer bases, so 2001 works in FitTextBox but makes FitRotatedTextBox return
// 0.
constexpr int kRotatedFitOptionBases[] = {0, 100, 1000};

// Handed out as a view, so callers pass it straight on and do not keep it.
std::u16string_view BreakString(const FacadeState& state) { return state.Document().Settings().break_string; }

/// The painter for a method that draws.
TPDFPainter& DrawingPainter(FacadeState& state) {
  state.ChangeDocument();
  return state.TextPainter();
}

/// The painter for a method that measures the font.
TPDFPainter& MeasuringPainter(FacadeState& state) {
  state.ClearError();
  return state.TextPainter();
}

/// Text is not wrapped to less than the width of a "W".
double MinimumTextWidth(FacadeState& state) { return state.FromPoints(WideTextWidth(state.TextPainter(), u"W")); }

// Both 0 and 360 are allowed. NaN fails the comparisons, which is why the callers leave the angle
// out of their AllFinite test.
bool IsTurnAngle(double angle) { return angle >= 0 && angle <= 360; }

// Besides checking, this calls ChangeDocument for the box methods, which don't do so themselves
// and therefore have to call it first. The width is compared in the caller's unit; one equal to
// the minimum passes, and NaN fails.
bool IsValidTextBox(FacadeState& state, double width, int options) {
  state.ChangeDocument();
  return options >= 0 && options <= kLastBoxOption && MinimumTextWidth(state) <= width;
}

// For options 1002 the base 1000 matches, as 1002 lies within 1000 to 1002; 1003 matches no base.
bool IsFitOption(int options, std::span<const int> bases) {
  return std::ranges::any_of(bases, [&](int base) { return options >= base && options <= base + kLastFitPlacement; });
}

// A stretch of text that is drawn with one font. The font is only pointed to, not owned.
struct FontRun {
  TPDFFont* font;
  std::u16string text;
};

/// Each character takes the first font that has it, or else the first of all.
std::vector<FontRun> SplitByFont(std::u16string_view text, std::span<TPDFFont* const> fonts) {
  std::vector<FontRun> runs;
  // The loop has no step of its own: NextCodePoint moves `position` past the character it reads,
  // which may take two code units.
  for (size_t position = 0; position < text.size();) {
    const char32_t character = NextCodePoint(text, position);
    const auto found =
        std::ranges::find_if(fonts, [&](TPDFFont* font) { return font->UnicodeCharacterExists(character); });
    // Needs at least one font, which DrawFontGroupText makes sure of before it calls.
    TPDFFont* font = found == fonts.end() ? fonts.front() : *found;
    // Only the last run is compared, so the text keeps its order: if the first font has "a" and
    // "c" and only the second has "b", "abc" gives three runs and "acb" gives two.
    if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
    AppendCodePoint(runs.back().text, character);
  }
  return runs;
}

}  // namespace

double TZaltoPDF::GetTextHeight() { return state_->FromPoints(TextHeight(MeasuringPainter(*state_))); }

double TZaltoPDF::GetTextAscent() { return state_->FromPoints(TextAscent(MeasuringPainter(*state_))); }

double TZaltoPDF::GetTextDescent() { return state_->FromPoints(TextDescent(MeasuringPainter(*state_))); }

double TZaltoPDF::GetTextBound(int edge) {
  return state_->FromPoints(TextBound(MeasuringPainter(*state_), static_cast<FontEdge>(edge)));
}

// The selected font's FixWideText is applied first, and the width is that of the text it returns.
double TZaltoPDF::GetTextWidth(std::u16string_view text) {
  TPDFPainter& painter = MeasuringPainter(*state_);
  return state_->FromPoints(WideTextWidth(painter, painter.SelFont()->FixWideText(text)));
}

std::u16string TZaltoPDF::GetWrappedText(double width, std::u16string_view delimiter, std::u16string_view text) {
  // Written as a negated comparison so that a NaN width also ends here. A width equal to the
  // minimum is refused too.
  if (!(width > MinimumTextWidth(*state_))) return {};
  return GetWrappedWideText(state_->Painter(), state_->ToPoints(width), text, delimiter, BreakString(*state_));
}

// Has the same guard and arguments as GetWrappedText and differs in the function that builds the
// result.
std::u16string TZaltoPDF::GetWrappedTextBreakString(double width, std::u16string_view delimiter,
                                                    std::u16string_view text) {
  if (!(width > MinimumTextWidth(*state_))) return {};
  return GetWrappedWideTextBreakString(state_->Painter(), state_->ToPoints(width), text, delimiter,
                                       BreakString(*state_));
}

// A width that is too small gives a line count of 0, and the height is then 0 without LinesHeight
// being asked.
double TZaltoPDF::GetWrappedTextHeight(double width, std::u16string_view text) {
  const int line_count = GetWrappedTextLineCount(width, text);
  return line_count > 0 ? state_->FromPoints(LinesHeight(state_->Painter(), line_count)) : 0;
}

int TZaltoPDF::GetWrappedTextLineCount(double width, std::u16string_view text) {
  if (!(width > MinimumTextWidth(*state_))) return 0;
  return GetWrappedWideTextLineCount(state_->Painter(), state_->ToPoints(width), text, BreakString(*state_));
}

// Empty text counts as success and returns 1 with nothing drawn, whereas DrawRotatedText returns 0
// for it.
int TZaltoPDF::DrawText(double x_pos, double y_pos, std::u16string_view text) {
  state_->ChangeDocument();
  if (!AllFinite(x_pos, y_pos)) return 0;
  if (!text.empty()) DrawWideText(state_->TextPainter(), state_->ToPoint(x_pos, y_pos), text);
  return 1;
}

// `spacing` runs from the start of one character to the start of the next, whatever their widths:
// from x 10 with a spacing of 5 they start at 10, 15 and 20.
int TZaltoPDF::DrawSpacedText(double x_pos, double y_pos, double spacing, std::u16string_view text) {
  // Called for its effects alone, since each DrawText fetches the painter again; this way they
  // also happen for empty text.
  DrawingPainter(*state_);
  if (!AllFinite(x_pos, y_pos, spacing)) return 0;
  // Removing as many code units as FirstCharacter spans keeps a character of several units whole,
  // so `index` counts characters and not units.
  for (int index = 0; !text.empty(); ++index, text.remove_prefix(FirstCharacter(text).size())) {
    DrawText(x_pos + index * spacing, y_pos, FirstCharacter(text));
  }
  return 1;
}

int TZaltoPDF::DrawRotatedText(double x_pos, double y_pos, double angle, std::u16string_view text) {
  state_->ChangeDocument();
  if (text.empty() || !IsTurnAngle(angle) || !AllFinite(x_pos, y_pos)) return 0;
  DrawRotatedWideText(state_->TextPainter(), state_->ToPoint(x_pos, y_pos), angle, text);
  return 1;
}

int TZaltoPDF::DrawMultiLineText(double x_pos, double y_pos, std::u16string_view delimiter, std::u16string_view text) {
  state_->ChangeDocument();
  if (!AllFinite(x_pos, y_pos)) return 0;
  if (!text.empty()) DrawMultiLineWideText(state_->TextPainter(), state_->ToPoint(x_pos, y_pos), delimiter, text);
  return 1;
}

// Empty text returns 0 here, but 1 in DrawMultiLineText.
int TZaltoPDF::DrawRotatedMultiLineText(double x_pos, double y_pos, double angle, std::u16string_view delimiter,
                                        std::u16string_view text) {
  state_->ChangeDocument();
  if (text.empty() || !IsTurnAngle(angle) || !AllFinite(x_pos, y_pos)) return 0;
  DrawRotatedMultiLineWideText(state_->TextPainter(), state_->ToPoint(x_pos, y_pos), angle, delimiter, text);
  return 1;
}

// A width equal to the minimum is still drawn; only a smaller one returns 0.
int TZaltoPDF::DrawWrappedText(double x_pos, double y_pos, double width, std::u16string_view text) {
  TPDFPainter& painter = DrawingPainter(*state_);
  if (!AllFinite(x_pos, y_pos, width) || MinimumTextWidth(*state_) > width) return 0;
  if (!text.empty()) {
    DrawWrappedWideText(painter, state_->ToPoint(x_pos, y_pos), state_->ToPoints(width), text, BreakString(*state_));
  }
  return 1;
}

// Returns what DrawWideTextBox answers and not a fixed 1, so a box that passes the checks can
// still give another number.
int TZaltoPDF::DrawTextBox(double left, double top, double width, double height, std::u16string_view text,
                           int options) {
  if (!IsValidTextBox(*state_, width, options) || !AllFinite(left, top, width, height)) return 0;
  return DrawWideTextBox(state_->Painter(), state_->ToBox(left, top, width, height), text,
                         TextBoxOptions::FromBoxCode(options), BreakString(*state_));
}

// Goes through the longer method with zeros for border, radius and draw options, so both share one
// set of checks.
int TZaltoPDF::DrawRotatedTextBox(double left, double top, double width, double height, double angle,
                                  std::u16string_view text, int options) {
  return DrawRotatedTextBoxEx(left, top, width, height, angle, text, options, 0, 0, 0);
}

int TZaltoPDF::DrawRotatedTextBoxEx(double left, double top, double width, double height, double angle,
                                    std::u16string_view text, int options, int border, int radius, int draw_options) {
  if (!IsValidTextBox(*state_, width, options) || !AllFinite(left, top, width, height, angle)) return 0;
  // A border number outside the known shapes does not fail the call; the box is drawn with the
  // shape kNone.
  const auto shape = ToEnum(border, TextBoxBorder::Shape::kRounded).value_or(TextBoxBorder::Shape::kNone);
  return DrawRotatedWideTextBox(state_->Painter(), state_->ToBox(left, top, width, height), angle, text,
                                TextBoxOptions::FromBoxCode(options), BreakString(*state_),
                                {shape, static_cast<double>(radius), ToPaintMode(draw_options)});
}

// The box has only a size of its own, and its place and turn come from the matrix. Width and
// height are converted to points, but the matrix is passed on as given, so mdx and mdy are not
// converted.
int TZaltoPDF::DrawTextBoxMatrix(double width, double height, std::u16string_view text, int options, double m11,
                                 double m12, double m21, double m22, double mdx, double mdy) {
  const Matrix matrix{m11, m12, m21, m22, mdx, mdy};
  if (!IsValidTextBox(*state_, width, options) || !AllFinite(width, height) || !matrix.IsFinite()) return 0;
  return DrawWideTextBoxMatrix(state_->Painter(), state_->ToPoints(width), state_->ToPoints(height), text,
                               TextBoxOptions::FromBoxCode(options), BreakString(*state_), matrix);
}

// Unlike DrawTextBox, this does not compare the width with the minimum for a "W". It returns 1 as
// soon as the arguments pass.
int TZaltoPDF::FitTextBox(double left, double top, double width, double height, std::u16string_view text, int options) {
  state_->ChangeDocument();
  if (!IsFitOption(options, kFitOptionBases) || !AllFinite(left, top, width, height)) return 0;
  FitWideTextBox(state_->TextPainter(), state_->ToBox(left, top, width, height), text,
                 TextBoxOptions::FromFitCode(options), BreakString(*state_));
  return 1;
}

int TZaltoPDF::FitRotatedTextBox(double left, double top, double width, double height, double angle,
                                 std::u16string_view text, int options) {
  state_->ChangeDocument();
  if (!IsFitOption(options, kRotatedFitOptionBases) || !AllFinite(left, top, width, height, angle)) return 0;
  FitRotatedWideTextBox(state_->TextPainter(), state_->ToBox(left, top, width, height), angle, text,
                        TextBoxOptions::FromFitCode(options), BreakString(*state_));
  return 1;
}

// A radius of 0 is refused. The angle may be any finite number and is not held to 0 to 360 as in
// DrawRotatedText.
int TZaltoPDF::DrawTextArc(double x_pos, double y_pos, double radius, double angle, std::u16string_view text,
                           int draw_options) {
  state_->ChangeDocument();
  if (text.empty() || draw_options < 0 || draw_options > 1) return 0;
  if (radius == 0 || !AllFinite(x_pos, y_pos, radius, angle)) return 0;
  DrawWideTextArc(state_->TextPainter(),
                  {state_->ToPoint(x_pos, y_pos), state_->ToPoints(radius), angle, draw_options == 1}, text);
  return 1;
}

int TZaltoPDF::AppendText(std::u16string_view text) {
  state_->ChangeDocument();
  // The namespace is needed because the method of the same name hides the free function inside
  // this class.
  if (!text.empty()) veldomark::AppendText(state_->TextPainter(), text);
  return 1;
}

// The space is a multiple of the text height: 0.5 at a height of 12 points gives 6 points.
// TextHeight is already in points, so nothing is converted.
int TZaltoPDF::AppendSpace(double relative_space) {
  TPDFPainter& painter = DrawingPainter(*state_);
  if (!AllFinite(relative_space)) return 0;
  veldomark::AppendSpace(painter, relative_space * TextHeight(painter));
  return 1;
}

int TZaltoPDF::DrawFontGroupText(std::u16string_view font_group_name, double x_pos, double y_pos,
                                 std::u16string_view text) {
  const std::vector<TPDFFont*> fonts =
      state_->Family<UnicodeFontGroups>().Find(font_group_name, state_->ChangeDocument());
  if (text.empty() || fonts.empty() || !AllFinite(x_pos, y_pos)) return 0;
  TPDFPainter& painter = state_->Painter();
  // Read once before the loop, so all runs get the same size; a painter without a size above 0
  // falls back to the default.
  const double size = painter.TextSize() > 0 ? painter.TextSize() : kDefaultTextSize;
  const std::vector<FontRun> runs = SplitByFont(text, fonts);
  // Each font is selected, entered in the page resources and given to the painter before its run
  // is drawn. The first run is placed at the position and the later ones are appended to it. The
  // font of the last run stays selected afterwards.
  for (const FontRun& run : runs) {
    state_->Selection().font = run.font;
    state_->Pages().Resources().UseFont(*run.font);
    painter.SelectFont(run.font, size);
    &run == &runs.front() ? DrawWideText(painter, {x_pos, y_pos}, run.text) : veldomark::AppendText(painter, run.text);
  }
  return 1;
}

int TZaltoPDF::DrawUniscribeText(double x_pos, double y_pos, std::u16string_view text, int /*options*/) {
  state_->ChangeDocument();
  // A font has to be selected before this point, because the shaping below is done by the
  // painter's selected font.
  if (!state_->Selection().font || !AllFinite(x_pos, y_pos)) return 0;
  TPDFPainter& painter = state_->TextPainter();
  const std::optional<TZovGlyphList> glyphs = painter.SelFont()->ShapeText(text);
  if (glyphs) DrawGlyphList(painter, state_->ToPoint(x_pos, y_pos), *glyphs);
  // When ShapeText gives no glyph list, nothing is drawn and the result is 0.
  return glyphs.has_value();
}

}  // namespace veldomark

/*
 * Measures text, encodes it and writes the content stream operators around it. TextMeasurer first
 * sums plain glyph units and counts, and applies size, spacing and scaling only when a width is
 * asked for, so one extent can be extended character by character. Highlights and underlines are
 * paths, which a PDF text object may not contain, so they belong outside the one that
 * BeginStyledText opens. They borrow the painter's fill colour or pen and put it back, while the
 * frame classes undo their coordinate changes on destruction.
 */
#include "engine/content/text/typesetter.h"

#include <algorithm>

#include "engine/content/shapes.h"
#include "engine/content/text/text_metrics.h"
#include "engine/fonts/pdf_font.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr int kRotationPrecision = 8;
// Added at the left and the right only; the height gets no margin.
constexpr double kHighlightMargin = 0.5;
// In multiples of the font size.
constexpr double kUnderlineGap = 0.125;
constexpr double kStrikeoutHeight = 0.3;

bool HasFontOfType(const TPDFPainter& painter, TPDFFontType type) {
  return painter.SelFont() && painter.SelFont()->FontType() == type;
}

// The width must be set before the dash, whose lengths are multiples of it: 3 on and 2 off at
// width 0.5 give 1.5 and 1. A custom dash is taken as it stands, and only if neither length is 0.
void SelectUnderlinePen(TPDFPainter& painter, double line_width) {
  const UnderlineState& underline = painter.State().underline;
  painter.SetLineColorLine(underline.color_line);
  painter.SetLineWidth(line_width);
  if (underline.custom_dash.empty() || underline.dash_on == 0 || underline.dash_off == 0) {
    painter.SetLineDash(underline.dash_on * painter.GetLineWidth(), underline.dash_off * painter.GetLineWidth());
  } else {
    painter.SetLineDashLine(underline.custom_dash);
  }
}

void AddShift(TPDFPainter& painter, Point by) { painter.AddMatrix(Matrix::Translation(by.x, by.y)); }

void AddTurn(TPDFPainter& painter, double angle, Point origin = {}) {
  AddRotationOperands(painter, angle);
  painter.AddOperator({origin.x, origin.y}, "cm");
}

}  // namespace

// With a CJK font the bytes 4E 2D become the one unit 4E2D; otherwise they become the two units
// 004E and 002D.
std::u16string CodesToUnits(const TPDFPainter& painter, std::string_view codes) {
  return HasFontOfType(painter, TPDFFontType::kCJK) ? Utf16BEToWide(codes) : Latin1ToWide(codes);
}

std::string UnitsToCodes(const TPDFPainter& painter, std::u16string_view units) {
  return HasFontOfType(painter, TPDFFontType::kCJK) ? WideToUtf16BE(units) : WideLowBytes(units);
}

int CountSpaces(std::u16string_view text) {
  return static_cast<int>(std::ranges::count_if(text, [](char16_t c) { return c == u' ' || c == kNoBreakSpace; }));
}

std::u16string_view FirstCharacter(std::u16string_view text) {
  size_t end = 0;
  NextCodePoint(text, end);
  return text.substr(0, end);
}

TextExtent TextMeasurer::Extent(std::u16string_view text) const {
  TPDFFont* font = painter_.SelFont();
  if (!font) return {};
  // Length and spaces stay 0 here, which is what keeps character and word spacing out of a Unicode
  // font's width.
  if (form_ == TextForm::kWide && font->FontType() == TPDFFontType::kUnicode) return {font->GetUnicodeWidth(text)};
  TextExtent extent{0, std::ssize(text), CountSpaces(text)};
  for (const char16_t unit : text) {
    extent.glyph_units += form_ == TextForm::kWide ? font->CharWidth(unit) : font->CodeWidth(unit);
  }
  return extent;
}

// Scaling is a percentage and covers the spacing too. At size 12, 2000 glyph units, 3 characters
// spaced by 1 and one blank widened by 3 give 24 + 3 + 3 = 30, or 15 at a scaling of 50.
double TextMeasurer::Width(const TextExtent& extent) const {
  const TextFormat& format = painter_.State().text;
  return (static_cast<double>(extent.glyph_units) * painter_.TextSize() / kGlyphUnitsPerEm +
          format.char_spacing * static_cast<double>(extent.length) +
          format.word_spacing * static_cast<double>(extent.spaces)) *
         format.scaling / 100;
}

double TextMeasurer::InkWidth(const TextExtent& extent) const {
  const TextFormat& format = painter_.State().text;
  return Width(extent) - format.scaling / 100 * format.char_spacing;
}

// Steps by whole characters, so a surrogate pair is never split. With glyphs of 5 points and a
// spacing of 1, two characters need 5 + 1 + 5 = 11 and fit into 11; a third would need 17. The
// first is taken untested, so a caller that loops over the rest always advances.
size_t TextMeasurer::FittingLength(std::u16string_view text, double width) const {
  TextExtent extent;
  size_t length = 0;
  while (length < text.size()) {
    const std::u16string_view character = FirstCharacter(text.substr(length));
    extent = extent + Extent(character);
    if (length > 0 && InkWidth(extent) > width) break;
    length += character.size();
  }
  return length;
}

std::string EncodeText(const TPDFPainter& painter, std::u16string_view text, TextForm form) {
  const bool keeps_no_break_spaces = form == TextForm::kWide ? HasFontOfType(painter, TPDFFontType::kUnicode)
                                                             : !HasFontOfType(painter, TPDFFontType::kCJK);
  std::u16string units(text);
  if (!keeps_no_break_spaces) std::ranges::replace(units, kNoBreakSpace, u' ');
  return form == TextForm::kWide ? painter.SelFont()->GetCharacterCodes(units) : UnitsToCodes(painter, units);
}

// Numbers in a "TJ" are thousandths of the size and are subtracted, hence the minus sign: 3 points
// at size 12 give -250. Each piece ends with its blank, so the gap follows it. A font without a
// descendant gets the whole text as one string, with no gaps.
void ShowWordSpacedText(TPDFPainter& painter, std::u16string_view text, double word_spacing) {
  const std::string gap = std::to_string(-ToInteger(word_spacing * kGlyphUnitsPerEm / painter.TextSize()).value_or(0));
  const std::u16string_view blanks = HasFontOfType(painter, TPDFFontType::kUnicode) ? u" " : u" \u00A0";
  std::string line = "[(";
  while (painter.SelFont()->HasDescendantFont() && text.find_first_of(blanks) != text.npos) {
    const std::u16string_view word = text.substr(0, text.find_first_of(blanks) + 1);
    line += TPDFPainter::EscapeText(EncodeText(painter, word, TextForm::kWide)) + ")" + gap + "(";
    text.remove_prefix(word.size());
  }
  painter.Add(line + TPDFPainter::EscapeText(EncodeText(painter, text, TextForm::kWide)) + ")]TJ");
}

double AlignmentOffset(const TPDFPainter& painter, double width) {
  if (painter.TextAlign() == TPDFAlignment::kCenter) return width / 2;
  return painter.TextAlign() == TPDFAlignment::kRight ? width : 0;
}

void BeginStyledText(TPDFPainter& painter) {
  using enum StateLine;
  painter.WriteChanged({kTextMode});
  // The pen matters only to a text mode that strokes the glyphs, so for others its changes stay
  // unwritten.
  if (painter.State().text.StrokesGlyphs()) painter.WriteChanged({kLineColor, kLineWidth, kLineDash});
  painter.WriteChanged({kFont, kFontColor, kFontScaling, kFontRise, kFontSpacing});
  painter.BeginText();
}

void AddTextMatrix(TPDFPainter& painter, Point origin) { painter.AddOperator({1, 0, 0, 1, origin.x, origin.y}, "Tm"); }

void DrawHighlight(TPDFPainter& painter, Point start, double width) {
  const TextFormat& format = painter.State().text;
  if (format.highlight == TPDFHighlightStyle::kNone) return;
  // A copy, because the next call overwrites the line in the painter's state.
  const std::string fill_color_line = painter.State().fill_color_line;
  painter.SetFillColorLine(format.highlight_color_line);
  const PageBox box{start.x - kHighlightMargin, start.y + TextBound(painter, FontEdge::kTop) + format.rise,
                    width + 2 * kHighlightMargin, TextHeight(painter)};
  if (format.highlight == TPDFHighlightStyle::kRounded) {
    RoundedRectangle(painter, box, box.height / 4, kPaintFill);
  } else {
    Rectangle(painter, box, kPaintFill);
  }
  painter.SetFillColorLine(fill_color_line);
}

void DrawUnderline(TPDFPainter& painter, Point start, double width, double line_width) {
  const UnderlineState& underline = painter.State().underline;
  if (underline.style == TPDFUnderlineStyle::kNone) return;
  const PenState pen = painter.State().pen;
  SelectUnderlinePen(painter, line_width);
  const auto draw = [&](double height) { DrawLine(painter, start + Point{0, height}, start + Point{width, height}); };
  // At size 16 and distance 0 the gap is 2: a double underline lies at -2 and -4, and an overline
  // 2 above the ascent. A positive distance moves lines below the baseline down, and the others
  // up.
  const double gap = painter.TextSize() * kUnderlineGap + underline.distance;
  if (underline.style == TPDFUnderlineStyle::kStrikeout) {
    draw(painter.TextSize() * kStrikeoutHeight + underline.distance);
  } else if (underline.style == TPDFUnderlineStyle::kOver) {
    draw(TextAscent(painter) + gap);
  } else {
    draw(-gap);
    if (underline.style == TPDFUnderlineStyle::kDouble) draw(-2 * gap);
  }
  painter.SetPen(pen);
}

// Both layouts give the same coordinates, since a later "cm" acts on points before an earlier one.
RotatedFrame::RotatedFrame(TPDFPainter& painter, Point origin, double angle, Layout layout)
    : painter_(painter), origin_(origin), angle_(angle), saved_precision_(painter.PDFPrecNum()) {
  painter.SetPDFPrecNum(kRotationPrecision);
  if (layout == Layout::kShiftThenTurn) AddShift(painter, origin);
  AddTurn(painter, angle, layout == Layout::kOneMatrix ? origin : Point());
}

// The steps are undone in reverse: first the turn, then the shift. The precision may drop back
// only after both are written, or the inverse would be rounded differently from the matrix it
// cancels.
RotatedFrame::~RotatedFrame() {
  AddTurn(painter_, -angle_);
  AddShift(painter_, origin_ * -1);
  painter_.SetPDFPrecNum(saved_precision_);
  painter_.Changed();
}

MatrixFrame::MatrixFrame(TPDFPainter& painter, const Matrix& matrix) : painter_(painter) {
  painter.Add("q");
  painter.AddMatrix(matrix);
}

// Written last, the scaling acts first: in a box of 200 by 50 the corner (200, 50) becomes (1, 1),
// which `matrix` then places. Neither side may be 0.
MatrixFrame::MatrixFrame(TPDFPainter& painter, const Matrix& matrix, double width, double height)
    : MatrixFrame(painter, matrix) {
  painter.AddMatrix(Matrix::Scaling(1 / width, 1 / height));
}

}  // namespace veldomark

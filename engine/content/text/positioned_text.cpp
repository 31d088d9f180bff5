/*
 * Writes one line of text whose character or glyph positions come from given advances instead of
 * the font's widths alone. Both entry functions sum the advances into a width, use it to align the
 * start, and then correct the position between characters, one with Td moves and the other with
 * numbers in a TJ array.
 */
#include "engine/content/text/positioned_text.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "engine/content/text/typesetter.h"
#include "engine/fonts/pdf_font.h"
#include "platform/system/byte_order.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

// In multiples of the font size.
constexpr double kRegularUnderlineWidth = 0.04;
constexpr double kBoldUnderlineWidth = 0.08;

void ShowAdvancedCharacters(TPDFPainter& painter, std::u16string_view text, std::span<const double> advances) {
  const TextMeasurer measurer(painter, TextForm::kWide);
  double move = 0;
  for (size_t index = 0; index < text.size();) {
    const std::u16string_view character = FirstCharacter(text.substr(index));
    painter.AddOperator({move, 0}, "Td");
    painter.AddTextString(EncodeText(painter, character, TextForm::kWide), "Tj");
    const size_t end = index + character.size();
    // Td counts from the previous Td, so each move is the advance of the character just shown. A
    // surrogate pair takes the sum of its two entries: 7 and 0 give 7. Characters not fully
    // covered by `advances` fall back to the font's width.
    move = end <= advances.size() ? std::reduce(advances.begin() + index, advances.begin() + end)
                                  : measurer.Width(character);
    index = end;
  }
}

}  // namespace

void DrawSpacedText(TPDFPainter& painter, Point at, double angle_tenths, std::u16string_view text,
                    std::span<const double> advances) {
  TPDFFont* font = painter.SelFont();
  if (!font) return;
  const double width = advances.empty()
                           ? TextMeasurer(painter, TextForm::kWide).InkWidth(text)
                           : std::reduce(advances.begin(), advances.begin() + std::min(text.size(), advances.size()));
  const Matrix rotation = Matrix::Rotation(DegreesToRadians(angle_tenths / 10));
  // The alignment shift follows the turned baseline. At 900 tenths, right-aligned text 100 points
  // wide starts 100 points below `at`.
  at = at - rotation.Apply({AlignmentOffset(painter, width), 0});
  painter.SetTextEnd(at + Point{width, 0});

  std::optional<MatrixFrame> frame;
  if (angle_tenths != 0) {
    // Translating before rotating makes the text turn about its start, which is then the origin.
    frame.emplace(painter, Matrix::Translation(at.x, at.y));
    painter.AddMatrix(rotation);
    at = {};
  }
  DrawHighlight(painter, at, width);
  BeginStyledText(painter);
  AddTextMatrix(painter, at);
  if (advances.size() >= 2 && !text.empty()) {
    ShowAdvancedCharacters(painter, text, advances);
  } else {
    painter.AddTextString(EncodeText(painter, text, TextForm::kWide), "Tj");
  }
  painter.Add("ET");
  const bool bold = Contains(font->FontName(), "[Bold");
  DrawUnderline(painter, at, width, painter.TextSize() * (bold ? kBoldUnderlineWidth : kRegularUnderlineWidth));
  painter.Changed();
}

void DrawGlyphList(TPDFPainter& painter, Point at, std::span<const TZovGlyphItem> glyphs) {
  TPDFFont* font = painter.SelFont();
  if (!font) return;
  TextExtent extent;
  for (const TZovGlyphItem& glyph : glyphs) extent.glyph_units += glyph.advance;
  const double width = TextMeasurer(painter, TextForm::kWide).Width(extent);
  at.x -= AlignmentOffset(painter, width);

  BeginStyledText(painter);
  AddTextMatrix(painter, at);
  painter.Add("[");
  for (const TZovGlyphItem& glyph : glyphs) {
    std::string code;
    AppendBigEndian(code, glyph.glyph_id, 2);
    painter.AddTextString(code, "");
    // TJ subtracts its numbers, in thousandths of the font size. A glyph 600 wide with an advance
    // of 550 gets 50, which pulls the next glyph back so that the net move is 550.
    painter.AddNumber(font->GetUnicodeGlyphWidth(glyph.glyph_id) - glyph.advance);
  }
  painter.Add("] TJ");
  painter.Add("ET");
  painter.SetTextEnd(at + Point{width, 0});
  painter.Changed();
}

}  // namespace veldomark

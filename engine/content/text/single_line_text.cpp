/*
 * Draws single lines of text, straight, turned or bent along a circle. The variants come together
 * in DrawLineOfText, which measures, aligns, decorates and shows the text and then records where
 * it ended. AppendText and AppendSpace build on that recorded end, so they depend on what was
 * drawn before.
 */
#include "engine/content/text/single_line_text.h"

#include <cmath>
#include <numbers>

#include "engine/content/text/typesetter.h"
#include "engine/fonts/pdf_font.h"

namespace veldomark {
namespace {

void ShowKernedText(TPDFPainter& painter, std::u16string_view text, TextForm form) {
  painter.Add("[");
  size_t piece_start = 0;
  // The text is cut only where a pair has a kerning amount. If both pairs in "AVA" have 80, the
  // array holds A, 80, V, 80, A; a positive number draws the neighbours together.
  for (size_t i = 1; i < text.size(); ++i) {
    const int amount = painter.SelFont()->GetKernAmount(text[i - 1], text[i]);
    if (amount == 0) continue;
    painter.AddTextString(EncodeText(painter, text.substr(piece_start, i - piece_start), form), "");
    painter.AddNumber(amount);
    piece_start = i;
  }
  painter.AddTextString(EncodeText(painter, text.substr(piece_start), form), "] TJ");
}

void ShowText(TPDFPainter& painter, std::u16string_view text, TextForm form) {
  const double word_spacing = painter.State().text.word_spacing;
  if (painter.UseKerning() && !text.empty() && painter.SelFont()->FontType() != TPDFFontType::kCJK) {
    // Kerning is chosen before word spacing, so the order of these branches matters. The separate
    // wide branch exists because Tw affects only the single-byte code 32.
    ShowKernedText(painter, text, form);
  } else if (word_spacing != 0 && form == TextForm::kWide) {
    ShowWordSpacedText(painter, text, word_spacing);
  } else {
    painter.AddTextString(EncodeText(painter, text, form), "Tj");
  }
}

void DrawLineOfText(TPDFPainter& painter, Point at, std::u16string_view text, TextForm form) {
  if (!painter.SelFont()) return;
  const TextMeasurer measurer(painter, form);
  const TextExtent extent = measurer.Extent(text);
  const double width = measurer.InkWidth(extent);
  at.x -= AlignmentOffset(painter, width);

  DrawHighlight(painter, at, width);
  BeginStyledText(painter);
  AddTextMatrix(painter, at);
  ShowText(painter, text, form);
  painter.Add("ET");
  // The end uses the text's full width, not the ink width that alignment and underline use, so
  // appended text continues from the complete advance.
  painter.SetTextEnd({at.x + measurer.Width(extent), at.y});
  DrawUnderline(painter, at, width, painter.State().underline.width);
  painter.Changed();
}

void DrawRotatedLine(TPDFPainter& painter, Point at, double angle, std::u16string_view text, TextForm form) {
  const RotatedFrame frame(painter, at, angle, RotatedFrame::Layout::kOneMatrix);
  DrawLineOfText(painter, {}, text, form);
}

Point Direction(double degrees) { return {std::cos(DegreesToRadians(degrees)), std::sin(DegreesToRadians(degrees))}; }

void DrawAlongArc(TPDFPainter& painter, const TextArc& arc, std::u16string_view text, TextForm form) {
  if (arc.radius == 0) return;
  const TextMeasurer measurer(painter, form);
  // At radius 100 one point of text covers about 0.573 degrees. Anticlockwise text takes a
  // negative value, so its angle falls as it advances.
  const double degrees_per_point = (arc.anticlockwise ? -360 : 360) / (2 * std::numbers::pi * arc.radius);
  const double flip = arc.anticlockwise ? 180 : 0;
  // Alignment is settled here for the whole text, as an angle. It must be read before the scope
  // below forces left alignment, which keeps the single characters from being shifted again.
  double angle = arc.angle - AlignmentOffset(painter, measurer.Width(text) * degrees_per_point);

  const ScopedAlignment left_aligned(painter, TPDFAlignment::kLeft);
  while (!text.empty()) {
    const std::u16string_view character = FirstCharacter(text);
    const double width = measurer.Width(character);
    const double middle = angle + width * degrees_per_point / 2;
    const double rotation = flip - middle;
    // The middle of the character sits on the circle, and half its width is stepped back along its
    // own baseline. At the bottom, `middle` is 180 and the rotation 180 - 180 = 0, so the text
    // stands upright.
    const Point start = arc.center + Direction(90 - middle) * arc.radius - Direction(rotation) * (width / 2);
    DrawRotatedLine(painter, start, rotation, character, form);
    angle += width * degrees_per_point;
    text.remove_prefix(character.size());
  }
}

}  // namespace

void DrawWideText(TPDFPainter& painter, Point at, std::u16string_view text) {
  DrawLineOfText(painter, at, text, TextForm::kWide);
}

void DrawText(TPDFPainter& painter, Point at, std::string_view codes) {
  DrawLineOfText(painter, at, CodesToUnits(painter, codes), TextForm::kCodes);
}

void AppendText(TPDFPainter& painter, std::u16string_view text) {
  // The recorded end is where the new text starts, so centring or right alignment would move it
  // over the old text.
  const ScopedAlignment left_aligned(painter, TPDFAlignment::kLeft);
  DrawWideText(painter, painter.TextEnd(), text);
}

void AppendSpace(TPDFPainter& painter, double space) { painter.SetTextEnd(painter.TextEnd() + Point{space, 0}); }

void DrawRotatedWideText(TPDFPainter& painter, Point at, double angle, std::u16string_view text) {
  DrawRotatedLine(painter, at, angle, text, TextForm::kWide);
}

void DrawRotatedText(TPDFPainter& painter, Point at, double angle, std::string_view codes) {
  DrawRotatedLine(painter, at, angle, CodesToUnits(painter, codes), TextForm::kCodes);
}

void DrawWideTextArc(TPDFPainter& painter, const TextArc& arc, std::u16string_view text) {
  DrawAlongArc(painter, arc, text, TextForm::kWide);
}

void DrawTextArc(TPDFPainter& painter, const TextArc& arc, std::string_view codes) {
  DrawAlongArc(painter, arc, CodesToUnits(painter, codes), TextForm::kCodes);
}

}  // namespace veldomark

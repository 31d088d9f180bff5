// How text looks: colours, size, spacing, highlight, underline, kerning and named styles.
#include "engine/api/drawing_support.h"
#include "engine/api/font_settings.h"
#include "engine/document/drawing/text_styles.h"
#include "engine/fonts/pdf_font.h"
#include "platform/system/unicode.h"

namespace veldomark {

int TZaltoPDF::SetTextColor(double red, double green, double blue) {
  state_->Painter().SetTextColor({red, green, blue});
  return 1;
}

int TZaltoPDF::SetTextColorCMYK(double c, double m, double y, double k) {
  return SetOnPainter(*state_, UseCMYKColor(*state_, c, m, y, k), &TPDFPainter::SetTextColor);
}

int TZaltoPDF::SetTextColorSep(std::u16string_view color_name, double tint) {
  return SetOnPainter(*state_, UseSeparationColor(*state_, color_name, tint), &TPDFPainter::SetTextColor);
}

int TZaltoPDF::SetTextShader(std::u16string_view shader_name) {
  // The feature check comes first: when it refuses, && stops there, so UseShader never runs and
  // the painter keeps its present fill.
  return CheckPDFAFeature(*state_, TZovPDFAFeature::kShading) &&
         SetOnPainter(*state_, UseShader(*state_, shader_name), &TPDFPainter::SetTextShader);
}

int TZaltoPDF::SetTextAlign(int text_align) {
  // A number outside the enum falls back to left and still gives 1: 5 is kLastJustified, but 6
  // aligns left.
  state_->Painter().SetTextAlign(ToEnum(text_align, TPDFAlignment::kLastJustified).value_or(TPDFAlignment::kLeft));
  return 1;
}

int TZaltoPDF::SetTextSize(double text_size) {
  // NaN and infinities are refused before the font is touched, so the old size stays in force.
  if (!AllFinite(text_size)) return 0;
  // A size is set by selecting the current font again, which also ends any custom underline width
  // and distance. Set those after the size.
  state_->TextPainter().SelectFont(state_->Selection().font, text_size);
  return 1;
}

double TZaltoPDF::GetTextSize() { return state_->Painter().TextSize(); }

int TZaltoPDF::SetTextSpacing(double spacing) {
  return SetOnPainter(*state_, state_->ToPoints(spacing), &TPDFPainter::SetTextSpacing);
}

int TZaltoPDF::SetTextMode(int text_mode) {
  state_->Painter().SetTextMode(text_mode);
  return 1;
}

int TZaltoPDF::SetTextScaling(double scale_percentage) {
  return SetOnPainter(*state_, scale_percentage, &TPDFPainter::SetTextScaling);
}

// Unlike the spacing setters, this passes its value on without ToPoints, so the rise is in points
// whatever the document's unit.
int TZaltoPDF::SetTextRise(double rise) { return SetOnPainter(*state_, rise, &TPDFPainter::SetTextRise); }

int TZaltoPDF::SetTextWordSpacing(double word_spacing) {
  return SetOnPainter(*state_, state_->ToPoints(word_spacing), &TPDFPainter::SetTextWordSpacing);
}

int TZaltoPDF::SetTextCharSpacing(double char_spacing) {
  return SetOnPainter(*state_, state_->ToPoints(char_spacing), &TPDFPainter::SetTextCharSpacing);
}

int TZaltoPDF::SetTextHighlight(int highlight) {
  // As with alignment, an unknown number is no failure: 2 is rounded, while 3 removes the
  // highlight and returns 1.
  state_->Painter().SetTextHighlight(
      ToEnum(highlight, TPDFHighlightStyle::kRounded).value_or(TPDFHighlightStyle::kNone));
  return 1;
}

int TZaltoPDF::SetTextHighlightColor(double red, double green, double blue) {
  state_->Painter().SetHighlightColor({red, green, blue});
  return 1;
}

int TZaltoPDF::SetTextHighlightColorCMYK(double c, double m, double y, double k) {
  return SetOnPainter(*state_, UseCMYKColor(*state_, c, m, y, k), &TPDFPainter::SetHighlightColor);
}

int TZaltoPDF::SetTextHighlightColorSep(std::u16string_view color_name, double tint) {
  return SetOnPainter(*state_, UseSeparationColor(*state_, color_name, tint), &TPDFPainter::SetHighlightColor);
}

int TZaltoPDF::SetTextUnderline(int underline) {
  state_->Painter().SetTextUnderline(ToEnum(underline, TPDFUnderlineStyle::kOver).value_or(TPDFUnderlineStyle::kNone));
  return 1;
}

int TZaltoPDF::SetTextUnderlineColor(double red, double green, double blue) {
  state_->Painter().SetUnderlineColor({red, green, blue});
  return 1;
}

int TZaltoPDF::SetTextUnderlineColorCMYK(double c, double m, double y, double k) {
  return SetOnPainter(*state_, UseCMYKColor(*state_, c, m, y, k), &TPDFPainter::SetUnderlineColor);
}

int TZaltoPDF::SetTextUnderlineColorSep(std::u16string_view color_name, double tint) {
  return SetOnPainter(*state_, UseSeparationColor(*state_, color_name, tint), &TPDFPainter::SetUnderlineColor);
}

int TZaltoPDF::SetTextUnderlineDash(double dash_on, double dash_off) {
  if (!AllFinite(dash_on, dash_off)) return 0;
  state_->Painter().SetUnderlineDash(dash_on, dash_off);
  return 1;
}

int TZaltoPDF::SetTextUnderlineCustomDash(std::u16string_view dash_pattern, double dash_phase) {
  // Commas become blanks before the painter sees the pattern, so "3,2" and "3 2" mean the same.
  // Only the phase is checked for being finite here.
  return AllFinite(dash_phase) &&
         state_->Painter().SetUnderlineCustomDash(ReplaceAll(WideToAnsi(dash_pattern), ",", " "), dash_phase);
}

int TZaltoPDF::SetTextUnderlineWidth(double underline_width) {
  return SetOnPainter(*state_, underline_width, &TPDFPainter::SetUnderlineWidth);
}

int TZaltoPDF::SetTextUnderlineDistance(double underline_distance) {
  return SetOnPainter(*state_, underline_distance, &TPDFPainter::SetUnderlineDistance);
}

int TZaltoPDF::SetBreakString(std::u16string_view new_break_string) {
  // The string belongs to the selected document's settings rather than to the painter.
  state_->Document().Settings().break_string = new_break_string;
  return 1;
}

int TZaltoPDF::ClearTextFormatting() {
  state_->Painter().ClearTextFormatting();
  return 1;
}

int TZaltoPDF::UseKerning(int kern) {
  const std::optional<TKernSupport> support = ToEnum(kern, TKernSupport::kNoLoad);
  // Here an unknown number is refused instead of replaced by a default: 3 gives 0 and changes
  // neither of the two settings below.
  if (!support) return 0;
  state_->Family<FontSettings>().kern_support = *support;
  // Loading and use are switched separately. Only 1 turns use on in the painter; 0 and 2 both turn
  // it off and differ only in kern_support.
  state_->Painter().SetUseKerning(support == TKernSupport::kLoadAndUse);
  return 1;
}

int TZaltoPDF::FontHasKerning() { return state_->Selection().font && state_->Selection().font->HasKernData(); }

int TZaltoPDF::GetKerning(std::u16string_view char_pair) {
  TPDFFont* font = state_->Selection().font;
  // The length counts UTF-16 units, so "AV" is a pair but "A" or "AVA" is not. A result of 0 can
  // mean no font, a wrong length or no adjustment.
  return font && char_pair.size() == 2 ? font->GetKernAmount(char_pair[0], char_pair[1]) : 0;
}

int TZaltoPDF::SetKerning(std::u16string_view char_pair, int adjustment) {
  TPDFFont* font = state_->Selection().font;
  if (!font || char_pair.size() != 2) return 0;
  font->SetKernAmount(char_pair[0], char_pair[1], adjustment);
  return 1;
}

int TZaltoPDF::SaveStyle(std::u16string_view style_name) {
  // A font must be selected before the style is stored, because the font and size are part of it.
  state_->EnsureFont();
  state_->Document().Component<TextStyles>().SaveStyle(WideToAnsi(style_name));
  return 1;
}

int TZaltoPDF::ApplyStyle(std::u16string_view style_name) {
  if (!state_->Document().Component<TextStyles>().ApplyStyle(WideToAnsi(style_name))) return 0;
  // Applying a style changes the painter's font only. Without this copy, SetTextSize would select
  // the previous font again, and the kerning methods would read and change that font.
  state_->Selection().font = state_->Painter().SelFont();
  return 1;
}

int TZaltoPDF::RemoveStyle(std::u16string_view style_name) {
  return state_->Document().Component<TextStyles>().RemoveStyle(WideToAnsi(style_name));
}

}  // namespace veldomark

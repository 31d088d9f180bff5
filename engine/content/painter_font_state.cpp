// The parts of the painter's state that name a font: the selected font and the state text.
#include <type_traits>

#include "engine/content/painter.h"
#include "engine/fonts/pdf_font.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

// A 12-point font gets an underline 0.75 wide.
constexpr double kUnderlineWidthPerSize = 0.0625;
constexpr int kFontIdentityDigits = 16;

/// Calls `visit` with each field of the state text that follows the font and its size, in order.
template <typename State, typename Visitor>
void VisitFields(State& state, Visitor visit) {
  auto& text = state.text;
  auto& underline = state.underline;
  const auto visit_all = [&](auto&... fields) { (visit(fields), ...); };
  // The order here is the layout of the state text: GetState writes and SetState reads through
  // this one list, so a field added or moved here shifts both sides alike. The comma fold in
  // visit_all runs left to right, which keeps that order fixed.
  visit_all(text.color_line, state.fill_color_line, state.pen.color_line, state.pen.width_line, state.pen.dash_line,
            text.scaling, text.scaling_line, text.char_spacing, text.word_spacing, text.spacing_line,
            text.highlight_color_line, underline.color_line, underline.custom_dash, underline.dash_on,
            underline.dash_off, text.mode, text.align, text.line_spacing, underline.style, text.highlight, text.rise,
            underline.width, underline.distance, state.metafile.text_align, state.metafile.text_angle,
            state.metafile.fill_mode);
}

}  // namespace

void TPDFPainter::SelectFont(TPDFFont* font, double size) {
  if (!font) return;
  // Written as a negation so that a NaN size also becomes 1.
  if (!(size > 0)) size = 1;
  state_.font = font;
  state_.text_size = size;
  state_.font_line = "/" + font->Name() + " " + FormatNumber(size) + "Tf";
  state_.underline.width = size * kUnderlineWidthPerSize;
  state_.underline.distance = 0;
  changed_ |= Bit(StateLine::kFont) | Bit(StateLine::kFontColor) | Bit(StateLine::kFillColor);
}

std::string TPDFPainter::GetState() const {
  std::string text = IntToHex(state_.font ? state_.font->Serial() : 0, kFontIdentityDigits) + '\t';
  const auto write = [&]<typename Field>(const Field& field) {
    if constexpr (std::is_same_v<Field, std::string>) {
      // A tab inside a string would split it into two fields when read back, so it becomes a
      // blank.
      text += ReplaceAll(field, "\t", " ");
    } else {
      AppendDecimal(text, static_cast<double>(field), precision_);
    }
    text += '\t';
  };
  write(state_.text_size);
  VisitFields(state_, write);
  return text;
}

void TPDFPainter::SetState(std::string_view state_text) {
  const std::vector<std::string_view> fields = Split(state_text, '\t');
  size_t index = 1;
  const auto read = [&]<typename Field>(Field& field) {
    // Fields missing from a short text read as empty instead of running past the end.
    const std::string_view text = index < fields.size() ? fields[index++] : "";
    if constexpr (std::is_same_v<Field, std::string>) {
      field = text;
    } else if constexpr (std::is_same_v<Field, double>) {
      field = ParseDecimalNumber(text);
    } else {
      field = static_cast<Field>(RoundNearest(ParseDecimalNumber(text)));
    }
  };
  state_.font =
      TPDFFont::FindBySerial(static_cast<uint32_t>(ParseInt64("$" + std::string(fields.front())).value_or(0)));
  read(state_.text_size);
  // When the font was found, this rebuilds font_line, which the text does not carry. It must run
  // before the fields are read, because it resets the underline's width and distance, which the
  // list then restores.
  SelectFont(state_.font, state_.text_size);
  VisitFields(state_, read);
  // Rebuilds rise_line, since the text holds the number alone.
  SetTextRise(state_.text.rise);
  ChangeAll();
}

}  // namespace veldomark

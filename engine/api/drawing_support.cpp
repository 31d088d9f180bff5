#include "engine/api/drawing_support.h"

#include "engine/document/drawing/paint_resources.h"
#include "engine/document/fonts/html_fonts.h"
#include "platform/system/unicode.h"

namespace veldomark {

PaintMode ToPaintMode(int draw_options) {
  return {.fill = draw_options == 1 || draw_options == 2, .outline = draw_options == 0 || draw_options == 2};
}

bool CheckPDFAFeature(FacadeState& state, TZovPDFAFeature feature) {
  return PDFAModeFeature(state.Document(), feature) || state.Fail(ErrorCode::kNotAllowedInPDFA);
}

std::optional<PaintColor> UseCMYKColor(FacadeState& state, double c, double m, double y, double k) {
  if (!CheckPDFAFeature(state, TZovPDFAFeature::kCMYKColor)) return std::nullopt;
  return PaintColor(c, m, y, k);
}

std::optional<PaintColor> UseSeparationColor(FacadeState& state, std::u16string_view color_name, double tint) {
  if (!CheckPDFAFeature(state, TZovPDFAFeature::kSeparationColor)) return std::nullopt;
  const NamedResource* space = state.Document().Component<PaintResources>().FindSeparation(WideToAnsi(color_name));
  if (!space || !AllFinite(tint)) return std::nullopt;
  state.Pages().Resources().UseColorSpace(space->name, space->reference);
  return PaintColor(space->name, tint);
}

std::optional<std::string> UseShader(FacadeState& state, std::u16string_view shader_name) {
  const NamedResource* shader = state.Document().Component<PaintResources>().FindShader(WideToAnsi(shader_name));
  if (!shader) return std::nullopt;
  state.Pages().Resources().UsePattern(shader->name, shader->reference);
  return shader->name;
}

HTMLScope::HTMLScope(FacadeState& state)
    : painter_(state.TextPainter()), saved_state_(painter_.GetState()), saved_pen_(painter_.State().pen) {
  painter_.Reset();
  painter_.ClearTextFormatting();
  state.Document().Component<HTMLFonts>().SetHTMLFonts();
}

HTMLScope::~HTMLScope() {
  painter_.SetState(saved_state_);
  painter_.SetPen(saved_pen_);
}

}  // namespace veldomark

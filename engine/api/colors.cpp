// Fill and line colours, separations, shadings, patterns and the line style.
#include "engine/api/drawing_support.h"
#include "engine/content/captured_page.h"
#include "engine/document/drawing/paint_resources.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

// SetLineCap and SetLineJoin both accept 0 up to and including this value, so 3 passes and 4 is
// refused.
constexpr int kLastCapOrJoin = 3;

// fill_set is raised only when there is a colour, so an empty one leaves the flag as it was.
// Shader and tiling pattern fills do not pass through here.
int SetFill(FacadeState& state, const std::optional<PaintColor>& color) {
  if (color) state.Document().Settings().fill_set = true;
  return SetOnPainter(state, color, &TPDFPainter::SetFillColor);
}

int AddSeparation(FacadeState& state, std::u16string_view color_name, const PaintColor& alternate) {
  PaintResources& resources = state.ChangeDocument().Component<PaintResources>();
  // The PDF/A check stands first in the &&, so a refusal returns 0 before the colour is
  // registered. ChangeDocument has already run by then, whatever the check says.
  return CheckPDFAFeature(state, TZovPDFAFeature::kSeparationColor) &&
         resources.AddSeparationColor(WideToAnsi(color_name), alternate);
}

int AddShader(FacadeState& state, std::u16string_view name, const GradientStop& start, const GradientStop& end,
              int extend) {
  PaintResources& resources = state.ChangeDocument().Component<PaintResources>();
  // One coordinate that is NaN or infinite returns 0 before a shader is made. Only an extend of
  // exactly 1 extends the shading; 2 or -1 counts as no.
  return AllFinite(start.point.x, start.point.y, end.point.x, end.point.y) &&
         resources.NewAxialShader(WideToAnsi(name), start, end, extend == 1);
}

}  // namespace

int TZaltoPDF::SetFillColor(double red, double green, double blue) {
  return SetFill(*state_, PaintColor(red, green, blue));
}

int TZaltoPDF::SetFillColorCMYK(double c, double m, double y, double k) {
  return SetFill(*state_, UseCMYKColor(*state_, c, m, y, k));
}

int TZaltoPDF::SetFillColorSep(std::u16string_view color_name, double tint) {
  return SetFill(*state_, UseSeparationColor(*state_, color_name, tint));
}

int TZaltoPDF::SetFillShader(std::u16string_view shader_name) {
  return SetOnPainter(*state_, UseShader(*state_, shader_name), &TPDFPainter::SetFillShader);
}

int TZaltoPDF::SetFillTilingPattern(std::u16string_view pattern_name) {
  const auto* pattern = state_->Document().Component<PaintResources>().FindTilingPattern(WideToAnsi(pattern_name));
  // An unknown name leaves both the page resources and the painter untouched.
  if (!pattern) return 0;
  // Content refers to a pattern by its resource name, so the page must list the pattern under the
  // same name that the painter is given next.
  state_->Pages().Resources().UsePattern(pattern->name, pattern->reference);
  state_->Painter().SetFillPattern(pattern->name);
  return 1;
}

int TZaltoPDF::SetLineColor(double red, double green, double blue) {
  // The components go straight to the painter, with no optional value in between, so the result is
  // 1 whatever they are.
  state_->Painter().SetLineColor({red, green, blue});
  return 1;
}

int TZaltoPDF::SetLineColorCMYK(double c, double m, double y, double k) {
  return SetOnPainter(*state_, UseCMYKColor(*state_, c, m, y, k), &TPDFPainter::SetLineColor);
}

int TZaltoPDF::SetLineColorSep(std::u16string_view color_name, double tint) {
  return SetOnPainter(*state_, UseSeparationColor(*state_, color_name, tint), &TPDFPainter::SetLineColor);
}

int TZaltoPDF::SetLineShader(std::u16string_view shader_name) {
  return SetOnPainter(*state_, UseShader(*state_, shader_name), &TPDFPainter::SetLineShader);
}

int TZaltoPDF::AddSeparationColor(std::u16string_view color_name, double c, double m, double y, double k,
                                  int /*options*/) {
  // The number of values in the braces picks the kind of alternate colour: four make a CMYK one
  // here, three make an RGB one in AddRGBSeparationColor.
  return AddSeparation(*state_, color_name, {c, m, y, k});
}

int TZaltoPDF::AddRGBSeparationColor(std::u16string_view color_name, double red, double green, double blue,
                                     int /*options*/) {
  return AddSeparation(*state_, color_name, {red, green, blue});
}

int TZaltoPDF::NewRGBAxialShader(std::u16string_view shader_name, double start_x, double start_y, double start_red,
                                 double start_green, double start_blue, double end_x, double end_y, double end_red,
                                 double end_green, double end_blue, int extend) {
  // Both points are converted before AddShader tests them, so a coordinate that stops being finite
  // in the conversion is refused too.
  return AddShader(*state_, shader_name, {state_->ToPoint(start_x, start_y), {start_red, start_green, start_blue}},
                   {state_->ToPoint(end_x, end_y), {end_red, end_green, end_blue}}, extend);
}

int TZaltoPDF::NewCMYKAxialShader(std::u16string_view shader_name, double start_x, double start_y, double start_cyan,
                                  double start_magenta, double start_yellow, double start_black, double end_x,
                                  double end_y, double end_cyan, double end_magenta, double end_yellow,
                                  double end_black, int extend) {
  return AddShader(*state_, shader_name,
                   {state_->ToPoint(start_x, start_y), {start_cyan, start_magenta, start_yellow, start_black}},
                   {state_->ToPoint(end_x, end_y), {end_cyan, end_magenta, end_yellow, end_black}}, extend);
}

int TZaltoPDF::NewTilingPatternFromCapturedPage(std::u16string_view pattern_name, int capture_id) {
  PaintResources& resources = state_->ChangeDocument().Component<PaintResources>();
  const auto* captured = state_->IDToDocumentObject<TPDFCapturedPage>(capture_id);
  // An id that gives no captured page, or a page whose xobject does not resolve to a stream,
  // leaves form null. The && below then returns 0 before the pointer is dereferenced.
  const auto* form = captured ? Resolve<TPDFStream>(captured->xobject) : nullptr;
  return form && resources.NewTilingPattern(WideToAnsi(pattern_name), *form);
}

int TZaltoPDF::SetTilingPatternMatrix(std::u16string_view pattern_name, double m11, double m12, double m21, double m22,
                                      double mdx, double mdy) {
  const Matrix matrix{m11, m12, m21, m22, mdx, mdy};
  // The finite check comes before ChangeDocument, so a bad matrix returns 0 without asking for a
  // document to change. The offsets mdx and mdy enter the matrix as given, not through ToPoints.
  return matrix.IsFinite() &&
         state_->ChangeDocument().Component<PaintResources>().SetTilingPatternMatrix(WideToAnsi(pattern_name), matrix);
}

int TZaltoPDF::SetLineWidth(double line_width) {
  return SetOnPainter(*state_, state_->ToPoints(line_width), &TPDFPainter::SetLineWidth);
}

int TZaltoPDF::SetLineDash(double dash_on, double dash_off) {
  // Both lengths are tested before the painter is touched, so a refused call keeps the dash in
  // force.
  if (!AllFinite(dash_on, dash_off)) return 0;
  state_->Painter().SetLineDash(state_->ToPoints(dash_on), state_->ToPoints(dash_off));
  return 1;
}

int TZaltoPDF::SetLineDashEx(std::u16string_view dash_values) {
  // The text is handed on whole and the painter's own result is returned, where SetCustomLineDash
  // parses the list itself.
  return state_->Painter().SetLineDashEx(WideToAnsi(dash_values));
}

int TZaltoPDF::SetCustomLineDash(std::u16string_view dash_pattern, double dash_phase) {
  TPDFPainter& painter = state_->Painter();
  const std::string pattern = WideToAnsi(dash_pattern);
  std::string lengths;
  for (const std::string_view piece : Split(pattern, ',')) {
    const double length = ParseDecimalNumber(Trim(piece));
    // Written as a negation so that NaN ends the list as well as zero and negative lengths. Pieces
    // after the first bad one are dropped: "3,2,0,5" keeps 3 and 2.
    if (!(length > 0)) break;
    // No separator is added here, so the lengths stay apart only by what FormatNumber returns.
    lengths += painter.FormatNumber(state_->ToPoints(length));
  }
  // A list whose first piece is already bad gives no lengths; the call then fails and the dash in
  // force stays.
  if (lengths.empty() || !AllFinite(dash_phase)) return 0;
  painter.SetCustomLineDash("[ " + lengths + "] " +
                            FormatDecimalPlaces(state_->ToPoints(dash_phase), painter.PDFPrecNum()));
  return 1;
}

int TZaltoPDF::SetLineCap(int line_cap) {
  // Values out of range are refused, not clamped: -1 or 4 returns 0 and the painter keeps its cap.
  // SetLineJoin works the same way.
  if (line_cap < 0 || line_cap > kLastCapOrJoin) return 0;
  state_->Painter().SetLineCap(line_cap);
  return 1;
}

int TZaltoPDF::SetLineJoin(int line_join) {
  if (line_join < 0 || line_join > kLastCapOrJoin) return 0;
  state_->Painter().SetLineJoin(line_join);
  return 1;
}

}  // namespace veldomark

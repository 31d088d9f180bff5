// Choosing colours, patterns and shadings.
#include "engine/core/objects.h"
#include "engine/render/interpreter/operators.h"

namespace veldomark {
namespace {

using Components = std::array<double, ColorSpace::kMaxComponents>;

// Sets a side's colour together with the forms derived from it, so that they agree. CMYK is worked
// out only for an observer, and the PostScript text only for a canvas that takes it. The pattern
// is cleared here, so a caller that wants one must set it afterwards.
void SetComponents(const ContentRun& run, PaintState& side, std::span<const double> components) {
  const ColorSpace& space = *side.space;
  side.color = space.GetColor(components);
  side.paints_nothing = space.PaintsNothing();
  side.pattern = nullptr;
  if (run.session.observer) side.cmyk = space.GetCMYK(components);
  if (run.canvas.Traits().postscript_colors) {
    side.postscript = std::make_shared<const std::string>(space.PostScriptColor(components));
  }
}

/// Full tints, or else the colour of all zeros; CMYK starts as black.
Components InitialColor(const ColorSpace& space) {
  Components components{};
  if (space.Family() == ColorFamily::kSeparation || space.Family() == ColorFamily::kDeviceN) components.fill(1);
  if (space.Family() == ColorFamily::kDeviceCMYK) components[3] = 1;
  return components;
}

// Keyed by the resource object and not by its name, so two names for one object share a pattern.
// The cache owns it, and it is built with the resources of the run that first asked.
TZovPattern* FindPattern(ContentRun& run, std::string_view kind, std::string_view name) {
  TPDFObject* source = run.FindResource(kind, name);
  if (!DictionaryOf(source)) return nullptr;
  ResourceCache& cache = run.session.resources;
  std::unique_ptr<TZovPattern>& pattern = cache.patterns[source];
  if (!pattern) pattern = std::make_unique<TZovPattern>(source, cache.color_spaces, run.source.resources);
  return pattern.get();
}

void PopComponents(ContentRun& run, PaintState& side, int count) {
  Components storage;
  const std::span components = std::span(storage).first(count);
  run.operands.PopNumbers(components);
  SetComponents(run, side, components);
}

// Operands come off from the last: the name, then the tints, which are read only for an uncoloured
// tiling pattern. The pattern is stored after PopComponents, which would otherwise clear it. A
// name that finds nothing leaves white and no pattern.
void SetPattern(ContentRun& run, PaintState& side) {
  TZovPattern* pattern = FindPattern(run, "Pattern", run.operands.PopName());
  PopComponents(run, side, pattern && pattern->Tiling().IsUncolored() ? side.space->ComponentCount() : 0);
  if (!pattern) side.color = kWhiteColor;
  side.pattern = pattern;
  side.page_matrix = run.page_matrix;
}

}  // namespace

void SetColorSpace(ContentRun& run, PaintState& side) {
  const std::string name = run.operands.PopName();
  if (run.source.ignore_color) return;
  ColorSpaceCache& spaces = run.session.resources.color_spaces;
  side.space = spaces.FindByName(name, run.source.resources);
  if (!side.space) side.space = &spaces.DeviceRGB();
  const Components initial = InitialColor(*side.space);
  SetComponents(run, side, std::span(initial).first(side.space->ComponentCount()));
}

// Before a space has been chosen the operand is read as DeviceGray. In a Pattern space the last
// operand is a name, so SetPattern reads them instead.
void SetColor(ContentRun& run, PaintState& side) {
  if (run.source.ignore_color) return;
  if (!side.space) side.space = &run.session.resources.color_spaces.DeviceGray();
  if (side.space->Family() == ColorFamily::kPattern) return SetPattern(run, side);
  PopComponents(run, side, side.space->ComponentCount());
}

void SetDeviceColor(ContentRun& run, PaintState& side, int component_count) {
  if (run.source.ignore_color) return;
  side.space = run.session.resources.color_spaces.DeviceSpace(component_count);
  PopComponents(run, side, component_count);
}

void PaintShading(ContentRun& run) {
  const std::string name = run.operands.PopName();
  if (!run.visible || !run.canvas.HasModel()) return;
  TZovPattern* shading = FindPattern(run, "Shading", name);
  if (!shading || shading->PDFPatternType() != TZovPDFPatternType::kShading) return;
  ApplyStyle(run, {});
  run.session.PayForPainting(run.session.page_bounds);
  // Set after ApplyStyle, so that the shading is the fill in force when it is drawn. Its matrix is
  // the current ctm, where SetPattern keeps the run's page matrix.
  run.canvas.Style().fill = {
      .color = run.state.fill.color, .alpha = run.state.fill.alpha, .pattern = shading, .page_matrix = run.state.ctm};
  run.canvas.DrawShading();
}

}  // namespace veldomark

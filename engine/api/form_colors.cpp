// The colours of a form field's text, border and background.

#include <algorithm>

#include "engine/api/form_support.h"
#include "engine/content/forms/field_font.h"
#include "engine/content/forms/widget_settings.h"
#include "engine/document/drawing/paint_resources.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

using enum WidgetPart;

/// Enters the colour space in the resources of the field's form. Empty when there is no such colour or field.
std::optional<FieldColor> UseSeparation(const FacadeState& state, int index, std::u16string_view name, double tint) {
  const NamedResource* space = state.Document().Component<PaintResources>().FindSeparation(WideToAnsi(name));
  const TPDFField* field = FieldByIndex(state, index);
  if (!space || !field || !AllFinite(tint)) return std::nullopt;
  field->Form().Resources().UseSeparationColor(space->name, space->reference);
  return FieldColor{{tint}, space->name};
}

std::optional<FieldColor> DeviceColor(std::vector<double> components) {
  if (!std::ranges::all_of(components, AllFinite<double>)) return std::nullopt;
  return FieldColor{std::move(components)};
}

std::optional<FieldColor> DeviceColorInRange(std::vector<double> components) {
  if (!std::ranges::all_of(components, [](double value) { return value >= 0 && value <= 1; })) return std::nullopt;
  return FieldColor{std::move(components)};
}

double ComponentOf(const FieldColor& color, int component) {
  return component >= 1 && component <= std::ssize(color.components) ? color.components[component - 1] : 0;
}

int SetTextColorOf(const FacadeState& state, int index, const std::optional<FieldColor>& color) {
  return color && ChangeField(state, index, [&](TPDFField& field) { SetFontColor(field, *color); });
}

FieldColor ColorOf(const FacadeState& state, int index, WidgetPart part) {
  return ReadField(state, index, [part](TPDFField& field) { return GetColor(field.AnnotDict(), part); });
}

int SetColorOf(const FacadeState& state, int index, WidgetPart part, const std::optional<FieldColor>& color) {
  return color && ChangeField(state, index, [&](TPDFField& field) { SetColor(field, part, *color); });
}

int RemoveColorOf(const FacadeState& state, int index, WidgetPart part) {
  return ChangeField(state, index, [part](TPDFField& field) { RemoveColor(field, part); });
}

FieldColor TextColorOf(const FacadeState& state, int index) {
  return ReadField(state, index, [](TPDFField& field) { return GetDefaultAppearance(field).Color(); });
}

}  // namespace

double TZaltoPDF::GetFormFieldColor(int index, int color_component) {
  constexpr size_t kComponents = 3, kCmykComponents = 4;
  FieldColor color = TextColorOf(*state_, index);
  // A grey or a tint stands for every component; a CMYK colour keeps its black.
  const double filler = color.components.size() == 1 ? color.components.front() : 0;
  if (color.components.size() != kCmykComponents) color.components.resize(kComponents, filler);
  return ComponentOf(color, color_component);
}

int TZaltoPDF::GetFormFieldColorType(int index) {
  return static_cast<int>(TextColorOf(*state_, index).components.size());
}

int TZaltoPDF::SetFormFieldColor(int index, double red, double green, double blue) {
  return SetTextColorOf(*state_, index, DeviceColorInRange({red, green, blue}));
}

int TZaltoPDF::SetFormFieldColorCMYK(int index, double c, double m, double y, double k) {
  return SetTextColorOf(*state_, index, DeviceColorInRange({c, m, y, k}));
}

int TZaltoPDF::SetFormFieldColorSep(int index, std::u16string_view color_name, double tint) {
  return SetTextColorOf(*state_, index, UseSeparation(*state_, index, color_name, tint));
}

double TZaltoPDF::GetFormFieldBorderColor(int index, int color_component) {
  return ComponentOf(ColorOf(*state_, index, kBorder), color_component);
}

int TZaltoPDF::GetFormFieldBorderColorType(int index) {
  return static_cast<int>(ColorOf(*state_, index, kBorder).components.size());
}

int TZaltoPDF::SetFormFieldBorderColor(int index, double red, double green, double blue) {
  return SetColorOf(*state_, index, kBorder, DeviceColor({red, green, blue}));
}

int TZaltoPDF::SetFormFieldBorderColorGray(int index, double g) {
  return SetColorOf(*state_, index, kBorder, DeviceColor({g}));
}

int TZaltoPDF::SetFormFieldBorderColorCMYK(int index, double c, double m, double y, double k) {
  return SetColorOf(*state_, index, kBorder, DeviceColor({c, m, y, k}));
}

int TZaltoPDF::SetFormFieldBorderColorSep(int index, std::u16string_view color_name, double tint) {
  return SetColorOf(*state_, index, kBorder, UseSeparation(*state_, index, color_name, tint));
}

int TZaltoPDF::RemoveFormFieldBorderColor(int index) { return RemoveColorOf(*state_, index, kBorder); }

double TZaltoPDF::GetFormFieldBackgroundColor(int index, int color_component) {
  return ComponentOf(ColorOf(*state_, index, kBackground), color_component);
}

int TZaltoPDF::GetFormFieldBackgroundColorType(int index) {
  return static_cast<int>(ColorOf(*state_, index, kBackground).components.size());
}

int TZaltoPDF::SetFormFieldBackgroundColor(int index, double red, double green, double blue) {
  return SetColorOf(*state_, index, kBackground, DeviceColor({red, green, blue}));
}

int TZaltoPDF::SetFormFieldBackgroundColorGray(int index, double g) {
  return SetColorOf(*state_, index, kBackground, DeviceColor({g}));
}

int TZaltoPDF::SetFormFieldBackgroundColorCMYK(int index, double c, double m, double y, double k) {
  return SetColorOf(*state_, index, kBackground, DeviceColor({c, m, y, k}));
}

int TZaltoPDF::SetFormFieldBackgroundColorSep(int index, std::u16string_view color_name, double tint) {
  return SetColorOf(*state_, index, kBackground, UseSeparation(*state_, index, color_name, tint));
}

int TZaltoPDF::RemoveFormFieldBackgroundColor(int index) { return RemoveColorOf(*state_, index, kBackground); }

}  // namespace veldomark

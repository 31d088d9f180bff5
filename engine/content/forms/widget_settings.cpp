/*
 * Reads and changes the entries of a widget's dictionary that decide its look and behaviour, among
 * them Rect, MK, BS, F and Q. Getters take a widget's dictionary, while setters take the field and
 * mostly write to its own annotation dictionary. MK and BS are obtained for writing through
 * WidgetSharing. Most setters end by calling RefreshLook or RefreshAppearance; those for
 * visibility, printing and optional content go through all widgets of the field instead and
 * refresh nothing.
 */
#include "engine/content/forms/widget_settings.h"

#include <algorithm>

#include "engine/content/annotations/appearance.h"
#include "engine/content/forms/field_appearance.h"
#include "engine/content/forms/form.h"
#include "engine/core/inheritance.h"

namespace veldomark {
namespace {

constexpr int kFullTurn = 360;

// Each in the order of its enumeration.
constexpr std::string_view kColorKeys[] = {"BC", "BG"};
// MK has no standard entry for a named colour space, so the name is kept under these keys beside
// the components.
constexpr std::string_view kColorSpaceKeys[] = {"ZaltoPDFBCColorSpace", "ZaltoPDFBGColorSpace"};
constexpr std::string_view kBorderStyleNames[] = {"S", "D", "B", "I", "U"};
constexpr std::string_view kCaptionKeys[] = {"CA", "RC", "AC"};
constexpr std::string_view kIconKeys[] = {"I", "RI", "IX"};
constexpr std::string_view kIconScalingNames[] = {"A", "B", "S", "N"};
constexpr std::string_view kHighlightNames[] = {"N", "I", "O", "P"};

template <class Enum>
std::string_view NameIn(std::span<const std::string_view> names, Enum value) {
  // There is no range check, so an enumeration and its table have to grow together and in the same
  // order.
  return names[static_cast<size_t>(value)];
}

TPDFDictionary& OwnCharacteristics(const TPDFField& field) { return OwnCharacteristics(field, field.AnnotDict()); }

/// A group that is no widget itself is among them too, so that it reads back what was set.
std::vector<TPDFDictionary*> WidgetsAndGroup(const TPDFField& field) {
  std::vector<TPDFDictionary*> widgets = field.Widgets();
  if (std::ranges::count(widgets, &field.AnnotDict()) == 0) widgets.push_back(&field.AnnotDict());
  return widgets;
}

void SetVisibility(TPDFDictionary& widget, bool visible, bool printable) {
  // Other flags are kept. Visible and printable leaves kPrint alone set, printable but not visible
  // gives kPrint with kNoView, and neither gives kNoView with kHidden.
  int flags = widget.IntValue("F") & ~(AnnotationFlags::kHidden | AnnotationFlags::kPrint | AnnotationFlags::kNoView);
  if (printable) flags |= AnnotationFlags::kPrint;
  if (!visible) flags |= AnnotationFlags::kNoView;
  if (!visible && !printable) flags |= AnnotationFlags::kHidden;
  widget.AddNumber("F", flags);
}

}  // namespace

TPDFDictionary& OwnCharacteristics(const TPDFField& field, TPDFDictionary& widget) {
  // Callers write into the result, and a dictionary that several widgets refer to would carry the
  // change to all of them.
  return field.Form().Sharing().OwnDictionary(widget, "MK", WidgetSharing::Storage::kIndirect);
}

Rect GetBounds(const TPDFDictionary& widget) {
  const auto* numbers = widget.Find<TPDFArray>("Rect");
  if (!numbers) return {};
  // The corners may be stored in any order: [100 50 0 20] comes out as 0, 20, 100, 50. Without a
  // Rect the bounds are empty.
  return Rect{numbers->NumberAt(0), numbers->NumberAt(1), numbers->NumberAt(2), numbers->NumberAt(3)}.Normalized();
}

void SetBounds(TPDFField& field, const Rect& bounds) {
  field.AnnotDict().AddRect("Rect", bounds);
  RefreshLook(field);
}

int GetRotation(const TPDFDictionary& widget) {
  const auto* angle = widget.FindPath<TPDFNumeric>({"MK", "R"});
  // The stored number comes back as it is, so it may be negative or above 360.
  return angle ? angle->AsInteger() : 0;
}

void SetRotation(TPDFField& field, int angle) {
  // Brings any angle to 0..359: -90 becomes 270 and 450 becomes 90. A stored -90 therefore differs
  // from a requested 270 and is rewritten.
  angle = (angle % kFullTurn + kFullTurn) % kFullTurn;
  if (angle == GetRotation(field.AnnotDict())) return RefreshAppearance(field);
  OwnCharacteristics(field).AddNumber("R", angle);
  RefreshLook(field);
}

FieldColor GetColor(const TPDFDictionary& widget, WidgetPart part) {
  const auto* settings = widget.Find<TPDFDictionary>("MK");
  if (!settings) return {};
  return {settings->NumbersValue(NameIn(kColorKeys, part)),
          std::string(settings->NameValue(NameIn(kColorSpaceKeys, part)))};
}

void SetColor(TPDFField& field, WidgetPart part, const FieldColor& color) {
  TPDFDictionary& settings = OwnCharacteristics(field);
  settings.AddNumbers(NameIn(kColorKeys, part), color.components);
  // The old name must go even when the new colour has none, or it would be read together with the
  // new components.
  settings.PurgeKey(NameIn(kColorSpaceKeys, part));
  if (!color.color_space.empty()) settings.AddName(NameIn(kColorSpaceKeys, part), color.color_space);
  RefreshLook(field);
}

void RemoveColor(TPDFField& field, WidgetPart part) {
  // Leaves before OwnCharacteristics is called, so that removing a colour that is not there
  // changes no dictionary and causes no refresh.
  if (!field.AnnotDict().FindPath({"MK", NameIn(kColorKeys, part)})) return;
  OwnCharacteristics(field).PurgeKey(NameIn(kColorKeys, part));
  OwnCharacteristics(field).PurgeKey(NameIn(kColorSpaceKeys, part));
  RefreshLook(field);
}

std::optional<BorderStyle> BorderStyleOfName(std::string_view name) {
  const auto found = std::ranges::find(kBorderStyleNames, name);
  if (found == std::end(kBorderStyleNames)) return std::nullopt;
  return static_cast<BorderStyle>(found - kBorderStyleNames);
}

Border GetBorder(const TPDFDictionary& widget) {
  const auto* style = widget.Find<TPDFDictionary>("BS");
  // A dictionary under BS whose Type is something other than Border is ignored as a whole; one
  // without a Type is accepted.
  if (!style || (style->Has("Type") && style->DictType() != "Border")) return {};
  Border border{BorderStyleOfName(style->NameValue("S")).value_or(BorderStyle::kSolid), style->NumberValue("W")};
  // Only a dashed border with exactly two numbers sets the dash; otherwise the defaults of Border
  // remain.
  if (const std::vector<double> dash = style->NumbersValue("D");
      border.style == BorderStyle::kDashed && dash.size() == 2) {
    border.dash_on = dash[0];
    border.dash_off = dash[1];
  }
  return border;
}

void SetBorderStyle(TPDFField& field, const Border& border) {
  TPDFDictionary& style =
      field.Form().Sharing().OwnDictionary(field.AnnotDict(), "BS", WidgetSharing::Storage::kIndirect);
  // Without this, the D of a dashed border would outlive a change to another style.
  for (const std::string_view key : {"Type", "W", "S", "D"}) style.PurgeKey(key);
  style.AddName("Type", "Border");
  style.AddNumber("W", border.width);
  style.AddName("S", NameIn(kBorderStyleNames, border.style));
  if (border.style == BorderStyle::kDashed) style.AddNumbers("D", {border.dash_on, border.dash_off});
  RefreshLook(field);
}

std::u16string GetCaption(const TPDFDictionary& widget, ButtonState state) {
  return TextOf(widget.FindPath<TPDFString>({"MK", NameIn(kCaptionKeys, state)}));
}

void SetCaption(TPDFField& field, std::u16string_view caption) {
  // Sets the caption of the normal state only; GetCaption reads those of the other states from RC
  // and AC.
  OwnCharacteristics(field).AddText("CA", caption);
  RefreshAppearance(field);
}

void SetIcon(TPDFField& field, ButtonState state, TPDFIndRef* form_xobject) {
  OwnCharacteristics(field).Add(NameIn(kIconKeys, state), Resolve(form_xobject));
  RefreshAppearance(field);
}

void SetIconStyle(TPDFField& field, const IconStyle& style) {
  TPDFDictionary& settings = OwnCharacteristics(field);
  settings.AddNumber("TP", style.caption_placement);
  TPDFDictionary* fit = settings.AddDictionary("IF");
  fit->AddName("SW", NameIn(kIconScalingNames, style.scaling));
  // "P" keeps the proportions of the icon, and "A" stretches it to fill the space.
  fit->AddName("S", style.proportional ? "P" : "A");
  fit->AddNumbers("A", {style.shift.x, style.shift.y});
  RefreshAppearance(field);
}

void SetHighlightMode(TPDFField& field, HighlightMode mode) {
  field.AnnotDict().AddName("H", NameIn(kHighlightNames, mode));
  RefreshAppearance(field);
}

bool IsVisible(const TPDFDictionary& widget) {
  return (widget.IntValue("F") & (AnnotationFlags::kHidden | AnnotationFlags::kNoView)) == 0;
}

bool IsPrintable(const TPDFDictionary& widget) {
  // kHidden outweighs kPrint: a widget with both counts as not printable, and SetVisible then
  // leaves kPrint off when it shows the widget.
  return (widget.IntValue("F") & (AnnotationFlags::kHidden | AnnotationFlags::kPrint)) == AnnotationFlags::kPrint;
}

void SetVisible(TPDFField& field, bool visible) {
  // The other property is read from each widget in turn, so widgets that differ in printing still
  // differ afterwards.
  for (TPDFDictionary* widget : WidgetsAndGroup(field)) SetVisibility(*widget, visible, IsPrintable(*widget));
}

void SetPrintable(TPDFField& field, bool printable) {
  for (TPDFDictionary* widget : WidgetsAndGroup(field)) SetVisibility(*widget, IsVisible(*widget), printable);
}

void SetAnnotFlags(TPDFField& field, int flags) {
  // Replaces the whole value, visibility and printing included, and only in the field's own
  // annotation dictionary.
  field.AnnotDict().AddNumber("F", flags);
  RefreshAppearance(field);
}

int GetAlignment(const TPDFField& field, const TPDFDictionary& widget) {
  // A value on the field or one of its ancestors comes before the widget's own Q, which counts
  // only when they have none.
  const auto* alignment = FindInheritedValue<TPDFNumeric>(&field.SourceDict(), "Q");
  return alignment ? alignment->AsInteger() : widget.IntValue("Q");
}

void SetAlignment(TPDFField& field, int alignment) {
  // Written to the field's dictionary, where GetAlignment looks before it comes to the ancestors
  // and the widget.
  field.SourceDict().AddNumber("Q", alignment);
  RefreshAppearance(field);
}

void SetOptional(TPDFField& field, TPDFObject* group) {
  // Each widget is a separate annotation and is shown or hidden by its own OC, so the group has to
  // be set on all of them.
  for (TPDFDictionary* widget : WidgetsAndGroup(field)) widget->Add("OC", Resolve(group));
}

}  // namespace veldomark

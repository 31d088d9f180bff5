// How a widget looks and where it is. Readers take the widget's dictionary; setters take its field, and refresh that
// unless they say otherwise.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/forms/default_appearance.h"
#include "engine/content/forms/field.h"

namespace veldomark {

/// Normalised; all zero for a widget that has not been placed.
Rect GetBounds(const TPDFDictionary& widget);
void SetBounds(TPDFField& field, const Rect& bounds);

/// Counter-clockwise degrees.
int GetRotation(const TPDFDictionary& widget);
void SetRotation(TPDFField& field, int angle);

enum class WidgetPart { kBorder, kBackground };

/// Without components when that part is not painted.
FieldColor GetColor(const TPDFDictionary& widget, WidgetPart part);
/// The form's resources must hold the colour space of a tint.
void SetColor(TPDFField& field, WidgetPart part, const FieldColor& color);
void RemoveColor(TPDFField& field, WidgetPart part);

enum class BorderStyle { kSolid, kDashed, kBeveled, kInset, kUnderline };

struct Border {
  BorderStyle style = BorderStyle::kSolid;
  double width = 0;
  double dash_on = 0;
  double dash_off = 0;
};

/// Nothing for a name that is no style.
std::optional<BorderStyle> BorderStyleOfName(std::string_view name);
/// What "BS" states, with 0 for what it does not.
Border GetBorder(const TPDFDictionary& widget);
void SetBorderStyle(TPDFField& field, const Border& border);

/// The looks of a push button: at rest, under the pointer, and pressed.
enum class ButtonState { kNormal, kRollover, kDown };

std::u16string GetCaption(const TPDFDictionary& widget, ButtonState state = ButtonState::kNormal);
void SetCaption(TPDFField& field, std::u16string_view caption);
void SetIcon(TPDFField& field, ButtonState state, TPDFIndRef* form_xobject);

enum class IconScaling { kAlways, kWhenBigger, kWhenSmaller, kNever };

struct IconStyle {
  int caption_placement = 0;  ///< The value of "TP".
  IconScaling scaling = IconScaling::kAlways;
  bool proportional = false;
  Point shift;  ///< The share, 0 to 1, of the spare room that lies left of and below the icon.
};

void SetIconStyle(TPDFField& field, const IconStyle& style);

enum class HighlightMode { kNone, kInvert, kOutline, kPush };

void SetHighlightMode(TPDFField& field, HighlightMode mode);

bool IsVisible(const TPDFDictionary& widget);
bool IsPrintable(const TPDFDictionary& widget);
/// These two apply to all widgets of the field, and do not refresh it.
void SetVisible(TPDFField& field, bool visible);
void SetPrintable(TPDFField& field, bool printable);
void SetAnnotFlags(TPDFField& field, int flags);

/// 0 left, 1 centred, 2 right.
int GetAlignment(const TPDFField& field, const TPDFDictionary& widget);
void SetAlignment(TPDFField& field, int alignment);

/// Shows all widgets of the field only while an optional-content group is on. Does not refresh.
void SetOptional(TPDFField& field, TPDFObject* group);

/// The widget's "MK", for writing.
TPDFDictionary& OwnCharacteristics(const TPDFField& field, TPDFDictionary& widget);

}  // namespace veldomark

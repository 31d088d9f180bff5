#include "engine/content/forms/field_font.h"

#include "engine/content/forms/field_appearance.h"
#include "engine/content/forms/form.h"
#include "engine/core/inheritance.h"
#include "engine/core/structure.h"

namespace veldomark {
namespace {

void SetFontKey(TPDFField& field, std::string_view key) {
  if (!key.empty()) field.SourceDict().AddString("DA", GetDefaultAppearance(field).WithFont(key));
  RefreshAppearance(field);
}

std::string_view DefaultFontKey(const TPDFField& field) { return field.Form().Resources().GetDefaultFontKey(); }

}  // namespace

DefaultAppearance GetDefaultAppearance(const TPDFField& field, const TPDFDictionary& widget) {
  const auto* text = FindInheritedValue<TPDFString>(&field.SourceDict(), "DA");
  if (!text) text = widget.Find<TPDFString>("DA");
  if (!text) text = field.Form().FormDict().Find<TPDFString>("DA");
  return DefaultAppearance(text ? std::string(text->AsString()) : "");
}

std::string_view GetFontName(const TPDFField& field) {
  return field.Form().Resources().GetFontName(GetDefaultAppearance(field).FontKey());
}

void SetFontIndex(TPDFField& field, int font_index) {
  SetFontKey(field, field.Form().Resources().GetFontKey(font_index));
}

void SetStandardFont(TPDFField& field, TPDFStdFont font) { SetFontKey(field, StandardFontKey(font)); }

void SetFontSize(TPDFField& field, double size) {
  const std::string text = FormatDecimalPlaces(size, field.Form().Structure().PDFPrecNum());
  field.SourceDict().AddString("DA", GetDefaultAppearance(field).WithSize(text, DefaultFontKey(field)));
  RefreshAppearance(field);
}

void SetFontColor(TPDFField& field, const FieldColor& color) {
  field.SourceDict().AddString("DA", GetDefaultAppearance(field).WithColor(color, DefaultFontKey(field)));
  RefreshLook(field);
}

}  // namespace veldomark

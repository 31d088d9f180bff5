#include "engine/content/forms/field_appearance.h"

#include "engine/content/annotations/appearance.h"
#include "engine/content/forms/check_appearance.h"
#include "engine/content/forms/field_flags.h"
#include "engine/content/forms/field_options.h"
#include "engine/content/forms/field_text.h"
#include "engine/content/forms/field_values.h"
#include "engine/content/forms/form.h"
#include "engine/content/forms/widget_settings.h"
#include "engine/core/structure.h"
#include "platform/system/random.h"

namespace veldomark {
namespace {

TPDFStream& WriteNormalAppearance(const TPDFField& field, TPDFDictionary& widget, std::string content) {
  WidgetSharing& sharing = field.Form().Sharing();
  TPDFStream& stream = sharing.OwnStream(sharing.OwnDictionary(widget, "AP"), "N");
  WriteAppearance(stream, GetBounds(widget).Width(), GetBounds(widget).Height(), std::move(content));
  return stream;
}

/// Writes a signature's appearance, and returns resources that only it uses.
TPDFDictionary& WriteSignatureAppearance(const TPDFField& field, std::string content) {
  TPDFDictionary& stream = *WriteNormalAppearance(field, field.AnnotDict(), std::move(content)).Dictionary();
  auto* resources = stream.Find<TPDFDictionary>("Resources");
  if (!resources) return *stream.AddDictionary("Resources");
  if (!resources->IsIndirect()) return *resources;
  resources = stream.Owner().Clone(resources);
  stream.Add("Resources", resources);
  return *resources;
}

}  // namespace

void UpdateAppearanceStream(TPDFField& field, TPDFDictionary& widget) {
  const TPDFFieldType type = field.StoredType();
  if (type == TPDFFieldType::kUnknown || GetBounds(widget).IsEmpty()) return;
  if (HasStates(type) && widget.FindPath({"AP", "N"})) return;
  TPDFDictionary* resources = field.Form().Resources().ShareWithAppearances();
  if (!resources) return;
  widget.EnsureDictionary("MK");

  WidgetCanvas canvas(widget);
  canvas.DrawBorderAndBackground({.cells = CombCells(field)});
  if (!HasStates(type)) DrawFieldText(canvas, field, widget);

  TPDFDictionary& stream = *WriteNormalAppearance(field, widget, "/Tx BMC " + canvas.Content() + " EMC").Dictionary();
  stream.AddMatrix("Matrix", {});
  stream.Add("Resources", resources);
  stream.AddNumber("FormType", 1);
}

bool NeedsNewAppearance(TPDFField& field, const TPDFDictionary& widget) {
  const TPDFStream* shown = NormalAppearance(widget);
  const bool is_missing = !shown || shown->Stream().empty();
  const bool is_left_to_viewers = field.Form().NeedAppearances().value_or(false);
  const bool is_stale = is_left_to_viewers && (is_missing || field.StoredType() != TPDFFieldType::kPushButton);
  // A list box shows its options whether or not one is chosen.
  const bool is_list_box = field.StoredType() == TPDFFieldType::kChoice && !field.HasFlag(field_flag::kCombo);
  return is_stale || (is_missing && (!GetValue(field).empty() || (is_list_box && !GetOptions(field).empty())));
}

void UpdateAppearanceStream(TPDFField& field) {
  for (TPDFDictionary* widget : field.Widgets()) UpdateAppearanceStream(field, *widget);
}

void RefreshAppearance(TPDFField& field) {
  if (field.Form().NeedAppearances().value_or(false) || field.StoredType() == TPDFFieldType::kSignature) return;
  UpdateAppearanceStream(field);
}

void RefreshLook(TPDFField& field) {
  if (HasStates(field.StoredType())) RedrawCheckAppearances(field);
  RefreshAppearance(field);
}

void RemoveAppearanceStream(TPDFField& field) {
  for (const TPDFField* node : field.Form().Subtree(field)) {
    // Nothing but their appearances says which states the buttons of a group stand for.
    const bool is_grouped_button = node != &field && HasStates(node->StoredType());
    if (!is_grouped_button) node->SourceDict().PurgeKey("AP");
  }
}

void SetSignatureImage(TPDFField& field, TPDFIndRef* image) {
  if (field.StoredType() != TPDFFieldType::kSignature) return;
  const std::string name = "ZaltoPDFIm" + NewUniqueName();
  const Rect bounds = GetBounds(field.AnnotDict());
  const std::string placement = FormatDecimalPlaces(bounds.Width()) + " 0 0 " + FormatDecimalPlaces(bounds.Height());
  TPDFDictionary& resources = WriteSignatureAppearance(field, "q " + placement + " 0 0 cm /" + name + " Do Q");
  resources.EnsureDictionary("XObject")->Add(name, Resolve(image));
}

void SetCustomAppearance(TPDFField& field, std::string content, TPDFIndRef* font, std::string_view font_name) {
  if (field.StoredType() != TPDFFieldType::kSignature) return;
  TPDFDictionary& resources = WriteSignatureAppearance(field, std::move(content));
  if (font) resources.EnsureDictionary("Font")->Add(font_name, Resolve(font));
}

}  // namespace veldomark

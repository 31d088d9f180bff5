#include "engine/document/forms/field_flattening.h"

#include <unordered_set>

#include "engine/content/forms/check_appearance.h"
#include "engine/content/forms/field_appearance.h"
#include "engine/content/forms/form.h"
#include "engine/content/forms/widget_settings.h"
#include "engine/document/annotations/flattening.h"
#include "engine/document/document.h"
#include "engine/document/forms/document_form.h"
#include "engine/document/forms/widget_pages.h"

namespace veldomark {
namespace {

void PrepareAppearance(TPDFField& field, TPDFDictionary& widget, FlattenMode mode) {
  const TPDFFieldType type = field.StoredType();
  if (HasStates(type)) return SupplyMissingMark(field, widget);
  if (type == TPDFFieldType::kSignature) return;
  if (mode == FlattenMode::kRedrawn || NeedsNewAppearance(field, widget)) UpdateAppearanceStream(field, widget);
}

/// Draws the fields' widgets in the order in which their pages stack them, and takes them off those pages.
void FlattenWidgets(TPDFDocument& document, const std::vector<TPDFField*>& fields, FlattenMode mode) {
  std::vector<TPDFDictionary*> widgets;
  std::unordered_set<const TPDFObject*> visible;
  for (TPDFField* field : fields) {
    widgets.push_back(&field->SourceDict());
    for (TPDFDictionary* widget : field->Widgets()) {
      widgets.push_back(widget);
      if (IsVisible(*widget) && visible.insert(widget).second) PrepareAppearance(*field, *widget, mode);
    }
  }

  WidgetPages& pages = document.Component<WidgetPages>();
  for (const int page : pages.PagesListing(widgets)) {
    const TPDFArray* annotations = FindAnnots(document, page);
    for (int i = 0; annotations && i < annotations->Count(); ++i) {
      const auto* widget = annotations->At<TPDFDictionary>(i);
      if (visible.contains(widget)) DrawAppearanceIntoPage(document, page, *widget, "ZaltoPDFField");
    }
  }
  pages.Remove(widgets);
}

}  // namespace

void FlattenField(TPDFDocument& document, TPDFField& field, FlattenMode mode) {
  FlattenWidgets(document, field.Form().Subtree(field), mode);
  field.Form().DeleteField(field);
}

bool FlattenAllFormFields(TPDFDocument& document) {
  TPDFForm* form = FindForm(document);
  if (!form) return false;
  FlattenWidgets(document, form->Fields(), FlattenMode::kAsShown);
  form->DeleteAllFields();
  RemoveForm(document);
  return true;
}

}  // namespace veldomark

#include "engine/document/forms/tab_order.h"

#include "engine/content/forms/form.h"
#include "engine/document/document.h"
#include "engine/document/forms/widget_pages.h"

namespace veldomark {
namespace {

TPDFArray* AnnotsOfPageWith(TPDFDocument& document, const TPDFDictionary& widget) {
  return FindAnnots(document, document.Component<WidgetPages>().PageOf(widget));
}

bool IsCheckBox(const TPDFForm& form, const TPDFDictionary& widget) {
  const TPDFField* owner = form.FindFormField(widget.Find<TPDFDictionary>("Parent"));
  if (!owner || owner->IsChildField(widget)) owner = form.FindFormField(&widget);
  return owner && owner->StoredType() == TPDFFieldType::kCheckbox;
}

}  // namespace

int GetTabOrder(TPDFDocument& document, const TPDFField& field) {
  const TPDFArray* annotations = AnnotsOfPageWith(document, field.AnnotDict());
  return annotations ? annotations->IndexOf(&field.AnnotDict()) + 1 : 0;
}

bool SetTabOrder(TPDFDocument& document, const TPDFField& field, int order) {
  const int position = GetTabOrder(document, field);
  TPDFArray* annotations = AnnotsOfPageWith(document, field.AnnotDict());
  if (position == 0 || order < 1 || order > annotations->Count()) return false;
  annotations->Move(position - 1, order - 1);
  return true;
}

int GetTabNumber(TPDFDocument& document, const TPDFField& field, TabCounting counting) {
  const TPDFArray* annotations = AnnotsOfPageWith(document, field.AnnotDict());
  if (const auto kids = KidsOf(field.SourceDict()); !annotations && !kids.empty()) {
    annotations = AnnotsOfPageWith(document, *kids.front());
  }
  int number = 0;
  int number_of_first_kid = 0;
  const TPDFDictionary* previous_parent = nullptr;
  for (int i = 0; annotations && i < annotations->Count(); ++i) {
    const auto* widget = annotations->At<TPDFDictionary>(i);
    const auto* parent = widget ? widget->Find<TPDFDictionary>("Parent") : nullptr;
    const bool continues_group = counting == TabCounting::kGroupsOnce && parent && parent == previous_parent;
    if (!continues_group || IsCheckBox(field.Form(), *widget)) ++number;
    if (widget == &field.SourceDict()) return number;
    if (parent == &field.SourceDict() && number_of_first_kid == 0) number_of_first_kid = number;
    previous_parent = parent;
  }
  return number_of_first_kid;
}

}  // namespace veldomark

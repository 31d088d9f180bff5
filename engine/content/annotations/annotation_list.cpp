#include "engine/content/annotations/annotation_list.h"

#include "engine/core/structure.h"

namespace veldomark {

bool IsAnnotation(const TPDFDictionary& dictionary) {
  return dictionary.DictType().empty() || dictionary.DictType() == "Annot";
}

TPDFArray* TPDFAnnots::Array() const { return page_ ? page_->Find<TPDFArray>("Annots") : nullptr; }

int TPDFAnnots::Count() const { return Array() ? Array()->Count() : 0; }

TPDFDictionary* TPDFAnnots::At(int index) const { return Array() ? Array()->At<TPDFDictionary>(index) : nullptr; }

int TPDFAnnots::IndexOf(const TPDFDictionary& annotation, int near) const {
  const TPDFArray* array = Array();
  for (int distance = 0; array && distance < array->Count(); ++distance) {
    for (const int index : {near - distance, near + distance}) {
      if (array->At(index) == &annotation) return index;
    }
  }
  return -1;
}

void TPDFAnnots::Add(TPDFDictionary& annotation) {
  page_->EnsureArray("Annots")->Add(page_->Owner().MakeIndirect(&annotation));
}

bool TPDFAnnots::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  if (Count() == 1) return page_->PurgeKey("Annots");
  Array()->Delete(index);
  return true;
}

bool TPDFAnnots::CheckPageAnnots() {
  const auto is_stray = [](TPDFObject* item) {
    const auto* dictionary = Resolve<TPDFDictionary>(As<TPDFIndRef>(item));
    return dictionary && (!IsAnnotation(*dictionary) || !dictionary->Find<TPDFArray>("Rect"));
  };
  return Array() && Array()->DeleteIf(is_stray) > 0;
}

}  // namespace veldomark

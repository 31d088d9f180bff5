// Page labels.
#include "engine/document/navigation/page_labels.h"

#include "engine/api/facade_state.h"

namespace veldomark {

int TZaltoPDF::AddPageLabels(int start, int style, int offset, std::u16string_view prefix) {
  const std::optional<PageLabelStyle> known = ToEnum(style, PageLabelStyle::kLowerLetters);
  if (!known || start < 1) return 0;
  AddPageLabelEntry(state_->ChangeDocument(), {start, *known, offset, prefix});
  return 1;
}

std::u16string TZaltoPDF::GetPageLabel(int page) { return veldomark::GetPageLabel(state_->Document(), page); }

int TZaltoPDF::ClearPageLabels() {
  veldomark::ClearPageLabels(state_->ChangeDocument());
  return 1;
}

}  // namespace veldomark

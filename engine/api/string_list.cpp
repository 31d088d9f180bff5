/*
 * Looks the list up by its ID on every call and reads its size or one item, so an ID that finds no
 * list gives a count of 0 or an empty text.
 */
#include "engine/api/string_list.h"

#include "engine/api/facade_state.h"

namespace veldomark {

int TZaltoPDF::GetStringListCount(int string_list_id) {
  const auto* list = state_->IDToObject<StringList>(string_list_id);
  return list ? static_cast<int>(list->items.size()) : 0;
}

std::u16string TZaltoPDF::GetStringListItem(int string_list_id, int item_index) {
  const auto* list = state_->IDToObject<StringList>(string_list_id);
  return list ? list->Item(item_index) : u"";
}

int TZaltoPDF::ReleaseStringList(int string_list_id) { return state_->Release<StringList>(string_list_id); }

}  // namespace veldomark

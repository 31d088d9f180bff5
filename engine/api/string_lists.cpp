/*
 * Puts lists into the facade state under an ID and reads them back through that ID, where an ID
 * that finds no list reads like an empty one.
 */
#include "engine/api/string_lists.h"

namespace veldomark {

int AddStringList(FacadeState& state, StringList list) {
  return state.Keep(std::make_unique<StringList>(std::move(list)));
}

// With three items, positions 1 to 3 read elements 0 to 2, while 0 and 4 give an empty text.
std::u16string ItemAt(const StringList* list, int64_t position) {
  return list && position >= 1 && position <= std::ssize(*list) ? (*list)[position - 1] : u"";
}

int TZaltoPDF::GetStringListCount(int string_list_id) {
  const auto* list = state_->IDToObject<StringList>(string_list_id);
  return list ? static_cast<int>(list->size()) : 0;
}

std::u16string TZaltoPDF::GetStringListItem(int string_list_id, int item_index) {
  return ItemAt(state_->IDToObject<StringList>(string_list_id), item_index);
}

int TZaltoPDF::ReleaseStringList(int string_list_id) { return state_->Release<StringList>(string_list_id); }

}  // namespace veldomark

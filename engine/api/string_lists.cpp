#include "engine/api/string_lists.h"

#include <list>

namespace veldomark {
namespace {

struct StringLists : FamilyState {
  std::list<StringList> lists;
};

}  // namespace

int AddStringList(FacadeState& state, StringList list) {
  return state.ObjectToID(&state.Family<StringLists>().lists.emplace_back(std::move(list)), nullptr);
}

int TZaltoPDF::GetStringListCount(int string_list_id) {
  const auto* list = state_->IDToObject<StringList>(string_list_id);
  return list ? static_cast<int>(list->size()) : 0;
}

std::u16string TZaltoPDF::GetStringListItem(int string_list_id, int item_index) {
  if (item_index < 1 || item_index > GetStringListCount(string_list_id)) return {};
  return (*state_->IDToObject<StringList>(string_list_id))[item_index - 1];
}

int TZaltoPDF::ReleaseStringList(int string_list_id) {
  const auto* list = state_->IDToObject<StringList>(string_list_id);
  if (!list) return 0;
  state_->Forget(list);
  state_->Family<StringLists>().lists.remove_if([list](const StringList& own) { return &own == list; });
  return 1;
}

}  // namespace veldomark

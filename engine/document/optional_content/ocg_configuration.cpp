/*
 * Reads and edits one configuration dictionary in place, keeping no copy of its own. A group's
 * state comes from membership in the ON and OFF arrays, with the base state for groups in neither.
 * The setters keep a group out of at least one of the two arrays. Order and similar arrays may
 * nest, so the walks through them carry a visited set.
 */
#include "engine/document/optional_content/ocg_configuration.h"

#include "engine/core/structure.h"
#include "engine/core/visited_set.h"

namespace veldomark {
namespace {

bool IsListed(const TPDFDictionary& owner, std::string_view key, TPDFDictionary& group) {
  const auto* list = owner.Find<TPDFArray>(key);
  return list && list->IndexOf(&group) >= 0;
}

void SetListed(TPDFDictionary& owner, std::string_view key, TPDFDictionary& group, bool listed) {
  // The array is created even when there is nothing to take out.
  TPDFArray* list = owner.EnsureArray(key);
  if (!listed) {
    // Takes out every entry for the group, duplicates included.
    list->DeleteIf([&](TPDFObject* item) { return Resolve(item) == &group; });
  } else if (list->IndexOf(&group) < 0) {
    list->Add(&group);
  }
}

// The visited set keeps an array that contains itself from recursing without end.
void RemoveAtAnyDepth(TPDFArray* list, const TPDFDictionary& group, VisitedSet& visited) {
  const auto level = visited.EnterOnce(list);
  if (!level) return;
  list->DeleteIf([&](TPDFObject* item) { return Resolve(item) == &group; });
  for (TPDFObject* item : list->Items()) RemoveAtAnyDepth(Resolve<TPDFArray>(item), group, visited);
}

void BuildOrderItems(const TPDFArray* order, int level, VisitedSet& visited,
                     std::vector<TPDFOCGConfigOrderItem>& items) {
  const auto guard = visited.EnterOnce(order);
  if (!guard) return;
  for (int i = 0; i < order->Count(); ++i) {
    auto* group = order->At<TPDFDictionary>(i);
    if (const auto* label = order->At<TPDFString>(i); label && i == 0) {
      // A string counts as a label only in first place. The increment comes after the label has
      // taken its level, so the items that follow sit one deeper: in [[(Title) A]] the label gets
      // level 2 and A level 3.
      items.push_back({OCGOrderItemType::kLabel, nullptr, label->AsTextString(), level++});
    } else if (const auto* nested = order->At<TPDFArray>(i)) {
      BuildOrderItems(nested, level + 1, visited, items);
    } else if (group && group->IsIndirect()) {
      items.push_back({OCGOrderItemType::kGroup, group, group->TextValue("Name"), level});
    } else {
      // Anything else, such as a direct dictionary or a later string, still gets an item, so
      // positions in the list are kept.
      items.push_back({.level = level});
    }
  }
}

}  // namespace

OCGConfigState OCGConfiguration::BaseState() const {
  // For the default configuration the BaseState entry is not consulted. In others, a name that is
  // neither "Unchanged" nor "OFF" counts as on.
  const std::string_view name = is_default_ ? "ON" : dictionary_.NameValue("BaseState");
  return name == "Unchanged" ? OCGConfigState::kUnchanged : name == "OFF" ? OCGConfigState::kOff : OCGConfigState::kOn;
}

OCGConfigState OCGConfiguration::State(TPDFDictionary& group) const {
  // OFF is asked first, so a group in both arrays is off.
  if (IsListed(dictionary_, "OFF", group)) return OCGConfigState::kOff;
  return IsListed(dictionary_, "ON", group) ? OCGConfigState::kOn : BaseState();
}

bool OCGConfiguration::SetState(TPDFDictionary& group, OCGConfigState state) {
  const bool follows_base = state == BaseState();
  // There is no array for "unchanged", so it can be expressed only by leaving the group to a base
  // state of that kind.
  if (state == OCGConfigState::kUnchanged && !follows_base) return false;
  // A group whose state equals the base leaves both arrays. With base on, kOff puts it into OFF
  // alone, and kOn then takes it out again.
  SetListed(dictionary_, "ON", group, !follows_base && state == OCGConfigState::kOn);
  SetListed(dictionary_, "OFF", group, !follows_base && state == OCGConfigState::kOff);
  return true;
}

void OCGConfiguration::SetVisible(TPDFDictionary& group, bool visible) {
  SetListed(dictionary_, "ON", group, visible);
  SetListed(dictionary_, "OFF", group, !visible);
}

bool OCGConfiguration::Locked(TPDFDictionary& group) const { return IsListed(dictionary_, "Locked", group); }

void OCGConfiguration::SetLocked(TPDFDictionary& group, bool locked) {
  SetListed(dictionary_, "Locked", group, locked);
}

void OCGConfiguration::SetOCGAutoState(TPDFDictionary& group, std::string_view event, bool include) {
  TPDFArray* auto_states = dictionary_.EnsureArray("AS");
  TPDFDictionary* found = nullptr;
  for (TPDFObject* item : auto_states->Items()) {
    auto* auto_state = Resolve<TPDFDictionary>(item);
    // The loop runs on, so of several entries for one event the last is used.
    if (auto_state && auto_state->NameValue("Event") == event) found = auto_state;
  }
  if (!found) {
    auto_states->Add(found = dictionary_.Owner().NewDictionary());
    found->AddName("Event", event);
    // A new entry gets one category, of the same name as its event.
    found->AddArray("Category")->AddName(event);
  }
  SetListed(*found, "OCGs", group, include);
}

std::vector<TPDFOCGConfigOrderItem> OCGConfiguration::OrderItems() const {
  std::vector<TPDFOCGConfigOrderItem> items;
  VisitedSet visited;
  BuildOrderItems(dictionary_.Find<TPDFArray>("Order"), 1, visited, items);
  return items;
}

void OCGConfiguration::Forget(const TPDFDictionary& group) {
  VisitedSet visited;
  for (const std::string_view key : {"ON", "OFF", "Order", "Locked", "RBGroups"}) {
    RemoveAtAnyDepth(dictionary_.Find<TPDFArray>(key), group, visited);
  }
  // The usage entries hold their groups one dictionary further down, so they need a pass of their
  // own.
  const auto* auto_states = dictionary_.Find<TPDFArray>("AS");
  for (int i = 0; auto_states && i < auto_states->Count(); ++i) {
    if (const auto* auto_state = auto_states->At<TPDFDictionary>(i)) {
      RemoveAtAnyDepth(auto_state->Find<TPDFArray>("OCGs"), group, visited);
    }
  }
}

}  // namespace veldomark

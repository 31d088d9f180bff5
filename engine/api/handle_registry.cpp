/*
 * Keeps a two-way table between object addresses and serial IDs. Register files a new object by
 * ID, by address and, if it has one, by owner; Find reads the first table, and Forget uses the
 * others to kill an object's IDs and then those of what it owned. Forget has to run before an
 * address can be reused, or a new object of the same type would inherit the old ID.
 */
#include "engine/api/handle_registry.h"

namespace veldomark {
namespace {

constexpr int kFirstID = 0x58000000;  // Far from page numbers, list positions and the indexes of fields' kids.
// The IDs run from 0x58000000 to 0x5FFFFFFF, well within an int.
constexpr int kMostIDs = 0x08000000;

}  // namespace

int HandleRegistry::Register(Target target, const void* owner) {
  if (!target.object) return 0;
  // An object and its first member can share an address, so one address may have several IDs, told
  // apart by type. When a match is found, the owner given now is ignored and the first one stays.
  for (auto [known, end] = ids_by_object_.equal_range(target.object); known != end; ++known) {
    if (entries_.at(known->second).target.type == target.type) return known->second;
  }
  if (issued_ == kMostIDs) return 0;

  const int id = kFirstID + issued_++;
  entries_.emplace(id, Entry{target, owner});
  ids_by_object_.emplace(target.object, id);
  if (owner) ids_by_owner_[owner].push_back(id);
  return id;
}

void* HandleRegistry::Find(int id, std::type_index type, const void* owner) const {
  const auto found = entries_.find(id);
  if (found == entries_.end()) return nullptr;
  const Entry& entry = found->second;
  return entry.target.type == type && (!owner || entry.owner == owner) ? entry.target.object : nullptr;
}

void HandleRegistry::Forget(const void* object) {
  for (auto [known, end] = ids_by_object_.equal_range(object); known != end; ++known) entries_.erase(known->second);
  ids_by_object_.erase(object);

  // Taking the list out of the map first lets the recursion below change the map without
  // disturbing this loop, and makes a cycle of owners come to an end.
  const auto owned = ids_by_owner_.extract(object);
  if (owned.empty()) return;
  for (const int id : owned.mapped()) {
    // Lists of owned IDs are not pruned when an owned object is forgotten by itself, so some IDs
    // here may be gone already.
    if (const auto found = entries_.find(id); found != entries_.end()) Forget(found->second.target.object);
  }
}

}  // namespace veldomark

/*
 * Hands out the dictionaries and streams of a widget's look for writing, first replacing one that
 * other widgets use too. The use counts are taken from the form's widgets at the first request,
 * then lowered by one for each replacement.
 */
#include "engine/content/forms/widget_sharing.h"

#include "engine/content/forms/form.h"
#include "engine/core/structure.h"
#include "engine/core/visited_set.h"

namespace veldomark {

TPDFDictionary& WidgetSharing::OwnDictionary(TPDFDictionary& holder, std::string_view key, Storage storage) {
  auto* existing = holder.Find<TPDFDictionary>(key);
  if (existing && !LeaveIfShared(existing)) return *existing;
  TPDFStructure& store = holder.Owner();
  TPDFDictionary* own = existing ? store.Clone(existing) : store.NewDictionary();
  holder.Add(key, storage == Storage::kIndirect ? store.MakeIndirect(own) : own);
  return *own;
}

// A shared stream gives way to an empty one, not to a clone, while an unshared one comes back with
// its old contents.
TPDFStream& WidgetSharing::OwnStream(TPDFDictionary& holder, std::string_view key) {
  auto* existing = holder.Find<TPDFStream>(key);
  if (existing && !LeaveIfShared(existing)) return *existing;
  TPDFStream* own = holder.Owner().MakeIndirect(holder.Owner().NewStream("", /*compress=*/false));
  holder.Add(key, own);
  return *own;
}

void WidgetSharing::CountUsers() {
  auto& users = users_.emplace();
  VisitedSet visited;
  for (const TPDFField* field : form_.Fields()) {
    for (const TPDFDictionary* widget : field->Widgets()) {
      if (!visited.Add(widget)) continue;
      for (const std::string_view key : {"MK", "BS", "AP", "AA"}) ++users[widget->Find(key)];
      TPDFObject* normal = widget->FindPath({"AP", "N"});
      ++users[normal];
      if (const auto* states = As<TPDFDictionary>(normal)) {
        for (const TPDFEntry& state : states->Entries()) ++users[Resolve(state.value)];
      }
    }
  }
}

bool WidgetSharing::LeaveIfShared(const TPDFObject* object) {
  if (!users_) CountUsers();
  const auto found = users_->find(object);
  // With three users the count goes 3, 2, 1: two get their own and the last writes in place. An
  // object made after the count is not in the map and passes as unshared.
  if (found == users_->end() || found->second < 2) return false;
  --found->second;
  return true;
}

}  // namespace veldomark

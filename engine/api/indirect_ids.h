// IDs of indirect dictionaries. Each kind has its own, so that one cannot be mistaken for another, and a dictionary has
// the same ID however it was reached. Only for the sources of this folder.
#pragma once

#include <unordered_map>

#include "engine/api/facade_state.h"

namespace veldomark {

enum class IndirectKind { kOutline, kGroup, kFileSpec };

template <IndirectKind kKind>
class IndirectIds : public DocumentComponent {
 public:
  explicit IndirectIds(TPDFDocument&) {}

  /// 0 for null, and for a direct dictionary.
  static int ToID(FacadeState& state, const TPDFDictionary* dictionary) {
    if (!dictionary || !dictionary->IsIndirect()) return 0;
    auto& handles = state.Document().Component<IndirectIds>().handles_;
    return state.ObjectToID(&handles.try_emplace(dictionary->Id().number, Handle{dictionary->Id()}).first->second);
  }

  /// Null unless the ID is of this kind and of the selected document.
  static TPDFDictionary* Find(const FacadeState& state, int id) {
    const Handle* handle = state.IDToDocumentObject<Handle>(id);
    return handle ? As<TPDFDictionary>(state.Document().Structure().Lookup(handle->object)) : nullptr;
  }

 private:
  struct Handle {
    ObjectId object;
  };

  std::unordered_map<int, Handle> handles_;
};

using OutlineIds = IndirectIds<IndirectKind::kOutline>;
using GroupIds = IndirectIds<IndirectKind::kGroup>;
using FileSpecIds = IndirectIds<IndirectKind::kFileSpec>;

/// An optional-content group.
inline TPDFDictionary* IDToGroup(const FacadeState& state, int id) { return GroupIds::Find(state, id); }

}  // namespace veldomark

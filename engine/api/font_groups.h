// Named lists of Unicode fonts, from which each character of a text takes the first font that has it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/api/facade_state.h"

namespace veldomark {

/// A group may hold fonts of several documents, and outlives them all.
class UnicodeFontGroups : public FamilyState {
 public:
  void Add(std::u16string_view group, const TPDFFont& font);
  /// The group's fonts that belong to the document; empty when there is no such group.
  std::vector<TPDFFont*> Find(std::u16string_view group, TPDFDocument& document) const;

 private:
  std::map<std::u16string, std::vector<uint32_t>, std::less<>> serials_;
};

}  // namespace veldomark

// Attributes that pages and form fields inherit along their Parent links.
#pragma once

#include <array>

#include "engine/core/objects.h"

namespace veldomark {

inline constexpr std::array<std::string_view, 4> kInheritablePageKeys = {"Resources", "MediaBox", "CropBox", "Rotate"};

/// The value from the node or its nearest ancestor that has it, with a reference followed; null when none has.
TPDFObject* FindInheritedValue(const TPDFDictionary* node, std::string_view key);

template <typename T>
T* FindInheritedValue(const TPDFDictionary* node, std::string_view key) {
  return As<T>(FindInheritedValue(node, key));
}

/// Gives the page its own entry for each attribute that it inherits, so that it can be hung under another parent.
void MakeInheritedAttributesExplicit(TPDFDictionary& page);

}  // namespace veldomark

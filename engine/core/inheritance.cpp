/*
 * Looks attributes up along the Parent chain, nearest node first, and can copy what a page
 * inherits into the page itself.
 */
#include "engine/core/inheritance.h"

#include "engine/core/visited_set.h"

namespace veldomark {

TPDFObject* FindInheritedValue(const TPDFDictionary* node, std::string_view key) {
  VisitedSet visited;  // Real files contain Parent cycles.
  do {
    if (!node) break;
    TPDFObject* value = node->Find(key);
    // An explicit null counts as absent, so the search goes on to the parent.
    if (value && !As<TPDFNull>(value)) return value;
    node = node->Find<TPDFDictionary>("Parent");
  } while (visited.Add(node));
  return nullptr;
}

void MakeInheritedAttributesExplicit(TPDFDictionary& page) {
  for (const std::string_view key : kInheritablePageKeys) {
    TPDFObject* value = FindInheritedValue(&page, key);
    if (value && value != page.Find(key)) page.Add(key, value);
  }
}

}  // namespace veldomark

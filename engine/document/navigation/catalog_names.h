// The name trees in the catalog's Names dictionary. Each is read once and then kept, so that going through one by
// position takes linear time; all changes must therefore be made through these functions.
#pragma once

#include <string_view>

#include "engine/core/name_tree.h"

namespace veldomark {

class TPDFDocument;

/// The tree of a category such as "Dests"; null when the document has none.
TPDFNameTree* FindNamesSubtree(TPDFDocument& document, std::string_view category);
/// The same, made empty when it is missing.
TPDFNameTree& EnsureNamesSubtree(TPDFDocument& document, std::string_view category);

int NamesSubtreeCount(TPDFDocument& document, std::string_view category);
/// `position` counts from 1. Null when there is no such entry; valid until the tree is changed.
const TPDFNameTree::Entry* NamesSubtreeEntry(TPDFDocument& document, std::string_view category, int position);

}  // namespace veldomark

// What the resources of pages hold, for callers that only read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

class TPDFDictionary;
class TPDFPageTree;

/// One line of comma-separated fields, ending in CR LF, for each colour space that the page's resources and its
/// XObjects, at any depth, name.
std::string FindColorSpaces(const TPDFDictionary* page);

/// Whether the page (any page for 0) has a Font dictionary of its own, or the root of the tree has fonts.
bool HasFontResources(TPDFPageTree& tree, int page_number);

/// The resource categories that the pages use, each once, in the order of their first appearance.
std::vector<std::string_view> GetResourceCategories(TPDFPageTree& tree);

}  // namespace veldomark

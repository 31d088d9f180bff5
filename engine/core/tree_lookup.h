// Single lookups in name trees, and number trees such as the page labels. For many lookups or edits in a name tree,
// see TPDFNameTree.
#pragma once

#include <string_view>
#include <vector>

namespace veldomark {

class TPDFDictionary;
class TPDFObject;

/// The value as stored, found by descending into the first kid whose Limits hold the key; null when there is none.
TPDFObject* FindNameTreeValue(const TPDFDictionary* node, std::string_view key);

/// Sets an entry of the node's own Nums array, keeping that sorted. Kids are not followed.
void SetNumberTreeValue(TPDFDictionary& node, int number, TPDFObject* value);

struct TPDFNumTreeItem {
  int number;
  TPDFObject* value;  ///< As stored, a reference unresolved.
};

/// Every entry, in tree order.
std::vector<TPDFNumTreeItem> CollectNumberTree(const TPDFDictionary* root);

}  // namespace veldomark

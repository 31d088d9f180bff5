/*
 * Finds a category's dictionary in the catalog on each call, then returns the parsed tree kept for
 * it in a component of the document.
 */
#include "engine/document/navigation/catalog_names.h"

#include <unordered_map>

#include "engine/document/document.h"

namespace veldomark {
namespace {

class KeptNameTrees : public DocumentComponent {
 public:
  explicit KeptNameTrees(TPDFDocument&) {}

  // Parses the tree on first use only. The map's nodes do not move when others are added, so the
  // returned reference lasts until the trees are cleared.
  TPDFNameTree& Over(TPDFDictionary& root) { return trees_.try_emplace(&root, root).first->second; }

  void OnEvent(DocumentEvent event) override {
    // The trees are keyed by dictionary address, which may be out of date once an object is
    // replaced.
    if (event == DocumentEvent::kObjectReplaced) trees_.clear();
  }

 private:
  std::unordered_map<const TPDFDictionary*, TPDFNameTree> trees_;
};

}  // namespace

TPDFNameTree* FindNamesSubtree(TPDFDocument& document, std::string_view category) {
  auto* root = document.RootDict().FindPath<TPDFDictionary>({"Names", category});
  return root ? &document.Component<KeptNameTrees>().Over(*root) : nullptr;
}

TPDFNameTree& EnsureNamesSubtree(TPDFDocument& document, std::string_view category) {
  if (TPDFNameTree* tree = FindNamesSubtree(document, category)) return *tree;
  // Stores an empty Names array, so the lookup below finds a dictionary to read.
  document.RootDict().EnsureDictionary("Names")->AddDictionary(category)->AddArray("Names");
  return *FindNamesSubtree(document, category);
}

int NamesSubtreeCount(TPDFDocument& document, std::string_view category) {
  const TPDFNameTree* tree = FindNamesSubtree(document, category);
  return tree ? tree->KeyCount() : 0;
}

const TPDFNameTree::Entry* NamesSubtreeEntry(TPDFDocument& document, std::string_view category, int position) {
  const TPDFNameTree* tree = FindNamesSubtree(document, category);
  return tree && position >= 1 && position <= tree->KeyCount() ? &tree->Entries()[position - 1] : nullptr;
}

}  // namespace veldomark

// Finds in a content tree the nodes of the operators that the page's objects are bound to, by their listed bytes.
#pragma once

#include <span>
#include <vector>

namespace veldomark::app {

class ContentTree;
struct PageObject;

/// Finds in `tree` the node of each object of its content that is bound by its listed bytes and not yet to a node,
/// and of its copies, and gives the nodes the objects' identifiers. An object whose bytes the tree reads otherwise,
/// or of a tree that failed to load, is no longer editable.
void ResolveContentNodes(std::vector<PageObject>& objects, ContentTree& tree);

/// Gives the nodes of `tree` that the objects of its content are bound to by their listed bytes, and those of their
/// copies, the objects' identifiers, as ResolveContentNodes does, and leaves the objects as they are.
void MarkContentNodes(std::span<const PageObject> objects, ContentTree& tree);

}  // namespace veldomark::app

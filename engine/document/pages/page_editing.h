// Changing the set and the order of a document's pages. Each function leaves every Count true, selects a page, and
// tells the document's components that pages were renumbered. A bad page number changes nothing and gives false.
#pragma once

namespace veldomark {

class TPDFPageTree;

/// Inserts blank pages, the first as page `position`, and selects that one.
bool NewPages(TPDFPageTree& tree, int position, int count, double width, double height);

/// Appends `repeat_count` copies of a run of pages and selects the first copy. A copy shows only the first content
/// stream of its original, and shares that stream, the resources and the annotations with it.
bool ClonePages(TPDFPageTree& tree, int first_page, int last_page, int repeat_count);

/// Also empties the content and the resources that only these pages used, and clears the bookmarks' destinations that
/// lead to them. Selects page 1.
bool DeletePages(TPDFPageTree& tree, int first_page, int count);

/// `new_position` is limited to the document's pages. The selected page number stays.
bool MovePage(TPDFPageTree& tree, int old_position, int new_position);

/// Takes the selected page out of the tree, leaving its objects in the file, and selects the page that takes its place.
bool HidePage(TPDFPageTree& tree);

/// Rebuilds the tree with at most ten kids to a node.
void BalancePageTree(TPDFPageTree& tree);

/// Makes every page independent of its ancestors; see `CloneResources`.
void FixPageResources(TPDFPageTree& tree);

}  // namespace veldomark

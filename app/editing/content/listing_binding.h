// Binds the texts and images that the engine reads from a page to the operators of its content, or of the forms it
// draws, that place them, as the engine's listing of the page says: which makes them editable.
#pragma once

#include <span>
#include <vector>

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

class ContentTree;
struct PageObject;

/// Binds the page's own texts and images, already read and not yet bound, by the engine's listing of the page: each
/// to the first free operator that places its origin within `kCornerTolerance` (a text's positioning operator, the
/// "cm" in force at an image), then a line drawn from the right to the rightmost free one on its baseline within it,
/// which places its first glyph, then a text whose line begins with a blank run to the nearest free one on its
/// baseline. Each keeps the bytes of its operator (`content_bytes`).
void BindToListing(std::vector<PageObject>& objects, const PageObjectListing& listing);

/// Binds, as BindToListing does, what the page's own content does not place to the operators of the form XObjects
/// that the page draws, in the form's stream (`stream_object`). Whether a form is the page's alone to edit is judged
/// apart (`KeepPrivateForms`).
void BindToFormListing(std::vector<PageObject>& objects, const PageObjectListing& listing);

/// Finds in `tree` the node of each object of its content that is bound by its listed bytes and not yet to a node,
/// and of its copies, and gives the nodes the objects' identifiers. An object whose bytes the tree reads otherwise,
/// or of a tree that failed to load, is no longer editable.
void ResolveContentNodes(std::vector<PageObject>& objects, ContentTree& tree);

/// Gives the nodes of `tree` that the objects of its content are bound to by their listed bytes, and those of their
/// copies, the objects' identifiers, as ResolveContentNodes does, and leaves the objects as they are.
void MarkContentNodes(std::span<const PageObject> objects, ContentTree& tree);

}  // namespace veldomark::app

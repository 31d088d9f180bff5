// Lists a page's objects from the engine, and binds each text, image and path segment to the operator that places
// it, which is what makes it editable.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "app/editing/content/engine_objects.h"
#include "app/editing/content/page_object_list.h"

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

class ContentTree;

/// The page's objects in the list's order: path segments, texts, images, fields, annotations, from the engine alone.
/// The engine's listing of the page says, as it goes through the content, which operators place each text run and
/// where, which "cm" is in force at each image and which paths are painted or clip: texts and images are bound to the
/// first free one that places their origin within `kCornerTolerance`, and segments to their own operator, by the
/// bytes of the operator (`content_bytes`), and say where the listing has them (`listed`); no content tree is read.
/// With `forms`, what the page's own content does not place is bound to the form XObjects that only this page draws,
/// whose trees `forms` gets. With `listing`, the listing that the objects' places count in is given too, to share.
std::vector<PageObject> ListPageObjects(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                        std::vector<ContentTree>* forms = nullptr,
                                        std::shared_ptr<const PageObjectListing>* listing = nullptr);
/// As above, with the objects' nodes found in `tree`, the page's content read for a write (`ResolveContentNodes`).
std::vector<PageObject> ListPageObjects(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                        ContentTree& tree, std::vector<ContentTree>* forms = nullptr);

/// Finds in `tree` the node of each object of its content that is bound by its listed bytes and not yet to a node,
/// and of its copies, and gives the nodes the objects' identifiers. An object whose bytes the tree reads otherwise,
/// or of a tree that failed to load, is no longer editable.
void ResolveContentNodes(std::vector<PageObject>& objects, ContentTree& tree);

/// Gives the nodes of `tree` that the objects of its content are bound to by their listed bytes, and those of their
/// copies, the objects' identifiers, as ResolveContentNodes does, and leaves the objects as they are.
void MarkContentNodes(std::span<const PageObject> objects, ContentTree& tree);

/// Binds texts or images, already read and not yet bound, to `tree` (a form's content); gives each its identifier.
/// Texts are bound to the operators that the engine's `listing` of the page says place them, where it holds the
/// tree's content, else to those that the tree's own reading finds.
void BindToContent(std::vector<PageObject>& objects, ContentTree& tree, const PageObjectListing* listing = nullptr);

/// Binds the page's own texts and images, already read and not yet bound, by the engine's listing of the page.
void BindToListing(std::vector<PageObject>& objects, const PageObjectListing& listing);

/// The path segments (l, c, v, y and re) of the paths that the page's own content paints or clips with, as the
/// engine's listing has them, numbered from 1.
std::vector<PageObject> ListPathSegments(const PageFrame& frame, const PageObjectListing& listing);

/// Fills `list` from the selected page of the engine: anew with `reset`, otherwise as a refresh that keeps what
/// still matches. Gives the positions of the objects that were added. With `listing`, the listing that the objects'
/// places now count in; the places of listed objects that no longer match are cleared.
std::vector<int> GetObjectsList(PageObjectList& list, TZaltoPDF& engine, const PageFrame& frame,
                                const ExtractionSettings& extraction, bool reset,
                                std::vector<ContentTree>* forms = nullptr,
                                std::shared_ptr<const PageObjectListing>* listing = nullptr);
/// As above, with the objects' nodes found in `tree`.
std::vector<int> GetObjectsList(PageObjectList& list, TZaltoPDF& engine, const PageFrame& frame,
                                const ExtractionSettings& extraction, ContentTree& tree, bool reset,
                                std::vector<ContentTree>* forms = nullptr);

/// The tree that holds the object's operators: the page's, or that of its form among `forms`; null when absent.
ContentTree* ContentOf(const PageObject& object, ContentTree& page, std::span<ContentTree> forms);

}  // namespace veldomark::app

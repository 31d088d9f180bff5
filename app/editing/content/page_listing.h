// Lists a page's objects from the engine and from the page's content tree, and binds each text, image and path
// segment to the operator that places it, which is what makes it editable.
#pragma once

#include <span>
#include <vector>

#include "app/editing/content/engine_objects.h"
#include "app/editing/content/page_object_list.h"

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

class ContentTree;

/// The page's objects in the list's order: path segments, texts, images, fields, annotations. Binds texts and
/// images to the first free positioning operator (for texts Tm, Td, TD, T*, ' or ", for images cm) that places
/// their origin within `kCornerTolerance`, and segments to their own operator; which operators place text, and
/// where, the engine's listing of the page says as it goes through the content. The bound operators carry the
/// objects' identifiers. Nothing of a tree that failed to load is editable. With `forms`, what the page's own content
/// does not place is bound to the form XObjects that only this page draws, whose trees `forms` gets.
std::vector<PageObject> ListPageObjects(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                        ContentTree& tree, std::vector<ContentTree>* forms = nullptr);

/// Binds texts or images, already read and not yet bound, to `tree`; gives each its identifier. Texts are bound to
/// the operators that the engine's `listing` of the page says place them, where it holds the tree's content.
void BindToContent(std::vector<PageObject>& objects, ContentTree& tree, const PageObjectListing* listing = nullptr);

/// The page's path segments (l, c, v, y and re) from its content tree, numbered from 1: with the engine's `listing`
/// of the page, those of the paths that it paints or clips with.
std::vector<PageObject> ListPathSegments(const PageFrame& frame, ContentTree& tree,
                                         const PageObjectListing* listing = nullptr);

/// Fills `list` from the selected page of the engine: anew with `reset`, otherwise as a refresh that keeps what
/// still matches. Gives the positions of the objects that were added.
std::vector<int> GetObjectsList(PageObjectList& list, TZaltoPDF& engine, const PageFrame& frame,
                                const ExtractionSettings& extraction, ContentTree& tree, bool reset,
                                std::vector<ContentTree>* forms = nullptr);

/// The tree that holds the object's operators: the page's, or that of its form among `forms`; null when absent.
ContentTree* ContentOf(const PageObject& object, ContentTree& page, std::span<ContentTree> forms);

}  // namespace veldomark::app

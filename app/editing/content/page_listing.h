// Lists a page's objects from the engine, and binds each text, image and path segment to the operator that places
// it, which is what makes it editable.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "app/editing/content/content_nodes.h"
#include "app/editing/content/drawing_binding.h"
#include "app/editing/content/engine_objects.h"
#include "app/editing/content/page_object_list.h"
#include "app/editing/content/path_segments.h"
#include "app/editing/content/segment_takeover.h"

namespace veldomark::app {

class ContentTree;

/// The page's objects in the list's order: path segments, texts, images, fields, annotations, from the engine alone.
/// The engine's listing of the page says, as it goes through the content, which operators place each text run and
/// where, which "cm" is in force at each image and which paths are painted or clip: texts and images are bound to the
/// operators of the page's content that place them (`BindToListing`), what that leaves to those of the form XObjects
/// that only this page draws (`BindToFormListing`, `KeepPrivateForms`), and segments to their own operator, by the
/// bytes of the operator (`content_bytes`) in its content (`stream_object`), and say where the listing has them
/// (`listed`). No content tree is read. With `listing`, the listing that the objects' places count in is given too,
/// to share. With `before`, a listing of the page before an edit, the engine goes through only what the edit changed
/// where it can (GetPageObjectListing). With `left_out`, the segments of the paths that the listing took over from
/// `before` are left out, for the objects read with `before` to be taken over (`CompleteSegments`), and `left_out`
/// says where; it is left empty when the listing took nothing over.
std::vector<PageObject> ListPageObjects(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                        std::shared_ptr<const PageObjectListing>* listing = nullptr,
                                        const PageObjectListing* before = nullptr,
                                        std::optional<SegmentsLeftOut>* left_out = nullptr);
/// As above, from `before` moved from rather than copied, for a caller that has no more use for it.
std::vector<PageObject> ListPageObjects(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                        std::shared_ptr<const PageObjectListing>* listing, PageObjectListing&& before,
                                        std::optional<SegmentsLeftOut>* left_out = nullptr);
/// The listing itself, moved out of `shared` when that is its last holder, which is then let go; nothing otherwise.
/// Only for a listing that ListPageObjects shared, which it makes for its last holder to take.
std::optional<PageObjectListing> TakeSoleListing(std::shared_ptr<const PageObjectListing>& shared);
/// As above, with the objects' nodes found in `tree`, the page's content read for a write (`ResolveContentNodes`);
/// with `forms`, also in the trees of the forms that hold bound objects, which `forms` gets.
std::vector<PageObject> ListPageObjects(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                        ContentTree& tree, std::vector<ContentTree>* forms = nullptr);

/// Fills `list` from the selected page of the engine: anew with `reset`, otherwise as a refresh that keeps what
/// still matches. Gives the positions of the objects that were added. With `listing`, the listing that the objects'
/// places now count in, which the list then records as what it was read from (`PageObjectList::ReadFrom`); the
/// places of listed objects that no longer match are cleared. `before` as above.
std::vector<int> GetObjectsList(PageObjectList& list, TZaltoPDF& engine, const PageFrame& frame,
                                const ExtractionSettings& extraction, bool reset,
                                std::shared_ptr<const PageObjectListing>* listing = nullptr,
                                const PageObjectListing* before = nullptr);
/// As above, with the objects' nodes found in `tree`, and with `forms` in the trees of the forms that hold them; the
/// list records the listing.
std::vector<int> GetObjectsList(PageObjectList& list, TZaltoPDF& engine, const PageFrame& frame,
                                const ExtractionSettings& extraction, ContentTree& tree, bool reset,
                                std::vector<ContentTree>* forms = nullptr);

/// Reads for a write the content that holds `object`'s operators, of the page selected in the engine: the page's
/// own, or the stream of the form that it lies in, under the matrix where the page draws that form. The nodes of
/// every object of `objects` in that content are found (`ResolveContentNodes`), `object` among them: one whose bytes
/// the content no longer has is then no longer editable. Nothing when the page no longer draws the form once; its
/// objects are then no longer editable.
std::optional<ContentTree> LoadContentFor(TZaltoPDF& engine, std::vector<PageObject>& objects,
                                          const PageObject& object);

/// As LoadContentFor, but of the page's own content only as far as a write to `object` needs (`LoadStretch`):
/// through its listed bytes, those of its line and copies, and, with `listing`, its image's drawing or its path's
/// painting. A write with it is stored only where what follows that stretch is drawn as before; else it is refused
/// as needing the whole content (`ContentEditOutcome::needs_whole`). A form's content is read whole.
std::optional<ContentTree> LoadStretchFor(TZaltoPDF& engine, std::vector<PageObject>& objects, const PageObject& object,
                                          const PageObjectListing* listing = nullptr);

/// The listing of the page selected in the engine: the one that `list` was read from while it lists the page as it is
/// (`TZaltoPDF::IsPageListingCurrent`), else a fresh one.
std::shared_ptr<const PageObjectListing> PageListingNow(TZaltoPDF& engine, const PageObjectList& list);

/// The trees of the forms that hold bound objects of `objects`, as `listing` lists the page, with their nodes found;
/// an object of a form that cannot be read is then no longer editable.
std::vector<ContentTree> LoadFormContents(TZaltoPDF& engine, const PageObjectListing& listing,
                                          std::vector<PageObject>& objects);

/// Where the page's own content must be read to, at the least, for a write to the objects of `written`: past the
/// listed bytes of each that stands in it, as LoadStretchFor reads for one object.
std::size_t StretchThrough(std::span<const PageObject> written, const PageObjectListing* listing);

/// Reads the page's own content for a write, unless the listing of `objects` could read only a part of it (one that
/// expands without end): the tree then fails for want of memory, and the content is not read again. With `read`, a
/// tree of the page's content read before, that tree is taken where it holds the content that the page has now and
/// did not fail for want of memory; a tree of a stretch (`LoadStretch`) only where it reaches `through`. With
/// `through`, the content is read only as far as a write to what stands before it needs (`LoadStretch`).
ContentTree LoadPageContent(TZaltoPDF& engine, std::span<const PageObject> objects,
                            std::optional<ContentTree> read = std::nullopt,
                            std::optional<std::size_t> through = std::nullopt);

/// Whether the listing of `objects` could read only a part of the page's own content: a write could not read more.
bool ListedInPart(std::span<const PageObject> objects);

/// The tree that holds the object's operators: the page's, or that of its form among `forms`; null when absent.
ContentTree* ContentOf(const PageObject& object, ContentTree& page, std::span<ContentTree> forms);

}  // namespace veldomark::app

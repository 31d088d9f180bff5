#include "app/editing/content/bound_contents.h"

#include <algorithm>
#include <memory>

#include "app/editing/content/content_nodes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

namespace {

/// Whether `list` is bound as the page selected in the engine is: read from a listing of the page as it is, every
/// object of it as that reading left it (a refresh that did not keep an object leaves it to the next refresh, which
/// may find it again where its corners have since been read). Fields and annotations, and the texts that their
/// appearances show, are read apart from the listing: a list of a page that has any is read again.
bool ListedAsItIs(TZaltoPDF& engine, const PageObjectList& list) {
  const std::shared_ptr<const PageObjectListing>& listing = list.ReadFrom();
  if (!listing || engine.AnnotationCount() != 0) return false;
  if (std::ranges::any_of(list.Objects(), [](const PageObject& object) {
        return !object.kept || object.kind == ObjectKind::kField || object.kind == ObjectKind::kAnnotation ||
               object.shown;
      }))
    return false;
  return engine.IsPageListingCurrent(*listing);
}

}  // namespace

BoundContents ReadBoundContents(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                PageObjectList& list) {
  BoundContents contents{LoadPageContent(engine, list.Objects()), {}};
  // The objects are bound by the byte ranges of the listing that they were read from: while it lists the page as it
  // is, those are the page's, and the page is not listed again.
  if (ListedAsItIs(engine, list)) {
    for (PageObject& object : list.Objects()) {
      // Nodes count in the trees read here alone.
      object.content_node = kNoNode;
      for (TextCopy& copy : object.copies) copy.content_node = kNoNode;
    }
    ResolveContentNodes(list.Objects(), contents.page);
    contents.forms = LoadFormContents(engine, *list.ReadFrom(), list.Objects());
    return contents;
  }
  GetObjectsList(list, engine, frame, extraction, contents.page, false, &contents.forms);
  return contents;
}

}  // namespace veldomark::app

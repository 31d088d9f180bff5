// The contents that a write to a page's listed objects changes, read afresh for it: the page's own, and those of the
// form XObjects that only the page draws.
#pragma once

#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"

namespace veldomark::app {

struct BoundContents {
  ContentTree page;
  /// Those of the forms that hold bound objects of the list.
  std::vector<ContentTree> forms;

  /// The tree that holds the object's operators; null when none was read for it, its form no longer being drawn once
  /// by the page.
  ContentTree* Of(const PageObject& object) { return ContentOf(object, page, forms); }
};

/// Brings `list` up to date with the page selected in the engine, as a refresh (`GetObjectsList`), and reads the
/// contents that hold its objects, their nodes found by the listed bytes. A list read from a listing that lists the
/// page as it is (`PageObjectList::ReadFrom`), on a page without fields and annotations, is up to date, and the page
/// is not listed again.
BoundContents ReadBoundContents(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                PageObjectList& list);

}  // namespace veldomark::app

// A document's pages by number, with one of them selected for drawing. What is done to a page is in the other headers
// of this folder: page_geometry.h, page_resources.h, page_layers.h, page_editing.h, page_import.h, page_capture.h.
#pragma once

#include "engine/document/document_component.h"
#include "engine/document/pages/content_sharing.h"
#include "engine/document/pages/page_index.h"
#include "engine/document/pages/page_layers.h"
#include "engine/document/pages/page_resources.h"

namespace veldomark {

class TPDFDocument;

/// Pages are numbered from 1. Selecting a page changes nothing in the file, but it clears the painter; those who only
/// read pages should use `GetPage`.
class TPDFPageTree : public DocumentComponent {
 public:
  /// Selects page 1.
  explicit TPDFPageTree(TPDFDocument& document);

  TPDFDocument& Document() const { return document_; }
  int PageCount() { return index_.Count(); }
  /// These give null when there is no such page.
  TPDFDictionary* GetPage(int page_number) { return Resolve<TPDFDictionary>(GetPageRef(page_number)); }
  /// The tree's own Kids entry.
  TPDFIndRef* GetPageRef(int page_number) { return index_.Reference(page_number); }
  TPDFIndRef* CreatePageRef(int page_number);
  /// The number of a page, given as its dictionary or a reference to it; 0 for anything else.
  int FindPage(const TPDFObject* page);
  /// The pages that a damaged file has lost, and that show blank or in part: Kids entries that led nowhere, and pages
  /// whose content streams are not to be found. Walks every page.
  int LostPages();

  /// The selected page's number; 0 when the document has no page.
  int Page() const { return page_number_; }
  /// A number that no page has selects the current page again.
  void SetPage(int page_number);
  TPDFDictionary* ThisPage() const { return Resolve<TPDFDictionary>(page_); }
  TPDFIndRef* PageRef() { return CreatePageRef(page_number_); }
  double PageWidth() const;
  double PageHeight() const;
  PageResources Resources() const { return PageResources(ThisPage()); }
  PageLayers& Layers() { return layers_; }
  TPDFPainter& Painter() { return layers_.Painter(); }

  /// Reads the tree anew after it was changed by other means than `Index()`, and tells the other components.
  void ForgetPages();
  /// For the functions that edit the tree.
  PageIndex& Index() { return index_; }
  ContentSharing& Sharing() { return sharing_; }
  /// Ends an edit: selects the page nearest to that number, and tells the other components.
  void PagesRenumbered(int page_to_select);

  void OnEvent(DocumentEvent event) override;

 private:
  TPDFDocument& document_;
  PageIndex index_;
  ContentSharing sharing_{document_, index_};
  PageLayers layers_;
  int page_number_ = 0;
  TPDFIndRef* page_ = nullptr;
};

TPDFPageTree& PageTree(TPDFDocument& document);

}  // namespace veldomark

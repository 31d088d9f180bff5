// Turning a page's content into a form XObject.
#pragma once

#include <deque>
#include <string_view>

#include "engine/content/captured_page.h"
#include "engine/document/document_component.h"

namespace veldomark {

class TPDFDocument;

/// The pages that were captured in one document; they live as long as it does.
class CapturedPages : public DocumentComponent {
 public:
  explicit CapturedPages(TPDFDocument& document) : document_(document) {}

  /// Moves the selected page's content into a form XObject bounded by the page box of that name, and leaves the page
  /// empty for the caller to hide. Null, with the content untouched, when that box is no valid rectangle.
  TPDFCapturedPage* CapturePage(std::string_view box_name);

  const std::deque<TPDFCapturedPage>& All() const { return pages_; }

 private:
  TPDFDocument& document_;
  std::deque<TPDFCapturedPage> pages_;
};

}  // namespace veldomark

// The objects of a page as the interpreter finds them.
#include "engine/api/facade_state.h"
#include "engine/api/page_lister.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/text_line_listing.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/rendering/page_rendering.h"
#include "engine/render/renderer.h"

namespace veldomark {

PageObjectListing TZaltoPDF::GetPageObjectListing() {
  state_->ClearError();
  PageObjectListing listing;
  try {
    TPDFDocument& document = state_->Document();
    PageLister lister(listing);
    TPDFRenderer renderer(Fonts(document).Collection(), WithDocumentForm(document, {}));
    renderer.List(state_->Pages().ThisPage(), lister);
    ListTextLines(listing);
    if (!renderer.ErrorDesc().empty()) {
      listing.complete = false;
      listing.error = renderer.ErrorDesc();
    }
  } catch (const std::bad_alloc&) {
    listing = {};
    listing.complete = false;
    listing.error = "Not enough memory to list the page's objects";
  } catch (const std::exception& failure) {
    listing.complete = false;
    listing.error = failure.what();
  }
  return listing;
}

}  // namespace veldomark

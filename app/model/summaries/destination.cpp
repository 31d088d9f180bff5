/*
 * Turns an engine destination into a page, a type and a position, filling what the type leaves
 * open from the page's size.
 */
#include "app/model/summaries/destination.h"

#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

Destination Destination::Read(TZaltoPDF& engine, int destination_id) {
  using namespace dest_value;
  const int page = engine.GetDestPage(destination_id);
  // The page is selected because PageHeight and PageWidth below describe the selected page.
  if (page < 1 || engine.SelectPage(page) != 1) return {};
  const auto value = [&](int key) { return engine.GetDestValue(destination_id, key); };
  const auto type = static_cast<DestinationType>(engine.GetDestType(destination_id));

  using enum DestinationType;
  // For example, kFitH at 700 on a 595 by 842 page gives left 0, top 700, right 595, bottom 0.
  Destination result{.page = page, .type = type, .top = engine.PageHeight(), .right = engine.PageWidth(), .zoom = 0};
  if (type == kXYZ || type == kFitR || type == kFitV || type == kFitBV) result.left = value(kLeft);
  if (type == kXYZ || type == kFitR || type == kFitH || type == kFitBH) result.top = value(kTop);
  // A zoom of 0 is read as 100 percent.
  if (type == kXYZ) result.zoom = value(kZoom) == 0 ? 100 : value(kZoom);
  if (type == kFitR) {
    result.right = value(kRight);
    result.bottom = value(kBottom);
  }
  return result;
}

}  // namespace veldomark::app

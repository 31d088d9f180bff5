/*
 * Tints one document's occurrences on a page while it is painted, reading the shared results on
 * each call and keeping no copy, so a repaint is enough to follow a change in them.
 */
#include "app/tools/search/search_marks.h"

#include <QPainter>
#include <algorithm>

#include "app/model/search/search_results.h"
#include "app/viewer/emfp_viewer.h"
#include "app/viewer/page_transform.h"

namespace veldomark::app {
namespace {

/// Lighter than the highlight of the occurrence that is shown, which is painted over it.
constexpr double kOpacity = 0.3;

}  // namespace

void SearchMarks::Paint(QPainter& painter, const PageSheet& sheet) const {
  for (const SearchDocument& document : results_.Documents()) {
    if (document.document != document_) continue;
    // Sheets count from 0 and result pages from 1, so sheet 4 looks for page 5. The binary search
    // needs the pages in ascending order.
    const auto page = std::ranges::lower_bound(document.pages, sheet.index + 1, {}, &SearchPage::page);
    if (page == document.pages.end() || page->page != sheet.index + 1) continue;
    painter.save();
    painter.setOpacity(kOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sheet.look.highlight_fill);
    for (const SearchHit& hit : page->hits) {
      if (hit.kind != ObjectKind::kBookmark) painter.drawPolygon(sheet.transform.ToImage(hit.corners));
    }
    painter.restore();
  }
}

}  // namespace veldomark::app

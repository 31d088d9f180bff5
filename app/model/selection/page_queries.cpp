#include "app/model/selection/page_queries.h"

#include <algorithm>

#include "app/model/documents/doc_item.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr size_t kMostBlankContent = 40;

bool IsOfKind(TZaltoPDF& engine, PageKind kind) {
  switch (kind) {
    case PageKind::kPortrait:
      return engine.PageWidth() < engine.PageHeight();
    case PageKind::kLandscape:
      return engine.PageWidth() > engine.PageHeight();
    case PageKind::kAnnotations:
      return engine.AnnotationCount() > 0;
    case PageKind::kBlank:
      // One byte more tells it: the content need not be read whole.
      return engine.GetPageContentToString(kMostBlankContent + 1).size() <= kMostBlankContent;
    case PageKind::kFormFields:
      return false;
  }
  return false;
}

}  // namespace

TIntegerList FindPages(const TDocItem& document, PageKind kind) {
  const EngineScope engine(document);
  TIntegerList pages;
  if (!engine) return pages;
  const int count = engine->PageCount();
  if (kind == PageKind::kFormFields) {
    for (int field = 1; field <= engine->FormFieldCount(); ++field) {
      if (const int page = engine->GetFormFieldPage(field); page >= 1 && page <= count) pages.push_back(page);
    }
    std::ranges::sort(pages);
    pages.erase(std::ranges::unique(pages).begin(), pages.end());
    return pages;
  }
  for (int page = 1; page <= count; ++page) {
    if (engine->SelectPage(page) == 1 && IsOfKind(*engine, kind)) pages.push_back(page);
  }
  return pages;
}

}  // namespace veldomark::app

#include "app/model/selection/page_clipboard.h"

#include "app/model/documents/doc_item.h"

namespace veldomark::app {

void PageClipboard::Follow(DocumentId id, const DocumentChange& change) {
  if (id != document || !change.order) return;
  pages = change.order->Follow(pages);
  if (pages.empty()) Clear();
}

}  // namespace veldomark::app

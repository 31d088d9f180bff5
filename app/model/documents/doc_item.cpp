/*
 * Applies changes to an open document and signals them to its listeners. The setters emit only
 * when a value really differs, and NotifyChanged brings cached summaries, selection and current
 * page into line after an edit.
 */
#include "app/model/documents/doc_item.h"

#include <algorithm>

#include "app/model/summaries/security.h"

namespace veldomark::app {
namespace {

DocumentId NextId() {
  static int last = 0;
  return DocumentId{++last};
}

}  // namespace

TDocItem::TDocItem(EngineSession& session, DocumentState state)
    : id_(NextId()), session_(session), state_(std::move(state)), history_(session.TempFolder()) {}

TDocItem::~TDocItem() { session_.Release(id_); }

// Compares the state before and after the whole edit, so several changes in one call emit a single
// signal.
void TDocItem::ChangeState(const std::function<void(DocumentState&)>& edit) {
  const DocumentState before = state_;
  edit(state_);
  if (state_ != before) emit StateChanged();
}

bool TDocItem::Allows(Right right) const { return HasOwnerRights() || Summary<SecuritySummary>().Permits(right); }

void TDocItem::SetRendering(const RenderChoice& choice) {
  if (const RenderChoice before = std::exchange(rendering_, choice); before != choice) emit RenderingChanged(before);
}

void TDocItem::SetCurrentPage(int page) {
  if (std::exchange(current_page_, page) != page) emit CurrentPageChanged(page);
}

void TDocItem::NotifyChanged(const DocumentChange& change) {
  // Cleared before the signal, so that a listener asking for a summary gets a fresh one.
  std::erase_if(summaries_,
                [&](const auto& kept) { return !(change.content_only && kept.second.survives_content_edits); });
  if (change.order) state_.selected_pages = state_.selected_pages.Followed(*change.order);
  emit ContentChanged(change);
  // The views take the new pages first, so that they can show the current one.
  if (change.order) {
    const int count = change.order->Count(), current = change.order->Find(current_page_);
    // If page 5 is gone and 4 remain, page 4 becomes current. The inner max keeps the clamp's
    // bounds valid when no page is left.
    SetCurrentPage(std::clamp(current > 0 ? current : current_page_, 1, std::max(count, 1)));
  }
}

}  // namespace veldomark::app

/*
 * Runs an edit of a document from opening it in the engine to recording the result. While the edit
 * runs, the marks gather what changed and `order_` follows the moves; Finish then turns them into
 * the narrowest DocumentChange that covers everything and records it once.
 */
#include "app/model/commands/document_edit.h"

#include <algorithm>

#include "app/model/commands/changes.h"
#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

DocumentEdit::DocumentEdit(Workspace& workspace, TDocItem& document)
    : workspace_(workspace), document_(document), engine_(document), order_(engine_ ? engine_->PageCount() : 0) {
  // `order_` is built with no pages in this case, and callers must test the edit before using the
  // engine.
  if (!engine_) {
    ReportEngineError(workspace.prompts,
                      Tr("Erreur rencontrée lors de l'ouverture du document \"%s\" !", document.Title()),
                      engine_.ErrorCode());
  }
}

int DocumentEdit::PageCount() const { return engine_->PageCount(); }

TIntegerList DocumentEdit::Valid(const TIntegerList& pages) const {
  return PageSelection::Of(pages).Pages(order_.Count());
}

void DocumentEdit::Fail(const QString& text) {
  ReportEngineError(workspace_.prompts, text, engine_->LastErrorCode());
  failed_ = true;
}

bool DocumentEdit::MovePage(int from, int to) {
  if (from == to) return true;
  if (engine_->SelectPage(from) != 1 || engine_->MovePage(to) != 1) return false;
  order_.Move(from, to);
  MarkChanged();
  return true;
}

void DocumentEdit::MarkPageChanged(int page) {
  MarkContentChanged(page);
  // One such mark is enough for the whole edit to be recorded with OfPages instead of OfContent.
  content_only_ = false;
}

void DocumentEdit::MarkContentChanged(int page) {
  changed_ = true;
  if (std::ranges::find(changed_pages_, page) == changed_pages_.end()) changed_pages_.push_back(page);
}

void DocumentEdit::PlaceAppended(int count, int destination) {
  // Each move shifts the pages between by one, so the next appended page is still at `page`. With
  // 5 pages before, 2 appended and destination 2, page 6 goes to 3 and then page 7 to 4.
  for (int page = count + 1; page <= PageCount(); ++page) MovePage(page, ++destination);
}

bool DocumentEdit::Finish(const QString& reason, std::optional<TIntegerList> selected) {
  if (!changed_) return false;
  // A page count that differs from the order's also forces the full change, since page numbers
  // alone could not describe it.
  const bool reordered = everything_ || !order_.Unchanged() || order_.Count() != PageCount();
  UpdateDocument(workspace_, document_, reason,
                 reordered       ? DocumentChange::Reordered(order_)
                 : content_only_ ? DocumentChange::OfContent(changed_pages_)
                                 : DocumentChange::OfPages(changed_pages_),
                 merge_into_);
  if (selected) {
    document_.ChangeState(
        [&](DocumentState& state) { state.selected_pages = PageSelection::Of(*std::move(selected)); });
  }
  return true;
}

}  // namespace veldomark::app

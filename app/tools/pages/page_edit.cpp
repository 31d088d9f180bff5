/*
 * Frames a page command: it opens the document in the engine, keeps a page order in step with the
 * moves made there, and records the result once at the end. `Finish` uses that order to carry the
 * page clipboard and the current page over to the new numbering, so a change in the engine that
 * bypasses the order would leave both pointing at wrong pages.
 */
#include "app/tools/pages/page_edit.h"

#include <algorithm>

#include "app/model/commands/changes.h"
#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Below this many pages a command shows no progress window.
constexpr int kProgressFrom = 20;

}  // namespace

// `order_` reads the page count through `engine_`, so `engine_` must stay declared before it.
PageEdit::PageEdit(Workspace& workspace, PageClipboard& clipboard, TDocItem& document)
    : workspace_(workspace),
      clipboard_(clipboard),
      document_(document),
      engine_(document),
      order_(engine_ ? engine_->PageCount() : 0),
      current_(document.CurrentPage()) {
  if (!engine_) {
    ReportEngineError(workspace.prompts,
                      Tr("Erreur rencontrée lors de l'ouverture du document \"%s\" !", document.Title()),
                      engine_.ErrorCode());
  }
}

int PageEdit::PageCount() const { return engine_->PageCount(); }

// Goes through the stored text form because parsing it drops numbers outside the document, sorts
// the rest and removes repeats.
TIntegerList PageEdit::Valid(const TIntegerList& pages) const {
  return ParsePageSelection(PageSelectionText(pages), order_.Count());
}

void PageEdit::Fail(const QString& text) {
  ReportEngineError(workspace_.prompts, text, engine_->LastErrorCode());
  failed_ = true;
}

bool PageEdit::MovePage(int from, int to) {
  if (from == to) return true;
  if (engine_->SelectPage(from) != 1 || engine_->MovePage(to) != 1) return false;
  // Reached only after the engine has accepted the move, so a refusal leaves the order unchanged.
  order_.Move(from, to);
  changed_ = true;
  return true;
}

// With `count` 5, `destination` 2 and 7 pages now, page 6 goes to 3 and page 7 to 4. Each move
// goes forward in the document, so the appended pages behind it keep their numbers.
void PageEdit::PlaceAppended(int count, int destination) {
  for (int page = count + 1; page <= PageCount(); ++page) MovePage(page, ++destination);
}

bool PageEdit::Finish(const QString& reason, const TIntegerList& selected) {
  if (!changed_) return false;
  if (clipboard_.document == document_.Id()) {
    TIntegerList pages = clipboard_.pages;
    std::ranges::sort(pages);
    clipboard_.pages = order_.Follow(pages);
    if (clipboard_.pages.empty()) clipboard_.Clear();
  }
  document_.ChangeState([&](DocumentState& state) { state.selected_pages = PageSelectionText(selected); });
  const int count = PageCount();
  UpdateDocument(workspace_, document_, reason, DocumentChange::Everything());
  // `Find` gives 0 when the current page was deleted; its old number is then kept within the new
  // count, so 10 becomes 9 in a document of 9 pages.
  const int current = order_.Find(current_);
  document_.SetCurrentPage(std::clamp(current > 0 ? current : current_, 1, std::max(count, 1)));
  return true;
}

LongRun::LongRun(Workspace& workspace, qint64 total, const QString& text) : total_(total) {
  // A run of 19 pages gets no window, and `Advance` then lets it go on to its end.
  if (total >= kProgressFrom) {
    scope_.emplace(workspace.progress,
                   ProgressSetup{.icon = Icon("document"), .title = Tr("Pages"), .text = text, .can_cancel = true});
  }
}

}  // namespace veldomark::app

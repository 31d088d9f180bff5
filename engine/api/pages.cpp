// Selecting, adding, removing, reordering and exchanging pages.
#include <algorithm>

#include "engine/api/facade_state.h"
#include "engine/document/metadata/information.h"
#include "engine/document/pages/page_editing.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/pages/page_import.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr int kMostNewPages = 99999;
constexpr int kMostInsertedPages = 9999;

/// Pages of the selected page's size. Returns the new page count, or 0.
int AddBlankPages(FacadeState& state, int position, int count, int most) {
  // ChangePages runs before the count is checked, so a refused call goes through it as well.
  TPDFPageTree& pages = state.ChangePages();
  const double width = pages.ThisPage() ? pages.PageWidth() : kDefaultPageWidth;
  const double height = pages.ThisPage() ? pages.PageHeight() : kDefaultPageHeight;
  // The upper limit is tested first, so an excessive count never reaches NewPages, which judges
  // the position and the lower bound.
  if (count > most || !NewPages(pages, position, count, width, height)) return 0;
  state.ReselectFont();
  return pages.PageCount();
}

/// The position after the last page, even in a file that miscounts its pages.
int EndPosition(TPDFPageTree& pages) {
  // The repair has to come before the count is read, or a wrong count would put the position in
  // the wrong place. With three pages the result is 4.
  pages.Index().RepairCounts();
  return pages.PageCount() + 1;
}

}  // namespace

int TZaltoPDF::PageCount() { return state_->Pages().PageCount(); }

int TZaltoPDF::SelectedPage() { return state_->Pages().Page(); }

int TZaltoPDF::SelectPage(int page_number) {
  // The size is read before the page changes and given back afterwards, so text keeps its size
  // across pages. A size of zero or less falls back to the default.
  const double text_size = state_->Painter().TextSize();
  state_->Pages().SetPage(page_number);
  state_->ReselectFont(text_size > 0 ? text_size : kDefaultTextSize);
  // The selection is read back rather than assumed, so a number that SetPage did not accept gives
  // 0.
  return page_number > 0 && SelectedPage() == page_number;
}

int TZaltoPDF::NewPage() { return NewPages(1); }

int TZaltoPDF::NewPages(int page_count) {
  return AddBlankPages(*state_, EndPosition(state_->Pages()), page_count, kMostNewPages);
}

int TZaltoPDF::InsertPages(int start_page, int page_count) {
  return AddBlankPages(*state_, start_page, page_count, kMostInsertedPages);
}

int TZaltoPDF::ClonePages(int start_page, int end_page, int repeat_count) {
  // The qualified name is needed here and in the methods below: inside the class the plain name
  // finds the member, which hides the free function.
  return veldomark::ClonePages(state_->ChangePages(), start_page, end_page, repeat_count);
}

int TZaltoPDF::DeletePages(int start_page, int page_count) {
  TPDFPageTree& pages = state_->ChangePages();
  if (start_page < 1) return 0;
  // Limits the count to the pages from the start on, and keeps one page when the start is page 1.
  // With five pages, start 3 allows 6 - 3 = 3 and start 1 allows 6 - 1 - 1 = 4.
  const int deletable = EndPosition(pages) - start_page - (start_page == 1);
  if (!veldomark::DeletePages(pages, start_page, std::min(page_count, deletable))) return 0;
  state_->ReselectFont();
  return PageCount();
}

int TZaltoPDF::MovePage(int new_position) {
  TPDFPageTree& pages = state_->ChangePages();
  // Moving the selected page to where it already stands counts as a failure, as does a position
  // outside 1 to the page count.
  if (new_position == pages.Page() || new_position < 1 || new_position > PageCount()) return 0;
  return veldomark::MovePage(pages, pages.Page(), new_position);
}

int TZaltoPDF::HidePage() {
  TPDFPageTree& pages = state_->ChangePages();
  // The document's only page cannot be hidden.
  return PageCount() >= 2 && veldomark::HidePage(pages);
}

int TZaltoPDF::ExtractPages(int start_page, int page_count) {
  const int source = SelectedDocument();
  const int64_t first = std::min(start_page, PageCount());
  // The 64-bit sum cannot overflow for a huge count. With ten pages, start 8 and count 5 give
  // min(12, 10), so "8-10". Start 0 and count 3 give "1-2", because the page before the first uses
  // up one of the count.
  const int64_t last = std::min<int64_t>(first + page_count - 1, PageCount());
  const bool names_pages = page_count >= 1 && last >= 1;
  const std::string range = std::to_string(std::max<int64_t>(first, 1)) + "-" + std::to_string(last);
  // The source is removed only once the extraction has succeeded; its number was taken first
  // because extracting changes the selected document.
  return ExtractPageRanges(Latin1ToWide(names_pages ? range : "")) && RemoveDocument(source);
}

int TZaltoPDF::ExtractPageRanges(std::u16string_view range_list) {
  const int source = SelectedDocument();
  const std::string version = state_->Document().Version();
  const int scratch = NewDocument();
  if (!scratch) return 0;
  state_->Document().SetMinimumVersion(version);
  // Saving and loading leaves a document like any other that was just opened.
  const bool copied = CopyPageRanges(source, range_list) && DeletePages(1, 1);
  const bool loaded = copied && LoadFromString(SaveToString(), u"");
  // The error is taken before the clean-up calls below, which could otherwise replace it, and is
  // reported again at the end.
  const ErrorCode error = state_->TakeError();
  if (!loaded) SelectDocument(source);
  RemoveDocument(scratch);
  return loaded ? 1 : state_->Fail(error);
}

int TZaltoPDF::CopyPageRanges(int document_id, std::u16string_view range_list) {
  return CopyPageRangesEx(document_id, range_list, 0);
}

int TZaltoPDF::CopyPageRangesEx(int document_id, std::u16string_view range_list, int options) {
  TPDFDocument* source = state_->IDToDocument(document_id);
  if (!source || source == &state_->Document()) return 0;
  // Only 1 keeps the listed order and repeats: pages 3, 1, 3 stay so, while any other option gives
  // 1, 3.
  const PageOrder order = options == 1 ? PageOrder::kAsListed : PageOrder::kSortedWithoutRepeats;
  return Guarded([&] {
    const bool copied = CopyPagesFromDoc(state_->ChangeDocument(), *source, WideToAnsi(range_list), order);
    return copied ? 1 : state_->Fail(ErrorCode::kBadPageRange);
  });
}

int TZaltoPDF::MergeDocument(int document_id) {
  TPDFDocument& document = state_->ChangeDocument();
  state_->ClearError();
  TPDFDocument* next = state_->IDToDocument(document_id);
  if (!next || next == &document || !Guarded([&] { return Merge(document, *next); })) return 0;
  // The version must be read before RemoveDocument, after which `next` may no longer be used.
  document.SetMinimumVersion(next->Version());
  RemoveDocument(document_id);
  SetInfo(document, "Producer", kEngineBanner);
  return 1;
}

int TZaltoPDF::BalancePageTree(int options) {
  TPDFPageTree& pages = state_->ChangePages();
  // Any option but 0 does nothing to the tree and returns 0.
  if (options == 0) veldomark::BalancePageTree(pages);
  return options == 0;
}

}  // namespace veldomark

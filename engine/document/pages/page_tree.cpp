/*
 * Keeps one page of the document selected and binds the layers to it. Page lookups go through the
 * index, and `SetPage` hands the result to the layers. When pages or objects change, the index and
 * the sharing records are forgotten before the selection is renewed, so that it rests on a fresh
 * walk.
 */
#include "engine/document/pages/page_tree.h"

#include <algorithm>

#include "engine/core/structure.h"
#include "engine/document/document.h"
#include "engine/document/pages/page_geometry.h"

namespace veldomark {

TPDFPageTree& PageTree(TPDFDocument& document) { return document.Component<TPDFPageTree>(); }

TPDFPageTree::TPDFPageTree(TPDFDocument& document)
    : document_(document), index_(document), layers_(document.Settings(), sharing_) {
  SetPage(1);
}

TPDFIndRef* TPDFPageTree::CreatePageRef(int page_number) {
  const TPDFIndRef* entry = GetPageRef(page_number);
  return entry ? document_.Structure().NewIndirectRef(entry->Target()) : nullptr;
}

int TPDFPageTree::LostPages() {
  int lost = 0;
  for (int page = 1, count = PageCount(); page <= count; ++page) {
    const std::vector<TPDFObject*> items = ContentItems(GetPage(page));
    lost +=
        std::ranges::any_of(items, [](TPDFObject* item) { return As<TPDFIndRef>(item) && !Resolve<TPDFStream>(item); });
  }
  // A page counts once, however many streams it lost. `StandIns` is read last, because asking for
  // the pages drives the walk that makes the blank ones.
  return lost + index_.StandIns();
}

int TPDFPageTree::FindPage(const TPDFObject* page) {
  if (const auto* reference = As<TPDFIndRef>(page)) return index_.Find(reference->ObjNum());
  return page && page->IsIndirect() ? index_.Find(page->Id().number) : 0;
}

void TPDFPageTree::SetPage(int page_number) {
  // A number without a page keeps the current one, which is still bound again; 0 means that no
  // page is left.
  if (GetPageRef(page_number)) page_number_ = page_number;
  page_ = GetPageRef(page_number_);
  if (!page_) page_number_ = 0;
  layers_.Bind(page_);
}

double TPDFPageTree::PageWidth() const { return GetPageWidth(ThisPage()); }

double TPDFPageTree::PageHeight() const { return GetPageHeight(ThisPage()); }

void TPDFPageTree::ForgetPages() {
  index_.Forget();
  sharing_.Forget();
  PagesRenumbered(page_number_);
}

void TPDFPageTree::PagesRenumbered(int page_to_select) {
  SetPage(std::max(std::min(page_to_select, PageCount()), 1));
  document_.Notify(DocumentEvent::kPagesRenumbered);
}

void TPDFPageTree::OnEvent(DocumentEvent event) {
  if (event != DocumentEvent::kObjectReplaced) return;
  index_.Forget();
  sharing_.Forget();
  // The page is bound again only if its dictionary was replaced, so other replacements keep the
  // selected layer and the painter's state.
  if (Resolve(GetPageRef(page_number_)) != ThisPage()) SetPage(page_number_);
}

}  // namespace veldomark

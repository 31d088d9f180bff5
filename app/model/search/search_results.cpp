#include "app/model/search/search_results.h"

#include <algorithm>

#include "app/model/selection/page_order.h"

namespace veldomark::app {

int SearchResults::HitCount() const {
  int count = 0;
  for (const SearchDocument& document : documents_) {
    for (const SearchPage& page : document.pages) count += std::ssize(page.hits);
  }
  return count;
}

void SearchResults::Add(DocumentId document, const QString& title, SearchPage page) {
  for (SearchHit& hit : page.hits) hit.checked = page.checked;
  if (documents_.empty() || documents_.back().document != document) documents_.push_back({document, title, {}});
  documents_.back().pages.push_back(std::move(page));
}

void SearchResults::RemoveDocumentInSearch(DocumentId document) {
  std::erase_if(documents_, [&](const SearchDocument& found) { return found.document == document; });
}

void SearchResults::Follow(DocumentId document, const PageOrder& order) {
  for (SearchDocument& found : documents_) {
    if (found.document != document) continue;
    for (SearchPage& page : found.pages) page.page = order.Find(page.page);
    std::erase_if(found.pages, [](const SearchPage& page) { return page.page == 0; });
    std::ranges::stable_sort(found.pages, {}, &SearchPage::page);
  }
  std::erase_if(documents_, [](const SearchDocument& found) { return found.pages.empty(); });
}

TIntegerList SearchResults::PagesOf(DocumentId document) const {
  TIntegerList pages;
  for (const SearchDocument& found : documents_) {
    if (found.document != document) continue;
    for (const SearchPage& page : found.pages) pages.push_back(page.page);
  }
  std::ranges::sort(pages);
  pages.erase(std::ranges::unique(pages).begin(), pages.end());
  return pages;
}

const SearchHit& SearchResults::At(const HitPosition& position) const {
  return documents_.at(position.document).pages.at(position.page).hits.at(position.hit);
}

void SearchResults::SetChecked(const HitPosition& position, bool checked) {
  documents_.at(position.document).pages.at(position.page).hits.at(position.hit).checked = checked;
}

std::optional<HitPosition> SearchResults::First() const {
  for (int d = 0; d < std::ssize(documents_); ++d) {
    for (int p = 0; p < std::ssize(documents_[d].pages); ++p) {
      if (!documents_[d].pages[p].hits.empty()) return HitPosition{d, p, 0};
    }
  }
  return std::nullopt;
}

std::optional<HitPosition> SearchResults::FirstFrom(DocumentId document, int page) const {
  for (int d = 0; d < std::ssize(documents_); ++d) {
    if (documents_[d].document != document) continue;
    const auto& pages = documents_[d].pages;
    const auto from =
        std::ranges::find_if(pages, [&](const SearchPage& found) { return found.page >= page && !found.hits.empty(); });
    const auto any = std::ranges::find_if(pages, [](const SearchPage& found) { return !found.hits.empty(); });
    if (from != pages.end()) return HitPosition{d, static_cast<int>(from - pages.begin()), 0};
    if (any != pages.end()) return HitPosition{d, static_cast<int>(any - pages.begin()), 0};
  }
  return First();
}

std::optional<HitPosition> SearchResults::Next(const HitPosition& from) const {
  for (int d = from.document; d < std::ssize(documents_); ++d) {
    const auto& pages = documents_[d].pages;
    for (int p = d == from.document ? from.page : 0; p < std::ssize(pages); ++p) {
      const int hit = d == from.document && p == from.page ? from.hit + 1 : 0;
      if (hit < std::ssize(pages[p].hits)) return HitPosition{d, p, hit};
    }
  }
  return std::nullopt;
}

std::optional<HitPosition> SearchResults::Prior(const HitPosition& from) const {
  for (int d = std::min<int>(from.document, std::ssize(documents_) - 1); d >= 0; --d) {
    const auto& pages = documents_[d].pages;
    for (int p = d == from.document ? std::min<int>(from.page, std::ssize(pages) - 1) : std::ssize(pages) - 1; p >= 0;
         --p) {
      const int hit = d == from.document && p == from.page ? from.hit - 1 : std::ssize(pages[p].hits) - 1;
      if (hit >= 0 && hit < std::ssize(pages[p].hits)) return HitPosition{d, p, hit};
    }
  }
  return std::nullopt;
}

}  // namespace veldomark::app

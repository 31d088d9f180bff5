#include "app/model/selection/page_selection.h"

#include <QStringList>
#include <algorithm>

namespace veldomark::app {

PageSelection PageSelection::All() {
  PageSelection selection;
  selection.all_ = true;
  return selection;
}

PageSelection PageSelection::Of(TIntegerList pages) {
  std::erase_if(pages, [](int page) { return page < 1; });
  std::ranges::sort(pages);
  pages.erase(std::ranges::unique(pages).begin(), pages.end());
  PageSelection selection;
  selection.pages_ = std::move(pages);
  return selection;
}

PageSelection PageSelection::FromText(const QString& text) {
  if (text.trimmed() == "-") return All();
  TIntegerList pages;
  for (const QString& entry : text.split(',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int page = entry.trimmed().toInt(&ok);
    if (ok) pages.push_back(page);
  }
  return Of(std::move(pages));
}

TIntegerList PageSelection::Pages(int page_count) const {
  TIntegerList pages;
  if (all_) {
    AddRange(pages, 1, page_count);
    return pages;
  }
  const auto end = std::ranges::upper_bound(pages_, page_count);
  return {pages_.begin(), end};
}

PageSelection PageSelection::Followed(const PageOrder& order) const { return all_ ? *this : Of(order.Follow(pages_)); }

QString PageSelection::Text() const {
  if (all_) return "-";
  QStringList texts;
  for (const int page : pages_) texts += QString::number(page);
  return texts.join(',');
}

}  // namespace veldomark::app

#include "app/tools/split/split_range_planner.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "app/model/translation.h"

namespace veldomark::app {
namespace {

std::vector<int> Span(int first, int last) {
  std::vector<int> pages(std::max(last - first + 1, 0));
  std::iota(pages.begin(), pages.end(), first);
  return pages;
}

/// Collects parts, leaving out those without pages so that a name never outlives its range.
class PartList {
 public:
  explicit PartList(int page_count) : page_count_(page_count) {}

  void Add(std::vector<int> pages, const QString& name = {}) {
    std::erase_if(pages, [this](int page) { return page < 1 || page > page_count_; });
    std::ranges::sort(pages);
    pages.erase(std::ranges::unique(pages).begin(), pages.end());
    if (!pages.empty()) parts_.push_back({std::move(pages), name});
  }
  void AddSpan(int first, int last, const QString& name = {}) {
    Add(Span(std::max(first, 1), std::min(last, page_count_)), name);
  }
  std::vector<SplitPart> Take() { return std::move(parts_); }

 private:
  int page_count_;
  std::vector<SplitPart> parts_;
};

std::vector<int> SortedSelection(const SplitSource& source) {
  std::vector<int> pages = source.selected;
  std::erase_if(pages, [&](int page) { return page < 1 || page > source.page_count; });
  std::ranges::sort(pages);
  pages.erase(std::ranges::unique(pages).begin(), pages.end());
  return pages;
}

void ByPageCount(const SplitSettings& settings, int page_count, PartList& parts) {
  const int step = std::max(settings.page_count, 1);
  for (int first = 1; first <= page_count; first += step) parts.AddSpan(first, first + step - 1);
}

void BySelection(const SplitSource& source, PartList& parts) {
  const QString selected_name = Tr("Pages sélectionnées"), others_name = Tr("Pages non sélectionnées");
  std::vector<int> selected, others;
  if (!source.manager_mode) {
    selected = {source.current_page};
  } else {
    selected = SortedSelection(source);
    if (selected.empty()) return parts.AddSpan(1, source.page_count);
  }
  std::vector<bool> chosen(source.page_count + 1, false);
  for (const int page : selected) chosen[page] = page >= 1 && page <= source.page_count;
  for (int page = 1; page <= source.page_count; ++page)
    if (!chosen[page]) others.push_back(page);
  parts.Add(selected, selected_name);
  parts.Add(others, others_name);
}

void BySeparators(const SplitSettings& settings, const SplitSource& source, PartList& parts) {
  const int last = source.page_count;
  std::vector<int> separators = source.manager_mode ? SortedSelection(source) : std::vector{source.current_page};
  if (separators.empty()) return parts.AddSpan(1, last);
  int start = 1;
  for (const int separator : separators) {
    switch (settings.placement) {
      case SeparatorPlacement::kEndsDocument:
        parts.AddSpan(start, separator);
        break;
      case SeparatorPlacement::kStartsDocument:
        parts.AddSpan(start, separator - 1);
        break;
      case SeparatorPlacement::kLeftOut:
        parts.AddSpan(start, separator - 1);
        break;
    }
    start = settings.placement == SeparatorPlacement::kStartsDocument ? separator : separator + 1;
  }
  parts.AddSpan(start, last);
}

/// The smallest count from `first` whose trial reaches the limit, or the count that reaches the last page. Sizes grow
/// with the pages, so doubling and then halving the interval finds the cut with few trials.
std::optional<int> CutBySize(int first, int last, double limit, const TrialSize& trial_size) {
  const int remaining = last - first + 1;
  int below = 0;  // A count whose trial stays under the limit.
  int reached = 0;
  std::optional<double> reached_size;
  for (int count = 1;; count = std::min(count * 2, remaining)) {
    const std::optional<double> size = trial_size(first, first + count - 1);
    if (!size) return std::nullopt;
    if (*size >= limit || count == remaining) {
      reached = count;
      reached_size = size;
      break;
    }
    below = count;
  }
  if (*reached_size < limit) return reached;  // The last page came first.
  while (reached - below > 1) {
    const int middle = below + (reached - below) / 2;
    const std::optional<double> size = trial_size(first, first + middle - 1);
    if (!size) return std::nullopt;
    if (*size >= limit) {
      reached = middle;
      reached_size = size;
    } else {
      below = middle;
    }
  }
  // The page that crossed the limit starts the next part.
  return reached > 1 && *reached_size > limit ? reached - 1 : reached;
}

bool BySize(const SplitSettings& settings, int page_count, const TrialSize& trial_size, PartList& parts) {
  for (int first = 1; first <= page_count;) {
    const std::optional<int> count = CutBySize(first, page_count, settings.size_limit_kb, trial_size);
    if (!count) return false;
    parts.AddSpan(first, first + *count - 1);
    first += *count;
  }
  return true;
}

/// Groups the pages by key in the order of their first pages. A page whose other key matches an earlier group than its
/// own joins that one, as the greedy grouping does.
void ByKey(int page_count, const std::function<QString(int)>& key, const std::function<QString(int)>& other_key,
           PartList& parts) {
  std::map<QString, size_t> groups;
  std::vector<std::pair<QString, std::vector<int>>> members;
  for (int page = 1; page <= page_count; ++page) {
    const QString own = key(page);
    size_t group = members.size();
    if (const auto found = groups.find(own); found != groups.end()) group = found->second;
    if (other_key) {
      if (const auto found = groups.find(other_key(page)); found != groups.end())
        group = std::min(group, found->second);
    }
    if (group == members.size()) {
      groups.emplace(own, group);
      members.push_back({own, {}});
    }
    members[group].second.push_back(page);
  }
  for (auto& [name, pages] : members) parts.Add(std::move(pages), name);
}

QString SizeText(SizeCriterion criterion, Unit unit, double width, double height) {
  const bool inches = unit == Unit::kInches;
  const char* format = nullptr;
  switch (criterion) {
    case SizeCriterion::kWidths:
      format = inches ? "X=%.1f" : "X=%.0f";
      break;
    case SizeCriterion::kHeights:
      format = inches ? "Y=%.1f" : "Y=%.0f";
      return QString::asprintf(format, height);
    case SizeCriterion::kBoth:
      format = inches ? "X=%.1fxY=%.1f" : "X=%.0fxY=%.0f";
      break;
  }
  return QString::asprintf(format, width, height);
}

void ByPageSize(const SplitSettings& settings, const SplitSource& source, PartList& parts) {
  const auto facts = [&](int page) { return source.pages.at(page - 1); };
  const auto key = [&](int page) {
    return SizeText(settings.size_criterion, source.unit, facts(page).width, facts(page).height);
  };
  const auto swapped = [&](int page) {
    return SizeText(settings.size_criterion, source.unit, facts(page).height, facts(page).width);
  };
  ByKey(source.page_count, key, settings.orientation_blind ? std::function<QString(int)>(swapped) : nullptr, parts);
}

void ByOrientation(const SplitSource& source, PartList& parts) {
  ByKey(
      source.page_count, [&](int page) { return QString::asprintf("%d°", source.pages.at(page - 1).rotation); },
      nullptr, parts);
}

void ByBookmarks(const SplitSettings& settings, const SplitSource& source, PartList& parts) {
  if (source.bookmarks.empty()) return parts.AddSpan(1, source.page_count);
  std::vector<int> pages;
  std::vector<char> taken(source.page_count + 1, 0);
  QString title;
  const auto close = [&] {
    for (const int page : pages) taken[page] = 0;
    parts.Add(std::exchange(pages, {}), title);
  };
  for (const SplitBookmark& bookmark : source.bookmarks) {
    if (bookmark.level == settings.bookmark_level) {
      if (!pages.empty()) close();
      title = bookmark.title;
    }
    if (!bookmark.checked || bookmark.first_page < 1) continue;
    for (int page = bookmark.first_page; page <= std::min(bookmark.last_page, source.page_count); ++page) {
      if (!std::exchange(taken[page], 1)) pages.push_back(page);
    }
  }
  close();
}

}  // namespace

void AssignBookmarkPages(std::vector<SplitBookmark>& bookmarks, int page_count) {
  SplitBookmark* previous = nullptr;
  for (SplitBookmark& bookmark : bookmarks) {
    bookmark.first_page = bookmark.last_page = bookmark.page;
    if (bookmark.page < 1) continue;
    if (previous && previous->first_page < bookmark.page - 1) previous->last_page = bookmark.page - 1;
    previous = &bookmark;
  }
  if (previous && previous->first_page < page_count) previous->last_page = page_count;
}

void CheckBookmarkLevels(std::vector<SplitBookmark>& bookmarks, int level, int depth) {
  int deepest = level + depth - 1;
  if (depth == 0) {
    deepest = level;
    for (const SplitBookmark& bookmark : bookmarks) deepest = std::max(deepest, bookmark.level);
  }
  for (SplitBookmark& bookmark : bookmarks) bookmark.checked = bookmark.level >= level && bookmark.level <= deepest;
}

std::optional<std::vector<SplitPart>> PlanSplit(const SplitSettings& settings, const SplitSource& source,
                                                const TrialSize& trial_size) {
  PartList parts(source.page_count);
  switch (settings.method) {
    case SplitMethod::kPageCount:
      ByPageCount(settings, source.page_count, parts);
      break;
    case SplitMethod::kSelectedAndUnselected:
      BySelection(source, parts);
      break;
    case SplitMethod::kSelectedAsSeparators:
      BySeparators(settings, source, parts);
      break;
    case SplitMethod::kFileSize:
      if (!trial_size || !BySize(settings, source.page_count, trial_size, parts)) return std::nullopt;
      break;
    case SplitMethod::kPageSize:
      ByPageSize(settings, source, parts);
      break;
    case SplitMethod::kOrientation:
      ByOrientation(source, parts);
      break;
    case SplitMethod::kBookmarks:
      ByBookmarks(settings, source, parts);
      break;
  }
  return parts.Take();
}

std::u16string RangeText(const std::vector<int>& pages) {
  std::u16string text;
  for (size_t start = 0; start < pages.size();) {
    size_t end = start;
    while (end + 1 < pages.size() && pages[end + 1] == pages[end] + 1) ++end;
    if (!text.empty()) text += u',';
    text += QString::number(pages[start]).toStdU16String();
    if (end > start) text += u"-" + QString::number(pages[end]).toStdU16String();
    start = end + 1;
  }
  return text;
}

}  // namespace veldomark::app

// Turning a split method into the page ranges of the new documents, with no engine: what the methods need of a
// document comes in as facts, and the sizes of trial documents through a callback.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/model/util/units.h"
#include "app/tools/split/split_settings.h"

namespace veldomark::app {

/// A bookmark of the split tree, in tree order (each before its children).
struct SplitBookmark {
  int level = 1;  ///< 1 for the top level.
  QString title;
  int page = 0;  ///< The target page; 0 when the bookmark leads to none.
  int first_page = 0;
  int last_page = 0;
  bool checked = true;
};

/// Gives each bookmark the pages from its own to the one before the next bookmark's, the last one reaching the end.
/// A bookmark without a page covers none and ends no range.
void AssignBookmarkPages(std::vector<SplitBookmark>& bookmarks, int page_count);
/// Checks the bookmarks from `level` down to `depth` levels (all when 0), and unchecks the others.
void CheckBookmarkLevels(std::vector<SplitBookmark>& bookmarks, int level, int depth);

struct SplitPageFacts {
  double width = 0;  ///< Of the MediaBox in the user's unit, rotation not applied.
  double height = 0;
  int rotation = 0;  ///< 0 to 359.
};

/// What the methods read of the document to split.
struct SplitSource {
  int page_count = 0;
  /// The page view's current page, when the page manager is off; otherwise the manager's selection in its own order.
  bool manager_mode = false;
  int current_page = 1;
  std::vector<int> selected;          ///< Empty when no page is selected.
  std::vector<SplitPageFacts> pages;  ///< Needed by the size and orientation methods.
  Unit unit = Unit::kPoints;
  std::vector<SplitBookmark> bookmarks;
};

/// One new document: its pages, ascending and each once, and what its name adds to the source's title.
struct SplitPart {
  bool operator==(const SplitPart&) const = default;

  std::vector<int> pages;
  QString name;  ///< Empty for a numbered part.
};

/// The size in kilobytes of a saved document holding pages `first` to `last`; empty when it could not be made.
using TrialSize = std::function<std::optional<double>(int first, int last)>;

/// The parts in output order; parts without pages are left out. Empty when a trial of the size method failed.
std::optional<std::vector<SplitPart>> PlanSplit(const SplitSettings& settings, const SplitSource& source,
                                                const TrialSize& trial_size = {});

/// "1-3,5" for pages 1, 2, 3 and 5.
std::u16string RangeText(const std::vector<int>& pages);

}  // namespace veldomark::app

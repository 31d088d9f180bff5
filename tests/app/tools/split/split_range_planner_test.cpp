/*
 * Checks how PlanSplit turns settings and facts about a document into parts, each a list of page
 * numbers counted from 1 plus a name. No document is opened: page sizes, rotations, bookmarks and
 * selections are plain data, and file sizes come from a callback. The bookmark cases first prepare
 * their list with AssignBookmarkPages and CheckBookmarkLevels, whose results PlanSplit then reads.
 * RangeText, which writes page lists as text, is checked on its own.
 */
#include "app/tools/split/split_range_planner.h"

#include <gmock/gmock.h>

namespace veldomark::app {
namespace {

using testing::ElementsAre;

using Pages = std::vector<std::vector<int>>;

// Reduces the parts to their page lists, so that one comparison checks the number of parts, their
// order and their pages.
Pages PagesOf(const std::vector<SplitPart>& parts) {
  Pages pages;
  for (const SplitPart& part : parts) pages.push_back(part.pages);
  return pages;
}

std::vector<QString> NamesOf(const std::vector<SplitPart>& parts) {
  std::vector<QString> names;
  for (const SplitPart& part : parts) names.push_back(part.name);
  return names;
}

SplitSettings With(SplitMethod method, SeparatorPlacement placement = SeparatorPlacement::kEndsDocument) {
  return {.method = method, .placement = placement};
}

TEST(SplitRangePlanner, CutsByCountAndBySelectedPages) {
  struct Case {
    const char* name;
    SplitSettings settings;
    SplitSource source;
    Pages parts;
  };
  // The two sources differ in what counts as selected: a view has its current page, the manager
  // its list of selected pages.
  const auto view = [](int pages, int current) { return SplitSource{.page_count = pages, .current_page = current}; };
  const auto manager = [](int pages, std::vector<int> selected) {
    return SplitSource{.page_count = pages, .manager_mode = true, .selected = std::move(selected)};
  };
  // A separator can close a part, open one or vanish. With pages 3 and 4 of 6 selected, closing
  // gives 1-3, 4, 5-6, opening gives 1-2, 3, 4-6, and leaving out gives 1-2, 5-6 with no empty
  // part between the two neighbours. The order of the selection does not matter, and page 9 of a
  // document of 5 pages is ignored.
  const Case cases[] = {
      {"three pages each",
       {.method = SplitMethod::kPageCount, .page_count = 3},
       view(10, 1),
       {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10}}},
      {"ends at the current page",
       With(SplitMethod::kSelectedAsSeparators),
       view(10, 9),
       {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10}}},
      {"starts at the current page",
       With(SplitMethod::kSelectedAsSeparators, SeparatorPlacement::kStartsDocument),
       view(10, 9),
       {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10}}},
      {"leaves the current page out",
       With(SplitMethod::kSelectedAsSeparators, SeparatorPlacement::kLeftOut),
       view(10, 9),
       {{1, 2, 3, 4, 5, 6, 7, 8}, {10}}},
      {"selection ends", With(SplitMethod::kSelectedAsSeparators), manager(6, {3, 4}), {{1, 2, 3}, {4}, {5, 6}}},
      {"selection starts",
       With(SplitMethod::kSelectedAsSeparators, SeparatorPlacement::kStartsDocument),
       manager(6, {4, 3}),
       {{1, 2}, {3}, {4, 5, 6}}},
      {"selection left out",
       With(SplitMethod::kSelectedAsSeparators, SeparatorPlacement::kLeftOut),
       manager(6, {3, 4}),
       {{1, 2}, {5, 6}}},
      {"nothing selected", With(SplitMethod::kSelectedAsSeparators), manager(3, {}), {{1, 2, 3}}},
      {"selected and not", With(SplitMethod::kSelectedAndUnselected), manager(5, {4, 2, 9}), {{2, 4}, {1, 3, 5}}},
      // An empty part is dropped with its name rather than failing the split after outputs were made.
      {"one page", With(SplitMethod::kSelectedAndUnselected), view(1, 1), {{1}}},
      {"every page selected", With(SplitMethod::kSelectedAndUnselected), manager(2, {1, 2}), {{1, 2}}},
  };
  for (const Case& c : cases) {
    const auto parts = PlanSplit(c.settings, c.source);
    // Stops before an empty result is dereferenced; the case name tells which row failed.
    ASSERT_TRUE(parts) << c.name;
    EXPECT_EQ(PagesOf(*parts), c.parts) << c.name;
  }
  const auto named = *PlanSplit(With(SplitMethod::kSelectedAndUnselected), view(1, 1));
  EXPECT_THAT(NamesOf(named), ElementsAre("Pages sélectionnées"));
}

TEST(SplitRangePlanner, CutsBySizeWithFewTrials) {
  // Every page weighs 10 KB; a trial of pages 5 to 9 fails when `broken`.
  int trials = 0;
  bool broken = false;
  // Both ends of the range count, so pages 5 to 9 weigh 50 KB. With `broken` set, a range that
  // holds page 5 has no size.
  const TrialSize size = [&](int first, int last) -> std::optional<double> {
    ++trials;
    if (broken && first <= 5 && last >= 5) return std::nullopt;
    return 10.0 * (last - first + 1);
  };
  SplitSettings settings{.method = SplitMethod::kFileSize, .size_limit_kb = 25};
  // Two pages make 20 KB and three would make 30, over the limit of 25, so the parts hold two
  // pages and the last takes what remains.
  EXPECT_EQ(PagesOf(*PlanSplit(settings, {.page_count = 5}, size)), (Pages{{1, 2}, {3, 4}, {5}}));

  settings.size_limit_kb = 30;  // A part that meets the limit exactly keeps its last page.
  EXPECT_EQ(PagesOf(*PlanSplit(settings, {.page_count = 7}, size)), (Pages{{1, 2, 3}, {4, 5, 6}, {7}}));

  settings.size_limit_kb = 5;  // Smaller than every page.
  // A page over the limit still gets a part of its own; otherwise the plan could not move forward.
  EXPECT_EQ(PagesOf(*PlanSplit(settings, {.page_count = 3}, size)), (Pages{{1}, {2}, {3}}));

  trials = 0;
  settings.size_limit_kb = 100'000;
  EXPECT_EQ(PagesOf(*PlanSplit(settings, {.page_count = 2415}, size)).size(), 1U);
  // All 2415 pages weigh 24,150 KB and fit in one part. Halving a range of that length takes about
  // 12 steps, whereas adding page after page would take thousands of trials.
  EXPECT_LT(trials, 16);

  trials = 0;
  settings.size_limit_kb = 1'000;  // 100 pages a part, found by halving.
  // 24 full parts cover 2400 pages and the 25th takes the last 15. The bound of 16 trials holds
  // for each part on average.
  EXPECT_EQ(PagesOf(*PlanSplit(settings, {.page_count = 2415}, size)).size(), 25U);
  EXPECT_LT(trials, 25 * 16);

  broken = true;
  // A trial that gives no size leaves no plan at all, so the caller must test the result before
  // using it.
  EXPECT_FALSE(PlanSplit(settings, {.page_count = 9}, size));
}

TEST(SplitRangePlanner, GroupsBySizeAndOrientationInFirstPageOrder) {
  // Width, height and rotation of each page. The widths 210.2, 209.8 and 210 differ by less than
  // the rounding to whole millimetres, so they fall into one group.
  const std::vector<SplitPageFacts> pages = {
      {210.2, 297, 0}, {297, 210, 90}, {209.8, 297, 0}, {148, 210, 270}, {210, 297.4, 0}};
  const SplitSource source{.page_count = 5, .pages = pages, .unit = Unit::kMillimetres};

  SplitSettings widths{.method = SplitMethod::kPageSize};
  auto parts = *PlanSplit(widths, source);
  // Groups gather pages from anywhere in the document and stand in the order of their first pages:
  // page 1 opens X=210, page 2 X=297 and page 4 X=148.
  EXPECT_EQ(PagesOf(parts), (Pages{{1, 3, 5}, {2}, {4}}));
  EXPECT_THAT(NamesOf(parts), ElementsAre("X=210", "X=297", "X=148"));

  SplitSettings both{
      .method = SplitMethod::kPageSize, .size_criterion = SizeCriterion::kBoth, .orientation_blind = true};
  parts = *PlanSplit(both, source);
  // Blind to orientation, page 2 with 297 by 210 counts as 210 by 297 and joins the first group;
  // the height 297.4 rounds to 297.
  EXPECT_EQ(PagesOf(parts), (Pages{{1, 2, 3, 5}, {4}}));
  EXPECT_THAT(NamesOf(parts), ElementsAre("X=210xY=297", "X=148xY=210"));

  parts = *PlanSplit({.method = SplitMethod::kOrientation}, source);
  EXPECT_EQ(PagesOf(parts), (Pages{{1, 3, 5}, {2}, {4}}));
  EXPECT_THAT(NamesOf(parts), ElementsAre("0°", "90°", "270°"));
}

TEST(SplitRangePlanner, CutsAtTheBookmarksOfTheStartLevel) {
  // Takes the list by value and changes the copy, so the same bookmarks can be prepared again with
  // another level or depth. Depth 0 sets no limit.
  const auto tree = [](std::vector<SplitBookmark> bookmarks, int page_count, int level, int depth) {
    AssignBookmarkPages(bookmarks, page_count);
    CheckBookmarkLevels(bookmarks, level, depth);
    return bookmarks;
  };
  // The level given here must match the one the list was ticked with, as the plan uses both.
  const auto split = [](std::vector<SplitBookmark> bookmarks, int page_count, int level) {
    return *PlanSplit({.method = SplitMethod::kBookmarks, .bookmark_level = level},
                      {.page_count = page_count, .bookmarks = std::move(bookmarks)});
  };
  auto parts = split(tree({{1, "A", 1}, {1, "B", 5}, {1, "C", 9}}, 12, 1, 0), 12, 1);
  // A part runs to the page before the next bookmark, the last one to the end of the document: A
  // covers 1 to 4 because B starts on 5.
  EXPECT_EQ(PagesOf(parts), (Pages{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}));
  EXPECT_THAT(NamesOf(parts), ElementsAre("A", "B", "C"));

  // The first bookmark starts on page 3: pages 1 and 2 belong to no part. A bookmark that leads nowhere neither
  // pulls the pages before it into its part nor ends the range of the one before it.
  parts = split(tree({{1, "A", 3}, {1, "Nowhere", 0}, {1, "B", 6}}, 8, 1, 0), 8, 1);
  EXPECT_EQ(PagesOf(parts), (Pages{{3, 4, 5}, {6, 7, 8}}));
  EXPECT_THAT(NamesOf(parts), ElementsAre("A", "B"));

  // Start level 2: each level-2 bookmark and its children; depth 1 leaves the children out.
  const std::vector<SplitBookmark> deep = {{1, "Part", 1}, {2, "One", 2}, {3, "One.a", 4}, {2, "Two", 6}};
  EXPECT_EQ(PagesOf(split(tree(deep, 8, 2, 0), 8, 2)), (Pages{{2, 3, 4, 5}, {6, 7, 8}}));
  // "One.a" on page 4 is now unticked, so pages 4 and 5 drop out instead of staying with "One".
  // Page 1 is in neither plan, as "Part" lies above the start level.
  EXPECT_EQ(PagesOf(split(tree(deep, 8, 2, 1), 8, 2)), (Pages{{2, 3}, {6, 7, 8}}));
  EXPECT_THAT(tree(deep, 8, 2, 0), testing::Each(testing::Field(&SplitBookmark::checked, testing::_)));
  EXPECT_FALSE(tree(deep, 8, 2, 0)[0].checked);

  // Without bookmarks, the whole document is one numbered part.
  parts = split({}, 4, 1);
  EXPECT_EQ(PagesOf(parts), (Pages{{1, 2, 3, 4}}));
  EXPECT_THAT(NamesOf(parts), ElementsAre(""));
}

TEST(SplitRangePlanner, WritesCompactRanges) {
  // Neighbouring pages join into a range, even when there are just two of them, as 7-8 shows; a
  // lone page stands by itself.
  EXPECT_EQ(RangeText({1, 2, 3, 5, 7, 8}), u"1-3,5,7-8");
  EXPECT_EQ(RangeText({4}), u"4");
  EXPECT_EQ(RangeText({}), u"");
}

}  // namespace
}  // namespace veldomark::app

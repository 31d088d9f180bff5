/*
 * Checks searching and replacing in bookmark titles at three levels: a single string, a walk
 * through a tree, and a replacement across an open document. The first two need no workspace; the
 * last goes through a BookmarkEditor, which must be opened before its tree is used.
 */
#include "app/tools/bookmarks/bookmark_search.h"

#include <gtest/gtest.h>

#include "tests/app/tools/bookmarks/outline_fixture.h"
#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {
namespace {

using namespace test;

TEST(BookmarkSearch, ReplacesWholeWordsOnlyWhenAsked) {
  struct Case {
    const char* title;
    TextSearchOptions options;
    const char* result;
  };
  // By default case is ignored and parts of words count. With whole words, catalog and scat stay,
  // while the full stop after Cat ends a word.
  const Case cases[] = {
      {"cat catalog Cat.", {}, "dog dogalog dog."},
      {"cat catalog Cat.", {.match_case = true}, "dog dogalog Cat."},
      {"cat catalog Cat.", {.whole_word = true}, "dog catalog dog."},
      {"scat cat", {.whole_word = true}, "scat dog"},
      {"nothing", {}, "nothing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BookmarkSearch::Replace(c.title, {.text = "cat", .options = c.options}, "dog"), c.result) << c.title;
  }
}

TEST(BookmarkSearch, FindsInDisplayOrderInEitherDirection) {
  BookmarkTree tree;
  BuildTree(tree, "A1(x),B(B1),C");
  const TitleSearch up{.text = "1", .downwards = false};
  // Without a start node an upward search begins at the end of the display order A1, x, B, B1, C.
  BookmarkNode* found = BookmarkSearch::Find(tree, nullptr, up, false);
  ASSERT_EQ(found, Find(tree, "B1"));  // The last node before its parent's next sibling.
  // The last argument tells whether to skip the start node: false finds B1 again, true goes on to
  // A1.
  EXPECT_EQ(BookmarkSearch::Find(tree, found, up, false), found);
  EXPECT_EQ(BookmarkSearch::Find(tree, found, up, true), Find(tree, "A1"));
  // The search does not wrap round at the top.
  EXPECT_EQ(BookmarkSearch::Find(tree, Find(tree, "A1"), up, true), nullptr);
  EXPECT_EQ(BookmarkSearch::Find(tree, nullptr, {.text = "b"}, false), Find(tree, "B"));
  EXPECT_EQ(BookmarkSearch::Find(tree, nullptr, {.text = "b", .options = {.match_case = true}}, false), nullptr);
}

class ReplaceAll : public WorkspaceFixture {};

TEST_F(ReplaceAll, RewritesTheFocusedTitleAndEveryFurtherMatch) {
  TDocItem& document = Open("outline.pdf", OutlinePdf(1, {{"(Intro)"}, {"(Part one)"}, {"(Part two)"}}));
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  BookmarkTree& tree = editor.Tree();
  BookmarkNode* focused = Find(tree, "Intro");
  BookmarkSearch::ReplaceAll(editor, focused, {.text = "part", .options = {.whole_word = true}}, "Chapter");
  EXPECT_EQ(Shape(tree), "Intro,Chapter one,Chapter two");
  // The focused title is marked as changed although Intro holds no match.
  EXPECT_TRUE(focused->changes.title);
}

}  // namespace
}  // namespace veldomark::app

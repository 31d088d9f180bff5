/*
 * Checks that headings in page text become nested bookmarks when they fit levels described by size
 * and indent. The first two tests run whole generations over a two-page PDF, once in each speed
 * mode, and compare the resulting tree. The last one calls the generator directly with hand-made
 * text pieces to pin down tolerances and repeated titles.
 */
#include "app/tools/bookmarks/bookmark_generator.h"

#include <gtest/gtest.h>

#include "app/tools/bookmarks/bookmark_editor.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/tools/bookmarks/outline_fixture.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;

// Gives the page operators that draw one line of text with its baseline at x, y. The text goes in
// unescaped, so it must not hold unbalanced parentheses or backslashes.
std::string Line(int size, int x, int y, const std::string& text) {
  return "BT /F1 " + std::to_string(size) + " Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text +
         ") Tj ET\n";
}

/// Chapters in 18 points, sections in 12, indented, under a running header in 8.
std::string Headings() {
  PdfBuilder builder;
  // Orphan fits the section level but comes before any chapter. The sizes 8 and 10 fit no level.
  builder.AddPage(Line(8, 20, 190, "Manual") + Line(12, 40, 170, "Orphan") + Line(18, 20, 140, "Chapter 1") +
                  Line(12, 40, 110, "Section 1.1") + Line(10, 20, 80, "Body text"));
  builder.AddPage(Line(8, 20, 190, "Manual") + Line(18, 20, 140, "Chapter 2") + Line(12, 40, 110, "Section 2.1") +
                  Line(12, 40, 80, "Section 2.2"));
  return builder.Build();
}

std::vector<LevelNode> Levels() {
  const TBuildLevelNode common{.use_font = false, .use_indent = false, .use_color = false};
  TBuildLevelNode chapter = common;
  chapter.font_size = 18;
  chapter.font_size_tol = 0.5;
  TBuildLevelNode section = common;
  section.font_size = 12;
  section.font_size_tol = 0.5;
  section.use_indent = true;
  section.indent = 40;
  section.indent_tol = 0.5;
  // Sends sections to the top of their page, which is why Section 2.1 is expected at 200 and not
  // near its baseline of 110.
  section.dest_on_text = false;
  return {{chapter, {{section, {}}}}};
}

class Generation : public InBothSpeedModes {};
INSTANTIATE_TEST_SUITE_P(SpeedMode, Generation, testing::Bool());

TEST_P(Generation, MakesNestedBookmarksFromTheHeadings) {
  TDocItem& document = Open("headings.pdf", Headings());
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  const GenerationResult result = BuildRun(workspace_, document, editor.Tree(), Levels());
  EXPECT_FALSE(result.failed_page);
  // Two chapters and three sections; the dropped Orphan is not counted.
  EXPECT_EQ(result.created, 5);
  // The section before any chapter has no parent, and is dropped.
  EXPECT_EQ(Shape(editor.Tree()), "Chapter 1(Section 1.1),Chapter 2(Section 2.1,Section 2.2)");
  const BookmarkNode& chapter = *Find(editor.Tree(), "Chapter 1");
  EXPECT_EQ(chapter.data.target, "1");
  EXPECT_NEAR(chapter.data.destination.left, 20, 0.5);
  // The destination lies above the baseline of 140, so the heading itself stays in view.
  EXPECT_GT(chapter.data.destination.top, 140);
  EXPECT_EQ(Find(editor.Tree(), "Section 2.1")->data.destination.top, 200);  // The top of the page.

  ASSERT_TRUE(editor.Commit());
  EXPECT_EQ(QpdfShape(EngineScope(document)->SaveToString(), true),
            "Chapter 1@1(Section 1.1@1),Chapter 2@2(Section 2.1@2,Section 2.2@2)");
}

TEST_P(Generation, ACancelKeepsWhatTheReadPagesGaveAndTellsHowFarItWent) {
  TDocItem& document = Open("headings.pdf", Headings());
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  // Half of two pages is one page, so only the bookmarks of page 1 are made.
  user_.cancel_at_percent = 50;
  GenerationResult result = BuildRun(workspace_, document, editor.Tree(), Levels());
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.pages_read, 1);
  EXPECT_EQ(result.page_count, 2);
  EXPECT_EQ(Shape(editor.Tree()), "Chapter 1(Section 1.1)");

  // A cancel on the last page comes too late to leave anything out.
  user_.cancel_at_percent = 100;
  result = BuildRun(workspace_, document, editor.Tree(), Levels());
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(result.pages_read, 2);
}

TEST(BookmarkGenerator, MatchesTheFirstFittingLevelWithinItsTolerance) {
  BookmarkTree tree;
  BuildTree(tree, "Kept");
  BookmarkGenerator generator(tree, Levels());
  // Gives the depth of the matching level, or -1 when none fits.
  const auto depth = [&](double size, double x) {
    const auto match = generator.Match({.text = "t", .size = size, .x = x});
    return match ? match->depth : -1;
  };
  // Both ends of the tolerance count as a match: 18.5 fits and 18.51 does not. An x of 99 does no
  // harm to a chapter, whose indent is not compared.
  EXPECT_EQ(depth(18.5, 0), 0);
  EXPECT_EQ(depth(17.5, 99), 0);
  EXPECT_EQ(depth(18.51, 0), -1);
  EXPECT_EQ(depth(11.5, 40.5), 1);
  EXPECT_EQ(depth(12.5, 39.5), 1);
  EXPECT_EQ(depth(12, 41), -1);

  // A title is kept once at a depth, also against the bookmarks that were there before.
  generator.AddPage(1, 200, 200,
                    {{.text = "Kept", .size = 18}, {.text = "New", .size = 18}, {.text = "New", .size = 18}});
  EXPECT_EQ(Shape(tree), "Kept,New");
  // Only the first New counts; Kept was in the tree already and the second New repeats a title.
  EXPECT_EQ(generator.Created(), 1);
}

}  // namespace
}  // namespace veldomark::app

#include "app/tools/bookmarks/bookmark_editor.h"

#include <gmock/gmock.h>

#include "app/tools/bookmarks/bookmark_mover.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/tools/bookmarks/outline_fixture.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"

namespace veldomark::app {
namespace {

using namespace test;

using BookmarkEditing = InBothSpeedModes;
INSTANTIATE_TEST_SUITE_P(SpeedMode, BookmarkEditing, testing::Bool());

const std::vector<OutlineSpec> kOutline = {{"(A)", 1, {{"(A1)", 1}, {"(A2)", 2}}}, {"(B)", 2}, {"(C)", 3}};

std::string Saved(const TDocItem& document) { return EngineScope(document)->SaveToString(); }

TEST_P(BookmarkEditing, WritesTheEditedTreeBackInOneChange) {
  TDocItem& document = Open("outline.pdf", OutlinePdf(3, kOutline));
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  BookmarkTree& tree = editor.Tree();
  ASSERT_EQ(Shape(tree), "A(A1,A2),B,C");
  BookmarkMover mover(tree);

  editor.Rename(*Find(tree, "A1"), u"L'été '/ x"_qs);
  editor.Add(Find(tree, "B"), {.page = 2, .width = 200, .height = 200});
  mover.Move(MoveCommand::kFirst, {Find(tree, "C")});
  ASSERT_TRUE(mover.Drop({Find(tree, "A2")}, Find(tree, "B"), DropPlace::kOn));
  // B goes into the childless "L'été '/ x", which the engine can only reach through a temporary bookmark.
  mover.Move(MoveCommand::kTowardsBeginning, {Find(tree, "B")});
  user_.Will({Answer::kYes, Answer::kYes});
  ASSERT_TRUE(editor.Remove({Find(tree, "C")}));
  ASSERT_TRUE(editor.ApplyLink({Find(tree, "A2")}, {.kind = LinkKind::kWeb, .text = "https://example.org/"}));
  const QString expected = u"A(L'été '/ x(B(Nouveau signet,A2)))"_qs;
  ASSERT_EQ(Shape(tree), expected);
  const int snapshots = std::ssize(document.History().Snapshots());

  ASSERT_TRUE(editor.Commit());
  EXPECT_EQ(std::ssize(document.History().Snapshots()), snapshots + 1);
  EXPECT_TRUE(document.Modified());
  const std::string pdf = Saved(document);
  EXPECT_TRUE(IsSoundPdf(pdf));
  EXPECT_EQ(QpdfShape(pdf), expected);
  EXPECT_EQ(QpdfShape(pdf, true), u"A@1(L'été '/ x@1(B@2(Nouveau signet@2,A2@0)))"_qs);
  EXPECT_THAT(OutputOnPdf(pdf, {"qpdf", "--json", "--json-key=qpdf", "{}"}),
              testing::HasSubstr("https://example.org/"));

  BookmarkEditor again(workspace_, document);
  again.Open();
  EXPECT_EQ(Shape(again.Tree()), expected);
}

TEST_P(BookmarkEditing, LeavesTheDocumentAsItWasUntilCommitted) {
  const std::string original = OutlinePdf(3, kOutline);
  TDocItem& document = Open("outline.pdf", original);
  {
    BookmarkEditor editor(workspace_, document);
    editor.Open();
    editor.Rename(*Find(editor.Tree(), "B"), "Renamed");
    user_.Will({Answer::kYes});
    editor.RemoveAll();
  }
  EXPECT_FALSE(document.Modified());
  EXPECT_EQ(QpdfShape(Saved(document)), "A(A1,A2),B,C");
}

TEST_P(BookmarkEditing, WritesNothingForAnUntouchedTree) {
  TDocItem& document = Open("outline.pdf", OutlinePdf(3, kOutline));
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  const int snapshots = std::ssize(document.History().Snapshots());
  ASSERT_TRUE(editor.Commit());
  EXPECT_EQ(std::ssize(document.History().Snapshots()), snapshots);
  EXPECT_FALSE(document.Modified());
}

}  // namespace
}  // namespace veldomark::app

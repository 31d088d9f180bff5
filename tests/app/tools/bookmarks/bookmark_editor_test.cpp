/*
 * Edits document outlines in memory and checks what ends up in the PDF, as read by qpdf, mutool
 * and the engine. A BookmarkEditor loads the outline into a tree, the editor or a BookmarkMover
 * changes that tree, and Commit writes it back; EditBookmarks takes the same path around a
 * registered dialog handler. Open has to come before the edits, since it fills the tree. Shapes
 * are compared as text, with children in brackets after their parent.
 */
#include <gmock/gmock.h>

#include "app/model/util/text.h"
#include "app/tools/bookmarks/bookmark_command.h"
#include "app/tools/bookmarks/bookmark_mover.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/tools/bookmarks/outline_fixture.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;

using EditingTheOutline = InBothSpeedModes;
INSTANTIATE_TEST_SUITE_P(SpeedMode, EditingTheOutline, testing::Bool());

// Each entry holds a title, written as a PDF string with its parentheses, then the page it leads
// to and its children.
const std::vector<OutlineSpec> kOutline = {{"(A)", 1, {{"(A1)", 1}, {"(A2)", 2}}}, {"(B)", 2}, {"(C)", 3}};

std::string Saved(const TDocItem& document) { return EngineScope(document)->SaveToString(); }

TEST_P(EditingTheOutline, WritesTheEditedTreeBackInOneChange) {
  TDocItem& document = Open("outline.pdf", OutlinePdf(3, kOutline));
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  BookmarkTree& tree = editor.Tree();
  ASSERT_EQ(Shape(tree), "A(A1,A2),B,C");
  // The mover works on the editor's own tree, so its moves are part of the same commit.
  BookmarkMover mover(tree);

  editor.Rename(*Find(tree, "A1"), u"L'été '/ x"_qs);
  editor.Add(Find(tree, "B"), {.page = 2, .width = 200, .height = 200});
  // With X for the renamed A1 and N for the new bookmark, the tree goes from A(X,A2),B(N),C to
  // C,A(X,A2),B(N), then C,A(X),B(N,A2), then C,A(X(B(N,A2))). Removing C leaves the expected
  // shape.
  mover.Move(MoveCommand::kFirst, {Find(tree, "C")});
  ASSERT_TRUE(mover.Drop({Find(tree, "A2")}, Find(tree, "B"), DropPlace::kOn));
  // B goes into the childless "L'été '/ x", which the engine can only reach through a temporary bookmark.
  mover.Move(MoveCommand::kTowardsBeginning, {Find(tree, "B")});
  // One answer is for the removal, the other for the link.
  user_.Will({Answer::kYes, Answer::kYes});
  ASSERT_TRUE(editor.Remove({Find(tree, "C")}));
  ASSERT_TRUE(editor.ApplyLink({Find(tree, "A2")}, {.kind = LinkKind::kWeb, .text = "https://example.org/"}));
  const QString expected = u"A(L'été '/ x(B(Nouveau signet,A2)))"_qs;
  ASSERT_EQ(Shape(tree), expected);
  const int snapshots = std::ssize(document.History().Snapshots());

  ASSERT_TRUE(editor.Commit());
  // However many edits were made, the commit adds a single snapshot.
  EXPECT_EQ(std::ssize(document.History().Snapshots()), snapshots + 1);
  EXPECT_TRUE(document.Modified());
  const std::string pdf = Saved(document);
  EXPECT_TRUE(IsSoundPdf(pdf));
  EXPECT_EQ(QpdfShape(pdf), expected);
  // The number after @ is the target page. A2 shows 0 because its web link replaced the page it
  // led to.
  EXPECT_EQ(QpdfShape(pdf, true), u"A@1(L'été '/ x@1(B@2(Nouveau signet@2,A2@0)))"_qs);
  EXPECT_THAT(OutputOnPdf(pdf, {"mutool", "show", "{}", "outline"}), testing::HasSubstr("\t\"L'été '/ x\"\t#page=1"));
  EXPECT_THAT(OutputOnPdf(pdf, {"qpdf", "--json", "--json-key=qpdf", "{}"}),
              testing::HasSubstr("https://example.org/"));

  BookmarkEditor again(workspace_, document);
  again.Open();
  EXPECT_EQ(Shape(again.Tree()), expected);
}

TEST_P(EditingTheOutline, AppliesTheDialogsEditsOnlyWhenAsked) {
  TDocItem& document = Open("outline.pdf", OutlinePdf(3, kOutline));
  bool apply = false;
  // The handler captures the flag by reference, so setting it later changes the outcome without
  // registering again. The second run finds "B" again, because the declined edits were dropped
  // with their tree.
  workspace_.options.Register<BookmarkEditing>([&](BookmarkEditing& editing) {
    editing.editor.Rename(*Find(editing.editor.Tree(), "B"), "Renamed");
    user_.Will({Answer::kYes});
    editing.editor.RemoveAll();
    return apply;
  });
  EXPECT_FALSE(EditBookmarks(workspace_, document));
  EXPECT_FALSE(document.Modified());
  EXPECT_EQ(QpdfShape(Saved(document)), "A(A1,A2),B,C");

  apply = true;
  EXPECT_TRUE(EditBookmarks(workspace_, document));
  EXPECT_TRUE(document.Modified());
  EXPECT_EQ(QpdfShape(Saved(document)), "");
  EXPECT_EQ(document.History().Snapshots().back().reason, "Signets du document");
}

TEST_P(EditingTheOutline, WritesNothingForAnUntouchedTree) {
  TDocItem& document = Open("outline.pdf", OutlinePdf(3, kOutline));
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  const int snapshots = std::ssize(document.History().Snapshots());
  // A commit with nothing to write still succeeds.
  ASSERT_TRUE(editor.Commit());
  EXPECT_EQ(std::ssize(document.History().Snapshots()), snapshots);
  EXPECT_FALSE(document.Modified());
}

TEST_P(EditingTheOutline, KeepsEachEdgeOfAnAreaWhereItBelongs) {
  PdfBuilder builder;
  const std::string page = builder.AddPage("");
  const std::string item = builder.Reserve();
  const std::string root = builder.Add("<< /Type /Outlines /First " + item + " /Last " + item + " /Count 1 >>");
  // /FitR lists left, bottom, right, top, whereas the area given further down names top before
  // bottom. Mixing up the two orders would swap the edges.
  builder.Set(item, "<< /Title (Area) /Parent " + root + " /Dest [" + page + " /FitR 10 20 150 180] >>");
  builder.AddToCatalog("/Outlines " + root);
  TDocItem& document = Open("area.pdf", builder.Build());
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  BookmarkNode& node = *Find(editor.Tree(), "Area");
  const Destination& read = node.data.destination;
  EXPECT_EQ(read.type, DestinationType::kFitR);
  EXPECT_EQ((std::array{read.left, read.bottom, read.right, read.top}), (std::array{10.0, 20.0, 150.0, 180.0}));

  user_.Will({Answer::kYes});
  editor.ApplyLink({&node},
                   {.kind = LinkKind::kPage, .area = {.page = 1, .left = 5, .top = 190, .right = 100, .bottom = 30}});
  ASSERT_TRUE(editor.Commit());
  EXPECT_THAT(OutputOnPdf(EngineScope(document)->SaveToString(), {"qpdf", "--json", "--json-key=outlines", "{}"}),
              testing::ContainsRegex(R"(/FitR",\s*5,\s*30,\s*100,\s*190)"));
}

TEST_P(EditingTheOutline, EditsCyclicAndDeepOutlinesWithoutHarm) {
  // A chain 300 deep whose last item points back to the first as its next sibling.
  PdfBuilder builder;
  builder.AddPage("");
  std::vector<std::string> items(300);
  for (std::string& ref : items) ref = builder.Reserve();
  const std::string root = builder.Add("<< /Type /Outlines /First " + items[0] + " /Last " + items[0] + " >>");
  for (size_t i = 0; i < items.size(); ++i) {
    std::string body = "<< /Title (D" + std::to_string(i) + ") /Parent " + (i ? items[i - 1] : root);
    if (i + 1 < items.size()) body += " /First " + items[i + 1] + " /Last " + items[i + 1];
    // Following this link without noticing the repeat would never end. The count of 300 shows that
    // each item was taken once.
    if (i + 1 == items.size()) body += " /Next " + items[0];
    builder.Set(items[i], body + " >>");
  }
  builder.AddToCatalog("/Outlines " + root);
  TDocItem& document = Open("deep.pdf", builder.Build());
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  EXPECT_EQ(editor.Tree().Count(), 300);
  editor.Rename(*Find(editor.Tree(), "D250"), "Deep");
  // Below the depth that the tree shows, D121 and what follows hang beside D120: they stay when it goes.
  user_.Will({Answer::kYes});
  editor.Remove({Find(editor.Tree(), "D120")});
  ASSERT_TRUE(editor.Commit());
  const EngineScope engine(document);
  const std::vector<OutlineInWalk> walk = WalkOutlines(*engine);
  ASSERT_EQ(walk.size(), 299u);
  // The walk counts from 0, and D120 is gone, so D250 has moved from 250 to 249 and D121 has taken
  // place 120.
  EXPECT_EQ(FromWide(engine->OutlineTitle(walk.at(249).id)), "Deep");
  EXPECT_EQ(FromWide(engine->OutlineTitle(walk.at(120).id)), "D121");
}

}  // namespace
}  // namespace veldomark::app

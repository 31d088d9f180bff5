/*
 * Tests the tree of bookmarks: building, moving, removing, opening and closing items, what an item
 * leads to, and reading trees written by hand, some of them broken. Items go by ids, where 0
 * stands for the top level or for no item, and can also be reached by an index that starts at 1
 * and follows the reading order. The order found by following the links is compared with the
 * indexes and counts, and mutool and qpdf read the saved file as a second opinion on what was
 * written.
 */
#include <gmock/gmock.h>

#include <random>

#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::test {
namespace {

using testing::HasSubstr;
using testing::Not;

class Outlines : public testing::Test {
 protected:
  void SetUp() override { Load(NumberedPagesPdf(3)); }
  void Load(std::string pdf) { ASSERT_TRUE(engine_.LoadFromString(std::move(pdf), u"")); }
  // The new item leads to page 2, so the document loaded needs at least two pages for the
  // destination to be valid.
  int Add(int parent, std::u16string_view title) { return engine_.NewOutline(parent, title, 2, 100); }
  std::string Source(int id) { return engine_.GetObjectToString(engine_.GetOutlineObjectNumber(id)); }

  /// Such as "A(A1 A2) B", by following the links.
  std::string Shape(int item) {
    std::string text;
    // Siblings are walked in the loop and children by recursion, with id 0 as the end of both.
    // Nothing here stops a cycle, so the engine must have cut any before this is called.
    for (; item; item = engine_.GetNextOutline(item)) {
      text += (text.empty() ? "" : " ") + WideToUtf8(engine_.OutlineTitle(item));
      if (const int child = engine_.GetFirstChildOutline(item)) text += '(' + Shape(child) + ')';
    }
    return text;
  }
  std::string Shape() { return Shape(engine_.GetFirstOutline()); }

  /// The Count of the object at a path, as mutool reads it.
  std::string SavedCount(const std::string& path) {
    // A path has to be empty or end in a slash, because Count is appended directly: "First/" gives
    // Root/Outlines/First/Count.
    return OutputOnPdf(engine_.SaveToString(), {"mutool", "show", "{}", "Root/Outlines/" + path + "Count"});
  }

  TZaltoPDF engine_;
};

TEST_F(Outlines, AreBuiltMovedAndRemoved) {
  const int a = Add(0, u"A");
  const int a1 = Add(a, u"A1");
  const int a2 = Add(a, u"A2");
  const int b = engine_.NewOutline(0, u"Bé€Ж", 3, 50);
  const int deep = Add(a1, u"deep");
  EXPECT_EQ(Shape(), "A(A1(deep) A2) Bé€Ж");
  // Made last but third in reading order, after A and A1: the index follows the tree and not the
  // order of creation.
  EXPECT_EQ(engine_.GetOutlineID(3), deep);
  EXPECT_EQ(engine_.GetParentOutline(deep), a1);
  EXPECT_EQ(engine_.GetParentOutline(a), 0);

  // An item cannot go next to its own descendant, which would cut the branch off from the root,
  // nor next to itself.
  EXPECT_FALSE(engine_.MoveOutlineAfter(a, deep));
  EXPECT_FALSE(engine_.MoveOutlineBefore(a, a));
  // A1 takes its child along to the top level. B then becomes a child of A, because a moved item
  // gets the parent of the item it is put beside.
  EXPECT_TRUE(engine_.MoveOutlineAfter(a1, b));
  EXPECT_TRUE(engine_.MoveOutlineBefore(b, a2));
  EXPECT_EQ(Shape(), "A(Bé€Ж A2) A1(deep)");
  EXPECT_EQ(engine_.GetOutlineID(4), a1);

  // Removes deep as well, which leaves A, B and A2. The id of deep then no longer names a place in
  // the tree.
  EXPECT_TRUE(engine_.RemoveOutline(a1));
  EXPECT_FALSE(engine_.MoveOutlineAfter(b, deep)) << "would take it out of the tree";
  EXPECT_EQ(engine_.OutlineCount(), 3);
  EXPECT_EQ(engine_.GetOutlinePage(b), 3);
  const std::string pdf = engine_.SaveToString();
  EXPECT_TRUE(IsSoundPdf(pdf));
  const std::string json = OutputOnPdf(pdf, {"qpdf", "--json", "--json-key=outlines", "{}"});
  EXPECT_THAT(json, testing::AllOf(HasSubstr("Bé€Ж"), HasSubstr("\"destpageposfrom1\": 3"), Not(HasSubstr("deep"))));
}

TEST_F(Outlines, CountOnlyWhatShows) {
  const int a = Add(0, u"A");
  const int b = Add(a, u"B");
  const int first = Add(b, u"1");
  Add(b, u"2");
  // With everything open the root counts all four: A, B, 1 and 2.
  EXPECT_EQ(SavedCount(""), "4\n");
  engine_.CloseOutline(b);
  // B is closed, so the new child shows nowhere above it: the root counts A and B, A counts B, and
  // B holds -3, the minus sign marking it as closed with three children.
  Add(b, u"3");
  EXPECT_EQ(SavedCount("") + SavedCount("First/") + SavedCount("First/First/"), "2\n1\n-3\n");
  engine_.RemoveOutline(first);
  engine_.OpenOutline(b);
  // Opening an open item must change nothing. With 1 removed, B counts 2, A counts B and those
  // two, and the root counts 4. Adding B's children twice would give 6 at the root.
  engine_.OpenOutline(b);
  EXPECT_EQ(SavedCount("") + SavedCount("First/") + SavedCount("First/First/"), "4\n3\n2\n");
}

TEST_F(Outlines, IndexesFollowTheLinksThroughRandomEdits) {
  // The fixed seed makes every run do the same edits.
  std::mt19937 random(1);
  // Draws from 0 up to the count, so the index before the first item comes up too, and is the sole
  // choice while the tree is empty.
  const auto any = [&] { return engine_.GetOutlineID(random() % (engine_.OutlineCount() + 1)); };
  for (int step = 0; step < 600; ++step) {
    const int item = any();
    // Of every six steps four add an item and one tries a move. One step in eighteen removes a
    // branch, so the tree keeps growing. Moves may be refused, for instance into the item's own
    // branch, and their result does not matter here.
    if (step % 6 < 4) Add(item, Latin1ToWide(std::to_string(step)));
    if (step % 6 == 4) engine_.MoveOutlineBefore(item, any());
    if (step % 18 == 5) engine_.RemoveOutline(item);
  }
  const std::string shape = Shape();
  const int count = engine_.OutlineCount();
  Load(engine_.SaveToString());
  EXPECT_EQ(Shape(), shape);
  EXPECT_EQ(engine_.OutlineCount(), count);
  // No item was ever closed, so the root's Count has to equal the number of items.
  EXPECT_EQ(SavedCount(""), std::to_string(count) + '\n');
}

TEST_F(Outlines, LeadToOnePlaceAtATime) {
  const int item = Add(0, u"A");
  // There are three pages, and a zoom cannot be negative. Both calls fail without touching the
  // page 2 that the item was made with.
  EXPECT_FALSE(engine_.SetOutlineDestination(item, 9, 0));
  EXPECT_FALSE(engine_.SetOutlineDestinationZoom(item, 1, 0, -3));
  EXPECT_EQ(engine_.GetOutlinePage(item), 2);
  EXPECT_TRUE(engine_.SetOutlineDestinationZoom(item, 3, 70, 3200));
  EXPECT_EQ(engine_.GetDestValue(engine_.GetOutlineDest(item), 5), 3200);

  engine_.SetOutlineWebLink(item, u"https://example.org/Ж");
  EXPECT_EQ(engine_.GetOutlineWebLink(item), u"https://example.org/Ж");
  // The web link has replaced the destination, so there is no page left to report.
  EXPECT_EQ(engine_.GetOutlinePage(item), 0);

  engine_.SetOutlineRemoteDestination(item, u"/tmp/a:b/Ж.pdf", 2, 0, 2, 0, 0, 0, 0, 1);
  EXPECT_EQ(engine_.GetOutlineOpenFile(item), u"/tmp/a:b/Ж.pdf");
  // This page is in the other file, and is reported just like one of the document's own.
  EXPECT_EQ(engine_.GetOutlinePage(item), 2);

  engine_.SetOutlineJavaScript(item, u"go()");
  EXPECT_EQ(engine_.GetActionType(engine_.GetOutlineActionID(item)), u"JavaScript");
  EXPECT_EQ(engine_.GetOutlineJavaScript(item), u"go()");
  EXPECT_EQ(engine_.GetOutlinePage(item), 0);

  engine_.SetOutlineOpenFile(item, u"D:\\a/b.pdf");
  // The slash is part of a folder name in a path with backslashes, so it is escaped by a backslash
  // to keep it from separating folders.
  EXPECT_EQ(engine_.GetOutlineOpenFile(item), u"/D/a\\/b.pdf");
  EXPECT_EQ(engine_.GetOutlineJavaScript(item), u"");
}

TEST_F(Outlines, ReadingRepairsLocalPageNumbersOnly) {
  PdfBuilder pdf;
  pdf.AddPage("");
  pdf.AddPage("");
  // The two items refer to each other, so their numbers are reserved before either is written.
  const std::string root = pdf.Reserve(), remote = pdf.Reserve();
  // A destination within the document should name its page by a reference. The number 1 in its
  // place is read as an index from 0, which means page 2.
  const std::string local = pdf.Add("<</Parent " + root + "/Prev " + remote + "/Dest[1/Fit]>>");
  pdf.Set(remote, "<</Parent " + root + "/Next " + local + "/A<</S/GoToR/F(x.pdf)/D[1/Fit]>>>>");
  pdf.Set(root, "<</First " + remote + "/Last " + local + ">>");
  pdf.AddToCatalog("/Outlines " + root);
  Load(pdf.Build());

  const int first = engine_.GetOutlineID(1);
  // In a link to another file a page number is correct, since the page object is not in this
  // document. The getters below must therefore leave the item's source as it was.
  const std::string before = Source(first);
  const int action = engine_.GetOutlineActionID(first);
  EXPECT_EQ(engine_.GetOutlinePage(first), 2);
  EXPECT_EQ(engine_.GetDestPage(action), 2);
  EXPECT_EQ(engine_.GetDestPage(engine_.GetActionDest(action)), 2);
  EXPECT_EQ(Source(first), before);
  EXPECT_EQ(engine_.GetOutlinePage(engine_.GetOutlineID(2)), 2);
  // Reading the page has put a reference to the page object in place of the number.
  EXPECT_THAT(Source(engine_.GetOutlineID(2)), testing::ContainsRegex("Dest ?\\[ ?[0-9]+ 0 R"));
}

TEST_F(Outlines, SurviveDamagedLinks) {
  PdfBuilder pdf;
  const std::string page = pdf.AddPage("");
  const std::string a = pdf.Reserve(), b = pdf.Reserve(), c = pdf.Reserve(), action = pdf.Reserve();
  // The action names itself as the next one, so a search along the chain for a web link has to
  // notice the repeat to end.
  pdf.Set(action, "<</S/Named/Next " + action + ">>");
  // The three items form a ring, A to B to C and back to A. Their first children are a missing
  // object, a page and the item itself, and B is its own parent. The root has neither Last nor
  // Count.
  pdf.Set(a, "<</Title(A)/Next " + b + "/First 99 0 R/A " + action + ">>");
  pdf.Set(b, "<</Title(B)/Next " + c + "/First " + page + "/Parent " + b + ">>");
  pdf.Set(c, "<</Title(C)/Next " + a + "/First " + c + ">>");
  pdf.AddToCatalog("/Outlines<</First " + a + ">>");
  Load(pdf.Build());

  EXPECT_EQ(engine_.OutlineCount(), 3);
  EXPECT_EQ(Shape(), "A B C");
  EXPECT_EQ(engine_.GetOutlineWebLink(engine_.GetOutlineID(1)), u"");
  // Removing B and appending D work only if the links to parent, neighbours and last item were put
  // right, as the file gave them wrong or not at all.
  engine_.RemoveOutline(engine_.GetOutlineID(2));
  engine_.NewStaticOutline(0, u"D");
  EXPECT_EQ(Shape(), "A C D");
  EXPECT_TRUE(IsSoundPdf(engine_.SaveToString()));
}

TEST_F(Outlines, RefuseForeignIds) {
  const int item = Add(0, u"A");
  const int layer = engine_.NewOptionalContentGroup(u"Layer");
  // Layers and bookmarks both go by plain integers, so each call has to check what kind of object
  // the id names.
  EXPECT_FALSE(engine_.SetOutlineTitle(layer, u"x"));
  EXPECT_FALSE(engine_.NewStaticOutline(layer, u"x"));
  EXPECT_FALSE(engine_.DeleteOptionalContentGroup(item));
  const int first = engine_.SelectedDocument();
  engine_.NewDocument();
  // The item belongs to the first document and is refused as a parent while the new one is
  // selected. Once its document is removed, its title reads as empty.
  EXPECT_FALSE(engine_.NewStaticOutline(item, u"x"));
  engine_.RemoveDocument(first);
  EXPECT_EQ(engine_.OutlineTitle(item), u"");
}

}  // namespace

}  // namespace veldomark::test

/*
 * Checks moving bookmarks by command and by drag and drop, and the tests that enable the commands.
 * Trees are written as short strings, where P(C1,C2) is a node with two children. Each case builds
 * a tree from such a string, looks up the selected nodes by title, applies one operation and
 * compares the new shape, so titles within a case must be unique.
 */
#include "app/tools/bookmarks/bookmark_mover.h"

#include <gtest/gtest.h>

#include "tests/app/tools/bookmarks/outline_fixture.h"

namespace veldomark::app {
namespace {

using test::BuildTree;
using test::Find;
using test::Shape;

struct MoveCase {
  const char* before;
  MoveCommand command;
  QStringList selected;
  const char* after;
};

TEST(BookmarkMover, MovesTheOutermostSelectedNodes) {
  // Towards the beginning, a first child leaves its parent and lands before it, while a node with
  // an earlier sibling goes in under that sibling's last descendant: Q and R end up below P1.
  // Towards the end, a last child lands after its parent, and a node with a later sibling becomes
  // that sibling's first child. In the last case A1 is selected too but simply travels inside A.
  const MoveCase cases[] = {
      {"X(A),B", MoveCommand::kFirst, {"A", "B"}, "A,B,X"},
      {"P(C1,C2)", MoveCommand::kTowardsBeginning, {"C1"}, "C1,P(C2)"},
      {"P,Q", MoveCommand::kTowardsBeginning, {"Q"}, "P(Q)"},
      {"P(P1),Q,R", MoveCommand::kTowardsBeginning, {"Q", "R"}, "P(P1(Q,R))"},
      {"P(C)", MoveCommand::kTowardsEnd, {"C"}, "P,C"},
      {"A,B(B1)", MoveCommand::kTowardsEnd, {"A"}, "B(A,B1)"},
      {"A,B", MoveCommand::kTowardsEnd, {"A"}, "B(A)"},
      {"A(B(B1))", MoveCommand::kLast, {"B"}, "A,B(B1)"},
      {"A,B(B1)", MoveCommand::kLast, {"B"}, "A,B(B1)"},
      {"A(A1),B(B1)", MoveCommand::kLast, {"A", "A1"}, "B(B1,A(A1))"},
  };
  for (const MoveCase& c : cases) {
    BookmarkTree tree;
    BuildTree(tree, c.before);
    std::vector<BookmarkNode*> selection;
    for (const QString& title : c.selected) selection.push_back(Find(tree, title));
    const MoveResult result = BookmarkMover(tree).Move(c.command, selection);
    EXPECT_EQ(Shape(tree), c.after) << c.before << " " << static_cast<int>(c.command);
    EXPECT_NE(result.shown, nullptr);
  }
}

TEST(BookmarkMover, DropsAboveOnOrBelowATarget) {
  struct DropCase {
    const char* before;
    QStringList dropped;
    const char* target;
    DropPlace place;
    const char* after;
  };
  // Dropping on a target appends after its existing children. Above and below make the nodes
  // siblings of the target, so A dropped below B1 joins B. The dropped nodes keep their order.
  const DropCase cases[] = {
      {"A,B,C,T", {"A", "B", "C"}, "T", DropPlace::kOn, "T(A,B,C)"},
      {"A,B,T(T1)", {"A", "B"}, "T", DropPlace::kOn, "T(T1,A,B)"},
      {"A,B,C", {"C"}, "A", DropPlace::kAbove, "C,A,B"},
      {"A,B,C", {"A", "B"}, "C", DropPlace::kBelow, "C,A,B"},
      {"A,B(B1)", {"A"}, "B1", DropPlace::kBelow, "B(B1,A)"},
  };
  for (const DropCase& c : cases) {
    BookmarkTree tree;
    BuildTree(tree, c.before);
    std::vector<BookmarkNode*> selection;
    for (const QString& title : c.dropped) selection.push_back(Find(tree, title));
    EXPECT_TRUE(BookmarkMover(tree).Drop(selection, Find(tree, c.target), c.place));
    EXPECT_EQ(Shape(tree), c.after) << c.before;
  }
}

TEST(BookmarkMover, RefusesToDropANodeInsideItself) {
  BookmarkTree tree;
  BuildTree(tree, "A(A1(A2)),B");
  // B alone could go there, but A2 lies inside A, so the whole drop is refused and nothing moves.
  EXPECT_FALSE(BookmarkMover(tree).Drop({Find(tree, "A"), Find(tree, "B")}, Find(tree, "A2"), DropPlace::kOn));
  EXPECT_EQ(Shape(tree), "A(A1(A2)),B");
}

TEST(BookmarkMover, EnablesMovesOnlyWhereTheSelectionCanGo) {
  BookmarkTree tree;
  BuildTree(tree, "A(A1),B(B1)");
  const BookmarkMover mover(tree);
  // A has neither a parent to leave nor an earlier sibling to enter.
  EXPECT_FALSE(mover.CanMoveTowardsBeginning({Find(tree, "A")}));
  EXPECT_TRUE(mover.CanMoveTowardsBeginning({Find(tree, "A1")}));
  // B alone may move, but adding its child B1 to the selection turns the answer to false.
  EXPECT_FALSE(mover.CanMoveTowardsEnd({Find(tree, "B"), Find(tree, "B1")}));
  EXPECT_TRUE(mover.CanMoveTowardsEnd({Find(tree, "B")}));
  EXPECT_FALSE(mover.CanMoveTowardsEnd({}));
}

}  // namespace
}  // namespace veldomark::app

/*
 * The tests parse a short piece of page content, put an object id on one operator and ask
 * GeometryWriter to place that object anew, then compare the whole edited content, so that
 * operators meant to stay are checked along with the changed ones. Targets are given in page
 * space, while the operands come out in the space in force where they stand. Texts and images both
 * go through ApplyTextGeometry, segments and rectangles through ApplyPathGeometry. A write that
 * cannot be made carries a refusal and no edits.
 */
#include "app/editing/writers/geometry_writer.h"

#include <gtest/gtest.h>

#include "app/editing/content/content_scope.h"

namespace veldomark::app {
namespace {

/// The tree of `content` with `id` on the first node of operator `op`.
ContentTree Marked(std::string content, std::string_view op, std::string id = "obj", int nth = 0) {
  ContentTree tree = ContentTree::Load(std::move(content));
  for (int i = 1; i < tree.NodeCount(); ++i) {
    // nth goes down only at a node of the right operator, since && stops before it elsewhere: with
    // 1 the id goes on the second match.
    if (tree.Node(i).op == op && nth-- == 0) {
      tree.SetObjectId(i, std::move(id));
      break;
    }
  }
  return tree;
}

std::string Applied(const ContentTree& tree, const ContentWrite& write) {
  EXPECT_TRUE(write.Ok()) << RefusalText(write.refusal).toStdString();
  // Overlapping edits give the note in place of content; it matches no expected text, so the
  // failure names its cause.
  return write.edits.ApplyTo(tree.Bytes()).value_or("(overlapping edits)");
}

// Qt applies the left factor first, so the shift comes after m and counts in page units, whatever
// scale or turn m holds.
QTransform Moved(const QTransform& m, double dx, double dy) { return m * QTransform::fromTranslate(dx, dy); }

TEST(GeometryWriterTest, MovesATextByItsOwnMatrixThroughTheInverseOfTheTransformationInForce) {
  struct Case {
    std::string content;
    std::string expected;
  };
  // In the second case the text shows at (72, 700) on the page and has to go to (100, 650): the
  // offset (28, -50), halved by the scale of 2, takes 36 350 to 50 325. In the flipped case, y 650
  // on the page is 800 - 650 = 150 in the content.
  const Case cases[] = {
      {"BT /F1 12 Tf 1 0 0 1 72 700 Tm (A) Tj ET", "BT /F1 12 Tf 1 0 0 1 100 650 Tm (A) Tj ET"},
      // Under a scaled and under a flipped CTM the operands change by the offset in the text's own space.
      {"2 0 0 2 0 0 cm BT 1 0 0 1 36 350 Tm (A) Tj ET", "2 0 0 2 0 0 cm BT 1 0 0 1 50 325 Tm (A) Tj ET"},
      {"1 0 0 -1 0 800 cm BT 1 0 0 -1 72 100 Tm (A) Tj ET", "1 0 0 -1 0 800 cm BT 1 0 0 -1 100 150 Tm (A) Tj ET"},
      // A relative operator becomes a matrix, and the next line keeps its place.
      {"BT 72 700 Td (a) Tj 0 -14 Td (b) Tj 0 -14 Td (c) Tj ET",
       "BT 1 0 0 1 100 650 Tm (a) Tj 1 0 0 1 72 686 Tm (b) Tj 0 -14 Td (c) Tj ET"},
      {"BT 14 TL 1 0 0 1 72 714 Tm (a) Tj (b)' ET", "BT 14 TL 1 0 0 1 100 650 Tm (a) Tj 1 0 0 1 72 700 Tm\n(b) Tj ET"},
  };
  for (const auto& [content, expected] : cases) {
    const ContentTree tree = Marked(content, content.find("Tm") != std::string::npos ? "Tm" : "Td");
    const GeometryWriter writer(tree);
    const QTransform now = writer.CurrentPlacement("obj");
    const ContentWrite write = writer.ApplyTextGeometry("obj", Moved(now, 100 - now.dx(), 650 - now.dy()));
    EXPECT_EQ(Applied(tree, write), expected) << content;
    EXPECT_EQ(write.written.map(QPointF(0, 0)), QPointF(100, 650)) << content;
  }
}

TEST(GeometryWriterTest, GivesTextShownWhereItsTextObjectStartsAMatrixOfItsOwn) {
  // Placed by the transformation alone: the showing operator is the text's, and the move writes a matrix before it.
  const ContentTree tree = Marked("q 1 0 0 1 10 20 cm BT /F1 18 Tf (A) Tj ET Q", "Tj");
  const GeometryWriter writer(tree);
  const QTransform now = writer.CurrentPlacement("obj");
  EXPECT_EQ(now.map(QPointF(0, 0)), QPointF(10, 20));
  // BT sets the text matrix to identity, so the new Tm is the offset alone, 9 -9, and the cm
  // before it adds (10, 20) to give (19, 11).
  const ContentWrite write = writer.ApplyTextGeometry("obj", Moved(now, 9, -9));
  EXPECT_EQ(Applied(tree, write), "q 1 0 0 1 10 20 cm BT /F1 18 Tf 1 0 0 1 9 -9 Tm\n(A) Tj ET Q");
  EXPECT_EQ(write.written.map(QPointF(0, 0)), QPointF(19, 11));
}

TEST(GeometryWriterTest, TurnsWithEnoughDecimalsAndWritesNegativeNumbersWhole) {
  const ContentTree tree = Marked("BT 1 0 0 1 10 10 Tm (A) Tj ET", "Tm");
  const QTransform wanted = QTransform().rotate(30) * QTransform::fromTranslate(-5.5, -7);
  EXPECT_EQ(Applied(tree, GeometryWriter(tree).ApplyTextGeometry("obj", wanted)),
            "BT 0.866025 0.5 -0.5 0.866025 -5.5 -7 Tm (A) Tj ET");
}

TEST(GeometryWriterTest, MovesAnImageByItsOwnCmOrGivesItOneOfItsOwn) {
  // In the second case the image's space is 100 by 80 page units, so a move of (10, 5) is written
  // as 10/100 = 0.1 and 5/80 = 0.0625.
  const std::pair<std::string, std::string> cases[] = {
      // The first cm places the image alone; the one that undid it undoes the new one.
      {"q 1 0 0 1 50 60 cm 100 0 0 80 0 0 cm /Im1 Do 1 0 0 1 -50 -60 cm Q",
       "q 1 0 0 1 60 65 cm 100 0 0 80 0 0 cm /Im1 Do 1 0 0 1 -60 -65 cm Q"},
      // Shared with a second image: the first gets a cm of its own, in its own space.
      {"q 100 0 0 80 50 60 cm /Im1 Do /Im2 Do Q",
       "q 100 0 0 80 50 60 cm q\n1 0 0 1 0.1 0.0625 cm\n/Im1 Do\nQ /Im2 Do Q"},
  };
  for (const auto& [content, expected] : cases) {
    const ContentTree tree = Marked(content, "cm");
    const GeometryWriter writer(tree);
    const QTransform now = writer.CurrentPlacement("obj");
    EXPECT_EQ(now, QTransform(100, 0, 0, 80, 50, 60)) << content;
    const ContentWrite write = writer.ApplyTextGeometry("obj", Moved(now, 10, 5));
    EXPECT_EQ(Applied(tree, write), expected) << content;
    EXPECT_EQ(write.written, QTransform(100, 0, 0, 80, 60, 65)) << content;
  }
}

TEST(GeometryWriterTest, TakesAClipThatFramesTheImageAloneAlong) {
  const std::pair<std::string, std::string> cases[] = {
      // Framed with a clip of its bounds, as cairo writes images: the frame opens with the move.
      {"q 50 60 100 80 re W n q 100 0 0 80 50 60 cm /Im1 Do Q Q",
       "q\n1 0 0 1 10 5 cm 50 60 100 80 re W n q 100 0 0 80 50 60 cm /Im1 Do Q Q"},
      // A frame that opens with a matrix takes the move into it, under a flipped page.
      {"1 0 0 -1 0 800 cm q 1 0 0 1 50 60 cm 0 0 100 80 re W n 100 0 0 80 0 0 cm /Im1 Do Q",
       "1 0 0 -1 0 800 cm q 1 0 0 1 60 55 cm 0 0 100 80 re W n 100 0 0 80 0 0 cm /Im1 Do Q"},
      // The clip that frames other drawings too stays where it is.
      {"q 0 0 300 300 re W n q 100 0 0 80 50 60 cm /Im1 Do Q 0 0 5 5 re f Q",
       "q 0 0 300 300 re W n q 100 0 0 80 60 65 cm /Im1 Do Q 0 0 5 5 re f Q"},
  };
  for (const auto& [content, expected] : cases) {
    // The flipped content has the page's cm and the frame's before the image's own, so the id goes
    // on the third.
    const ContentTree tree = Marked(content, "cm", "obj", content.starts_with("1 0 0 -1") ? 2 : 0);
    const GeometryWriter writer(tree);
    const QTransform now = writer.CurrentPlacement("obj");
    const ContentWrite write = writer.ApplyTextGeometry("obj", Moved(now, 10, 5));
    EXPECT_EQ(Applied(tree, write), expected) << content;
    EXPECT_EQ(write.written, Moved(now, 10, 5)) << content;
  }
}

TEST(GeometryWriterTest, RefusesWhatItCannotWriteSoundly) {
  // A zero matrix has no inverse to carry the target back through, and the unclosed string damages
  // the content as a whole, though the text before it reads well.
  const std::pair<ContentTree, WriteRefusal> cases[] = {
      {Marked("0 0 0 0 0 0 cm BT 1 0 0 1 5 5 Tm (a) Tj ET", "Tm"), WriteRefusal::kSingularMatrix},
      {Marked("BT 1 0 0 1 5 5 Tm (a) Tj ET (x", "Tm"), WriteRefusal::kDamagedContent},
      {Marked("BT 1 0 0 1 5 5 Tm (a) Tj ET", "Tm", "other"), WriteRefusal::kObjectNotFound},
  };
  for (const auto& [tree, refusal] : cases) {
    const ContentWrite write = GeometryWriter(tree).ApplyTextGeometry("obj", QTransform());
    EXPECT_EQ(write.refusal, refusal) << tree.Bytes();
    EXPECT_TRUE(write.edits.Empty());
  }
}

TEST(GeometryWriterTest, MovesASegmentAndTheEndOfTheOneBeforeIt) {
  // Marks the second l, from (100, 10) to (100, 100). Its start is the end of the first l, so both
  // operators change, and the cm halves the page points: (150, 40) becomes 75 20.
  const ContentTree tree = Marked("2 0 0 2 0 0 cm 10 10 m 100 10 l 100 100 l S", "l", "obj", 1);
  std::vector<QPointF> written;
  const ContentWrite write =
      GeometryWriter(tree).ApplyPathGeometry("obj", {.points = {{150, 40}, {300, 300}}}, &written);
  EXPECT_EQ(Applied(tree, write), "2 0 0 2 0 0 cm 10 10 m 75 20 l 150 150 l S");
  EXPECT_EQ(written, (std::vector<QPointF>{{150, 40}, {300, 300}}));

  const ContentTree curve = Marked("0 0 m 10 0 20 10 30 30 c 40 40 l S", "l");
  EXPECT_EQ(Applied(curve, GeometryWriter(curve).ApplyPathGeometry("obj", {.points = {{31, 32}, {40, 40}}})),
            "0 0 m 10 0 20 10 31 32 c 40 40 l S");
}

TEST(GeometryWriterTest, MovesARectangleInPlaceAndTurnsItInAStateOfItsOwn) {
  const ContentTree tree = Marked("q 1 0 0 1 0 0 cm 50 50 200 100 re f Q 0 0 5 5 re f", "re");
  const GeometryWriter writer(tree);
  const QTransform now = tree.Matrix(tree.FindObject("obj"));
  EXPECT_EQ(Applied(tree, writer.ApplyPathGeometry("obj", {.rectangle = Moved(now, -10, 5)})),
            "q 1 0 0 1 0 0 cm 40 55 200 100 re f Q 0 0 5 5 re f");
  // The target maps the unit square: scaled to 200 by 100, turned about its corner, then moved. re
  // can hold no turn, so that goes into a cm, between q and Q to leave the later rectangle in
  // place.
  const QTransform turned =
      QTransform::fromScale(200, 100) * QTransform().rotate(30) * QTransform::fromTranslate(50, 50);
  EXPECT_EQ(Applied(tree, writer.ApplyPathGeometry("obj", {.rectangle = turned})),
            "q 1 0 0 1 0 0 cm q\n0.866025 0.5 -0.5 0.866025 50 50 cm\n0 0 200 100 re f\nQ Q 0 0 5 5 re f");

  // Q would also take back the clip, and whatever is drawn afterwards would lose it, so a clipping
  // rectangle cannot be turned in a state of its own.
  const ContentTree clip = Marked("10 10 20 20 re W n", "re");
  EXPECT_EQ(GeometryWriter(clip).ApplyPathGeometry("obj", {.rectangle = turned}).refusal, WriteRefusal::kCannotIsolate);
}

}  // namespace
}  // namespace veldomark::app

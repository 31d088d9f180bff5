// The page's objects as the engine and the content tree give them together.
#include "app/editing/content/page_listing.h"

#include <gmock/gmock.h>

#include <sstream>

#include "app/editing/content/content_tree.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
#include "app/model/translation.h"
#include "engine/api/listing_checkpoints.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

/// A page read as the editor reads it.
struct ListedPage {
  // The steps build on one another: units and origin are set before the page is selected, the tree
  // is read from the content of the selected page, and the listing binds its objects to that tree.
  // An edit goes through the engine, so a test that wants to see its result in a listing makes a
  // new ListedPage from the saved file.
  explicit ListedPage(const std::string& pdf) {
    // EXPECT and not ASSERT, because a fatal assertion returns from its function, which a
    // constructor does not allow; a failed load is reported and the test goes on.
    EXPECT_TRUE(engine.LoadFromString(pdf, u""));
    engine.SetMeasurementUnits(0);
    engine.SetOrigin(0);
    frame = SelectEditorPage(engine, 1).value_or(PageFrame{});
    tree = ContentTree::Load(engine.GetPageContentToString());
    objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  }

  // Gives the first text whose title matches exactly, blanks included. Without a match it records
  // a failure and returns null, but the test keeps running, so a caller asserts the pointer before
  // using it where a miss is possible. The pointer leads into the objects of this page and lives
  // no longer than they do.
  const PageObject* Text(const QString& title) const {
    for (const PageObject& o : objects) {
      if (o.kind == ObjectKind::kText && o.title == title) return &o;
    }
    ADD_FAILURE() << "no text " << title.toStdString();
    return nullptr;
  }
  // Keeps the order of the listing, on which tests that look at the first or second entry rely.
  std::vector<const PageObject*> OfKind(ObjectKind kind) const {
    std::vector<const PageObject*> found;
    for (const PageObject& o : objects) {
      if (o.kind == kind) found.push_back(&o);
    }
    return found;
  }

  TZaltoPDF engine;
  PageFrame frame;
  ContentTree tree;
  std::vector<PageObject> objects;
};

std::string PageWithImage(const std::string& content) {
  test::PdfBuilder builder;
  // Two pixels of three components make six bytes. The length is passed along because the zero
  // bytes among them would otherwise end the string early.
  const std::string image =
      builder.AddStream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                        std::string("\xFF\x00\x00\x00\x00\xFF", 6));
  // Content given to this page can use only the names /F1 and /Im1; a test that needs other fonts
  // builds its own page.
  builder.AddPage(content, "/MediaBox [0 0 400 400] /Resources << /XObject << /Im1 " + image +
                               " >> /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
  return builder.Build();
}

TEST(PageListingTest, BindsTextsImagesAndSegmentsToTheOperatorsThatPlaceThem) {
  const ListedPage page(PageWithImage(
      "BT /F1 12 Tf 1 0 0 1 50 300 Tm (Alpha) Tj ET "
      "q 2 0 0 2 10 10 cm BT /F1 10 Tf 20 100 Td (Beta) Tj ET Q "
      "BT /F1 12 Tf 100 100 Td (One) Tj ET BT /F1 12 Tf 100 80 Td (Two) Tj ET "  // BT starts from the identity.
      "q 40 0 0 20 200 50 cm /Im1 Do Q "
      "q 0 1 -1 0 300 300 cm 0 0 20 10 re f Q"));

  for (const char* title : {"Alpha", "Beta", "One", "Two"}) {
    const PageObject* text = page.Text(title);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->editable) << title;
    const ContentNode& node = page.tree.Node(text->content_node);
    // The binding holds both ways: the object knows its node, and the node carries the object's
    // identifier.
    EXPECT_EQ(page.tree.ObjectId(node), text->id) << title;
    // The translation of the node's matrix is the point where the operator puts the pen, which is
    // the lower left corner of the text here as nothing shifts the first glyph.
    EXPECT_NEAR(page.tree.Matrix(node).dx(), text->corners.bottom_left.x, kCornerTolerance) << title;
    EXPECT_NEAR(page.tree.Matrix(node).dy(), text->corners.bottom_left.y, kCornerTolerance) << title;
  }
  // The "cm" doubles and then shifts by 10: 2 * 100 + 10 = 210.
  EXPECT_NEAR(page.Text("Beta")->corners.bottom_left.y, 210, kCornerTolerance);
  // Were the second text object to go on from the first, "Two" would stand at 100 + 80 = 180.
  EXPECT_NEAR(page.Text("Two")->corners.bottom_left.y, 80, kCornerTolerance);
  // The corners stand on the baseline; the box that the text covers reaches below it by the descent, 20 pt text here.
  const Rect beta = InkBox(*page.Text("Beta"));
  // A font size of 10 under a scale of 2 gives 20, so the bottom of the box has to lie between 204
  // and 207.
  EXPECT_GT(beta.y0, 210 - 0.3 * 20);
  EXPECT_LT(beta.y0, 210 - 0.15 * 20);
  EXPECT_DOUBLE_EQ(beta.y1, page.Text("Beta")->corners.Box().y1);

  const auto images = page.OfKind(ObjectKind::kImage);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_TRUE(images[0]->editable);
  // An image fills the unit square, which this matrix stretches to 40 by 20 and moves to (200,
  // 50).
  EXPECT_TRUE(images[0]->corners.Matches(Corners::OfBox({200, 50, 240, 70}), kCornerTolerance));

  const auto segments = page.OfKind(ObjectKind::kVector);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->sub_type, ObjectSubType::kRectangle);
  // The matrix sends (x, y) to (300 - y, 300 + x): the origin goes to (300, 300) and the far
  // corner (20, 10) to (290, 320). An upright box would cover the same area, so only the order of
  // the corners tells the turn.
  EXPECT_TRUE(segments[0]->corners.Matches({{290, 300}, {290, 320}, {300, 320}, {300, 300}}, 1e-9))
      << "the turned rectangle, not its box";
  EXPECT_EQ(page.objects.front().kind, ObjectKind::kVector) << "segments come first";
}

TEST(PageListingTest, ListingAloneKeepsTheBytesOfEachObjectsOperatorWhichATreeThenFinds) {
  const std::string content =
      "BT /F1 12 Tf 50 300 Td (Alpha) Tj ET "
      "q 1 0 0 1 200 50 cm 40 0 0 20 0 0 cm /Im1 Do Q "  // The image is drawn under the second cm.
      "10 10 m 50 50 l S";
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(PageWithImage(content), u""));
  engine.SetMeasurementUnits(0);
  engine.SetOrigin(0);
  const PageFrame frame = SelectEditorPage(engine, 1).value_or(PageFrame{});
  // Without a tree the listing can name operators only by their place in the content, as byte
  // ranges.
  std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{});
  struct Case {
    ObjectKind kind;
    std::string_view bytes;
  };
  // A text goes by the operator that places it and not by the one that shows it, an image by the
  // last "cm" before its "Do", and a line segment by the "l" that ends it, not by the "m" before.
  const Case cases[] = {
      {ObjectKind::kText, "50 300 Td"}, {ObjectKind::kImage, "40 0 0 20 0 0 cm"}, {ObjectKind::kVector, "50 50 l"}};
  for (const Case& c : cases) {
    const auto it = std::ranges::find(objects, c.kind, &PageObject::kind);
    ASSERT_NE(it, objects.end()) << c.bytes;
    EXPECT_EQ(it->content_node, kNoNode) << "no tree was read";
    EXPECT_TRUE(it->editable) << c.bytes;
    // The range excludes its end, so its length is the end less the start.
    EXPECT_EQ(
        std::string_view(content).substr(it->content_bytes.start, it->content_bytes.end - it->content_bytes.start),
        c.bytes);
  }
  // The ranges count bytes of the content as it was listed, so the tree has to be read from that
  // same content, with no edit between.
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  // Finds the node for each range and puts the object's identifier on it, which gives the same
  // state as a listing made with the tree from the start.
  ResolveContentNodes(objects, tree);
  for (const Case& c : cases) {
    const auto it = std::ranges::find(objects, c.kind, &PageObject::kind);
    ASSERT_NE(it->content_node, kNoNode) << c.bytes;
    EXPECT_EQ(tree.Text(tree.Node(it->content_node).bytes), c.bytes);
    EXPECT_EQ(tree.ObjectId(it->content_node), it->id);
    EXPECT_TRUE(it->editable) << c.bytes;
  }
}

TEST(PageListingTest, BindsAnImageThatAFormDrawsAloneToTheCmOfThePageThatPlacesTheForm) {
  struct Case {
    std::string_view form;
    bool editable;
  };
  const Case cases[] = {
      {"/Im1 Do", true},
      {"0 0 1 1 re W n /Im1 Do", true},  // Its own clip moves with it.
      {"/Im1 Do 0 0 1 1 re f", false},   // Moving the form would move the rectangle too.
  };
  for (const Case& c : cases) {
    test::PdfBuilder builder;
    const std::string image = builder.AddStream(
        "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
        std::string("\xFF\x00\x00\x00\x00\xFF", 6));
    const std::string form = builder.AddStream(
        "/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /XObject << /Im1 " + image + " >> >>", c.form);
    // The form is drawn twice, once stretched to the box from (200, 50) to (240, 70) and once as
    // it is, in the unit square at the origin.
    builder.AddPage("q 40 0 0 20 200 50 cm /Fm1 Do Q /Fm1 Do",
                    "/MediaBox [0 0 400 400] /Resources << /XObject << /Fm1 " + form + " >> >>");
    const ListedPage page(builder.Build());
    const auto images = page.OfKind(ObjectKind::kImage);
    ASSERT_FALSE(images.empty()) << c.form;
    // The corners tell the placed drawing from the other one, as both show the same image.
    const PageObject& placed = **std::ranges::find_if(images, [](const PageObject* o) {
      return o->corners.Matches(Corners::OfBox({200, 50, 240, 70}), kCornerTolerance);
    });
    EXPECT_EQ(placed.editable, c.editable) << c.form;
    // The tree holds the content of the page and not of the form, so the node is the "cm" outside
    // the form, whose change moves the whole form.
    if (c.editable) {
      EXPECT_EQ(page.tree.Node(placed.content_node).op, "cm") << c.form;
    }
  }
}

TEST(PageListingTest, ListsTheSegmentsOfPathsThatThePageDrawsOrClipsWith) {
  // The first path ends in "n" with no clip and gives nothing. The rectangle is listed because it
  // clips, though it paints nothing, and the last path gives one segment for each of its two "l".
  const ListedPage page(PageWithImage("10 10 m 50 50 l n 20 20 30 30 re W n 100 100 m 150 120 l 160 100 l S"));
  const auto segments = page.OfKind(ObjectKind::kVector);
  std::vector<std::string> ops;
  for (const PageObject* segment : segments) ops.emplace_back(page.tree.Node(segment->content_node).op);
  EXPECT_THAT(ops, testing::ElementsAre("re", "l", "l")) << "a path ended by n alone draws nothing";
  EXPECT_TRUE(std::ranges::all_of(segments, &PageObject::editable));
}

TEST(PageListingTest, ListsButDoesNotEditWhatNoOperatorOfItsOwnPlaces) {
  // "Far" has a "Td" of its own, to x 250. "Follows" has only the pen: the -20000 pushes it 20 *
  // 12 = 240 points right of the end of "Placed", past "Between", which starts at x 150 on the
  // same baseline.
  const ListedPage page(
      PageWithImage("BT /F1 12 Tf 50 300 Td (Own) Tj 200 0 Td (Far) Tj ET "
                    "BT /F1 12 Tf 50 200 Td (Placed) Tj [-20000] TJ (Follows) Tj ET "
                    "BT /F1 12 Tf 150 200 Td (Between) Tj ET"));
  for (const char* title : {"Own", "Far", "Placed", "Between"}) EXPECT_TRUE(page.Text(title)->editable) << title;
  EXPECT_FALSE(page.Text("Follows")->editable)
      << "a Tj with no positioning operator of its own, beyond another line's start";
}

TEST(PageListingTest, AnAnnotationsTextOnALinesBaselineIsNoPartOfTheLine) {
  // The line's trailing blanks leave room for more characters than it shows: the note's words, drawn by its
  // appearance after it on its baseline, are still no text of the page's content.
  test::PdfBuilder builder;
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  // The form's box is as large as the annotation's, 110 by 22, so it is drawn unscaled. Its text
  // starts 2 above the bottom at 298, which is 300, the baseline of "Label".
  const std::string appearance = builder.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 110 22] /Resources << /Font << /F1 " + font + " >> >>",
      "BT /F1 12 Tf 2 2 Td (note) Tj ET");
  const std::string note =
      builder.Add("<< /Type /Annot /Subtype /Square /Rect [200 298 310 320] /AP << /N " + appearance + " >> >>");
  builder.AddPage("BT /F1 12 Tf 50 300 Td (Label        ) Tj ET",
                  "/MediaBox [0 0 400 400] /Annots [" + note + "] /Resources << /Font << /F1 " + font + " >> >>");
  const ListedPage page(builder.Build());
  std::vector<QString> texts;
  // The blanks at the end of the line may be part of its title, and they are not what is compared
  // here.
  for (const PageObject* text : page.OfKind(ObjectKind::kText)) texts.push_back(text->title.trimmed());
  EXPECT_THAT(texts, testing::UnorderedElementsAre("Label", "note"));
}

TEST(PageListingTest, BindsTextShownWhereItsTextObjectStartsToItsFirstShow) {
  // The place comes from a "cm" outside the text object, and inside it there is neither "Td" nor
  // "Tm" to bind to, so the show itself has to serve.
  const ListedPage page(PageWithImage("q 1 0 0 1 60 400 cm BT /F1 12 Tf (Started) Tj ET Q"));
  const PageObject* started = page.Text("Started");
  ASSERT_TRUE(started);
  EXPECT_TRUE(started->editable);
  EXPECT_EQ(page.tree.Node(started->content_node).op, "Tj");
}

TEST(PageListingTest, BindsTextToTheLastOfManyOperatorsThatMoveTheLine) {
  std::string moves;
  for (int i = 0; i < 100; ++i) moves += "0 -1 Td ";
  const ListedPage page(PageWithImage("BT /F1 12 Tf 50 300 Td " + moves + "(Far) Tj ET"));
  const PageObject* far = page.Text("Far");
  ASSERT_TRUE(far);
  ASSERT_TRUE(far->editable);
  const ContentNode& node = page.tree.Node(far->content_node);
  EXPECT_EQ(node.op, "Td");
  // A hundred steps of one point down from 300 end at 200, so the node's matrix counts in all the
  // moves before it.
  EXPECT_NEAR(page.tree.Matrix(node).dy(), 200, 1e-9);
  // Only the last "Td" has just two operators after it; an earlier one would have more.
  EXPECT_EQ(page.tree.FollowingSiblings(far->content_node).size(), 2u) << "the Tj and the ET";
}

TEST(PageListingTest, BindsTextToTheOperatorThatShowsIt) {
  // No leading is set, so the quote operator moves down by 0 and shows its text at the very point
  // of the "Td". The "0 0 Td" also changes no position, yet as the last operator to place "Moved"
  // it wins over the "Tm".
  const ListedPage page(
      PageWithImage("BT /F1 12 Tf 50 300 Td (Quoted) ' 1 0 0 1 50 200 Tm 0 0 Td (Moved) Tj ET "
                    "BT /F1 12 Tf 50 100 Td ( ) Tj (Indented) Tj ET"));
  EXPECT_EQ(page.tree.Node(page.Text("Quoted")->content_node).op, "'") << "not the Td at the same point";
  EXPECT_EQ(page.tree.Node(page.Text("Moved")->content_node).op, "Td");
  const PageObject* indented = page.Text("Indented");
  ASSERT_TRUE(indented);
  EXPECT_GT(indented->corners.bottom_left.x, 50) << "the extraction starts at the first visible character";
  EXPECT_TRUE(indented->editable) << "a line that begins with a blank";
  // The operator stays at 50, before the blank, although the listed text begins to the right of
  // it: a move has to work from the operator's point, not from the corner.
  EXPECT_NEAR(page.tree.Matrix(indented->content_node).dx(), 50, 1e-9);
}

TEST(PageListingTest, BindsTextWhoseFirstGlyphStandsAwayFromItsOperatorToThatOperator) {
  // The text's first glyph is drawn off the point where its operator puts the pen, by a rise, by a kerning before
  // it, or past a blank run: the show that drew it binds it all the same.
  const struct {
    // The kerning of -2000 at size 10 shifts the first glyph 20 points right, to x 70, and the
    // rise puts "Raised" 4 points above the baseline at 300. In each case a match by position
    // alone would miss the "Td".
    const char* content;
    const char* title;
  } cases[] = {
      {"BT /F1 10 Tf 50 300 Td [-2000 (Kerned far)] TJ ET", "Kerned far"},
      {"BT /F1 10 Tf 50 300 Td 4 Ts (Raised) Tj ET", "Raised"},
      {"BT /F1 10 Tf 50 300 Td (                    ) Tj (Past blanks) Tj ET", "Past blanks"},
  };
  for (const auto& c : cases) {
    const ListedPage page(PageWithImage(c.content));
    const PageObject* text = page.Text(c.title);
    ASSERT_TRUE(text) << c.content;
    EXPECT_TRUE(text->editable) << c.content;
    ASSERT_NE(text->content_node, kNoNode) << c.content;
    EXPECT_EQ(page.tree.Node(text->content_node).op, "Td") << c.content;
  }
}

TEST(PageListingTest, ATextThatAShowGoingOnFromAnotherTextsBeginsIsNotBoundToThatTextsOperator) {
  // The mark, raised, is a text of its own; the rest of the line goes on from it with nothing that places it, and
  // moving the mark's operator would move the mark too.
  const ListedPage page(PageWithImage("BT /F1 10 Tf 50 300 Td 4 Ts (1) Tj 0 Ts ( Note text) Tj ET"));
  // The rise splits the line in two: the mark is drawn at 304 and the rest at 300, with a single
  // "Td" for both.
  const PageObject* mark = page.Text("1");
  const PageObject* rest = page.Text(" Note text");
  ASSERT_TRUE(mark && rest);
  ASSERT_NE(mark->content_node, kNoNode);
  EXPECT_EQ(page.tree.Node(mark->content_node).op, "Td");
  // Left unbound, the rest cannot be moved by mistake together with the mark.
  EXPECT_FALSE(rest->Bound());
}

TEST(PageListingTest, ListsALineThatOneOperatorDrawsAsOneText) {
  // Each character shown alone: the extraction gives the words, which the one operator's shows all draw.
  std::string shows;
  // Fourteen characters give fourteen shows, each with its own "Tf", while the single "Td" before
  // them is the only operator that places anything.
  for (const char c : std::string("Split up words")) shows += std::string("/F1 12 Tf (") + c + ") Tj ";
  const ListedPage page(PageWithImage("BT 50 300 Td " + shows + "ET BT /F1 12 Tf 200 300 Td (Apart) Tj ET"));
  const PageObject* line = page.Text("Split up words");
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->editable);
  EXPECT_EQ(page.tree.ObjectId(line->content_node), line->id);
  // "Apart" shares the baseline at 300, so height alone must not join two texts.
  EXPECT_EQ(page.Text("Apart")->editable, true) << "placed by an operator of its own, it stays apart";
  EXPECT_EQ(page.OfKind(ObjectKind::kText).size(), 2u);

  // Read again without "Apart", and not const, because the edit writes through both the engine and
  // the tree.
  ListedPage edited(PageWithImage("BT 50 300 Td " + shows + "ET"));
  const ContentEditOutcome outcome =
      RetypeText(edited.engine, edited.frame, edited.tree, *edited.Text("Split up words"), "Whole");
  ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
  const std::string text = test::PdfText(edited.engine.SaveToString());
  EXPECT_THAT(text, testing::HasSubstr("Whole"));
  // "words" was drawn by the last shows of the line; it would remain if the edit replaced only the
  // first ones.
  EXPECT_THAT(text, testing::Not(testing::HasSubstr("words"))) << "the whole line is retyped";
}

TEST(PageListingTest, ALineWhoseOperatorsGoOnPastWhereTheExtractionSplitsItIsOneText) {
  // A bold word, then the roman rest of the line, whose kerned pairs a "Td" from the line's start each moves to.
  const std::string fonts =
      "/MediaBox [0 0 400 400] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> "
      "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Bold >> >> >>";
  // A "Td" counts from the start of the line and not from the pen, so the last piece stands at 50
  // + 147.4 = 197.4. It begins in the middle of "again", where no blank may be put in.
  const std::string content =
      "BT 1 0 0 1 50 300 Tm /F2 10 Tf [(name) -250] TJ /F1 10 Tf [(reads each file and writes it ag)] TJ "
      "147.4 0 Td [(ain to the disk)] TJ ET BT 1 0 0 1 50 280 Tm /F1 10 Tf (Next line) Tj ET";
  ListedPage page(test::OnePagePdf(content, fonts));
  const PageObject* line = page.Text("name reads each file and writes it again to the disk");
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->editable);
  // The long line and "Next line", which has a text object of its own.
  EXPECT_EQ(page.OfKind(ObjectKind::kText).size(), 2u);

  const ContentEditOutcome outcome =
      RetypeText(page.engine, page.frame, page.tree, *line, "disk the to again it writes and file each reads name");
  ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
  const std::string text = test::PdfText(page.engine.SaveToString());
  EXPECT_THAT(text, testing::HasSubstr("disk the to again it writes and file each reads name"));
  // The new text has "again" too, but followed by "it", so "ain to" can only come from the old
  // line.
  EXPECT_THAT(text, testing::Not(testing::HasSubstr("ain to"))) << "the whole line is retyped";
  EXPECT_THAT(text, testing::HasSubstr("Next line"));
}

TEST(PageListingTest, ALineDrawnFromTheRightIsBoundByItsFirstGlyphAndEditedWhole) {
  // Alef, bet, gimel and dalet, 5 points wide at size 10: each drawn left of the one before, the last after a blank.
  const std::string fonts =
      "/MediaBox [0 0 400 400] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> "
      "/H << /Type /Font /Subtype /Type1 /BaseFont /Hebrew /FirstChar 1 /LastChar 4 /Widths [500 500 500 500] "
      "/Encoding << /Differences [1 /afii57664 /afii57665 /afii57666 /afii57667] >> >> >> >>";
  const QString line_text = QString::fromUtf16(u"\u05D0\u05D1\u05D2 \u05D3");
  // Both draw the same line, one by kerning within a single show and one by a "Td" for each
  // letter. After the first letter, at 100 to 105, the kerning of 1000 goes back 10 points, so the
  // second stands at 95 to 100. The 1250 goes back 12.5 from 95, which leaves a gap of 2.5 points
  // that reads as the blank.
  const char* const lines[] = {
      "BT /H 10 Tf 100 300 Td [(\\001) 1000 (\\002) 1000 (\\003) 1250 (\\004)] TJ ET",
      "BT /H 10 Tf 100 300 Td (\\001) Tj -5 0 Td (\\002) Tj -5 0 Td (\\003) Tj -7.5 0 Td (\\004) Tj ET",
  };
  for (const char* line_content : lines) {
    SCOPED_TRACE(line_content);
    const std::string pdf = test::OnePagePdf(std::string(line_content) + " BT /F1 10 Tf 50 200 Td (Kept) Tj ET", fonts);
    ListedPage page(pdf);
    const PageObject* line = page.Text(line_text);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->editable);
    EXPECT_EQ(page.OfKind(ObjectKind::kText).size(), 2u) << "one object for the whole line";
    // The last letter starts at 82.5, and the first one ends at 105, its start of 100 and its
    // width of 5.
    EXPECT_NEAR(line->corners.Box().x0, 82.5, 0.01);
    EXPECT_NEAR(line->corners.Box().x1, 105, 0.01);

    // Retyped, it is drawn from its right end again, in the order in which it is read.
    const QString typed = QString::fromUtf16(u"\u05D3\u05D2 \u05D1\u05D0");
    const ContentEditOutcome retyped = RetypeText(page.engine, page.frame, page.tree, *line, typed);
    ASSERT_TRUE(retyped.stored) << retyped.message.toStdString();
    // The saved file is read afresh, so the checks rest on what was written and not on objects
    // held from before the edit.
    const ListedPage after(page.engine.SaveToString());
    const PageObject* new_line = after.Text(typed);
    ASSERT_TRUE(new_line);
    EXPECT_TRUE(new_line->editable);
    // A line read from the right is anchored at its right end; held at the left, a text of another
    // width would shift where the reading starts.
    EXPECT_NEAR(new_line->corners.Box().x1, 105, 0.01) << "its right end stays";
    EXPECT_TRUE(after.Text("Kept"));

    // Moved, all of it goes.
    ListedPage moved(pdf);
    const CanvasPage canvas = CanvasOf(moved.frame);
    // A copy, as the edit takes an object of its own and the listing is only lent out as const.
    PageObject object = *moved.Text(line_text);
    const Rect box = BlockBoxOf(canvas, object).value();
    // The geometry is given in canvas units. Taking the difference of two converted points drops
    // the canvas's own offset and leaves the drag alone, 9 points right and 9 down on the page.
    const Point drag = canvas.ToCanvas({9, -9}).value() - canvas.ToCanvas({0, 0}).value();
    const ContentEditOutcome outcome =
        ApplyBlockGeometry(moved.engine, moved.frame, moved.tree, canvas,
                           {box.x0 + drag.x, box.y0 + drag.y, box.x1 + drag.x, box.y1 + drag.y}, object);
    ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
    const ListedPage moved_after(moved.engine.SaveToString());
    const PageObject* moved_line = moved_after.Text(line_text);
    ASSERT_TRUE(moved_line);
    // 82.5 + 9 and, for the right end, 105 + 9: both ends shift alike, so no letter stayed behind
    // and the width is kept.
    EXPECT_NEAR(moved_line->corners.Box().x0, 91.5, 0.01);
    EXPECT_NEAR(moved_line->corners.Box().x1, 114, 0.01);
    EXPECT_NEAR(moved_line->corners.Box().y0, line->corners.Box().y0 - 9, 0.01);
    EXPECT_EQ(moved_after.OfKind(ObjectKind::kText).size(), 2u);
  }
}

// Each "Td" counts from the one before: the line starts at 50, "ep" at 59.3 and "OPTION" at 75.03.
// The pieces after that follow the pen alone, so the line can be edited whole only from its first
// operator.
TEST(PageListingTest, APieceThatAShowOfTheLineBeginsIsNotBoundToAnOperatorInsideIt) {
  // The extraction splits the bold word from the rest, whose "[" the show before goes on to draw: the "Td" just
  // right of it places only what follows, and an edit from there would leave the "[".
  ListedPage page(test::OnePagePdf(
      "BT 1 0 0 1 50 300 Tm /F2 10 Tf (gr) Tj 9.3 0 Td [(ep) -250] TJ /F1 10 Tf ([) Tj /F3 10 Tf 15.73 0 Td "
      "[(OPTION) -110] TJ /F1 10 Tf [(. . .]) -250] TJ /F3 10 Tf (FILES) Tj ET",
      "/MediaBox [0 0 400 400] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> "
      "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Bold >> /F3 << /Type /Font /Subtype /Type1 /BaseFont "
      "/Times-Italic >> >> >>"));
  const PageObject* line = page.Text("grep [OPTION . . .] FILES");
  ASSERT_TRUE(line);
  EXPECT_EQ(page.OfKind(ObjectKind::kText).size(), 1u);
  const ContentEditOutcome outcome = RetypeText(page.engine, page.frame, page.tree, *line, "FILES . . .] [OPTION grep");
  ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
  EXPECT_THAT(test::PdfText(page.engine.SaveToString()), testing::HasSubstr("FILES . . .] [OPTION grep"));
}

TEST(PageListingTest, ALigaturesLettersDoNotKeepTheRestOfItsLineApart) {
  // One code reads as "fi": the line still has codes for every character of what follows its wide gap.
  test::PdfBuilder builder;
  // The code is written three ways: octal 214 in the shown string, 140 in /Differences and 8C
  // here. Its two letters mean that "files" has five characters but only four codes, so codes and
  // characters cannot be counted one for one.
  const std::string to_unicode = builder.AddStream(
      "",
      "begincmap 1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfrange <20> <7E> <0020> endbfrange "
      "1 beginbfchar <8C> <00660069> endbfchar endcmap");
  // Both fonts share the one map to Unicode, so the ligature reads alike in either.
  const auto font = [&](const char* base) {
    return std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + base +
           " /Encoding << /Differences [140 /fi] >> /ToUnicode " + to_unicode + " >>";
  };
  builder.AddPage(
      "BT 1 0 0 1 50 300 Tm /F1 10 Tf [(name) -250 ([) -250] TJ /F2 10 Tf [(\214les) -250 (...) -500] TJ "
      "/F1 10 Tf (]) Tj ET",
      "/MediaBox [0 0 400 400] /Resources << /Font << /F1 " + font("Times-Roman") + " /F2 " + font("Times-Italic") +
          " >> >>");
  ListedPage page(builder.Build());
  const std::vector<const PageObject*> texts = page.OfKind(ObjectKind::kText);
  // A count of characters against codes that came out wrong would cut the line at one of its wide
  // gaps and give more than one text.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts.front()->title, "name [ files ... ]");
  EXPECT_TRUE(texts.front()->editable);
}

TEST(PageListingTest, ATurnedLineWhoseWordsTheExtractionSplitsIsOneText) {
  // The spaces of a "TJ" line are its kerning, at which the extraction splits a line that is not level.
  double level = 0;
  // The level line comes first because its length is the measure for the others; then come turns
  // of 30, 90 and 180 degrees and one of 45 degrees the other way.
  for (const std::string_view matrix :
       {"1 0 0 1", "0.866 0.5 -0.5 0.866", "0 1 -1 0", "-1 0 0 -1", "0.7 -0.7 0.7 0.7"}) {
    const ListedPage page(PageWithImage("BT /F1 12 Tf " + std::string(matrix) +
                                        " 200 200 Tm [(Hello) -250 (world,) -250 (this is)] TJ ET"));
    const std::vector<const PageObject*> texts = page.OfKind(ObjectKind::kText);
    ASSERT_EQ(texts.size(), 1u) << matrix;
    EXPECT_EQ(texts.front()->title, "Hello world, this is") << matrix;
    EXPECT_TRUE(texts.front()->editable) << matrix;
    EXPECT_EQ(page.tree.ObjectId(texts.front()->content_node), texts.front()->id) << matrix;
    // Its block spans every word: as long as the level line's.
    const Corners& c = texts.front()->corners;
    // Measured along the baseline: the width of an upright box would shrink as the line turns.
    const double length = std::hypot(c.bottom_right.x - c.bottom_left.x, c.bottom_right.y - c.bottom_left.y);
    if (level == 0) level = length;
    // The last matrix also scales, by the root of 0.98 or about 0.99, which takes about a point
    // off a line of some 96. A lost word would cost far more than the tolerance.
    EXPECT_NEAR(length, level, 1.5) << matrix;
  }
}

// At size 12 the two letters end at 50 + 13.34 = 63.34. The 300 goes back 3.6 to draw the mark
// over the second one, and the -300 returns to 63.34, so the line goes on as if the mark were not
// there.
TEST(PageListingTest, MarksShownOverALetterAreOfItsLine) {
  // "b" has no width, as the vowel and tone marks of Thai: the line's "TJ" pulls it back over the last letter.
  ListedPage page(test::OnePagePdf(
      "BT /F1 12 Tf 50 300 Td [(aa) 300 (b) -300] TJ 30 0 Td (cc) Tj ET",
      "/MediaBox [0 0 400 400] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
      "/FirstChar 97 /LastChar 99 /Widths [556 0 500] >> >> >>"));
  // "aab" and "cc", the second placed at x 80 by its own "Td".
  ASSERT_EQ(page.OfKind(ObjectKind::kText).size(), 2u);
  const PageObject* line = page.Text("aab");
  ASSERT_TRUE(line);
  ASSERT_TRUE(line->editable);

  // The font gives widths for a, b and c alone, so the new text keeps to these letters.
  const ContentEditOutcome outcome = RetypeText(page.engine, page.frame, page.tree, *line, "ca");
  ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
  EXPECT_THAT(test::PdfText(page.engine.SaveToString()), testing::ContainsRegex("ca +cc"))
      << "the next word stays whole";
}

TEST(PageListingTest, DamageElsewhereOnThePageLeavesAnIntactLineEditable) {
  // What the engine draws although the standard does not allow it, beside a sound line.
  for (const std::string damage : {"BT /F1 12 Tf 50 200 Td (Open) Tj", "ET ET BT", "/Name 5 Td", "1e2 w 0 0 m 9 9 l S",
                                   "BT /F1 12 Tf 50 200 Td (A) Tj ETBT 0 -20 Td (B) Tj ET", "q Q Q 0 0 m 5 5 l S"}) {
    // The damage comes after the good line, whose own operators are all in order.
    const std::string content = "BT /F1 12 Tf 50 300 Td (Good) Tj ET " + damage;
    ListedPage page(PageWithImage(content));
    // Stray or missing operators still let the content be read to its end, unlike a string or an
    // array that never closes.
    ASSERT_FALSE(page.tree.LoadFailed()) << content;
    const PageObject* line = page.Text("Good");
    ASSERT_TRUE(line && line->editable) << content;
    const ContentEditOutcome retyped = RetypeText(page.engine, page.frame, page.tree, *line, "Fine");
    ASSERT_TRUE(retyped.stored) << content << ": " << retyped.message.toStdString();
    const std::string saved = page.engine.SaveToString();
    EXPECT_THAT(test::PdfText(saved), testing::HasSubstr("Fine")) << content;

    ListedPage again(saved);
    // The move brings this object up to date in place, which the check of its corners below relies
    // on: 300 - 100 = 200.
    PageObject moved = *again.Text("Fine");
    const ContentEditOutcome outcome =
        TransformContentObject(again.engine, again.frame, again.tree, moved, Matrix::Translation(0, -100));
    ASSERT_TRUE(outcome.stored) << content << ": " << outcome.message.toStdString();
    EXPECT_NEAR(moved.corners.bottom_left.y, 200, 0.01) << content;
    const std::string edited = again.engine.GetPageContentToString();
    // Taken from the content after both edits, with the "ET" of the good line before it, so
    // neither edit reordered or repaired what follows.
    EXPECT_THAT(edited, testing::HasSubstr("ET " + damage)) << "every other byte stays";
  }
}

TEST(PageListingTest, WhatWouldRewriteDamagedOperatorsOfALineIsRefused) {
  // A refusal has three parts: nothing is stored, the message names the damage, and the tree still
  // holds the same bytes as the engine. The last one lets the page be used for a further edit.
  const auto refused = [](const ContentEditOutcome& outcome, const ListedPage& page) {
    EXPECT_FALSE(outcome.stored);
    EXPECT_EQ(outcome.message, Tr("Le contenu de la page est endommagé : il ne peut pas être modifié."));
    EXPECT_EQ(page.tree.Bytes(), const_cast<ListedPage&>(page).engine.GetPageContentToString());
  };
  {
    // A surplus operand of its show.
    ListedPage page(PageWithImage("BT /F1 12 Tf 50 300 Td 5 (Bad) Tj ET"));
    const PageObject* line = page.Text("Bad");
    ASSERT_TRUE(line);
    // New text has to replace the show itself, and with it the surplus operand, so this edit is
    // refused.
    refused(RetypeText(page.engine, page.frame, page.tree, *line, "Worse"), page);
  }
  {
    // "1e2" is no number: the engine places the line at (0, 300), and a move would rewrite that "Td".
    ListedPage page(PageWithImage("BT /F1 12 Tf 1e2 300 Td (Bad) Tj ET"));
    PageObject line = *page.Text("Bad");
    // The refusal leaves the page untouched, and so the same page can serve for the retyping that
    // follows.
    refused(TransformContentObject(page.engine, page.frame, page.tree, line, Matrix::Translation(5, 0)), page);
    // Retyping leaves the "Td" as it stands, and so the new text where the old was.
    const ContentEditOutcome retyped = RetypeText(page.engine, page.frame, page.tree, *page.Text("Bad"), "Fine");
    EXPECT_TRUE(retyped.stored) << retyped.message.toStdString();
  }
}

TEST(PageListingTest, NothingOfAContentWhoseEndCannotBeReadIsEditable) {
  for (const char* content :
       {"BT /F1 12 Tf 50 300 Td (Open) Tj ET 0 0 20 10 re f (unclosed", "BT /F1 12 Tf 50 300 Td (x) Tj ET [1 2"}) {
    // Here the content breaks off within a string or an array. The line before it is complete, but
    // the tree fails as a whole, so that line is refused as well.
    const ListedPage page(PageWithImage(content));
    EXPECT_TRUE(page.tree.LoadFailed()) << content;
    // The engine still lists what it can draw, so the user sees the objects even though none can
    // be changed.
    EXPECT_FALSE(page.objects.empty()) << content;
    for (const PageObject& o : page.objects) EXPECT_FALSE(o.editable) << content << " " << o.title.toStdString();
  }
}

TEST(PageListingTest, ListsFieldsAndAnnotationsWithWhereTheyLead) {
  test::PdfBuilder builder;
  // The annotations get an object of their own because the first page has to name them before the
  // second page exists, and one link leads to that second page.
  const std::string field = builder.Reserve(), annotations = builder.Reserve();
  const std::string first = builder.AddPage("", "/MediaBox [0 0 200 200] /Annots " + annotations);
  const std::string second = builder.AddPage("", "/MediaBox [0 0 200 200]");
  // Field and widget are one object here, named both by /Fields in the catalog and by the page's
  // annotations, so it is listed under both kinds.
  builder.Set(field, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (Name) /Rect [10 10 110 30] /F 4 /P " + first +
                         " /MK << /BG [1 1 0] >> >>");
  builder.Set(annotations, "[<< /Type /Annot /Subtype /Link /Rect [10 50 60 70] /Dest [" + second +
                               " /XYZ 0 100 0] >> << /Type /Annot /Subtype /Text /Rect [10 80 30 100] /Contents "
                               "(A note) >> << /Type /Annot /Subtype /Link /Rect [70 50 90 70] >> " +
                               field + "]");
  builder.AddToCatalog("/AcroForm << /Fields [" + field + "] >>");
  const std::string pdf = builder.Build();

  const ListedPage page(pdf);
  const auto fields = page.OfKind(ObjectKind::kField);
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0]->sub_type, ObjectSubType::kTextField);
  EXPECT_EQ(fields[0]->title, "Name");
  EXPECT_TRUE(fields[0]->corners.Matches(Corners::OfBox({10, 10, 110, 30}), kCornerTolerance));

  const auto annotations_listed = page.OfKind(ObjectKind::kAnnotation);
  // Two links, the note and the field's widget.
  ASSERT_EQ(annotations_listed.size(), 4u) << "the links after one that leads to another page are still this page's";
  EXPECT_EQ(annotations_listed[0]->annotation_subtype, "Link");
  EXPECT_EQ(annotations_listed[0]->Target().action_type, "GoTo");
  // The destination is given as a reference to the page object and comes out as the number of that
  // page.
  EXPECT_EQ(annotations_listed[0]->Target().link, "2");
  EXPECT_EQ(annotations_listed[1]->title, "A note");
  EXPECT_EQ(annotations_listed[2]->title, Tr("(Vide)"));
  EXPECT_EQ(ObjectHintText(*annotations_listed[1]), Tr("Commentaire") + ", Text (A note)");
}

TEST(PageListingTest, RefreshKeepsObjectsWhoseCornersWereBroughtUpToDate) {
  ListedPage page(PageWithImage("BT /F1 12 Tf 50 300 Td (Kept) Tj ET BT /F1 12 Tf 50 200 Td (Moved) Tj ET"));
  PageObjectList list;
  // Fills the empty list; the call with false further down compares the page with what the list
  // already holds.
  GetObjectsList(list, page.engine, page.frame, ExtractionSettings{}, page.tree, true);
  ASSERT_EQ(list.Objects().size(), 2u);
  // A made-up identifier serves as a mark: it would be lost if the refresh put a newly read object
  // in place of this one.
  list.Objects()[0].id = "kept block";
  const std::vector<int> added = GetObjectsList(list, page.engine, page.frame, ExtractionSettings{}, page.tree, false);
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(list.Objects()[0].id, "kept block");
  EXPECT_EQ(page.tree.ObjectId(list.Objects()[0].content_node), "kept block")
      << "the operator carries the identifier that the block has";
}

TEST(PageListingTest, AContentReadBeforeIsTakenForAWriteOnlyWhileThePageHasItsBytes) {
  ListedPage page(PageWithImage("BT /F1 12 Tf 50 300 Td (Alpha) Tj ET"));
  const PageObject* text = page.Text("Alpha");
  ASSERT_TRUE(text);
  // The identifier on node 1 marks the tree. If it is still there afterwards, the given tree was
  // taken; if it is empty, the content was read anew from the page.
  const auto read_before = [&](const std::string& content) {
    ContentTree read = ContentTree::Load(content);
    read.SetObjectId(1, "read before");
    return read;
  };
  const std::string content = page.engine.GetPageContentToString();
  const ContentTree taken = LoadPageContent(page.engine, page.objects, read_before(content));
  EXPECT_EQ(taken.ObjectId(1), "read before");
  // Another content, as that of a page changed since, of other streams or of a form, is read again from the page.
  const ContentTree changed = LoadPageContent(page.engine, page.objects, read_before(content + " 0 0 m"));
  EXPECT_EQ(changed.Bytes(), content);
  EXPECT_EQ(changed.ObjectId(1), "");
  // Equal bytes are not enough: the tree also records how the content is divided into streams, and
  // a write by the wrong division would go to the wrong places.
  const std::vector<std::size_t> other_streams{3};
  ContentTree split = ContentTree::Load(content, QTransform(), 0, other_streams);
  split.SetObjectId(1, "read before");
  EXPECT_EQ(LoadPageContent(page.engine, page.objects, std::move(split)).ObjectId(1), "");
  // The same bytes again, but read as the content of a form and not of the page.
  ContentTree form = ContentTree::Load(content, QTransform(), 7);
  form.SetObjectId(1, "read before");
  EXPECT_EQ(LoadPageContent(page.engine, page.objects, std::move(form)).ObjectId(1), "");
  // What the listing could read only in part is not written, however it was read before.
  std::vector<PageObject> in_part = page.objects;
  // Every object carries the refusal, as after a listing that ran out of memory; this counts for
  // more than the matching bytes.
  for (PageObject& object : in_part) {
    object.editable = false;
    object.refusal = RefusalText(WriteRefusal::kOutOfMemory);
  }
  EXPECT_TRUE(LoadPageContent(page.engine, in_part, read_before(content)).OutOfMemory());
}

/// What the editor keeps of an object, as a comparison prints it.
std::string Described(const PageObject& o) {
  std::ostringstream out;
  out << o.id << " kind " << static_cast<int>(o.kind) << " sub " << static_cast<int>(o.sub_type) << " index " << o.index
      << " drawn " << o.drawn_by << "/" << o.first_glyph_show << "/" << o.last_show << " bytes "
      << o.content_bytes.start << "-" << o.content_bytes.end << " stream " << o.stream_object << " listed "
      << static_cast<int>(o.listed.kind) << ":" << o.listed.index << ":" << o.listed.segment << " title "
      << o.title.toStdString() << " editable " << o.editable << " corners " << o.corners.top_left.x << ","
      << o.corners.top_left.y << "," << o.corners.bottom_right.x << "," << o.corners.bottom_right.y << " line";
  for (const ByteRange& show : o.line.shows) out << " " << show.start << "-" << show.end;
  for (const ByteRange& placer : o.line.placers) out << " +" << placer.start << "-" << placer.end;
  return out.str();
}

TEST(PageListingTest, ObjectsListedAfterAnEditFromTheListingBeforeAreThoseOfAFreshReading) {
  std::string content = "BT /F1 12 Tf 50 300 Td (Retyped line) Tj ET\nq 20 0 0 20 10 10 cm /Im1 Do Q\n";
  for (int i = 0; i < 600; ++i) {
    // The places repeat after 300 paths, so path 0 and path 300 lie on top of each other and
    // differ only by their index and bytes. This makes a mix-up between them visible.
    content += "q 1 0 0 1 " + std::to_string(i % 300) + " 0 cm 0 0 m 5 5 l S Q\n";
    // Placed about halfway, so there are many paths both before and after the line that the second
    // edit moves.
    if (i == 300) content += "BT /F1 10 Tf 50 100 Td (Line further down) Tj ET\n";
  }
  // Each edit is written by the editor's own writers, and the page read again from the saved file, as the editor's
  // worker reads it.
  const auto retyped = [](ListedPage& page) {
    // The text gets longer, which shifts the bytes of every operator after it; what is taken over
    // from the earlier listing has to be shifted as well.
    return RetypeText(page.engine, page.frame, page.tree, *page.Text("Retyped line"), "Retyped line, longer");
  };
  const auto moved = [](ListedPage& page) {
    const CanvasPage canvas = CanvasOf(page.frame);
    PageObject object = *page.Text("Line further down");
    const Rect box = BlockBoxOf(canvas, object).value();
    return ApplyBlockGeometry(page.engine, page.frame, page.tree, canvas,
                              {box.x0 + 12, box.y0 + 3, box.x1 + 12, box.y1 + 3}, object);
  };
  // A lambda turns into a plain function pointer only while it captures nothing, so an edit gets
  // all it needs from the page.
  const std::pair<const char*, ContentEditOutcome (*)(ListedPage&)> edits[] = {{"retype", retyped}, {"move", moved}};
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    ListedPage page(PageWithImage(content));
    std::shared_ptr<const PageObjectListing> before;
    // Made before the edit and kept for the second listing, which borrows it by plain pointer; the
    // shared pointer has to outlive that call.
    ListPageObjects(page.engine, page.frame, ExtractionSettings{}, &before);
    ASSERT_TRUE(edit(page).stored);
    ListedPage fresh(page.engine.SaveToString());
    std::shared_ptr<const PageObjectListing> after;
    const std::vector<PageObject> relisted =
        ListPageObjects(fresh.engine, fresh.frame, ExtractionSettings{}, &after, before.get());
    ASSERT_TRUE(after->checkpoints);
    // Without this the comparison below could pass for a listing that took nothing over and simply
    // read everything again.
    EXPECT_GT(after->checkpoints->operators_taken_over, 0u) << "the paths after the edit are taken over";
    // The measure: the same engine and page, listed with no earlier listing to lean on.
    const std::vector<PageObject> whole = ListPageObjects(fresh.engine, fresh.frame, ExtractionSettings{});
    // A fatal check, because the loop indexes both lists by the length of one.
    ASSERT_EQ(relisted.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(Described(relisted[i]), Described(whole[i]));
  }
}

}  // namespace
}  // namespace veldomark::app

// A drag that ends: the object goes where its block lies, on any page, and nothing else moves.
#include "app/editing/writers/object_move.h"

#include <gmock/gmock.h>

#include <regex>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/content/page_object_list.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

struct Word {
  double x = 0;
  double y = 0;
};

/// Where poppler finds a word on page 1, in its own picture's frame (y down, from the shown box's corner).
std::optional<Word> WordAt(const std::string& pdf, const std::string& text) {
  // The file goes through an outside reader, so the tests judge what was saved and not what the
  // engine believes. The final "-" sends the word boxes to standard output.
  const std::string html = test::OutputOnPdf(pdf, {"pdftotext", "-bbox", "-f", "1", "-l", "1", "{}", "-"});
  // Groups 1 and 2 hold the corner, group 3 the word. The word is compared as the HTML spells it,
  // so the test words must hold no character that HTML escapes.
  const std::regex word(R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)"[^>]*>([^<]*)</word>)re");
  for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
    if ((*it)[3] == text) return Word{std::stod((*it)[1]), std::stod((*it)[2])};
  }
  return std::nullopt;
}

/// The texts that the editor lists on page 1 of `file`.
std::vector<PageObject> ListedTexts(const std::string& file) {
  TZaltoPDF engine;
  // An ASSERT would not compile here: it returns nothing, and this function returns a value.
  EXPECT_TRUE(engine.LoadFromString(file, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  std::vector<PageObject> texts = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  std::erase_if(texts, [](const PageObject& o) { return o.kind != ObjectKind::kText; });
  return texts;
}

/// Moves the listed object titled `title` (or the first of `kind`) by (dx, dy) page points, as a drag would.
std::string Moved(const std::string& pdf, ObjectKind kind, const QString& title, Point offset) {
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(pdf, u""));
  engine.SetMeasurementUnits(0);
  engine.SetOrigin(0);
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  const auto object = std::find_if(objects.begin(), objects.end(), [&](const PageObject& o) {
    return o.kind == kind && (title.isEmpty() || o.title == title);
  });
  EXPECT_NE(object, objects.end());
  // EXPECT_NE reports but does not return, so this line keeps the end iterator from being read.
  if (object == objects.end()) return pdf;
  const CanvasPage canvas = CanvasOf(frame);
  const Rect box = BlockBoxOf(canvas, *object).value();
  // Mapping both the offset and the origin and taking the difference cancels the canvas's own
  // shift; what is left is the offset alone, as the canvas turns and scales it.
  const Point drag = canvas.ToCanvas(offset).value() - canvas.ToCanvas({0, 0}).value();
  // Copied first, because the edit below updates the object's corners in place.
  const Corners before = object->corners;
  // All four sides shift by the same drag, so the block keeps its size and the edit is a pure
  // move.
  const ContentEditOutcome outcome = ApplyBlockGeometry(
      engine, frame, tree, canvas, {box.x0 + drag.x, box.y0 + drag.y, box.x1 + drag.x, box.y1 + drag.y}, *object);
  EXPECT_TRUE(outcome.stored) << outcome.message.toStdString();
  EXPECT_NEAR(object->corners.bottom_left.x, before.bottom_left.x + offset.x, 0.01) << "corners as written";
  EXPECT_NEAR(object->corners.bottom_left.y, before.bottom_left.y + offset.y, 0.01);
  return engine.SaveToString();
}

TEST(ObjectMoveTest, TextMovesByTheOffsetOnTurnedPagesAndBoxesAwayFromZero) {
  struct Case {
    const char* page;
    Word on_screen;  ///< What (12, -9) in the page becomes in poppler's picture.
  };
  // Page y runs up and picture y runs down, so (12, -9) shows as (12, 9). A quarter turn clockwise
  // sends page right to picture down and page up to picture right: the 12 becomes y and the -9
  // becomes x. A half turn negates both values of the unturned page.
  const Case cases[] = {
      {"/MediaBox [0 0 300 300]", {12, 9}},
      {"/MediaBox [100 200 400 500]", {12, 9}},
      {"/MediaBox [0 0 300 300] /Rotate 90", {-9, 12}},
      {"/MediaBox [0 0 300 300] /Rotate 180", {-12, -9}},
  };
  for (const Case& c : cases) {
    const std::string box = c.page;
    const bool shifted = box.find("100 200") != std::string::npos;
    const std::string origin = shifted ? "150 320" : "50 120";
    // The text is set under a scale of 1.5, so the page offset (12, -9) is (8, -6) in its own
    // space. "Staying" is drawn after the "Q", outside that scale, and must not feel the move.
    const std::string pdf =
        test::OnePagePdf("q 1.5 0 0 1.5 0 0 cm BT /F1 8 Tf 1 0 0 1 " + std::string(shifted ? "100 240" : "33.33 100") +
                             " Tm (Moving) Tj ET Q BT /F1 12 Tf " + origin + " Td (Staying) Tj ET",
                         c.page);
    const std::string moved = Moved(pdf, ObjectKind::kText, "Moving", {12, -9});
    EXPECT_TRUE(test::IsSoundPdf(moved)) << c.page;
    const std::optional<Word> was = WordAt(pdf, "Moving"), is = WordAt(moved, "Moving");
    ASSERT_TRUE(was && is) << c.page;
    EXPECT_NEAR(is->x - was->x, c.on_screen.x, 0.5) << c.page;
    EXPECT_NEAR(is->y - was->y, c.on_screen.y, 0.5) << c.page;
    // The other word may not shift at all, so its tolerance is far closer than that of the moved
    // one.
    const std::optional<Word> other_was = WordAt(pdf, "Staying"), other_is = WordAt(moved, "Staying");
    ASSERT_TRUE(other_was && other_is) << c.page;
    EXPECT_NEAR(other_is->x, other_was->x, 0.01) << c.page;
    EXPECT_NEAR(other_is->y, other_was->y, 0.01) << c.page;
  }
}

// The text lies under a scale of 1.5, the rectangle under a matrix that turns by 45 degrees and
// scales by about 1.004 (0.71 times the square root of 2), so neither can take a page offset as it
// stands.
TEST(ObjectMoveTest, MovedObjectsKeepTheirPlaceInTheListUnderAScaledTransformation) {
  // Numbers are written rounded: the corners must come from what was written, or the next listing finds a new object
  // and leaves a ghost.
  const std::string pdf = test::OnePagePdf(
      "q 1.5 0 0 1.5 0 0 cm BT /F1 9 Tf 1 0 0 1 37.12 71.77 Tm (Scaled) Tj ET Q "
      "q 0.71 0.71 -0.71 0.71 150 40 cm 0 0 30 12 re f Q",
      "/MediaBox [0 0 300 300]");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  PageObjectList list;
  GetObjectsList(list, engine, frame, ExtractionSettings{}, tree, true);
  ASSERT_EQ(list.Objects().size(), 2u);
  for (int moved = 0; moved < 2; ++moved) {
    PageObject& object = list.Objects()[moved];
    // A copy, since the refresh below may rewrite the object that the reference names.
    const std::string id = object.id;
    const CanvasPage canvas = CanvasOf(frame);
    const Rect box = BlockBoxOf(canvas, object).value();
    // Five decimals make the rounding matter: 7.77777 on the page is 5.18518 in the space of the
    // scaled text.
    const ContentEditOutcome outcome = ApplyBlockGeometry(
        engine, frame, tree, canvas, {box.x0 + 7.77777, box.y0 - 3.33333, box.x1 + 7.77777, box.y1 - 3.33333}, object);
    ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
    // The edit changed the page's content, so the tree is read again before the list is matched
    // against it.
    tree = ContentTree::Load(engine.GetPageContentToString());
    // An empty result, the same count and the same identifier together show that the moved object
    // was recognised as itself.
    EXPECT_TRUE(GetObjectsList(list, engine, frame, ExtractionSettings{}, tree, false).empty())
        << KindName(list.Objects()[moved].kind);
    ASSERT_EQ(list.Objects().size(), 2u);
    EXPECT_EQ(list.Objects()[moved].id, id);
    EXPECT_TRUE(list.Objects()[moved].editable);
  }
  EXPECT_TRUE(test::IsSoundPdf(engine.SaveToString()));
}

TEST(ObjectMoveTest, LineDrawnInRunsMovesWholeAndTheNextLineStays) {
  struct Case {
    const char* content;
    std::vector<std::string> words;
  };
  // Each run starts where the last one ends: 40 + 28.008 = 68.008, and 115.372 is 47.364 further
  // on, the width of " together". "Below" shares a text object with " here" and its "Td" counts
  // from that run's start, so shifting the run's own "Td" and nothing else would drag the next
  // line along.
  const Case cases[] = {
      {"BT /F1 12 Tf 40 150 Td (Runs) Tj 28.008 0 Td ( together) Tj ET "
       "BT /F1 12 Tf 115.372 150 Td ( here) Tj 0 -30 Td (Below) Tj ET",
       {"Runs", "together", "here"}},
      // A link: its words in a colour of their own and underlined, the stop after it in the line's colour.
      {"q 0 0 1 rg BT /F1 12 Tf 40 150 Td (A link) Tj ET Q q 0 0 1 RG 40 148 m 69.34 148 l S Q "
       "q 0 g BT /F1 12 Tf 69.34 150 Td (.) Tj ET Q BT /F1 12 Tf 40 120 Td (Below) Tj ET",
       {"A", "link."}},
  };
  for (const Case& c : cases) {
    const std::string pdf = test::OnePagePdf(c.content, "/MediaBox [0 0 300 300]");
    // With no title given the first text listed is taken, which is the upper line.
    const std::string moved = Moved(pdf, ObjectKind::kText, {}, {10, 10});
    for (const std::string& word : c.words) {
      const std::optional<Word> was = WordAt(pdf, word), is = WordAt(moved, word);
      ASSERT_TRUE(was && is) << word;
      EXPECT_NEAR(is->x - was->x, 10, 0.5) << word;
      EXPECT_NEAR(is->y - was->y, -10, 0.5) << word;
    }
    const std::optional<Word> below_was = WordAt(pdf, "Below"), below_is = WordAt(moved, "Below");
    ASSERT_TRUE(below_was && below_is);
    EXPECT_NEAR(below_is->x, below_was->x, 0.01);
    EXPECT_NEAR(below_is->y, below_was->y, 0.01);
  }
}

TEST(ObjectMoveTest, ShowsOfOneTextAtOnePlaceAreOneObjectThatMovesAndIsRetypedWhole) {
  // An outline pass, the fill over it, and a shadow a little off; the line below is another text.
  const std::string pdf = test::OnePagePdf(
      "BT /F1 12 Tf 1 Tr 40 150 Td (Twice) Tj 0 Tr 0 0 Td (Twice) Tj 0.8 -0.8 Td (Twice) Tj ET "
      "BT /F1 12 Tf 40 120 Td (Twice) Tj ET",
      "/MediaBox [0 0 300 300]");
  const std::vector<PageObject> before = ListedTexts(pdf);
  ASSERT_EQ(before.size(), 2u);
  // The object stands for one show and its copies for the others, so three shows give two copies.
  EXPECT_EQ(before[0].copies.size(), 2u);
  EXPECT_TRUE(before[1].copies.empty()) << "a line of its own";

  // Both lines bear the same title. The first match is the upper one, as the checks on the two
  // indices confirm.
  const std::vector<PageObject> after = ListedTexts(Moved(pdf, ObjectKind::kText, QStringLiteral("Twice"), {10, 10}));
  ASSERT_EQ(after.size(), 2u) << "no show stayed behind";
  EXPECT_EQ(after[0].copies.size(), 2u);
  EXPECT_NEAR(after[0].corners.bottom_left.x, before[0].corners.bottom_left.x + 10, 0.01);
  EXPECT_NEAR(after[1].corners.bottom_left.y, before[1].corners.bottom_left.y, 0.01);

  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  const auto line = std::ranges::find(objects, QStringLiteral("Twice"), &PageObject::title);
  ASSERT_NE(line, objects.end());
  ASSERT_TRUE(RetypeText(engine, frame, tree, *line, QStringLiteral("Thrice")).stored);
  // Listed from the saved bytes: two copies under the new title mean that all three shows were
  // rewritten.
  const std::vector<PageObject> retyped = ListedTexts(engine.SaveToString());
  ASSERT_EQ(retyped.size(), 2u);
  EXPECT_EQ(retyped[0].title, QStringLiteral("Thrice"));
  EXPECT_EQ(retyped[0].copies.size(), 2u);
  EXPECT_EQ(retyped[1].title, QStringLiteral("Twice"));
}

// At 20 points "One-" is 44.46 wide, which is where the outline's "Stop" starts. The fill's
// kerning pulls its "S" 0.3 points to the left (15 thousandths of 20) and "top" another 0.2, and
// the shadow lies 0.8 to the right and down. The passes agree in their text, but neither in their
// cuts nor in their exact places.
TEST(ObjectMoveTest, PassesOfOneTextCutIntoOtherRunsAreOneObjectThatMovesWhole) {
  // An outline drawn run by run, the fill over it kerned in one "TJ", a shadow in pieces of their own again.
  const std::string pdf = test::OnePagePdf(
      "BT /F1 20 Tf 1 Tr 40 150 Td (On) Tj (e-) Tj 44.46 0 Td (Stop) Tj ET "
      "BT /F1 20 Tf 0 Tr 40 150 Td [(One-) 15 (S) 10 (top)] TJ ET "
      "BT /F1 20 Tf 40.8 149.2 Td (One-St) Tj (op) Tj ET",
      "/MediaBox [0 0 300 300]");
  const std::vector<PageObject> before = ListedTexts(pdf);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].copies.size(), 2u);
  const std::vector<PageObject> after = ListedTexts(Moved(pdf, ObjectKind::kText, before[0].title, {10, -20}));
  ASSERT_EQ(after.size(), 1u) << "no pass stayed behind";
  EXPECT_EQ(after[0].copies.size(), 2u);
  EXPECT_NEAR(after[0].corners.bottom_left.x, before[0].corners.bottom_left.x + 10, 0.01);
  EXPECT_NEAR(after[0].corners.bottom_left.y, before[0].corners.bottom_left.y - 20, 0.01);
}

}  // namespace
}  // namespace veldomark::app

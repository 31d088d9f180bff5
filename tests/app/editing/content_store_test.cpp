/*
 * Checks which edits of a page's content are stored in the engine and which are refused with a
 * message. The tests build a small PDF in memory, load it, read the content back and parse it into
 * a ContentTree, whose bytes are what the offsets of a ContentEdits count in. StoreContentEdits
 * takes the engine, the frame, the tree and the edits together, the tree being read from that same
 * engine just before. EditsBetween works the other way and turns a finished text into such edits.
 */
#include "app/editing/content/content_store.h"

#include <gtest/gtest.h>

#include "app/editing/content/content_edits.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/editor_context.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

TEST(ContentStoreTest, StoresOnlyEditsThatKeepTheContentBalanced) {
  constexpr std::string_view kContent = "q BT /F1 12 Tf 50 100 Td (Text) Tj ET Q";
  struct Case {
    // Both count within kContent, the end excluded: {38, 39} is the Q alone.
    std::size_t start, end;
    const char* text;
    bool stored;
  };
  const Case cases[] = {
      {35, 35, " q 0 0 5 5 re f Q", true},  // Opens and closes.
      {38, 39, "", false},                  // Drops the Q.
      {29, 35, "(Open Tj", false},          // Leaves a string open.
      {2, 4, "q BT", false},                // Opens one more of each.
      {33, 37, "Tj ET", true},              // Replaces an ET by an ET.
  };
  for (const Case& c : cases) {
    // A fresh engine for each case, so that an edit stored by one does not shift the offsets of
    // the next.
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(test::OnePagePdf(kContent), u""));
    const PageFrame frame = SelectEditorPage(engine, 1).value();
    const ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
    ContentEdits edits;
    // Adding the place where kContent is found turns the case's offsets into offsets of the tree's
    // bytes, whatever may stand before it.
    edits.Replace(tree.Bytes().find(kContent) + c.start, tree.Bytes().find(kContent) + c.end, c.text);
    const ContentEditOutcome outcome = StoreContentEdits(engine, frame, tree, edits);
    EXPECT_EQ(outcome.stored, c.stored) << c.text;
    EXPECT_EQ(outcome.message.isEmpty(), c.stored) << c.text;
    if (!c.stored) {
      EXPECT_EQ(engine.GetPageContentToString(), tree.Bytes()) << "the page is as it was";
    }
  }
}

TEST(ContentStoreTest, StoresNoEditThatTouchesAnOperatorTheEngineReadsOtherwise) {
  // The "5" is left over: the engine shows the string, and rewriting the operator would not keep what it draws.
  constexpr std::string_view kContent = "BT /F1 12 Tf 50 100 Td 5 (Text) Tj ET";
  struct Case {
    std::size_t start, end;
    const char* text;
    bool stored;
  };
  // The Tj begins with its left-over 5 at offset 23, and (Text) covers 25 to 31. An insertion at
  // 24 thus falls inside the operator, while one at 23 ends up in front of it and is stored.
  const Case cases[] = {
      {25, 31, "(Other)", false},   // Within it.
      {24, 24, "(x) Tj ", false},   // Among its operands.
      {23, 23, "0 0 Td ", true},    // Before it.
      {13, 22, "60 100 Td", true},  // Another operator.
  };
  for (const Case& c : cases) {
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(test::OnePagePdf(kContent), u""));
    const PageFrame frame = SelectEditorPage(engine, 1).value();
    const ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
    const std::size_t at = tree.Bytes().find(kContent);
    ContentEdits edits;
    edits.Replace(at + c.start, at + c.end, c.text);
    EXPECT_EQ(StoreContentEdits(engine, frame, tree, edits).stored, c.stored) << c.text;
  }
}

TEST(ContentStoreTest, SeveralContentsAreStoredAllOrNone) {
  test::PdfBuilder builder;
  const std::string form = builder.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 100 100]", "0 0 5 5 re f");
  builder.AddPage("q /Fm0 Do Q BT /F1 12 Tf 50 100 Td (Text) Tj ET",
                  "/Resources << /XObject << /Fm0 " + form + " >> >>");
  const std::string pdf = builder.Build();
  // The reference starts with the object's number, and stoi stops at the first character that is
  // no digit.
  const int form_number = std::stoi(form);
  for (const bool form_sound : {true, false}) {
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(pdf, u""));
    const PageFrame frame = SelectEditorPage(engine, 1).value();
    const ContentTree page = ContentTree::Load(engine.GetPageContentToString());
    // The store is handed no object number of its own, so the form's number has to travel with its
    // tree.
    const ContentTree drawn = ContentTree::Load(engine.GetObjectAsStreamToString(form_number), {}, form_number);
    TreeEdits writes[2] = {{&page, {}}, {&drawn, {}}};
    writes[0].edits.Replace(page.Bytes().find("(Text)"), page.Bytes().find("(Text)") + 6, "(Else)");
    // The page's edit is sound in both rounds and stands first. With "q " the form is left with a
    // state that nothing restores, and the page must then keep (Text) too.
    writes[1].edits.Replace(0, 0, form_sound ? "1 0 0 rg " : "q ");
    const ContentEditOutcome outcome = StoreContentEdits(engine, frame, writes);
    EXPECT_EQ(outcome.stored, form_sound);
    const bool page_changed = engine.GetPageContentToString().find("(Else)") != std::string::npos;
    EXPECT_EQ(page_changed, form_sound) << "the page's content is stored only with the form's";
    EXPECT_EQ(engine.GetObjectAsStreamToString(form_number).starts_with("1 0 0 rg"), form_sound);
  }
}

TEST(ContentStoreTest, ARewrittenContentBecomesTheEditsOfTheOperatorsThatDiffer) {
  const ContentTree tree = ContentTree::Load("q 1 0 0 1 5 5 cm BT /F1 12 Tf 50 100 Td 5 (Text) Tj ET Q");
  const struct {
    const char* rewritten;
    // No value means that the operators do not pair up; 0 means that they do and none differs. A
    // Td that became a Tm still pairs up, as one edit.
    std::optional<std::size_t> edits;
  } cases[] = {
      {"q 1 0 0 1 5 5 cm BT /F1 12 Tf 50 100 Td 5 (Text) Tj ET Q", 0},
      {"q 1 0 0 1 7 5 cm BT /F1 12 Tf 60.5 100 Td 5 (Text) Tj ET Q", 2},                 // The cm and the Td alone.
      {"q 1 0 0 1 5 5 cm BT /F1 12 Tf 50 100 Td 5 (Text) Tj ET Q 0 0 m", std::nullopt},  // Another operator.
      {"q 1 0 0 1 5 5 cm BT /F1 12 Tf 1 0 0 1 50 100 Tm 5 (Text) Tj ET Q", 1},           // Placed otherwise.
  };
  for (const auto& [rewritten, count] : cases) {
    const std::optional<ContentEdits> edits = EditsBetween(tree, rewritten);
    ASSERT_EQ(edits.has_value(), count.has_value()) << rewritten;
    if (!edits) continue;
    EXPECT_EQ(edits->Items().size(), *count) << rewritten;
    EXPECT_EQ(edits->ApplyTo(tree.Bytes()), rewritten);
  }
  // The damaged Tj keeps its bytes when only the cm changes, so that a store may take the edit.
  const std::optional<ContentEdits> cm_only =
      EditsBetween(tree, "q 1 0 0 1 9 5 cm BT /F1 12 Tf 50 100 Td 5 (Text) Tj ET Q");
  ASSERT_TRUE(cm_only);
  ASSERT_EQ(cm_only->Items().size(), 1u);
  // An edit that ends before the Td cannot reach the Tj behind it, whose left-over 5 would make
  // the store refuse.
  EXPECT_LT(cm_only->Items()[0].end, tree.Bytes().find("Td"));
}

}  // namespace
}  // namespace veldomark::app

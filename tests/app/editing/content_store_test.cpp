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
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(test::OnePagePdf(kContent), u""));
    const PageFrame frame = SelectEditorPage(engine, 1).value();
    const ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
    ContentEdits edits;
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

}  // namespace
}  // namespace veldomark::app

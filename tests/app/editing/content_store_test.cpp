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

}  // namespace
}  // namespace veldomark::app

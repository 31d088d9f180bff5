// The editor's edits as recorded changes of an open document, in both speed modes.
#include "app/editing/writers/object_edits.h"

#include <gmock/gmock.h>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_move.h"
#include "app/model/commands/changes.h"
#include "app/model/documents/doc_item.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/editing/listed_page.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::InBothSpeedModes;
using testing::HasSubstr;
using testing::Not;

// Tests edits to an open document through the workspace, where each edit must be recorded in the
// history. A test opens a small PDF, lists the page's objects, edits through that list, then
// checks the history, the document and the list, which the edit brings up to date in place. The
// list must be taken before the edit, because objects are addressed by their index in it.
class ObjectEditsTest : public InBothSpeedModes {
 protected:
  PageObjectList Listed(TDocItem& document) { return ListedObjects(workspace_, document); }
};
// Runs each test twice, with the parameter false and then true.
INSTANTIATE_TEST_SUITE_P(SpeedMode, ObjectEditsTest, testing::Bool());

TEST_P(ObjectEditsTest, RetypingIsOneChangeThatUndoingTakesBack) {
  TDocItem& document = Open("a.pdf", test::OnePagePdf("BT /F1 12 Tf 20 150 Td (Before) Tj ET"));
  Open("b.pdf",
       test::NumberedPagesPdf(2));  // Loaded after it: without speed mode the first comes back from its snapshot.
  PageObjectList list = Listed(document);
  ASSERT_EQ(list.Objects().size(), 1u);
  const std::string id = list.Objects()[0].id;

  ASSERT_TRUE(RetypeTextObject(workspace_, document, 1, list, 0, "After all"));
  EXPECT_EQ(document.History().Snapshots().back().reason, Tr("Contenu d'objets"));
  EXPECT_THAT(TextOf(document), HasSubstr("After all"));
  ASSERT_EQ(list.Objects().size(), 1u) << "the retyped text keeps its place in the list";
  // Whatever refers to the object by its id can still find it after the edit.
  EXPECT_EQ(list.Objects()[0].id, id);
  EXPECT_EQ(list.Objects()[0].title, "After all");

  ASSERT_TRUE(Undo(workspace_, document));
  EXPECT_THAT(TextOf(document), HasSubstr("Before"));
  EXPECT_THAT(TextOf(document), Not(HasSubstr("After")));
}

TEST_P(ObjectEditsTest, MovingSeveralBlocksRecordsOneChange) {
  TDocItem& document = Open("a.pdf", test::OnePagePdf("BT /F1 12 Tf 20 150 Td (One) Tj ET BT /F1 12 Tf 20 100 Td "
                                                      "(Two) Tj ET 0 0 1 rg 100 20 30 30 re f"));
  PageObjectList list = Listed(document);
  ASSERT_EQ(list.Objects().size(), 3u);
  // Opening may already have left snapshots, so the test compares counts instead of expecting a
  // fixed number.
  const std::size_t before = document.History().Snapshots().size();
  PageFrame frame;
  {
    // Kept in its own block so that the context is gone before the document is changed; only the
    // frame is carried out.
    const EditorContext context(document, 1);
    frame = context.Page();
  }
  const CanvasPage canvas = CanvasOf(frame);
  std::vector<BlockPlacement> placements;
  for (int i = 0; i < 3; ++i) {
    const Rect box = BlockBoxOf(canvas, list.Objects()[i]).value();
    // Both x edges shift by 10, so the size stays the same and the change is purely a move.
    placements.push_back({i, {box.x0 + 10, box.y0, box.x1 + 10, box.y1}});
  }
  ASSERT_TRUE(ApplyBlocksGeometry(workspace_, document, 1, list, canvas, placements, GeometryChange::kMove));
  EXPECT_EQ(document.History().Snapshots().size(), before + 1);
  EXPECT_EQ(document.History().Snapshots().back().reason, Tr("Déplacement d'objets"));
  ASSERT_EQ(list.Objects().size(), 3u) << "no ghost of a moved object";
  for (const PageObject& object : list.Objects()) EXPECT_TRUE(object.kept) << object.title.toStdString();
  // The rectangle is drawn last on the page yet stands first in the list. Its left edge goes from
  // 100 to 110.
  EXPECT_NEAR(list.Objects()[0].corners.bottom_left.x, 110, 1e-3) << "the rectangle";
}

}  // namespace
}  // namespace veldomark::app

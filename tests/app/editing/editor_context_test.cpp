#include "app/editing/editor_context.h"

#include <gmock/gmock.h>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/properties/object_properties.h"
#include "app/model/documents/doc_item.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::InBothSpeedModes;

using EditorContextTest = InBothSpeedModes;
INSTANTIATE_TEST_SUITE_P(SpeedMode, EditorContextTest, testing::Bool());

TEST_P(EditorContextTest, EditsTheDocumentItNamesWhicheverTheEngineLoadedLast) {
  TDocItem& first = Open("first.pdf", test::NumberedPagesPdf(3));
  TDocItem& second = Open("second.pdf", test::NumberedPagesPdf(1));
  {
    const EngineScope other(second);  // The other document was used last, and engine IDs start again on reloading.
    ASSERT_TRUE(other);
  }
  const EditorContext context(first, 2);
  ASSERT_TRUE(context);
  EXPECT_EQ(context.Engine().PageCount(), 3);
  EXPECT_EQ(context.Page().page, 2);
  EXPECT_THAT(WideToUtf8(context.Engine().GetPageText(0)), testing::HasSubstr("Page 2"));
  EXPECT_FALSE(EditorContext(first, 4)) << "no such page";
}

TEST(EditorServicesTest, ChoicesGivenToEveryFieldOfTheTitleCountAsAChange) {
  TZaltoPDF engine;
  engine.NewDocument();
  for (int i = 0; i < 2; ++i) engine.SetFormFieldChoiceType(engine.NewFormField(u"Nom", 5), 2);
  const int other = engine.NewFormField(u"Autre", 5);

  EXPECT_EQ(SetFieldChoicesByTitle(engine, "Nom", {"un", "deux"}), 1) << "adding to empty lists is a change";
  for (int field = 1; field <= 2; ++field) EXPECT_EQ(engine.GetFormFieldSubCount(field), 2) << field;
  EXPECT_EQ(engine.GetFormFieldSubCount(other), 0);
  EXPECT_EQ(SetFieldChoicesByTitle(engine, "Personne", {"un"}), 0);
}

TEST(EditorServicesTest, GreyShowsAsGreyInEveryChannel) {
  const std::string pdf = test::OnePagePdf("0.5 g BT /F1 12 Tf 50 100 Td (Grey) Tj ET 0.5 G 2 w 10 10 m 90 10 l S");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  const std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  ASSERT_EQ(objects.size(), 2u);
  constexpr int kGrey = 128 + 256 * 128 + 65536 * 128;

  const ObjectProperties path =
      GetSelectedObjectProperties(engine, frame, tree, objects[0], Unit::kMillimetres, ',', {});
  EXPECT_EQ(path.kind, ObjectKind::kVector);
  EXPECT_EQ(path.border_color, EditorColor{kGrey});
  EXPECT_EQ(path.paint, PaintStyle::kStroke);
  EXPECT_NEAR(path.border_width, 2 * 25.4 / 72, 1e-9);
  EXPECT_EQ(path.dash, "[0,3528 0,3528] 0") << "a solid line shows one point of dash";

  const ObjectProperties text = GetSelectedObjectProperties(engine, frame, tree, objects[1], Unit::kPoints, '.', {});
  EXPECT_EQ(text.content, "Grey");
  EXPECT_EQ(text.text_color, EditorColor{kGrey});
  EXPECT_DOUBLE_EQ(text.text_size, 12);
  EXPECT_EQ(text.paint, PaintStyle::kFill);

  const double levels[] = {0.5};
  EXPECT_EQ(ColorFromComponents(ColorKind::kGray, levels), EditorColor{kGrey});
  const double cmyk[] = {0, 1, 1, 0};
  EXPECT_EQ(ColorFromComponents(ColorKind::kCmyk, cmyk), EditorColor{255});
  EXPECT_FALSE(ColorFromComponents(ColorKind::kNone, levels));
}

}  // namespace
}  // namespace veldomark::app

/*
 * Checks how the editor reaches a document's page in the engine and what it reads and sets there.
 * The parameterised test goes through a workspace with two open documents, while the others drive
 * an engine of their own. Those that read properties share one path: a short content stream is
 * loaded, SelectEditorPage gives the frame, ListPageObjects fills the objects and the listing, and
 * GetSelectedObjectProperties needs the frame, the listing and one object together.
 */
#include "app/editing/editor_context.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/properties/object_properties.h"
#include "app/model/documents/doc_item.h"
#include "app/model/settings/settings.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::InBothSpeedModes;

using EditorContextTest = InBothSpeedModes;
// Runs the parameterised test twice, with false and with true.
INSTANTIATE_TEST_SUITE_P(SpeedMode, EditorContextTest, testing::Bool());

TEST_P(EditorContextTest, EditsTheDocumentItNamesWhicheverTheEngineLoadedLast) {
  TDocItem& first = Open("first.pdf", test::NumberedPagesPdf(3));
  TDocItem& second = Open("second.pdf", test::NumberedPagesPdf(1));
  {
    // The scope ends before the context is made, so the context has to bring the first document
    // back by itself.
    const EngineScope other(second);  // The other document was used last, and engine IDs start again on reloading.
    ASSERT_TRUE(other);
  }
  const EditorContext context(first, 2);
  ASSERT_TRUE(context);
  // The two documents differ in length, 3 pages against 1, so the count tells which one the engine
  // is working on.
  EXPECT_EQ(context.Engine().PageCount(), 3);
  EXPECT_EQ(context.Page().page, 2);
  EXPECT_THAT(WideToUtf8(context.Engine().GetPageText(0)), testing::HasSubstr("Page 2"));
  // Page 4 of a document of 3 pages makes a context that converts to false, so callers have to
  // test it before use.
  EXPECT_FALSE(EditorContext(first, 4)) << "no such page";
}

TEST(EditorServicesTest, ChoicesGivenToEveryFieldOfTheTitleCountAsAChange) {
  TZaltoPDF engine;
  engine.NewDocument();
  // Two fields share one title, and both have to be made choice fields before choices can be given
  // to them. They are the first fields of a new document, which is why the loop below reads them
  // as 1 and 2.
  for (int i = 0; i < 2; ++i) engine.SetFormFieldChoiceType(engine.NewFormField(u"Nom", 5), 2);
  const int other = engine.NewFormField(u"Autre", 5);

  // Two fields are filled but the result is 1, so it tells that something changed and is not a
  // count of fields.
  EXPECT_EQ(SetFieldChoicesByTitle(engine, "Nom", {"un", "deux"}), 1) << "adding to empty lists is a change";
  for (int field = 1; field <= 2; ++field) EXPECT_EQ(engine.GetFormFieldSubCount(field), 2) << field;
  EXPECT_EQ(engine.GetFormFieldSubCount(other), 0);
  // A title that no field bears changes nothing and gives 0.
  EXPECT_EQ(SetFieldChoicesByTitle(engine, "Personne", {"un"}), 0);
}

TEST(EditorServicesTest, GreyShowsAsGreyInEveryChannel) {
  const std::string pdf = test::OnePagePdf("0.5 g BT /F1 12 Tf 50 100 Td (Grey) Tj ET 0.5 G 2 w 10 10 m 90 10 l S");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  std::shared_ptr<const PageObjectListing> listing;
  const std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, &listing);
  ASSERT_EQ(objects.size(), 2u);
  ASSERT_TRUE(listing);
  // A level of 0.5 is 127.5 of 255 and rounds up to 128. The channels are packed with red in the
  // lowest byte, then green, then blue.
  constexpr int kGrey = 128 + 256 * 128 + 65536 * 128;

  // The path comes first in the list although the content draws the text before it, so the indices
  // follow the listing's order and not the content's.
  const ObjectProperties path =
      GetSelectedObjectProperties(engine, frame, listing.get(), objects[0], Unit::kMillimetres, ',', {});
  EXPECT_EQ(path.kind, ObjectKind::kVector);
  EXPECT_EQ(path.border_color, EditorColor{kGrey});
  EXPECT_EQ(path.paint, PaintStyle::kStroke);
  // The width is converted to the unit asked for: 2 points are about 0.7056 mm.
  EXPECT_NEAR(path.border_width, 2 * 25.4 / 72, 1e-9);
  EXPECT_EQ(path.dash, "[0,3528 0,3528] 0") << "a solid line shows one point of dash";

  const ObjectProperties text =
      GetSelectedObjectProperties(engine, frame, listing.get(), objects[1], Unit::kPoints, '.', {});
  EXPECT_EQ(text.content, "Grey");
  EXPECT_EQ(text.text_color, EditorColor{kGrey});
  EXPECT_DOUBLE_EQ(text.text_size, 12);
  EXPECT_EQ(text.paint, PaintStyle::kFill);

  const double levels[] = {0.5};
  EXPECT_EQ(ColorFromComponents(ColorKind::kGray, levels), EditorColor{kGrey});
  // No cyan, full magenta and full yellow make pure red, which is 255 because red is the lowest
  // byte.
  const double cmyk[] = {0, 1, 1, 0};
  EXPECT_EQ(ColorFromComponents(ColorKind::kCmyk, cmyk), EditorColor{255});
  // Without a colour kind the components mean nothing, so the result is empty rather than black.
  EXPECT_FALSE(ColorFromComponents(ColorKind::kNone, levels));
}

TEST(EditorServicesTest, TheLinesAndTextsStateIsTheOneTheyAreDrawnWith) {
  // No q or Q parts the three drawings, so what one sets carries over to the next. The fill
  // colours come after the text and the box is drawn last, so a reader that took the state at the
  // end of the page would give the wrong values for the line and the text.
  const std::string pdf = test::OnePagePdf(
      "1 0 0 RG 3 w 1 J 2 j 5 M [4 2] 1 d 10 10 m 90 10 l 90 50 l s\n"
      "BT /F1 12 Tf 2 Tc 3 Tw 80 Tz 2 Tr 50 100 Td (Styled) Tj ET 0 0 1 rg 0 0 0 0 k 10 150 20 20 re b");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  std::shared_ptr<const PageObjectListing> listing;
  const std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, &listing);
  // Finds an object by kind and sub-type, so that the expectations do not depend on the order of
  // the list.
  const auto of = [&](ObjectKind kind, ObjectSubType sub_type) {
    const auto found =
        std::ranges::find_if(objects, [&](const PageObject& o) { return o.kind == kind && o.sub_type == sub_type; });
    EXPECT_NE(found, objects.end());
    return GetSelectedObjectProperties(engine, frame, listing.get(), *found, Unit::kPoints, '.', {});
  };
  constexpr int kRed = 255, kWhite = 255 + 256 * 255 + 65536 * 255;

  const ObjectProperties line = of(ObjectKind::kVector, ObjectSubType::kLine);
  EXPECT_EQ(line.paint, PaintStyle::kStroke) << "closed and stroked";
  EXPECT_EQ(line.border_color, EditorColor{kRed});
  EXPECT_DOUBLE_EQ(line.border_width, 3);
  EXPECT_EQ(line.line_cap, 1);
  EXPECT_EQ(line.line_join, 2);
  EXPECT_DOUBLE_EQ(line.miter_limit, 5);
  EXPECT_EQ(line.border_style, 1);
  EXPECT_EQ(line.dash, "[4 2] 1");

  const ObjectProperties text = of(ObjectKind::kText, ObjectSubType::kNone);
  EXPECT_EQ(text.paint, PaintStyle::kFillAndStroke);
  EXPECT_DOUBLE_EQ(text.char_spacing, 2);
  EXPECT_DOUBLE_EQ(text.word_spacing, 3);
  EXPECT_DOUBLE_EQ(text.horz_scaling, 80);
  // The red was set for the line and still holds here, as the text sets no stroke colour of its
  // own.
  EXPECT_EQ(text.border_color, EditorColor{kRed});

  const ObjectProperties box = of(ObjectKind::kVector, ObjectSubType::kRectangle);
  EXPECT_EQ(box.paint, PaintStyle::kFillAndStroke) << "closed, filled and stroked";
  // The blue of "0 0 1 rg" is replaced by "0 0 0 0 k" before the box is painted; no ink at all is
  // white, 255 in each channel.
  EXPECT_EQ(box.back_color, EditorColor{kWhite}) << "the CMYK white that the last operator set";
}

// A font that the engine holds already is chosen by its name, the last of its list too, rather than added again.
TEST(EditorServicesTest, AFontIsChosenByNameAmongThoseHeldBeforeOneIsAdded) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(test::NumberedPagesPdf(1), u""));
  ASSERT_EQ(engine.SelectPage(1), 1);
  SelectFontByName(engine, u"Helvetica", standard_font::kHelvetica);
  SelectFontByName(engine, u"Times-Roman", standard_font::kTimesRoman);
  // Counted once both fonts are held, so a font added again in the loop would raise the number.
  const int held = engine.FontCount();
  // Starts with the font selected last and then goes back to the earlier one, so the second round
  // has to change the selection.
  for (const auto& [name, standard] :
       {std::pair{u"Times-Roman", standard_font::kTimesRoman}, std::pair{u"Helvetica", standard_font::kHelvetica}}) {
    SelectFontByName(engine, name, standard);
    EXPECT_EQ(WideToUtf8(engine.FontName()), WideToUtf8(name));
    EXPECT_EQ(engine.FontCount(), held) << WideToUtf8(name) << " was added again";
  }
}

TEST(EditorServicesTest, ATextShowsTheFontSizeAndColourThatTheExtractionReadItWith) {
  // Texts of two fonts, sizes and colour spaces, and a line whose runs the extraction splits where its font changes.
  const std::string pdf = test::OnePagePdf(
      "BT /F1 12 Tf 1 0 0 rg 50 150 Td (Red) Tj ET BT 0 1 1 0 k /F2 20 Tf 50 100 Td (Cmyk) Tj ET\n"
      "BT /F1 10 Tf 50 50 Td (Mixed ) Tj /F2 10 Tf (fonts) Tj ET",
      "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F2 << /Type /Font "
      "/Subtype /Type1 /BaseFont /Times-Roman >> >> >>");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  std::shared_ptr<const PageObjectListing> listing;
  const std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, &listing);
  // The line in two fonts has to be listed as one text, which makes three with the red and the
  // CMYK one.
  ASSERT_EQ(std::ranges::count(objects, ObjectKind::kText, &PageObject::kind), 3);
  for (const PageObject& text : objects) {
    SCOPED_TRACE(text.title.toStdString());
    ASSERT_TRUE(text.look);
    // Without its look the copy cannot answer from what the listing kept, so its properties have
    // to be read another way. Both ways must agree exactly, or a text would show different values
    // depending on how it was listed.
    PageObject unread = text;
    unread.look.reset();
    const ObjectProperties listed =
        GetSelectedObjectProperties(engine, frame, listing.get(), text, Unit::kPoints, '.', {});
    const ObjectProperties extracted =
        GetSelectedObjectProperties(engine, frame, listing.get(), unread, Unit::kPoints, '.', {});
    EXPECT_EQ(listed.content, extracted.content);
    EXPECT_EQ(listed.font_name, extracted.font_name);
    EXPECT_EQ(listed.text_size, extracted.text_size);
    EXPECT_EQ(listed.text_color, extracted.text_color);
    const PageObject* const one[] = {&text};
    const PageObject* const other[] = {&unread};
    // The fonts read for a selection have to agree as well, with and without the look.
    EXPECT_EQ(ReadTextFonts(engine, one, {}), ReadTextFonts(engine, other, {}));
  }
  const auto cmyk = std::ranges::find(objects, QString("Cmyk"), &PageObject::title);
  ASSERT_NE(cmyk, objects.end());
  const ObjectProperties shown =
      GetSelectedObjectProperties(engine, frame, listing.get(), *cmyk, Unit::kPoints, '.', {});
  // Agreement alone would also hold if both ways were wrong alike, so one text is checked against
  // what its content sets.
  EXPECT_DOUBLE_EQ(shown.text_size, 20);
  EXPECT_THAT(shown.font_name.toStdString(), testing::HasSubstr("Times"));
  EXPECT_NE(shown.text_color, EditorColor{0}) << "its own colour";
}

}  // namespace
}  // namespace veldomark::app

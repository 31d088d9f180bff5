// The inspector's rows applied to selected objects through the real engine, as recorded changes.
#include "app/editing/properties/object_property_edits.h"

#include <gmock/gmock.h>

#include <QFile>
#include <cmath>
#include <numbers>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/content/segment_point.h"
#include "app/editing/editor_context.h"
#include "app/editing/pointer_actions.h"
#include "app/model/commands/changes.h"
#include "app/model/documents/doc_item.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/editing/listed_page.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::InBothSpeedModes;
using testing::HasSubstr;
using testing::Not;

// 72 points to the inch and 25.4 mm to the inch, about 2.8346 points to the millimetre.
constexpr double kPointsPerMm = 72 / 25.4;

// Counts without overlap, as the search goes on behind each hit. The word must not be empty: the
// search would then find the same place for ever.
int Occurrences(std::string_view text, std::string_view word) {
  int count = 0;
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

// Each test runs once per speed mode. Edits go through the workspace, and the helpers then read
// the engine, the saved file or the undo history to see what they did. The positions that Of and
// All give are indices into one list and mean nothing in another.
class ObjectPropertyEditsTest : public InBothSpeedModes {
 protected:
  PageObjectList Listed(TDocItem& document) { return ListedObjects(workspace_, document); }
  // Positions come in list order, so the first object of the kind is the first in the result.
  // Where the page has none, the result is empty.
  static std::vector<int> Of(const PageObjectList& list, ObjectKind kind) {
    std::vector<int> positions;
    for (int i = 0; i < std::ssize(list.Objects()); ++i) {
      if (list.Objects()[i].kind == kind) positions.push_back(i);
    }
    return positions;
  }
  // Chooses objects of every kind at once, which shows how a row treats those that do not have it.
  static std::vector<int> All(const PageObjectList& list) {
    std::vector<int> positions(list.Objects().size());
    for (int i = 0; i < std::ssize(positions); ++i) positions[i] = i;
    return positions;
  }
  // The character is cast first because std::isspace is undefined for a negative char. Whitespace
  // is dropped at the end alone, so a difference anywhere else in the content still shows.
  static std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
  }
  // The scope is a temporary: the engine is held for this one call, and the string returned
  // outlives it.
  std::string Content(TDocItem& document) { return EngineScope(document)->GetPageContentToString(); }
  std::string Saved(TDocItem& document) { return EngineScope(document)->SaveToString(); }
  // The length of the undo history. Tests compare it before and after an edit to tell one step
  // from several or from none.
  std::size_t Recorded(const TDocItem& document) { return document.History().Snapshots().size(); }
};
INSTANTIATE_TEST_SUITE_P(SpeedMode, ObjectPropertyEditsTest, testing::Bool());

// The first two texts share a text object that sets black with "0 g". The third names no colour
// and draws in the one left over, since a colour outlives "ET". A new colour for one text must
// therefore not leak into what follows, least of all into the blue rectangle. After an undo or a
// refusal the page is compared with this very string.
constexpr std::string_view kTextsAndPath =
    "BT /F1 12 Tf 0 g 20 150 Td (One) Tj 0 -30 Td (Two) Tj ET BT /F1 12 Tf 20 60 Td (Three) Tj ET "
    "0 0 1 rg 100 20 30 30 re f";

TEST_P(ObjectPropertyEditsTest, RestylesEveryChosenTextAndPathInOneRewriteAndOneChange) {
  TDocItem& document = Open("a.pdf", test::OnePagePdf(kTextsAndPath));
  Open("b.pdf", test::NumberedPagesPdf(1));  // Without speed mode the first now comes back from its snapshot.
  PageObjectList list = Listed(document);
  ASSERT_EQ(list.Objects().size(), 4u);
  const std::size_t before = Recorded(document);

  PropertyEdit edit{.row = InspectorRow::kTextColor, .unit = Unit::kMillimetres};
  // Red sits in the low byte: 255 comes out as "1 0 0 rg" below.
  edit.value.text_color = EditorColor{255};
  // The rectangle is among the objects chosen. It is passed over and does not make the call fail
  // for the texts.
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, All(list), edit));
  EXPECT_EQ(Recorded(document), before + 1) << "one change for all three texts";
  EXPECT_EQ(document.History().Snapshots().back().reason, Tr("Couleur de texte d'objets"));
  const std::string content = Content(document);
  // The colour must stand right before the show that it is meant for, here the one that named none
  // of its own.
  EXPECT_THAT(content, HasSubstr("1 0 0 rg\n(Three) Tj"));
  EXPECT_THAT(content, HasSubstr("0 0 1 rg")) << "the rectangle keeps its colour: it has no text colour";
  EXPECT_EQ(test::PdfText(Saved(document)), "One Two Three");
  EXPECT_EQ(list.Objects().size(), 4u) << "the list follows its objects";

  // Assigning a whole new edit clears the colour set above, so the width is the one value in it.
  edit = {.row = InspectorRow::kBorderWidth, .unit = Unit::kMillimetres};
  edit.value.border_width = 1;
  // The positions come from the same list, which the first edit kept in step with the page, so no
  // new listing is needed.
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, Of(list, ObjectKind::kVector), edit));
  EXPECT_THAT(Content(document), HasSubstr("2.83 w")) << "a millimetre in points, as precise as the page";
  EXPECT_TRUE(test::IsSoundPdf(Saved(document)));

  // One undo for each of the two changes. They bring back the content as it was written, not a
  // rewrite that merely draws the same.
  ASSERT_TRUE(Undo(workspace_, document));
  ASSERT_TRUE(Undo(workspace_, document));
  EXPECT_EQ(Trimmed(Content(document)), kTextsAndPath);
}

TEST_P(ObjectPropertyEditsTest, ARowThatNoChosenKindHasChangesNothingAndRecordsNothing) {
  TDocItem& document = Open("a.pdf", test::OnePagePdf(kTextsAndPath));
  PageObjectList list = Listed(document);
  const std::size_t before = Recorded(document);
  PropertyEdit edit{.row = InspectorRow::kAuthor};
  edit.value.author = "Nobody";
  // Neither a text nor a path has an author, so nothing is left to edit. The call returns false
  // and adds no empty step to the history.
  EXPECT_FALSE(ApplyObjectProperty(workspace_, document, 1, list, All(list), edit));
  edit = {.row = InspectorRow::kTextSize};
  edit.value.text_size = 0;  // Out of range for a text: refused, never written.
  EXPECT_FALSE(ApplyObjectProperty(workspace_, document, 1, list, Of(list, ObjectKind::kText), edit));
  EXPECT_EQ(Recorded(document), before);
  EXPECT_EQ(Trimmed(Content(document)), kTextsAndPath);
}

// Positions are those of the page as it lies unturned, so the same sums on the 200 point box hold
// for both rotations. The text holds an escaped parenthesis and an escaped backslash: a rewrite
// that lost an escape would show in the text read back.
TEST_P(ObjectPropertyEditsTest, MovesAndTurnsATextInMillimetresOnUprightAndTurnedPages) {
  for (const int rotation : {0, 90}) {
    SCOPED_TRACE(rotation);
    TDocItem& document = Open(QString("r%1.pdf").arg(rotation),
                              test::OnePagePdf("BT /F1 12 Tf 20 150 Td (a\\(b\\\\c) Tj ET",
                                               "/MediaBox [0 0 200 200] /Rotate " + std::to_string(rotation)));
    PageObjectList list = Listed(document);
    ASSERT_EQ(list.Objects().size(), 1u);
    // A copy, because each edit updates the corners in the list and the checks need the place
    // where the text began.
    const Corners start = list.Objects()[0].corners;
    const std::size_t before = Recorded(document);

    PropertyEdit edit{.row = InspectorRow::kPositionX, .unit = Unit::kMillimetres};
    // The row takes an absolute position, not an offset: the present left edge in millimetres plus
    // 10 moves the text right by 28.35 points.
    edit.value.x = (start.top_left.x / kPointsPerMm) + 10;
    ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, std::vector{0}, edit));
    EXPECT_NEAR(list.Objects()[0].corners.top_left.x, start.top_left.x + 10 * kPointsPerMm, 0.01);
    EXPECT_NEAR(list.Objects()[0].corners.top_left.y, start.top_left.y, 0.01);

    edit = {.row = InspectorRow::kPositionY, .unit = Unit::kMillimetres};
    // Page y runs up, but the row counts from the top edge, so the present value is 200 less the
    // corner's y. Five millimetres more lower the corner by 14.17 points.
    edit.value.y = (200 - start.top_left.y) / kPointsPerMm + 5;  // Down from the top.
    ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, std::vector{0}, edit));
    EXPECT_NEAR(list.Objects()[0].corners.top_left.y, start.top_left.y - 5 * kPointsPerMm, 0.01);

    EXPECT_EQ(test::PdfText(Saved(document)), "a(b\\c");
    edit = {.row = InspectorRow::kAngle, .unit = Unit::kMillimetres};
    edit.value.angle = 30;
    ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, std::vector{0}, edit));
    const Corners& turned = list.Objects()[0].corners;
    // The slope of the top edge gives the angle, counted anticlockwise from the page's x axis.
    EXPECT_NEAR(std::atan2(turned.top_right.y - turned.top_left.y, turned.top_right.x - turned.top_left.x) * 180 /
                    std::numbers::pi,
                30, 0.1);

    EXPECT_EQ(Recorded(document), before + 3) << "each edit is one step";
    const std::string saved = Saved(document);
    EXPECT_TRUE(test::IsSoundPdf(saved));
    ASSERT_TRUE(Undo(workspace_, document));
    // The corners in the list are still those of the turned text, as the undo is not given that
    // list. A new listing shows what came back.
    const Corners undone = Listed(document).Objects()[0].corners;
    EXPECT_NEAR(undone.top_left.x, start.top_left.x + 10 * kPointsPerMm, 0.01) << "undoing the turn keeps the moves";
    // Both top corners lie at one height, so the text runs level again.
    EXPECT_NEAR(undone.top_right.y, undone.top_left.y, 0.01);
  }
}

TEST_P(ObjectPropertyEditsTest, ALinesChosenPointGoesAloneToThePositionTyped) {
  for (const int rotation : {0, 90}) {
    SCOPED_TRACE(rotation);
    TDocItem& document =
        Open(QString("line%1.pdf").arg(rotation),
             test::OnePagePdf("2 w 10 20 m 110 70 l S", "/MediaBox [0 0 200 200] /Rotate " + std::to_string(rotation)));
    PageObjectList list = Listed(document);
    const std::vector<int> lines = Of(list, ObjectKind::kVector);
    ASSERT_EQ(lines.size(), 1u);
    const std::size_t before = Recorded(document);

    // The end goes to 50 mm from the left, then 20 mm down from the top of the page as it stands unturned.
    PropertyEdit edit{.row = InspectorRow::kPositionX, .unit = Unit::kMillimetres, .segment_point = 1};
    // With segment_point at 1 the row means the line's end alone. Its x goes from 110 to 141.73
    // points, and the 20 mm typed next put its y at 200 - 56.69 = 143.31. Each edit sets one
    // coordinate and must leave the other as it is.
    edit.value.x = 50;
    ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, lines, edit));
    edit = {.row = InspectorRow::kPositionY, .unit = Unit::kMillimetres, .segment_point = 1};
    edit.value.y = 20;
    ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, lines, edit));
    EXPECT_EQ(Recorded(document), before + 2) << "each edit is one step";
    EXPECT_TRUE(test::IsSoundPdf(Saved(document)));

    // The object, the page and the engine's listing are all taken after the last edit. A point's
    // position is worked out from the three together, so they must describe the same state of the
    // page.
    const PageObjectList reread = Listed(document);
    const EditorContext context(document, 1);
    const PageObjectListing listing = context.Engine().GetPageObjectListing();
    const PageObject& line = reread.Objects()[static_cast<std::size_t>(Of(reread, ObjectKind::kVector).at(0))];
    const std::optional<Point> end = SegmentPointPosition(context.Page(), listing, line, 1, Unit::kMillimetres);
    // Positions count down from the top: the start lies at y 20 in the page and reads as 200 - 20
    // = 180. Here the unit is points, so the numbers compare directly with those in the content.
    const std::optional<Point> start = SegmentPointPosition(context.Page(), listing, line, 0, Unit::kPoints);
    ASSERT_TRUE(end && start);
    EXPECT_NEAR(end->x, 50, 0.01);
    EXPECT_NEAR(end->y, 20, 0.01);
    EXPECT_NEAR(start->x, 10, 0.01) << "the start stays";
    EXPECT_NEAR(start->y, 180, 0.01);
    // The box ends at the point itself, not half of the line's width of 2 beyond it.
    EXPECT_NEAR(line.corners.Box().x1, 50 * kPointsPerMm, 0.01) << "the corners follow the end";
    EXPECT_FALSE(SegmentPointPosition(context.Page(), listing, line, 2, Unit::kPoints)) << "a line has two points";
  }
}

TEST_P(ObjectPropertyEditsTest, FieldAndNoteRowsReachTheFile) {
  test::PdfBuilder builder;
  // The widget names its page in "/P" and the page names the widget in "/Annots". The widget's
  // number is therefore reserved first and its body set once the page has a number too. The note
  // names no page and can be added whole.
  const std::string field = builder.Reserve();
  const std::string note = builder.Add("<< /Type /Annot /Subtype /Text /Rect [150 150 170 170] /Contents (Old) >>");
  const std::string page = builder.AddPage("", "/Annots [" + field + " " + note + "]");
  builder.Set(field,
              "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Hello) /MaxLen 5 /DA (/Helv 10 Tf 0 g) "
              "/MK << /BG [1 1 0] >> /Rect [20 120 120 140] /P " +
                  page + " >>");
  // The form's resources offer Courier under the name "/Cour". The font row is given the font's
  // own name, and the field must come to use the resource name.
  builder.AddToCatalog("/AcroForm << /Fields [" + field +
                       "] /DR << /Font << /Helv << /Type /Font /Subtype /Type1 "
                       "/BaseFont /Helvetica >> /Cour << /Type /Font /Subtype /Type1 /BaseFont /Courier >> >> >> >>");
  TDocItem& document = Open("form.pdf", builder.Build());
  PageObjectList list = Listed(document);
  const std::vector<int> fields = Of(list, ObjectKind::kField);
  std::vector<int> notes;
  // Annotations of other subtypes share this kind, so the note is picked by its subtype. The text
  // field's widget is listed as a field.
  for (const int i : Of(list, ObjectKind::kAnnotation)) {
    if (list.Objects()[i].annotation_subtype == "Text") notes.push_back(i);
  }
  ASSERT_EQ(fields.size(), 1u);
  ASSERT_EQ(notes.size(), 1u);

  struct Case {
    InspectorRow row;
    std::function<void(ObjectProperties&)> set;
    // Refers to one of the two vectors above, which outlive the cases.
    const std::vector<int>& targets;
    std::string expected;  ///< In the saved file.
  };
  // The cases run in this order on one document, so each works on what the ones before it left. A
  // length of 0 lifts the limit, and that case asks for nothing but the value to survive it.
  const Case cases[] = {
      {InspectorRow::kMaxLength, [](ObjectProperties& p) { p.max_length = 0; }, fields, "(Hello)"},
      {InspectorRow::kTextColor, [](ObjectProperties& p) { p.text_color = EditorColor{255}; }, fields, "1 0 0 rg"},
      {InspectorRow::kName, [](ObjectProperties& p) { p.name = "renamed"; }, fields, "(renamed)"},
      {InspectorRow::kDescription, [](ObjectProperties& p) { p.description = "Tip"; }, fields, "/TU"},
      {InspectorRow::kFont, [](ObjectProperties& p) { p.font_name = "Courier"; }, fields, "(/Cour "},
      {InspectorRow::kAuthor, [](ObjectProperties& p) { p.author = "Ann"; }, notes, "(Ann)"},
      {InspectorRow::kSubject, [](ObjectProperties& p) { p.subject = "Topic"; }, notes, "(Topic)"},
      {InspectorRow::kContent, [](ObjectProperties& p) { p.content = "New"; }, notes, "(New)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.row));
    const std::size_t before = Recorded(document);
    PropertyEdit edit{.row = c.row};
    c.set(edit.value);
    ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, c.targets, edit));
    EXPECT_EQ(Recorded(document), before + 1);
    // This form of the file, without object streams, lays strings and content open as plain text,
    // so a simple search can find them.
    EXPECT_THAT(test::OutputOnPdf(Saved(document), {"qpdf", "--qdf", "--object-streams=disable", "{}", "-"}),
                HasSubstr(c.expected));
  }
  {
    // Lifting the limit kept the value; taking the background away leaves none.
    PropertyEdit edit{.row = InspectorRow::kBackColor};
    // An edit whose colour was never set stands for no colour, and so removes the one there is.
    ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, fields, edit));
    const std::string saved = Saved(document);
    EXPECT_THAT(test::OutputOnPdf(saved, {"qpdf", "--qdf", "--object-streams=disable", "{}", "-"}),
                Not(HasSubstr("/BG")));
    EXPECT_TRUE(test::IsSoundPdf(saved));
    // Field numbers start at 1. The value has five characters, just what the old limit allowed.
    EXPECT_EQ(EngineScope(document)->GetFormFieldValue(1), u"Hello");
  }
}

TEST_P(ObjectPropertyEditsTest, AFieldsTextColourStaysInCmykAndAGreyOneBecomesRgb) {
  test::PdfBuilder builder;
  const std::string cmyk = builder.Reserve(), grey = builder.Reserve();
  const std::string page = builder.AddPage("", "/Annots [" + cmyk + " " + grey + "]");
  // The two fields differ in name, in height on the page and in the colour operator of their
  // "/DA", which is what decides the outcome.
  auto field = [&](const std::string& ref, const std::string& name, const std::string& color, int y) {
    builder.Set(ref, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (" + name + ") /V (Text) /DA (/Helv 10 Tf " + color +
                         ") /Rect [20 " + std::to_string(y) + " 120 " + std::to_string(y + 20) + "] /P " + page +
                         " >>");
  };
  field(cmyk, "cmyk", "0 0 0 1 k", 120);
  field(grey, "grey", "0 g", 80);
  builder.AddToCatalog("/AcroForm << /Fields [" + cmyk + " " + grey +
                       "] /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
  TDocItem& document = Open("form.pdf", builder.Build());
  PageObjectList list = Listed(document);
  const std::vector<int> fields = Of(list, ObjectKind::kField);
  ASSERT_EQ(fields.size(), 2u);
  // The same red is "0 1 1 0" in CMYK and "1 0 0" in RGB. A field whose colour was set with "k"
  // keeps that operator. One set with "g" cannot, since a single grey number holds no red, and it
  // changes to "rg".
  constexpr EditorColor kRed{255};

  PropertyEdit edit{.row = InspectorRow::kTextColor};
  edit.value.text_color = kRed;
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, fields, edit));
  const std::string saved = Saved(document);
  EXPECT_TRUE(test::IsSoundPdf(saved));
  // JSON puts each string in quotes, so a colour followed at once by the closing quote is one that
  // ends a string, as it does in a "/DA".
  const std::string json = test::OutputOnPdf(saved, {"qpdf", "--json", "{}"});
  EXPECT_THAT(json, HasSubstr(" 0 1 1 0 k\""));
  EXPECT_THAT(json, HasSubstr(" 1 0 0 rg\""));
  // The old black must be gone and not merely joined by the new colour: of two colours in one
  // "/DA" the later would count.
  EXPECT_THAT(json, Not(HasSubstr(" 0 0 0 1 k")));
  // Both read back as the colour chosen.
  const EditorContext context(document, 1);
  const PageObjectListing listing = context.Engine().GetPageObjectListing();
  for (const int position : fields) {
    const PageObject& object = list.Objects()[static_cast<std::size_t>(position)];
    SCOPED_TRACE(object.title.toStdString());
    // Compared as the inspector reads it, so the CMYK field has to convert back to exactly the red
    // that was chosen, not to a near one.
    EXPECT_EQ(GetSelectedObjectProperties(context.Engine(), context.Page(), &listing, object, Unit::kPoints, '.', {})
                  .text_color,
              kRed);
  }
}

TEST_P(ObjectPropertyEditsTest, AListTakesItsChoicesKindAndSelection) {
  test::PdfBuilder builder;
  const std::string field = builder.Reserve();
  const std::string page = builder.AddPage("", "/Annots [" + field + "]");
  // A list box that allows several selections, with one option, "x", which is also selected.
  builder.Set(
      field,
      "<< /Type /Annot /Subtype /Widget /FT /Ch /Ff 2097152 /T (list) /Opt [(x)] /V [(x)] /DA (/Helv 10 Tf 0 g) "
      "/Rect [20 100 120 140] /P " +
          page + " >>");
  builder.AddToCatalog("/AcroForm << /Fields [" + field + "] >>");
  TDocItem& document = Open("list.pdf", builder.Build());
  PageObjectList list = Listed(document);
  const std::vector<int> fields = Of(list, ObjectKind::kField);
  ASSERT_EQ(fields.size(), 1u);

  PropertyEdit edit{.row = InspectorRow::kChoice};
  edit.value.choices = {"A", "B", "C"};
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, fields, edit));
  EXPECT_EQ(EngineScope(document)->GetFormFieldValue(1), u"A") << "the old choice is no option any more";
  edit = {.row = InspectorRow::kStyle};
  edit.value.style_item = 2;  // A multiple selection.
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, fields, edit));
  edit = {.row = InspectorRow::kContent};
  edit.value.content = "\"A\",\"C\"";  // As the inspector shows a multiple selection.
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, fields, edit));
  // The engine returns several selected choices as one string, parted by carriage returns.
  EXPECT_EQ(EngineScope(document)->GetFormFieldValue(1), u"A\rC");
  // The row stays as set and just the text differs. Quotes may be left out, and the blank after
  // the comma is no part of the choice.
  edit.value.content = "B, C";  // As a user types it.
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, fields, edit));
  {
    // The scope has a block of its own, so the engine is let go before the next edit asks for it.
    EngineScope engine(document);
    EXPECT_EQ(engine->GetFormFieldChoiceType(1), 3);
    EXPECT_EQ(engine->GetFormFieldSubCount(1), 3);
    EXPECT_EQ(engine->GetFormFieldValue(1), u"B\rC");
  }
  edit = {.row = InspectorRow::kStyle};
  edit.value.style_item = 1;  // A drop-down list holds one choice: the first of those made.
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, fields, edit));
  // "B" and "C" were selected, so "B" is what remains.
  EXPECT_EQ(EngineScope(document)->GetFormFieldValue(1), u"B");
}

TEST_P(ObjectPropertyEditsTest, APushButtonTakesItsCaptionTurnsAndGoesToAnotherPage) {
  test::PdfBuilder builder;
  const std::string field = builder.Reserve();
  const std::string page = builder.AddPage("", "/Annots [" + field + "]");
  // An empty second page, for the button to go to at the end.
  builder.AddPage("");
  builder.Set(field,
              "<< /Type /Annot /Subtype /Widget /FT /Btn /Ff 65536 /T (go) /MK << /CA (Go) >> /DA (/Helv 10 Tf 0 g) "
              "/Rect [20 100 120 140] /P " +
                  page + " >>");
  builder.AddToCatalog("/AcroForm << /Fields [" + field + "] >>");
  TDocItem& document = Open("button.pdf", builder.Build());
  PageObjectList list = Listed(document);
  PropertyEdit edit{.row = InspectorRow::kContent};
  // For a push button the content row sets the caption that it shows.
  edit.value.content = "Send";
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, Of(list, ObjectKind::kField), edit));
  {
    EngineScope engine(document);
    EXPECT_EQ(engine->GetFormFieldCaption(1), u"Send");
    EXPECT_EQ(engine->GetFormFieldValue(1), u"") << "a button has no value";
  }

  // A quarter turn turns its box about its centre; a half turn keeps it.
  for (const double angle : {90.0, 270.0}) {
    // The box from (20, 100) to (120, 140) is 100 by 40 about the centre (70, 120). On its side it
    // is 40 by 100 about the same centre: x from 50 to 90, y from 70 to 170. Going from 90 to 270
    // degrees is a half turn, so the same four numbers hold in both rounds.
    edit = {.row = InspectorRow::kAngle};
    edit.value.angle = angle;
    ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, Of(list, ObjectKind::kField), edit));
    const PageObjectList now = Listed(document);
    const Rect box = now.Objects()[static_cast<std::size_t>(Of(now, ObjectKind::kField).at(0))].corners.Box();
    EXPECT_NEAR(box.x0, 50, 0.01);
    EXPECT_NEAR(box.x1, 90, 0.01);
    EXPECT_NEAR(box.y0, 70, 0.01);
    EXPECT_NEAR(box.y1, 170, 0.01);
  }

  std::optional<DocumentChange> told;
  // Connected just before the last edit, so the change it keeps cannot be one from the caption or
  // the turns.
  QObject::connect(&document, &TDocItem::ContentChanged, [&](const DocumentChange& change) { told = change; });
  edit = {.row = InspectorRow::kPage};
  edit.value.page = 2;
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, Of(list, ObjectKind::kField), edit));
  ASSERT_TRUE(told);
  EXPECT_THAT(told->pages, testing::UnorderedElementsAre(1, 2)) << "both pages show something else";
  // The field keeps its number when it changes page.
  EXPECT_EQ(EngineScope(document)->GetFormFieldPage(1), 2);
}

TEST_P(ObjectPropertyEditsTest, AValueShowsOnEveryPageOfTheFieldsWidgets) {
  test::PdfBuilder builder;
  const std::string field = builder.Reserve(), first = builder.Reserve(), second = builder.Reserve();
  const std::string page1 = builder.AddPage("", "/Annots [" + first + "]");
  const std::string page2 = builder.AddPage("", "/Annots [" + second + "]");
  // Type, name, value and "/DA" stand in the parent, and each widget inherits them. One edit made
  // through the widget on page 1 therefore changes what page 2 shows as well.
  builder.Set(field, "<< /FT /Tx /T (shared) /V (old) /DA (/Helv 10 Tf 0 g) /Kids [" + first + " " + second + "] >>");
  for (const auto& [widget, page] : {std::pair{first, page1}, std::pair{second, page2}}) {
    builder.Set(widget,
                "<< /Type /Annot /Subtype /Widget /Parent " + field + " /Rect [20 100 120 120] /P " + page + " >>");
  }
  builder.AddToCatalog("/AcroForm << /Fields [" + field + "] >>");
  TDocItem& document = Open("shared.pdf", builder.Build());
  PageObjectList list = Listed(document);
  std::optional<DocumentChange> told;
  // Keeps the last change announced. Its pages must include page 2, although nothing was selected
  // there, or a view of that page would not learn that its widget shows another value.
  QObject::connect(&document, &TDocItem::ContentChanged, [&](const DocumentChange& change) { told = change; });
  PropertyEdit edit{.row = InspectorRow::kContent};
  edit.value.content = "new";
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, Of(list, ObjectKind::kField), edit));
  ASSERT_TRUE(told);
  EXPECT_THAT(told->pages, testing::UnorderedElementsAre(1, 2));
}

TEST_P(ObjectPropertyEditsTest, ARenamedFieldKeepsOrLeavesTheFieldsThatSharedItsName) {
  test::PdfBuilder builder;
  const std::string a = builder.Reserve(), b = builder.Reserve(), c = builder.Reserve();
  const std::string page = builder.AddPage("", "/Annots [" + a + " " + b + " " + c + "]");
  const std::string common = " /Type /Annot /Subtype /Widget /FT /Tx /DA (/Helv 10 Tf 0 g) /P " + page;
  // The first two are separate fields with one name and one value, not widgets of a common parent.
  // The third has a name and a value of its own.
  builder.Set(a, "<< /T (shared) /V (one) /Rect [20 20 80 40]" + common + " >>");
  builder.Set(b, "<< /T (shared) /V (one) /Rect [20 60 80 80]" + common + " >>");
  builder.Set(c, "<< /T (other) /V (two) /Rect [20 100 80 120]" + common + " >>");
  builder.AddToCatalog("/AcroForm << /Fields [" + a + " " + b + " " + c + "] >>");
  TDocItem& document = Open("names.pdf", builder.Build());
  PageObjectList list = Listed(document);
  const std::vector<int> fields = Of(list, ObjectKind::kField);
  ASSERT_EQ(fields.size(), 3u);
  // Opens the engine anew at each call, so it returns the names as they stand at that moment.
  auto titles = [&] {
    EngineScope engine(document);
    return std::vector{engine->GetFormFieldTitle(1), engine->GetFormFieldTitle(2), engine->GetFormFieldTitle(3)};
  };

  // The answer is queued before the edit, as the question comes up while the edit runs. With yes,
  // the field that shared the old name is renamed along with the chosen one. The question must
  // quote both the old and the new name.
  user_.Will({Answer::kYes});
  PropertyEdit edit{.row = InspectorRow::kName};
  edit.value.name = "renamed";
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, std::vector{fields[0]}, edit));
  EXPECT_THAT(user_.TakeShown().join("").toStdString(), HasSubstr("\"shared\" en \"renamed\""));
  EXPECT_EQ(titles(), (std::vector<std::u16string>{u"renamed", u"renamed", u"other"}));

  // Joining another field's name takes its value, with no question.
  list = Listed(document);
  // Typed with a capital, the name still meets the field "other", so case does not count in the
  // match. The field had the value "one" and gives it up for "two".
  edit.value.name = "Other";
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, std::vector{Of(list, ObjectKind::kField)[0]}, edit));
  EXPECT_EQ(EngineScope(document)->GetFormFieldValue(1), u"two");
}

TEST_P(ObjectPropertyEditsTest, AnImageIsReplacedByTheFileChosen) {
  test::PdfBuilder builder;
  // One red and one blue pixel. The length is passed because the bytes include zeros, at which a
  // plain C string would end.
  const std::string image =
      builder.AddStream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                        std::string("\xff\x00\x00\x00\x00\xff", 6));
  // The matrix makes the image cover x from 20 to 60 and y from 20 to 40, the box that the later
  // checks start from.
  builder.AddPage("q 40 0 0 20 20 20 cm /Im1 Do Q", "/Resources << /XObject << /Im1 " + image + " >> >>");
  TDocItem& document = Open("image.pdf", builder.Build());
  // Three by two pixels where the old picture had two by one, so the size alone tells which of
  // them is in the file.
  QImage green(3, 2, QImage::Format_RGB32);
  green.fill(Qt::green);
  const QString file = folders_.PathOf("green.png");
  ASSERT_TRUE(green.save(file));
  PageObjectList list = Listed(document);
  PropertyEdit edit{.row = InspectorRow::kImage};
  edit.value.image_file = file;
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, Of(list, ObjectKind::kImage), edit));
  EXPECT_EQ(document.History().Snapshots().back().reason, Tr("Remplacement d'image"));
  EXPECT_EQ(ObjectImage(document, 1, 1).size(), QSize(3, 2));
  const std::string saved = Saved(document);
  EXPECT_TRUE(test::IsSoundPdf(saved));
  // An outside reader draws the saved page. The picture counts y from its top, and the point lies
  // within the image's box.
  EXPECT_TRUE(test::PopplerPicture(saved).At(40, 170).Near(test::kGreen));

  edit.value.image_file = folders_.PathOf("missing.png");
  const std::size_t before = Recorded(document);
  EXPECT_FALSE(ApplyObjectProperty(workspace_, document, 1, list, Of(list, ObjectKind::kImage), edit));
  EXPECT_EQ(Recorded(document), before) << "a file that is not there changes nothing";
  {
    // The block ends the file object's life, which closes the file and writes its bytes out before
    // the edit tries to read them.
    QFile bad(folders_.PathOf("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
  }
  edit.value.image_file = folders_.PathOf("bad.png");
  // This file exists but holds no picture. It is refused like a missing one, and the message names
  // it so the user knows which file was meant.
  EXPECT_FALSE(ApplyObjectProperty(workspace_, document, 1, list, Of(list, ObjectKind::kImage), edit));
  EXPECT_EQ(Recorded(document), before);
  EXPECT_THAT(user_.TakeShown().join("").toStdString(), HasSubstr("bad.png"));

  // With the ratio kept the image takes the picture's proportions; its width and top-left corner stay.
  QImage wide(4, 1, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  ASSERT_TRUE(wide.save(folders_.PathOf("wide.png")));
  edit.value.image_file = folders_.PathOf("wide.png");
  // The picture is four times as wide as high, so a width of 40 gives a height of 10. The top edge
  // stays at y 40, and the bottom edge rises from 20 to 30.
  edit.keep_ratio = true;
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, Of(list, ObjectKind::kImage), edit));
  // The count taken before the missing file still serves, as neither refusal added a step.
  EXPECT_EQ(Recorded(document), before + 1) << "placing and replacing are one change";
  const PageObjectList after = Listed(document);
  const Corners corners = after.Objects()[static_cast<std::size_t>(Of(after, ObjectKind::kImage).at(0))].corners;
  EXPECT_NEAR(corners.top_left.x, 20, 0.01);
  EXPECT_NEAR(corners.top_left.y, 40, 0.01);
  EXPECT_NEAR(corners.top_right.x - corners.top_left.x, 40, 0.01);
  EXPECT_NEAR(corners.top_left.y - corners.bottom_left.y, 10, 0.01);
  EXPECT_TRUE(test::IsSoundPdf(Saved(document)));
}

// At 10 points each Courier character is 6 wide, and a number in "TJ" is taken off in thousandths
// of the size, so a negative one widens the gap. Not kerned: 11 x 6 = 66. A blank as a number: 10
// x 6 + 2.5 = 62.5. Kerned: 66 - 0.1 - 0.2 - 0.15 = 65.55. Far apart: 60 + 30 = 90.
TEST_P(ObjectPropertyEditsTest, ATextInAnotherFontTakesTheLengthOfItsTextInThatFont) {
  // Eleven characters of Courier's 600 thousandths at 10 pt, less the line's own kerning, or ten and the line's own
  // gap: its length in Times says nothing of its length in Courier.
  const struct {
    const char* show;
    double length;
    const char* what;
  } cases[] = {
      {"(Mike Shaver) Tj", 66, "not kerned"},
      {"[(Mike)-250(Shaver)]TJ", 62.5, "a blank as a number"},
      {"[(Mik)10(e Sha)20(v)15(er)]TJ", 65.55, "kerned"},
      {"[(Mike)-3000(Shaver)]TJ", 90, "words set far apart, as a table's columns"},
  };
  for (const auto& c : cases) {
    test::PdfBuilder builder;
    const std::string times = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
    const std::string courier = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
    // Courier is among the page's resources, but the content does not use it yet.
    builder.AddPage(std::string("BT /F1 10 Tf 20 150 Td ") + c.show + " ET",
                    "/Resources << /Font << /F1 " + times + " /F2 " + courier + " >> >>");
    // The pointer difference is the index of the case, so each document opens under a name of its
    // own.
    TDocItem& document = Open(QString("kerned %1.pdf").arg(&c - cases), builder.Build());
    PageObjectList list = Listed(document);
    const std::vector<int> texts = Of(list, ObjectKind::kText);
    ASSERT_EQ(texts.size(), 1u) << c.what;
    PropertyEdit edit{.row = InspectorRow::kFont};
    edit.value.font_name = "Courier";
    ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, texts, edit)) << c.what;
    const std::vector<test::PdfWord> words = test::PdfWords(Saved(document));
    // There must be two words in each case, even where the gap is a number and no blank is drawn.
    ASSERT_EQ(words.size(), 2u) << c.what << ": " << test::PdfText(Saved(document));
    EXPECT_EQ(words[0].text + " " + words[1].text, "Mike Shaver") << c.what;
    // Measured from the left of the first word to the right of the second, so the gap between them
    // counts as well as the characters.
    EXPECT_NEAR(words[1].right - words[0].left, c.length, 0.1) << c.what;
  }
}

// The line is stored as "Aello there" and reads as "Hello there". Courier would show the code of
// "A" as an A, so naming another font is not enough: the codes themselves have to be written anew
// for the text to read as before.
TEST_P(ObjectPropertyEditsTest, ATextTakesAnotherFontOfTheDocumentAndReadsAsBefore) {
  test::PdfBuilder builder;
  // The line's font shows its "H" with the code of "A": its codes mean other characters in any other font.
  const std::string helvetica = builder.Add(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding /Differences [65 /H] >> >>");
  const std::string courier = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  // The page's content names Courier, which the line does not use yet.
  builder.AddPage("BT /F1 14 Tf 20 150 Td (Aello there) Tj ET BT /C 8 Tf 20 20 Td (x) Tj ET",
                  "/Resources << /Font << /F1 " + helvetica + " /C " + courier + " >> >>");
  TDocItem& document = Open("fonts.pdf", builder.Build());
  PageObjectList list = Listed(document);
  // Picked by the title as a reader sees it, with the H, since the page holds a second text that
  // must not be chosen.
  std::vector<int> hello;
  for (const int i : Of(list, ObjectKind::kText))
    if (list.Objects()[i].title == "Hello there") hello.push_back(i);
  ASSERT_EQ(hello.size(), 1u);
  const std::size_t before = Recorded(document);
  PropertyEdit edit{.row = InspectorRow::kFont};
  edit.value.font_name = "Courier";
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, hello, edit));
  EXPECT_EQ(Recorded(document), before + 1);
  const std::string saved = Saved(document);
  EXPECT_TRUE(test::IsSoundPdf(saved));
  EXPECT_THAT(test::PdfText(saved), HasSubstr("Hello there"));
  // The old font may not be left selected at the line's size.
  EXPECT_THAT(Content(document), Not(HasSubstr("/F1 14 Tf")));
  const std::string fonts = test::OutputOnPdf(saved, {"pdffonts", "{}"});
  EXPECT_THAT(fonts, HasSubstr("Courier"));

  // A standard font that the document lacks, as the palette offers Helvetica in every document.
  edit.value.font_name = "Times-Roman";
  // The position still fits, as the list followed the line through the first change of font.
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, hello, edit))
      << user_.TakeShown().join("").toStdString();
  const std::string in_times = Saved(document);
  EXPECT_THAT(test::PdfText(in_times), HasSubstr("Hello there"));
  EXPECT_THAT(test::OutputOnPdf(in_times, {"pdffonts", "{}"}), HasSubstr("Times-Roman"));

  edit.value.font_name = "No such font";
  // Drops whatever earlier edits may have shown, so the message checked below can come from this
  // edit alone.
  user_.TakeShown();
  EXPECT_FALSE(ApplyObjectProperty(workspace_, document, 1, list, hello, edit));
  // Two changes have succeeded since the first count, and the refusal adds none.
  EXPECT_EQ(Recorded(document), before + 2);
  EXPECT_THAT(user_.TakeShown().join("").toStdString(), HasSubstr("No such font")) << "says why";
}

TEST_P(ObjectPropertyEditsTest, ARefusedFontChangeLeavesTheDocumentAsItWas) {
  test::PdfBuilder builder;
  const std::string times = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
  const std::string courier = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  // The show has an operand too many, which the engine passes over as it draws: no edit may replace it.
  builder.AddPage("BT /F1 12 Tf 20 150 Td 5 (Andreas Gal) Tj ET", "/Resources << /Font << /F1 " + times + " >> >>");
  // Courier is used on the second page and is unknown to the first. A change that was begun and
  // then dropped could leave it in the first page's resources, which a comparison of the page's
  // content alone would miss.
  builder.AddPage("BT /C 9 Tf 20 20 Td (other) Tj ET", "/Resources << /Font << /C " + courier + " >> >>");
  TDocItem& document = Open("refused.pdf", builder.Build());
  // The objects as a judge writes them out, whatever the layout that the engine saves them in.
  const auto objects_saved = [&] {
    // Two saves of one document may differ in their identifier and stamps. With a fixed
    // identifier, no notes on object numbers and the stamps taken out, what is left to differ is
    // the document itself.
    return test::WithoutSaveStamps(
        test::OutputOnPdf(Saved(document), {"qpdf", "--qdf", "--static-id", "--no-original-object-ids", "{}", "-"}));
  };
  const std::string before = objects_saved();
  PageObjectList list = Listed(document);
  const std::vector<int> texts = Of(list, ObjectKind::kText);
  ASSERT_EQ(texts.size(), 1u);
  const std::size_t recorded = Recorded(document);
  PropertyEdit edit{.row = InspectorRow::kFont};
  edit.value.font_name = "Courier";
  EXPECT_FALSE(ApplyObjectProperty(workspace_, document, 1, list, texts, edit));
  EXPECT_FALSE(user_.TakeShown().join("").isEmpty()) << "says why";
  EXPECT_EQ(Recorded(document), recorded);
  EXPECT_EQ(objects_saved(), before);
}

TEST_P(ObjectPropertyEditsTest, TextOptionsKeepACombWhereOneIsAllowed) {
  test::PdfBuilder builder;
  const std::string field = builder.Reserve();
  const std::string page = builder.AddPage("", "/Annots [" + field + "]");
  // A comb spreads the value over as many equal cells as "/MaxLen" allows, here five, and the
  // value fills them all.
  builder.Set(field,
              "<< /Type /Annot /Subtype /Widget /FT /Tx /Ff 16777216 /MaxLen 5 /T (code) /V (12345) "
              "/DA (/Helv 10 Tf 0 g) /Rect [20 100 120 120] /P " +
                  page + " >>");
  builder.AddToCatalog("/AcroForm << /Fields [" + field + "] >>");
  TDocItem& document = Open("comb.pdf", builder.Build());
  PageObjectList list = Listed(document);
  const std::vector<int> fields = Of(list, ObjectKind::kField);
  ASSERT_EQ(fields.size(), 1u);
  // The flags replace those that the field had, and they say nothing of the comb. The number is
  // what the engine must report for it afterwards.
  struct Case {
    FieldTextFlags flags;
    int comb;
  };
  // The last: a comb cannot spread several lines, so it goes with them.
  for (const Case c : {Case{{.no_spell_check = true}, 1}, Case{{}, 1}, Case{{.multiline = true}, 0}}) {
    PropertyEdit edit{.row = InspectorRow::kTextOptions};
    edit.value.text_flags = c.flags;
    ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, fields, edit));
    EngineScope engine(document);
    EXPECT_EQ(engine->GetFormFieldComb(1), c.comb);
    EXPECT_EQ(engine->GetFormFieldTextFlags(1, 4), c.flags.no_spell_check ? 1 : 0);
    // The value stays whole in each case, even once it is no longer spread over cells.
    EXPECT_EQ(engine->GetFormFieldValue(1), u"12345");
  }
}

TEST_P(ObjectPropertyEditsTest, NotesAndStampsAreMadeAgainInTheirNewKindKeepingTheirOwnTexts) {
  test::PdfBuilder builder;
  // A note and its pop-up refer to each other, so both numbers are reserved before either body is
  // set. The "/NM" name is made from the text, which lets each note be recognised after the
  // change. The string returned holds both references, ready for the page's "/Annots".
  auto note = [&](int x, const std::string& text) {
    const std::string ref = builder.Reserve(), popup = builder.Reserve();
    builder.Set(ref, "<< /Type /Annot /Subtype /Text /Rect [" + std::to_string(x) + " 150 " + std::to_string(x + 20) +
                         " 170] /Contents (" + text + ") /NM (" + text + "-name) /C [0.9 0.9 0] /Popup " + popup +
                         " >>");
    builder.Set(popup, "<< /Type /Annot /Subtype /Popup /Rect [0 0 100 100] /Parent " + ref + " >>");
    return ref + " " + popup;
  };
  const std::string stamp = builder.Add(
      "<< /Type /Annot /Subtype /Stamp /Name /Approved /Rect [20 40 140 70] /NM (stamp-name) /C [0.25 0.95 0] >>");
  builder.AddPage("", "/Annots [" + note(20, "first") + " " + note(60, "second") + " " + stamp + "]");
  TDocItem& document = Open("notes.pdf", builder.Build());
  // The list and the positions go back together, since the positions hold for that list alone.
  // Each call lists the page anew, which matters here because a change of style puts new
  // annotations in place of the old.
  auto annotations = [&](std::string_view subtype) {
    const PageObjectList list = Listed(document);
    std::vector<int> chosen;
    for (const int i : Of(list, ObjectKind::kAnnotation))
      if (list.Objects()[i].annotation_subtype == subtype) chosen.push_back(i);
    return std::pair{list, chosen};
  };
  auto qdf = [&] {
    return test::OutputOnPdf(Saved(document), {"qpdf", "--qdf", "--object-streams=disable", "{}", "-"});
  };

  auto [list, notes] = annotations("Text");
  ASSERT_EQ(notes.size(), 2u);
  const std::size_t before = Recorded(document);
  PropertyEdit edit{.row = InspectorRow::kStyle};
  edit.value.style_item = 4;  // The key.
  // Both notes go in one call, and so in one step of the history.
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, notes, edit));
  EXPECT_EQ(Recorded(document), before + 1);
  std::string saved = qdf();
  EXPECT_EQ(Occurrences(saved, "/Name /Key"), 2);
  EXPECT_EQ(Occurrences(saved, "/Subtype /Popup"), 2) << "the old pop-ups go with their notes";
  for (const PageObject& object : annotations("Text").first.Objects()) {
    if (object.annotation_subtype == "Popup") {
      // The notes reach up to y 170, so a pop-up that ends higher rises above them.
      EXPECT_GT(object.corners.Box().y1, 170) << "it opens above its note";
    }
    if (object.annotation_subtype != "Text") continue;
    const CornerGeometry size = ComputeCornerGeometry(object.corners);
    // The note keeps its box of 20 by 20 points when its icon changes.
    EXPECT_NEAR(size.width, 20, 0.01);
    EXPECT_NEAR(size.height, 20, 0.01);
  }
  // The names and the texts must be carried over into the new annotations. The stamp was not
  // chosen and keeps its own name too.
  EXPECT_THAT(saved, HasSubstr("(first-name)"));
  EXPECT_THAT(saved, HasSubstr("(second)"));
  EXPECT_THAT(saved, HasSubstr("(stamp-name)"));

  auto [stamps_list, stamps] = annotations("Stamp");
  edit.value.style_item = 6;  // Confidential.
  // The row is still the style, but the number now picks a kind of stamp: what it means depends on
  // the annotation it is applied to.
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, stamps_list, stamps, edit));
  saved = qdf();
  EXPECT_THAT(saved, HasSubstr("/Name /Confidential"));
  EXPECT_THAT(saved, Not(HasSubstr("/Name /Approved")));
  EXPECT_THAT(saved, HasSubstr("(stamp-name)"));

  QImage picture(4, 2, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(folders_.PathOf("stamp.png")));
  // The stamp has just been made again, so its list and position are fetched once more before the
  // next edit.
  std::tie(stamps_list, stamps) = annotations("Stamp");
  edit = {.row = InspectorRow::kImage};
  edit.value.image_file = folders_.PathOf("stamp.png");
  // On a stamp the image row gives it a picture of its own. The reason recorded differs from the
  // one for replacing an image on the page, so the history tells the two apart.
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, stamps_list, stamps, edit));
  saved = qdf();
  // With its own picture the stamp no longer bears the name of a standard one.
  EXPECT_THAT(saved, Not(HasSubstr("/Name /Confidential")));
  EXPECT_THAT(saved, HasSubstr("/Subtype /Image"));
  // Exactly one stamp: the old one must not stay beneath the new.
  EXPECT_EQ(Occurrences(saved, "/Subtype /Stamp"), 1);
  EXPECT_THAT(saved, HasSubstr("(stamp-name)"));
  EXPECT_EQ(document.History().Snapshots().back().reason, Tr("Image de tampon"));
  EXPECT_TRUE(test::IsSoundPdf(Saved(document)));
}

TEST_P(ObjectPropertyEditsTest, ThePalettesFillModeGivesAFieldTheColoursItLacks) {
  test::PdfBuilder builder;
  const std::string field = builder.Reserve();
  const std::string square = builder.Add("<< /Type /Annot /Subtype /Square /Rect [150 150 170 170] /C [1 0 0] >>");
  const std::string page = builder.AddPage("", "/Annots [" + field + " " + square + "]");
  // The field starts with a blue border and no background, the reverse of what a fill asks for, so
  // the first edit has to add one colour and take away the other.
  builder.Set(field,
              "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /DA (/Helv 10 Tf 0 g) /MK << /BC [0 0 1] >> "
              "/Rect [20 120 120 140] /P " +
                  page + " >>");
  builder.AddToCatalog("/AcroForm << /Fields [" + field + "] >>");
  TDocItem& document = Open("form.pdf", builder.Build());
  PageObjectList list = Listed(document);
  const std::vector<int> all = All(list);
  auto widget = [&] {
    return test::OutputOnPdf(Saved(document), {"qpdf", "--qdf", "--object-streams=disable", "{}", "-"});
  };
  const std::size_t before = Recorded(document);
  ASSERT_TRUE(ApplyObjectsFillMode(workspace_, document, 1, list, all, PaintStyle::kFill, false));
  // The bracket belongs to the search: a key counts when an array of colour numbers follows it.
  EXPECT_THAT(widget(), HasSubstr("/BG [")) << "a light yellow background";
  EXPECT_THAT(widget(), Not(HasSubstr("/BC ["))) << "and no border";
  EXPECT_EQ(document.History().Snapshots().back().reason, Tr("Style d'objets"));
  // Invisible takes away the background just given, and this is a step of its own in the history.
  ASSERT_TRUE(ApplyObjectsFillMode(workspace_, document, 1, list, all, PaintStyle::kInvisible, false));
  EXPECT_THAT(widget(), Not(HasSubstr("/BG [")));
  EXPECT_EQ(Recorded(document), before + 2);

  // The palette's width leaves an annotation alone; set up for an insertion, nothing is recorded.
  list = Listed(document);
  std::vector<int> squares;
  for (const int i : Of(list, ObjectKind::kAnnotation)) {
    if (list.Objects()[i].annotation_subtype == "Square") squares.push_back(i);
  }
  // False, because the one object chosen is an annotation, which this width does not apply to.
  EXPECT_FALSE(ApplyObjectsBorderWidth(workspace_, document, 1, list, squares, 3, Unit::kPoints, false));
  ASSERT_TRUE(
      ApplyObjectsColor(workspace_, document, 1, list, squares, PaletteColor::kBorder, EditorColor{0xFF00}, true));
  EXPECT_EQ(Recorded(document), before + 2);
}

}  // namespace
}  // namespace veldomark::app

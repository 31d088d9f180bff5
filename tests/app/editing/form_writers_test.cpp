// The editor's commands on the objects that form XObjects draw, from a list read without the forms' contents: each
// reads the form's content for its write, or says why it cannot.
#include <gmock/gmock.h>

#include "app/editing/properties/object_property_edits.h"
#include "app/editing/writers/object_arrangement.h"
#include "app/editing/writers/object_edits.h"
#include "app/editing/writers/object_removal.h"
#include "app/model/commands/changes.h"
#include "app/model/documents/doc_item.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/editing/listed_page.h"
#include "tests/app/editing/outside_reading.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/picture.h"

namespace veldomark::app {
namespace {

using test::InBothSpeedModes;
using testing::HasSubstr;
using testing::Not;

// Gives the dictionary as text, so that a caller can make it an object of its own or set it
// straight into a form's resources. The fonts asked for here are among the standard 14, which need
// no embedded program.
std::string Font(std::string_view base) {
  return "<< /Type /Font /Subtype /Type1 /BaseFont /" + std::string(base) + " >>";
}

/// Page 1 draws "Page text" in Courier, and a form of its own that draws "Caption" and "Second" in Helvetica (/Fx,
/// with Times-Roman as /Fy beside it) and a red image; and "Shared", a form that page 2 draws too.
std::string FormWritersPdf() {
  test::PdfBuilder builder;
  const std::string helvetica = builder.Add(Font("Helvetica")), times = builder.Add(Font("Times-Roman"));
  // The length is given because two of the pixel's three bytes are zero: built from the bare
  // literal, the string would end after the first.
  const std::string image =
      builder.AddStream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                        std::string("\xFF\x00\x00", 3));
  // The page draws this form moved 10 to the right, so on the page Caption starts at x 50 and the
  // image covers x 260 to 320 and y 100 to 140. Only the first text object sets a colour; Second
  // takes over its black, since colour outlives ET.
  const std::string own =
      builder.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 400 400] /Resources << /Font << /Fx " + helvetica +
                            " /Fy " + times + " >> /XObject << /Im " + image + " >> >>",
                        "BT /Fx 14 Tf 0 g 40 300 Td (Caption) Tj ET BT /Fx 14 Tf 40 200 Td (Second) Tj ET "
                        "q 60 0 0 40 250 100 cm /Im Do Q");
  const std::string shared = builder.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 400 400] /Resources << /Font << /Fx " + helvetica + " >> >>",
      "BT /Fx 14 Tf 40 40 Td (Shared) Tj ET");
  builder.AddPage("BT /F1 12 Tf 200 350 Td (Page text) Tj ET q 1 0 0 1 10 0 cm /Fm Do Q /Sh Do",
                  "/MediaBox [0 0 400 400] /Resources << /Font << /F1 " + builder.Add(Font("Courier")) +
                      " >> /XObject << /Fm " + own + " /Sh " + shared + " >> >>");
  builder.AddPage("/Sh Do", "/MediaBox [0 0 400 400] /Resources << /XObject << /Sh " + shared + " >> >>");
  return builder.Build();
}

/// The red pixels in a box of page points (y up) of a page 400 points high drawn at 72 dpi.
int RedIn(const test::Picture& picture, const Rect& box) {
  int red = 0;
  // Rows count down from the top, so the box's upper edge y1 gives the first row: y 295 to 330
  // becomes rows 70 to 104. At 72 dpi a pixel is a point.
  for (int y = static_cast<int>(400 - box.y1); y < static_cast<int>(400 - box.y0); ++y) {
    for (int x = static_cast<int>(box.x0); x < static_cast<int>(box.x1); ++x)
      red += picture.At(x, y).Near(test::kRed, 60);
  }
  return red;
}

class FormWritersTest : public InBothSpeedModes {
 protected:
  // The list is read from the document just opened, so document_ must stay declared before list_:
  // members are initialised in the order of their declaration.
  FormWritersTest() : document_(Open("forms.pdf", FormWritersPdf())), list_(ListedObjects(workspace_, document_)) {}

  /// The positions of the listed objects titled so, and of the images with "image".
  std::vector<int> Find(std::initializer_list<std::string_view> titles) {
    // Positions come in the list's order, not that of the titles, so front() names a certain
    // object only when a single title was asked for. The count check then fails the test if that
    // title is missing or listed twice.
    std::vector<int> positions;
    for (int i = 0; i < std::ssize(list_.Objects()); ++i) {
      const PageObject& object = list_.Objects()[static_cast<std::size_t>(i)];
      const std::string title = object.kind == ObjectKind::kImage ? "image" : object.title.toStdString();
      if (std::ranges::find(titles, title) != titles.end()) positions.push_back(i);
    }
    EXPECT_EQ(positions.size(), titles.size());
    return positions;
  }
  bool Apply(std::initializer_list<std::string_view> titles, const PropertyEdit& edit) {
    return ApplyObjectProperty(workspace_, document_, 1, list_, Find(titles), edit);
  }
  std::string Saved() { return EngineScope(document_)->SaveToString(); }
  std::string Told() { return user_.TakeShown().join("\n").toStdString(); }

  TDocItem& document_;
  PageObjectList list_;
};
INSTANTIATE_TEST_SUITE_P(SpeedMode, FormWritersTest, testing::Bool());

TEST_P(FormWritersTest, ListsTheFormsObjectsAsEditableWithoutItsContent) {
  for (const int position : Find({"Caption", "Second", "image", "Page text"})) {
    EXPECT_TRUE(list_.Objects()[static_cast<std::size_t>(position)].editable);
  }
  // Page 2 draws this form as well, and the listing already shows its text as not editable.
  EXPECT_FALSE(list_.Objects()[static_cast<std::size_t>(Find({"Shared"}).front())].editable);
}

TEST_P(FormWritersTest, RestylesAFormsTextWithThePagesOwnInOneChange) {
  const std::string pdf = Saved();
  const std::size_t recorded = document_.History().Snapshots().size();
  PropertyEdit colour{.row = InspectorRow::kTextColor, .unit = Unit::kPoints};
  colour.value.text_color = EditorColor{255};
  ASSERT_TRUE(Apply({"Caption", "Page text"}, colour)) << Told();
  // Caption lies in the form's stream and Page text in the page's, so the command writes both and
  // still has to record a single step of history.
  EXPECT_EQ(document_.History().Snapshots().size(), recorded + 1);
  PropertyEdit size{.row = InspectorRow::kTextSize, .unit = Unit::kPoints};
  size.value.text_size = 28;
  ASSERT_TRUE(Apply({"Caption"}, size)) << Told();

  const std::string edited = Saved();
  ASSERT_TRUE(test::IsSoundPdf(edited));
  const test::Picture picture = test::PopplerPicture(edited);
  EXPECT_GT(RedIn(picture, {45, 295, 160, 330}), 0) << "the form's text";
  EXPECT_GT(RedIn(picture, {195, 345, 300, 365}), 0) << "the page's text";
  // Second has no colour operator of its own, so red left in force after Caption would run on into
  // it and show here.
  EXPECT_EQ(RedIn(picture, {45, 195, 160, 215}), 0) << "the form's other text";
  // Twice as tall, on the same baseline: its top rises.
  const auto was = WordAt(pdf, "Caption"), is = WordAt(edited, "Caption");
  ASSERT_TRUE(was && is);
  EXPECT_NEAR(is->x(), was->x(), 0.5);
  // y counts downwards here, so a smaller value is higher on the page.
  EXPECT_LT(is->y(), was->y() - 8);
  EXPECT_EQ(WordAt(edited, "Second"), WordAt(pdf, "Second"));
  EXPECT_THAT(test::PdfText(edited, 2), HasSubstr("Shared"));
}

TEST_P(FormWritersTest, GivesAFormsTextAFontOfItsOwnResourcesOrEntersAnotherThere) {
  const std::string pdf = Saved();
  PropertyEdit font{.row = InspectorRow::kFont, .unit = Unit::kPoints};
  // The page has Courier as /F1, but the form's resources hold only Helvetica and Times-Roman.
  // Names inside the form are looked up in its own resources, so /F1 would find nothing there and
  // the write has to enter the font in them.
  font.value.font_name = "Courier";
  ASSERT_TRUE(Apply({"Second"}, font)) << Told();
  const std::string in_courier = Saved();
  ASSERT_TRUE(test::IsSoundPdf(in_courier));
  EXPECT_THAT(test::PdfText(in_courier, 1), HasSubstr("Second"));
  EXPECT_THAT(test::OutputOnPdf(in_courier, {"pdffonts", "{}"}), HasSubstr("Courier"))
      << "the form's content finds the font in its own resources";

  // The form already holds this font as /Fy, so the text can be given a name that is there.
  font.value.font_name = "Times-Roman";
  ASSERT_TRUE(Apply({"Caption"}, font)) << Told();
  const std::string edited = Saved();
  ASSERT_TRUE(test::IsSoundPdf(edited));
  EXPECT_THAT(test::PdfText(edited, 1), HasSubstr("Caption"));
  EXPECT_THAT(test::OutputOnPdf(edited, {"pdffonts", "{}"}), HasSubstr("Times-Roman"));
  // Times is narrower than Helvetica: the word ends sooner.
  EXPECT_LT(WordWidth(edited, "Caption"), WordWidth(pdf, "Caption") - 3);
  // Compared with the file after the first edit, since Second has been in Courier from then on.
  EXPECT_EQ(WordWidth(edited, "Second"), WordWidth(in_courier, "Second"));
}

TEST_P(FormWritersTest, MovesArrangesRetypesAndDeletesAFormsObjects) {
  const std::string pdf = Saved();
  PropertyEdit x{.row = InspectorRow::kPositionX, .unit = Unit::kPoints};
  // This is a place on the page. With the form drawn 10 to the right, the text has to start at x
  // 110 in the form's own space.
  x.value.x = 120;
  ASSERT_TRUE(Apply({"Caption"}, x)) << Told();
  // One text is placed in the page's space and the other in the form's, 10 apart, so their bounds
  // must be compared on the page and each move carried back into its own stream.
  const std::vector<int> aligned = Find({"Page text", "Second"});
  ASSERT_TRUE(ApplyArrangement(workspace_, document_, 1, list_, aligned,
                               AlignBounds(BoundsOf(list_, aligned), Alignment::kLeft, {0, 0, 400, 400}), false))
      << Told();
  ASSERT_TRUE(RetypeTextObject(workspace_, document_, 1, list_, Find({"Caption"}).front(), "Fresh")) << Told();
  PropertyEdit content{.row = InspectorRow::kContent, .unit = Unit::kPoints};
  content.value.content = "Later";
  ASSERT_TRUE(Apply({"Second"}, content)) << Told();

  std::string edited = Saved();
  ASSERT_TRUE(test::IsSoundPdf(edited));
  const auto fresh = WordAt(edited, "Fresh"), later = WordAt(edited, "Later"), page = WordAt(edited, "Page");
  ASSERT_TRUE(fresh && later && page);
  EXPECT_NEAR(fresh->x(), 120, 1);
  EXPECT_NEAR(fresh->y(), WordAt(pdf, "Caption")->y(), 0.5);
  EXPECT_NEAR(later->x(), page->x(), 1) << "aligned on the page's text";
  for (const char* word : {"Caption", "Second"}) EXPECT_THAT(test::PdfText(edited, 1), Not(HasSubstr(word)));

  // Find goes by the new title, so list_ has to follow the writes: the object once listed as
  // Second is now Later.
  ASSERT_TRUE(DeleteSelectedObjects(workspace_, document_, 1, list_, Find({"Later", "image"}))) << Told();
  edited = Saved();
  ASSERT_TRUE(test::IsSoundPdf(edited));
  const std::string text = test::PdfText(edited, 1);
  EXPECT_THAT(text, Not(HasSubstr("Later")));
  for (const char* word : {"Fresh", "Page text", "Shared"}) EXPECT_THAT(text, HasSubstr(word));
  // The box lies 2 points inside the image's edges. The first file must have ink in the same box,
  // or finding none here would prove nothing.
  EXPECT_EQ(InkIn(test::PopplerPicture(edited), {262, 102, 318, 138}), 0) << "the image is gone";
  EXPECT_GT(InkIn(test::PopplerPicture(pdf), {262, 102, 318, 138}), 0);
}

TEST_P(FormWritersTest, RefusesEveryChangeOfAFormShownElsewhereWithItsReason) {
  const std::string pdf = Saved();
  PropertyEdit colour{.row = InspectorRow::kTextColor, .unit = Unit::kPoints};
  colour.value.text_color = EditorColor{255};
  PropertyEdit size{.row = InspectorRow::kTextSize, .unit = Unit::kPoints};
  size.value.text_size = 28;
  PropertyEdit font{.row = InspectorRow::kFont, .unit = Unit::kPoints};
  // Shared is in Helvetica already, so the refusal cannot come from a font that the form lacks.
  font.value.font_name = "Helvetica";
  PropertyEdit x{.row = InspectorRow::kPositionX, .unit = Unit::kPoints};
  x.value.x = 120;
  const int shared = Find({"Shared"}).front();
  const std::vector<std::pair<const char*, std::function<bool()>>> changes = {
      {"colour", [&] { return Apply({"Shared"}, colour); }},
      {"size", [&] { return Apply({"Shared"}, size); }},
      {"font", [&] { return Apply({"Shared"}, font); }},
      {"position", [&] { return Apply({"Shared"}, x); }},
      {"retype", [&] { return RetypeTextObject(workspace_, document_, 1, list_, shared, "New").has_value(); }},
      {"delete", [&] { return DeleteSelectedObjects(workspace_, document_, 1, list_, std::vector{shared}); }},
  };
  for (const auto& [what, change] : changes) {
    EXPECT_FALSE(change()) << what;
    // The message says in French that the form is shown elsewhere too; a refusal for another
    // reason would fail here.
    EXPECT_THAT(Told(), HasSubstr("montré aussi ailleurs")) << what;
  }
  EXPECT_EQ(test::PdfText(Saved()), test::PdfText(pdf));
}

using FormFontsTest = test::WorkspaceFixture;

TEST_F(FormFontsTest, RetypesAFormsTextWhoseFontItsResourcesHoldDirectly) {
  // Some writers put a form's font dictionary in its resources itself, not as an object of its own.
  test::PdfBuilder builder;
  // Here /Fd is followed by the dictionary itself, where FormWritersPdf puts a reference, so the
  // font must be found without an object number.
  const std::string form = builder.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 400 400] /Resources << /Font << /Fd " + Font("Helvetica") + " >> >>",
      "BT /Fd 14 Tf 40 300 Td (Caption) Tj ET");
  builder.AddPage("/Fm Do", "/MediaBox [0 0 400 400] /Resources << /XObject << /Fm " + form + " >> >>");
  TDocItem& document = Open("direct.pdf", builder.Build());
  PageObjectList list = ListedObjects(workspace_, document);
  ASSERT_EQ(list.Objects().size(), 1u);
  ASSERT_TRUE(list.Objects().front().editable);

  ASSERT_TRUE(RetypeTextObject(workspace_, document, 1, list, 0, "Fresh"))
      << user_.TakeShown().join("\n").toStdString();
  const std::string edited = EngineScope(document)->SaveToString();
  ASSERT_TRUE(test::IsSoundPdf(edited));
  EXPECT_THAT(test::PdfText(edited, 1), HasSubstr("Fresh"));
  // Liberation faces commonly stand in for Helvetica, so one in the font list would mean that the
  // word was written in a substitute.
  EXPECT_THAT(test::OutputOnPdf(edited, {"pdffonts", "{}"}), Not(HasSubstr("Liberation")))
      << "written in the form's own font";
}

}  // namespace
}  // namespace veldomark::app

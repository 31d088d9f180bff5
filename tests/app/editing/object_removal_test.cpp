// Deleting and flattening selected objects through the real engine.
#include "app/editing/writers/object_removal.h"

#include <gmock/gmock.h>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/model/commands/changes.h"
#include "app/model/documents/doc_item.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/editing/listed_page.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::InBothSpeedModes;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Removes or flattens chosen objects of a page built in memory and judges the outcome by a second
// listing, the saved bytes and a rendering. A test opens a document, lists its page, turns titles
// into positions in that listing and hands both to the writer; the positions mean nothing with
// another listing. Names and Find skip the same objects through Hidden, so what is counted and
// what can be chosen agree. The document's history shows whether a whole selection makes one step.
class ObjectRemovalTest : public InBothSpeedModes {
 protected:
  PageObjectList Listed(TDocItem& document) { return ListedObjects(workspace_, document); }
  /// What stays of the page: fields by name and widget, annotations by subtype and contents, texts by title.
  std::vector<std::string> Names(TDocItem& document) {
    std::vector<std::string> names;
    const PageObjectList list = Listed(document);
    for (const PageObject& object : list.Objects()) {
      if (Hidden(object)) continue;
      std::string name = std::string(KindName(object.kind)) + ":" + object.title.toStdString();
      // An annotation goes by its own subtype rather than by its kind, so the note reads
      // "Text:Note" and the square "Square:Square".
      if (object.kind == ObjectKind::kAnnotation) name = object.annotation_subtype + ":" + object.title.toStdString();
      names.push_back(name);
    }
    return names;
  }
  // Positions come in the order of the list, not of the names. A title that nothing visible bears
  // is passed over in silence, and one that two objects share gives both, so a caller that needs
  // an exact selection checks the count.
  static std::vector<int> Find(const PageObjectList& list, std::initializer_list<std::string> names) {
    std::vector<int> positions;
    for (int i = 0; i < std::ssize(list.Objects()); ++i) {
      const PageObject& object = list.Objects()[i];
      if (Hidden(object)) continue;
      for (const std::string& name : names) {
        if (object.title.toStdString() == name) positions.push_back(i);
      }
    }
    return positions;
  }
  /// A field's widget, and the texts that appearances show, stand for nothing of their own here.
  static bool Hidden(const PageObject& object) {
    return (object.kind == ObjectKind::kAnnotation && object.annotation_subtype == "Widget") ||
           (object.kind == ObjectKind::kText && (object.shown || !object.editable));
  }
  std::string Saved(TDocItem& document) { return EngineScope(document)->SaveToString(); }
};
INSTANTIATE_TEST_SUITE_P(SpeedMode, ObjectRemovalTest, testing::Bool());

/// Two text fields, a radio field of two buttons, a note with its pop-up, a square with its look, two texts and a
/// rectangle.
std::string FormPage() {
  test::PdfBuilder b;
  // The numbers are taken before the bodies are written because the objects name one another: each
  // widget names its page, and the page names the widgets.
  const std::string first = b.Reserve(), second = b.Reserve(), radio = b.Reserve(), yes = b.Reserve(), no = b.Reserve();
  const std::string look = b.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "0 0 1 rg 0 0 20 20 re f");
  const std::string note = b.Reserve();
  const std::string popup = b.Add("<< /Type /Annot /Subtype /Popup /Rect [100 100 190 160] /Parent " + note + " >>");
  b.Set(note, "<< /Type /Annot /Subtype /Text /Rect [170 170 190 190] /Contents (Note) /Popup " + popup + " >>");
  const std::string square =
      b.Add("<< /Type /Annot /Subtype /Square /Rect [150 10 170 30] /Contents (Square) /AP << /N " + look + " >> >>");
  const std::string page = b.AddPage(
      "BT /F1 12 Tf 20 180 Td (Kept) Tj ET BT /F1 12 Tf 20 160 Td (Gone) Tj ET 1 0 0 rg 100 60 30 30 re f",
      "/Annots [" + first + " " + second + " " + yes + " " + no + " " + note + " " + square + " " + popup + "]");
  auto text_field = [&](const std::string& ref, const std::string& name, int y) {
    // The value repeats the name, so the text read from the saved file tells which fields are
    // still there.
    b.Set(ref, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (" + name + ") /V (" + name + ") /DA (/Helv 10 Tf 0 g) " +
                   "/Rect [20 " + std::to_string(y) + " 90 " + std::to_string(y + 15) + "] /P " + page + " >>");
  };
  text_field(first, "first", 120);
  text_field(second, "second", 100);
  // The radio field has no place on the page itself; its two kids have, and only the kids stand in
  // the page's /Annots.
  b.Set(radio, "<< /FT /Btn /Ff 49152 /T (choice) /V /Off /Kids [" + yes + " " + no + "] >>");
  for (const auto& [ref, x] : {std::pair{yes, 20}, std::pair{no, 50}}) {
    b.Set(ref, "<< /Type /Annot /Subtype /Widget /Parent " + radio + " /AS /Off /Rect [" + std::to_string(x) + " 20 " +
                   std::to_string(x + 15) + " 35] /P " + page + " >>");
  }
  b.AddToCatalog("/AcroForm << /Fields [" + first + " " + second + " " + radio +
                 "] /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
  return b.Build();
}

TEST_P(ObjectRemovalTest, DeletesExactlyTheChosenObjectsAsOneChange) {
  TDocItem& document = Open("form.pdf", FormPage());
  const std::vector<std::string> before = Names(document);
  PageObjectList list = Listed(document);
  std::vector<int> chosen = Find(list, {"first", "Note", "Gone"});
  // The second radio button, by its place.
  for (int i = 0; i < std::ssize(list.Objects()); ++i) {
    const PageObject& object = list.Objects()[i];
    // The buttons start at x 20 and x 50, so a limit of 40 takes only the second.
    if (object.sub_type == ObjectSubType::kRadioButton && object.corners.Box().x0 > 40) chosen.push_back(i);
  }
  // Three found by title and one button: Find would not complain of a missing one.
  ASSERT_EQ(chosen.size(), 4u);
  const std::size_t recorded = document.History().Snapshots().size();

  ASSERT_TRUE(DeleteSelectedObjects(workspace_, document, 1, list, chosen));
  EXPECT_EQ(document.History().Snapshots().size(), recorded + 1);
  EXPECT_EQ(document.History().Snapshots().back().reason, Tr("Suppression d'objets"));
  const std::string saved = Saved(document);
  EXPECT_TRUE(test::IsSoundPdf(saved));
  // The page's own text and the value of the remaining field; "Gone" and "first" must both be
  // absent.
  EXPECT_EQ(test::PdfText(saved), "Kept second") << "the other field still shows its value";
  std::vector<std::string> after = Names(document);
  EXPECT_THAT(after, testing::Contains("field:second"));
  EXPECT_THAT(after, testing::Contains("Square:Square"));
  EXPECT_THAT(after, testing::Contains("text:Kept"));
  EXPECT_THAT(after, testing::Not(testing::Contains("field:first")));
  EXPECT_THAT(after, testing::Not(testing::Contains("Text:Note")));
  EXPECT_EQ(std::ranges::count_if(Listed(document).Objects(),
                                  [](const PageObject& o) { return o.sub_type == ObjectSubType::kRadioButton; }),
            1);
  EXPECT_THAT(after, testing::Not(testing::Contains(testing::StartsWith("Popup:"))))
      << "the note's pop-up went with it";
  // The five are the field "first", the note, its pop-up, the text "Gone" and one radio button.
  EXPECT_EQ(after.size(), before.size() - 5);

  // One step back has to restore all five at once, in the same order in the listing.
  ASSERT_TRUE(Undo(workspace_, document));
  EXPECT_EQ(Names(document), before);
}

TEST_P(ObjectRemovalTest, ADeletedImageLeavesEveryPageThatShowsItBlank) {
  test::PdfBuilder builder;
  const std::string image =
      builder.AddStream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                        std::string("\xff\x00\x00", 3));
  // Both pages name the same image object, so what is done to it shows on page 2 as well.
  for (int page = 1; page <= 2; ++page)
    builder.AddPage("q 40 0 0 20 20 20 cm /Im1 Do Q", "/Resources << /XObject << /Im1 " + image + " >> >>");
  TDocItem& document = Open("image.pdf", builder.Build());
  std::optional<DocumentChange> told;
  QObject::connect(&document, &TDocItem::ContentChanged, [&](const DocumentChange& change) { told = change; });
  PageObjectList list = Listed(document);
  std::vector<int> images;
  for (int i = 0; i < std::ssize(list.Objects()); ++i) {
    if (list.Objects()[i].kind == ObjectKind::kImage) images.push_back(i);
  }
  ASSERT_EQ(images.size(), 1u);
  ASSERT_TRUE(DeleteSelectedObjects(workspace_, document, 1, list, images));
  ASSERT_TRUE(told);
  // The image was chosen on page 1, but the change has to name page 2 too; the order of the two
  // does not matter.
  EXPECT_THAT(told->pages, UnorderedElementsAre(1, 2));
}

TEST_P(ObjectRemovalTest, FlattensTheChosenFieldsAndAnnotationsAndLeavesTheRest) {
  TDocItem& document = Open("form.pdf", FormPage());
  // Drawn before the change, as the measure for the comparisons at the end.
  const test::Picture shown = test::PopplerPicture(Saved(document));
  PageObjectList list = Listed(document);
  // "Kept" is text of the page already: choosing it with the others must neither fail nor remove
  // it.
  ASSERT_TRUE(FlattenSelectedObjects(workspace_, document, 1, list, Find(list, {"second", "Square", "Kept"})));
  EXPECT_EQ(document.History().Snapshots().back().reason, Tr("Aplanissement d'objets"));
  const std::vector<std::string> after = Names(document);
  EXPECT_THAT(after, testing::Not(testing::Contains("field:second")));
  EXPECT_THAT(after, testing::Not(testing::Contains("Square:Square")));
  EXPECT_THAT(after, testing::Contains("field:first"));
  EXPECT_THAT(after, testing::Contains("Text:Note"));
  EXPECT_THAT(after, testing::Contains("text:Kept"));
  const std::string saved = Saved(document);
  EXPECT_TRUE(test::IsSoundPdf(saved));
  const test::Picture flat = test::PopplerPicture(saved);
  // The square's box runs from (150, 10) to (170, 30), so its middle is (160, 20) up from the
  // bottom, which is row 180 of a picture 200 high.
  EXPECT_TRUE(flat.At(160, 180).Near(test::Rgb{0, 0, 255})) << "the square is now drawn by the page";
  EXPECT_TRUE(flat.At(160, 180).Near(shown.At(160, 180)));
  // An equal count shows that no ink was lost and none added anywhere on the page.
  EXPECT_EQ(flat.Ink(), shown.Ink());
}

}  // namespace
}  // namespace veldomark::app

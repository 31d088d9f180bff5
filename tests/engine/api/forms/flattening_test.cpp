/*
 * Builds small forms, some through the engine and some as raw PDF text, flattens them and judges
 * the result on saved copies. The fixture's helpers save the document anew at each call and hand
 * it to outside tools, so an expectation covers what reaches the file and not just the engine's
 * own state. Flattening takes a field out of the form while its look stays on the page, so the
 * tests compare pixels or text and count the fields and annotations left. Two tests near the end
 * cover what a button keeps and how tab order is counted.
 */
#include "tests/engine/api/forms/form_fixture.h"

namespace veldomark::test {
namespace {

TEST_F(FormTest, FlatteningChangesNothingThatIsSeen) {
  for (const bool all_at_once : {true, false}) {
    Load(ForeignForm());
    pdf_.SetFormFieldValue(kName, u"Zoé");
    pdf_.SetFormFieldBounds(kName, 0, 140, 50, 75);  // Under the widgets that follow it.
    pdf_.SetFormFieldBackgroundColor(kName, 0, 1, 1);
    // Taken after the edits above, so that flattening is compared with the edited form and not
    // with the loaded one.
    const Picture before[] = {Page(1), Page(2)};
    if (all_at_once) {
      EXPECT_EQ(pdf_.FlattenAllFormFields(0), 1);
      EXPECT_THAT(Saved(), Not(HasSubstr("/AcroForm")));
    } else {
      // A field whose widgets are separate kids is refused as a whole; its widgets are flattened
      // one by one below.
      EXPECT_EQ(pdf_.FlattenFormField(kTwice), 0);
      // Each title is looked up just before use, because flattening shortens the list of fields.
      // The title "twice." stands for either widget, so the second lookup must find the one that
      // is left.
      for (const auto* title : {u"group.name", u"twice.", u"twice.", u"colour", u"turned", u"hidden"}) {
        EXPECT_EQ(pdf_.FlattenFormField(pdf_.FindFormFieldByTitle(title)), 1);
      }
    }
    // Of eight fields, six were flattened one by one; the parents "group" and "twice" remain.
    EXPECT_EQ(pdf_.FormFieldCount(), all_at_once ? 0 : 2);
    // Some of the widgets lie on page 2, yet flattening must not leave that page selected.
    EXPECT_EQ(pdf_.SelectedPage(), 1);
    for (const int page : {1, 2}) {
      EXPECT_EQ(Page(page), before[page - 1]);
      EXPECT_EQ(AnnotationCount(page), 0);
    }
  }
}

TEST_F(FormTest, UpdatingBeforeFlatteningDrawsTheValueThatTheAppearanceLacks) {
  PdfBuilder builder;
  // The stream holds nothing but a PDF comment, so it is a valid appearance that draws no text.
  const std::string stale = builder.AddStream("/Subtype/Form/BBox[0 0 100 20]", "% Drawn before the value changed.");
  const std::string field = builder.Add("<</FT/Tx/T(stale)/V(Neuf)/F 4/Rect[10 100 110 120]/AP<</N " + stale + ">>>>");
  builder.AddPage("", "/Annots[" + field + "]");
  builder.AddToCatalog("/AcroForm<</Fields[" + field + "]/DA(/Helv 10 Tf 0 g)>>");
  for (const bool update : {false, true}) {
    Load(builder.Build());
    // Plain flattening keeps the empty appearance, so the page has no text; updating first draws
    // "Neuf" from /V.
    EXPECT_EQ(update ? pdf_.UpdateAndFlattenFormField(1) : pdf_.FlattenFormField(1), 1);
    EXPECT_EQ(pdf_.FormFieldCount(), 0);
    EXPECT_EQ(PdfText(Saved()), update ? "Neuf" : "") << update;
  }
}

TEST_F(FormTest, AButtonKeepsItsCaptionIconAndFont) {
  const int button = Add(u"bouton", kPushButton, 190, 60, 30);
  EXPECT_EQ(pdf_.SetFormFieldCaption(button, u"Envoyer"), 1);
  EXPECT_EQ(pdf_.GetFormFieldCaption(button), u"Envoyer");
  EXPECT_EQ(pdf_.GetFormFieldCaptionEx(button, 2), u"");
  // The document starts with one page, so page 2 has to be made before it can be captured as an
  // icon.
  pdf_.NewPage();
  const int icon = pdf_.CapturePage(2);
  EXPECT_EQ(pdf_.SetFormFieldIcon(button, 3, icon), 0);
  EXPECT_EQ(pdf_.SetFormFieldIcon(button, 0, icon), 1);
  EXPECT_THAT(Source(button), HasSubstr("/CA(Envoyer)"));
  // Source() strips blanks, so a reference such as "/I 12 0 R" reads "/I120R".
  EXPECT_THAT(Source(button), testing::ContainsRegex("/I[0-9]+0R"));
  const int courier = pdf_.AddFormFont(pdf_.AddStandardFont(0));
  // Form fonts are numbered from 1, so the newest one's number equals the count and courier + 1 is
  // out of range.
  EXPECT_EQ(pdf_.GetFormFontCount(), courier);
  EXPECT_EQ(pdf_.SetFormFieldFont(button, courier + 1), 0);
  EXPECT_EQ(pdf_.SetFormFieldFont(button, courier), 1);
  EXPECT_EQ(pdf_.GetFormFieldFontName(button), u"Courier");
  EXPECT_EQ(PdfText(Saved()), "Envoyer");
  EXPECT_THAT(OutputOnPdf(Saved(), {"pdffonts", "{}"}), HasSubstr("Courier"));
}

TEST_F(FormTest, FlatteningKeepsValuesThatWereNeverDrawn) {
  const int text = Add(u"text", kText, 190), box = Add(u"box", kCheckbox, 100, 20, 20);
  pdf_.SetFormFieldValue(text, u"kept");
  pdf_.SetFormFieldValue(box, u"Yes");
  // Goes after the values are set, so that flattening has only the values to draw from.
  for (const int index : {text, box}) pdf_.RemoveAppearanceStream(index);
  pdf_.FlattenAllFormFields(0);
  EXPECT_EQ(PdfText(Saved()), "kept ✔");

  // The form is empty after the flattening above, so this field gets index 1, which the calls
  // below rely on.
  pdf_.SetFormFieldValue(Add(u"later", kText, 50), u"old");
  pdf_.SetNeedAppearances(1);
  pdf_.SetFormFieldValue(1, u"new");
  // Json() saves the document between setting the value and flattening; the field must survive
  // that with its new value.
  EXPECT_THAT(Json(), HasSubstr("later"));
  pdf_.FlattenFormField(1);
  EXPECT_EQ(PdfText(Saved()), "kept ✔ new");
}

TEST_F(FormTest, AFieldInALayerStaysInItWhenFlattened) {
  const int text = Add(u"text", kText, 190), layer = pdf_.NewOptionalContentGroup(u"layer");
  pdf_.SetFormFieldBackgroundColor(text, 1, 0, 0);
  EXPECT_EQ(pdf_.SetFormFieldOptional(text, layer), 1);
  pdf_.FlattenFormField(text);
  // The field spans 170 to 190 points from the bottom, and ColorAt counts y from there, so 180 is
  // its middle.
  EXPECT_EQ(ColorAt(Page(), 50, 180), kRed);
  pdf_.SetOptionalContentGroupVisible(layer, 0);
  EXPECT_EQ(Page().Ink(), 0);
}

// With option 0 the radio group takes one place: radio 1, text 2, "one" 3, "two" 4. With option 1
// each button counts, so text comes fourth. The parent "boxes" takes no place in either count.
TEST_F(FormTest, TabOrderCountsARadioGroupOnce) {
  const int radio = pdf_.NewFormField(u"radio", kRadio);
  for (const auto* state : {u"a", u"b", u"c"}) pdf_.AddFormFieldSub(radio, state);
  const int text = pdf_.NewFormField(u"text", kText), parent = pdf_.NewFormField(u"boxes", kParent);
  pdf_.NewChildFormField(parent, u"one", kCheckbox);
  const int last_box = pdf_.NewChildFormField(parent, u"two", kCheckbox);
  EXPECT_EQ(pdf_.GetFormFieldTabOrderEx(radio, 0), 1);
  EXPECT_EQ(pdf_.GetFormFieldTabOrderEx(text, 0), 2);
  EXPECT_EQ(pdf_.GetFormFieldTabOrderEx(last_box, 0), 4);
  EXPECT_EQ(pdf_.GetFormFieldTabOrderEx(text, 1), 4);

  // Places run from 1 to 6, for three buttons, one text field and two boxes; 0 and 7 fall just
  // outside.
  EXPECT_EQ(pdf_.SetFormFieldTabOrder(text, 0) + pdf_.SetFormFieldTabOrder(text, 7), 0);
  EXPECT_EQ(pdf_.SetFormFieldTabOrder(text, 1), 1);
  EXPECT_EQ(pdf_.GetFormFieldTabOrder(text), 1);
  // With text moved to the front, the buttons take places 2, 3 and 4.
  EXPECT_EQ(pdf_.GetFormFieldTabOrder(pdf_.GetFormFieldKidTempIndex(radio, 3)), 4);
}

/// A nested signature with a separate widget on page 2, and on page 1 a stray widget whose title is the full name.
TEST_F(FormTest, ASignatureIsDrawnOnThePageThatListsItsWidget) {
  PdfBuilder pdf;
  // Parent and kid refer to each other, so both numbers are needed before either dictionary is
  // written.
  const std::string parent = pdf.Reserve(), kid = pdf.Reserve();
  const std::string look = pdf.AddStream("/Subtype/Form/BBox[0 0 20 20]", "1 0 0 rg 0 0 20 20 re f");
  const std::string widget =
      pdf.Add("<</Subtype/Widget/Parent " + kid + "/F 4/Rect[50 50 70 70]/AP<</N " + look + ">>>>");
  pdf.Set(parent, "<</T(sigs)/Kids[" + kid + "]>>");
  pdf.Set(kid, "<</T(s)/FT/Sig/Parent " + parent + "/Kids[" + widget + "]>>");
  pdf.AddPage("", "/Annots[" + pdf.Add("<</Subtype/Widget/T(sigs.s)/FT/Tx/F 4/Rect[0 0 1 1]>>") + "]");
  pdf.AddPage("", "/Annots[" + widget + "]");
  pdf.AddToCatalog("/AcroForm<</SigFlags 3/Fields[" + parent + "]>>");
  Load(pdf.Build());
  EXPECT_EQ(pdf_.FlattenAllFormFields(0), 1);
  // The stray widget shares the signature's full name; matching by title would put the red square
  // on this page.
  EXPECT_EQ(Page(1).Ink(), 0);
  EXPECT_EQ(ColorAt(Page(2), 60, 60), kRed);
  EXPECT_EQ(AnnotationCount(2), 0);
}

}  // namespace
}  // namespace veldomark::test

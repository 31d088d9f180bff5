// Texts that fields' and free texts' appearances draw: typing sets the value, caption or contents that they show, and
// a move takes the widget or the annotation.
#include "app/editing/content/shown_texts.h"

#include <gmock/gmock.h>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/content/page_object.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

constexpr const char* kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

// The two parts are set independently, so a case can let the appearance draw something else than
// the value says.
struct Widget {
  std::string entries;  ///< The field's own: /FT, /Ff, /V, /Opt, /MK.
  std::string shown;    ///< What its appearance draws.
};

/// One page whose only texts are drawn by the widgets' appearances, each widget 150 x 20 pt, one under another.
std::string FormWith(const std::vector<Widget>& widgets) {
  test::PdfBuilder builder;
  const std::string font = builder.Add(kHelvetica);
  // The array is reserved before the page because the page names it and every widget names the
  // page in its /P; it is filled once all widgets exist.
  const std::string annotations = builder.Reserve();
  const std::string page = builder.AddPage("", "/MediaBox [0 0 400 400] /Annots " + annotations);
  std::string fields;
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    // The text goes unescaped into a literal string, so a case has to keep to characters that such
    // a string takes as they are.
    const std::string look = builder.AddStream(
        "/Type /XObject /Subtype /Form /BBox [0 0 150 20] /Resources << /Font << /Helv " + font + " >> >>",
        "/Tx BMC BT /Helv 12 Tf 2 6 Td (" + widgets[i].shown + ") Tj ET EMC");
    // Bottoms run 300, 260, 220: widgets 20 pt high with 20 pt between them, so their texts stay
    // apart.
    const int bottom = 300 - 40 * static_cast<int>(i);
    fields += builder.Add("<< /Type /Annot /Subtype /Widget /T (F" + std::to_string(i) + ") /Rect [50 " +
                          std::to_string(bottom) + " 200 " + std::to_string(bottom + 20) + "] /F 4 /P " + page +
                          " /DA (/Helv 12 Tf 0 g) /AP << /N " + look + " >> " + widgets[i].entries + " >>") +
              " ";
  }
  builder.Set(annotations, "[" + fields + "]");
  // Each object is field and widget in one, so the same references serve /Annots and /Fields. /DR
  // is where the font name in /DA is looked up when an appearance is drawn anew.
  builder.AddToCatalog("/AcroForm << /Fields [" + fields + "] /DR << /Font << /Helv " + font +
                       " >> >> /DA (/Helv 12 Tf 0 g) >>");
  return builder.Build();
}

struct ListedForm {
  // Units and origin are set before the page is selected and listed, and the tree is loaded from
  // the page's content before ListPageObjects takes it. A failed load is only recorded, since an
  // ASSERT cannot be used in a constructor; the tests then stop at the text that they do not find.
  explicit ListedForm(const std::string& pdf) {
    EXPECT_TRUE(engine.LoadFromString(pdf, u""));
    engine.SetMeasurementUnits(0);
    engine.SetOrigin(0);
    frame = SelectEditorPage(engine, 1).value_or(PageFrame{});
    tree = ContentTree::Load(engine.GetPageContentToString());
    objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  }

  // Finds the first text with this title, runs of white space counted as one space. The pointer
  // goes into objects and holds only while that vector is neither resized nor destroyed. When
  // nothing matches, the failure is recorded here and the caller has to stop on the null.
  PageObject* Text(const QString& title) {
    for (PageObject& o : objects) {
      if (o.kind == ObjectKind::kText && o.title.simplified() == title) return &o;
    }
    ADD_FAILURE() << "no text " << title.toStdString();
    return nullptr;
  }

  TZaltoPDF engine;
  PageFrame frame;
  ContentTree tree;
  std::vector<PageObject> objects;
};

TEST(ShownTextsTest, OnlyTextsThatAWholeOneLineValueOrCaptionShowsAreEditable) {
  struct Case {
    const char* what;
    Widget widget;
    bool editable;
  };
  // In the /Ff values, 131072 turns a choice into a combo box and 65536 a button into a push
  // button; 1, 4096 and 8192 make a text field read-only, multi-line and a password field. A
  // choice without the flag is a list box.
  const Case cases[] = {
      {"text field", {"/FT /Tx /V (Jane Doe)", "Jane Doe"}, true},
      {"combo box", {"/FT /Ch /Ff 131072 /Opt [(Red) (Blue)] /V (Red)", "Red"}, true},
      {"push button", {"/FT /Btn /Ff 65536 /MK << /CA (Send) >>", "Send"}, true},
      {"several lines", {"/FT /Tx /Ff 4096 /V (Long note)", "Long note"}, false},
      {"read-only", {"/FT /Tx /Ff 1 /V (Fixed)", "Fixed"}, false},
      {"password", {"/FT /Tx /Ff 8192 /V (secret)", "secret"}, false},
      {"list box", {"/FT /Ch /Opt [(North) (South)] /V (North)", "North"}, false},
      // A format action shows what the value is not: typing would make value and picture disagree further.
      {"formatted", {"/FT /Tx /V (1234.5)", "1,234.50"}, false},
      {"formatted by a script", {"/FT /Tx /AA << /F << /S /JavaScript /JS (event.value = 'Hi';) >> >>", "Hi"}, false},
      // A keystroke action only checks what is typed: what the field shows is its value.
      {"checked by a script", {"/FT /Tx /V (12) /AA << /K << /S /JavaScript /JS (1;) >> >>", "12"}, true},
  };
  for (const Case& c : cases) {
    ListedForm form(FormWith({c.widget}));
    const PageObject* text = form.Text(QString::fromStdString(c.widget.shown));
    ASSERT_TRUE(text) << c.what;
    // A fixed text has shown set as well: that is where the reason for the refusal is kept.
    ASSERT_TRUE(text->shown) << c.what;
    EXPECT_EQ(text->editable, c.editable) << c.what;
    EXPECT_EQ(text->shown->refusal.isEmpty(), c.editable) << c.what << ": a text that stays fixed says why";
    if (!c.editable) {
      // The writer is called although the text is marked as not editable, since it must refuse by
      // itself, store nothing and give the very reason that the listing holds.
      const ContentEditOutcome outcome = RetypeText(form.engine, form.frame, form.tree, *text, "Other");
      EXPECT_FALSE(outcome.stored) << c.what;
      EXPECT_EQ(outcome.message, text->shown->refusal) << c.what;
    }
  }
}

TEST(ShownTextsTest, RetypingSetsTheValueAndCaptionThatTheAppearanceIsDrawnFrom) {
  const std::string pdf = FormWith({{"/FT /Tx /V (Jane Doe)", "Jane Doe"},
                                    {"/FT /Ch /Ff 131072 /Opt [(Red) (Blue)] /V (Red)", "Red"},
                                    {"/FT /Btn /Ff 65536 /MK << /CA (Send) >>", "Send"}});
  ListedForm form(pdf);
  // Only the first pair names its type, from which the others in bare braces take theirs. Its new
  // value contains parentheses, which delimit strings in a PDF, so they must be written in a way
  // that keeps them as text.
  for (const auto& [old_text, new_text] : {std::pair{"Jane Doe", "Doe (Jane)"}, {"Red", "Blue"}, {"Send", "Go"}}) {
    const PageObject* text = form.Text(old_text);
    ASSERT_TRUE(text);
    // The form is not listed again between the rounds, so a retyping must leave the tree and the
    // entries of the other texts fit for use.
    const ContentEditOutcome outcome = RetypeText(form.engine, form.frame, form.tree, *text, new_text);
    EXPECT_TRUE(outcome.stored) << old_text << ": " << outcome.message.toStdString();
  }
  // Fields are numbered from 1 in the order of the widgets. The button is asked for its caption,
  // as it was given no value.
  EXPECT_EQ(form.engine.GetFormFieldValue(1), u"Doe (Jane)");
  EXPECT_EQ(form.engine.GetFormFieldValue(2), u"Blue");
  EXPECT_EQ(form.engine.GetFormFieldCaption(3), u"Go");

  const std::string saved = form.engine.SaveToString();
  EXPECT_TRUE(test::IsSoundPdf(saved));
  // Read from the saved page: a value set without a new appearance would still show the old words
  // here.
  const std::string shown = test::PdfText(saved, 1);
  for (const char* text : {"Doe (Jane)", "Blue", "Go"}) EXPECT_THAT(shown, testing::HasSubstr(text));
  for (const char* text : {"Jane Doe", "Red", "Send"}) EXPECT_THAT(shown, testing::Not(testing::HasSubstr(text)));
  ListedForm again(saved);
  const PageObject* retyped = again.Text("Doe (Jane)");
  ASSERT_TRUE(retyped);
  EXPECT_TRUE(retyped->editable) << "the new appearance shows the new value, which can be typed into again";
}

TEST(ShownTextsTest, ADropDownListTakesOnlyAValueItOffersUnlessItTakesItsOwn) {
  // The fields differ only in /Ff: 393216 is 131072 for the combo box plus 262144, which lets the
  // user type a value that /Opt does not offer.
  const std::string pdf = FormWith({{"/FT /Ch /Ff 131072 /Opt [(Red) (Blue)] /V (Red)", "Red"},
                                    {"/FT /Ch /Ff 393216 /Opt [(Red) (Blue)] /V (Red)", "Red"}});
  struct Case {
    const char* typed;
    int field;
    bool taken;
    const char16_t* value;
  };
  const Case cases[] = {
      {"Green", 1, false, u"Red"},  // Not offered: the field keeps its value.
      {"Blue", 1, true, u"Blue"},
      {"Green", 2, true, u"Green"},  // An editable list takes its own values too.
  };
  for (const Case& c : cases) {
    // A new form for every case, because a retyping that is taken changes the value from which the
    // next would start.
    ListedForm form(pdf);
    // Both fields show "Red", and Text would find only the first. Collected in list order, the
    // text of field 1 is at 0 and that of field 2 at 1.
    std::vector<PageObject*> shown;
    for (PageObject& o : form.objects)
      if (o.kind == ObjectKind::kText && o.title.simplified() == "Red") shown.push_back(&o);
    ASSERT_EQ(shown.size(), 2u);
    const ContentEditOutcome outcome =
        RetypeText(form.engine, form.frame, form.tree, *shown[static_cast<std::size_t>(c.field - 1)], c.typed);
    EXPECT_EQ(outcome.stored, c.taken) << c.typed;
    if (!c.taken) {
      EXPECT_THAT(outcome.message.toStdString(), testing::HasSubstr(c.typed)) << "says why";
    }
    EXPECT_EQ(form.engine.GetFormFieldValue(c.field), c.value) << c.typed;
  }
}

TEST(ShownTextsTest, MovingTakesTheWidgetWithItsAppearanceAsItIs) {
  // The appearance places the text where the engine's own drawing would not: a drawn-again one would move it.
  ListedForm form(FormWith({{"/FT /Tx /V (Jane Doe)", "Jane Doe"}}));
  PageObject* text = form.Text("Jane Doe");
  ASSERT_TRUE(text);
  // A copy, because the move also updates the corners in *text, which are compared with a new
  // reading further down.
  const Corners before = text->corners;
  const ContentEditOutcome outcome =
      TransformContentObject(form.engine, form.frame, form.tree, *text, Matrix::Translation(9, -9));
  ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
  EXPECT_EQ(form.engine.GetFormFieldValue(1), u"Jane Doe");

  ListedForm moved(form.engine.SaveToString());
  const PageObject* again = moved.Text("Jane Doe");
  ASSERT_TRUE(again);
  const Point expected{before.bottom_left.x + 9, before.bottom_left.y - 9};
  EXPECT_NEAR(again->corners.bottom_left.x, expected.x, 0.01);
  EXPECT_NEAR(again->corners.bottom_left.y, expected.y, 0.01);
  EXPECT_TRUE(again->corners.Matches(text->corners, 0.01)) << "the corners kept follow the move";
  // The widget's left edge was 50, so the move by 9 takes it to 59: the rectangle itself moved,
  // not only the text in it.
  EXPECT_NEAR(moved.engine.GetFormFieldBound(1, 0), 59, 1e-6);
}

/// One page with free-text annotations 150 x 40 pt, one under another, each given its entries and the lines that its
/// appearance draws.
std::string NotesWith(const std::vector<std::pair<std::string, std::vector<std::string>>>& notes) {
  test::PdfBuilder builder;
  const std::string font = builder.Add(kHelvetica);
  std::string annotations;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    std::string lines;
    for (std::size_t l = 0; l < notes[i].second.size(); ++l) {
      // Lines are 14 pt apart, the first at 26 and the second at 12. The words are inserted
      // unescaped, which the split line below uses: its "Coucou) Tj 60 0 Td (Scrib" closes the
      // string, moves on by 60 and opens another.
      lines += "BT /Helv 12 Tf 2 " + std::to_string(26 - 14 * static_cast<int>(l)) + " Td (" + notes[i].second[l] +
               ") Tj ET ";
    }
    const std::string look = builder.AddStream(
        "/Type /XObject /Subtype /Form /BBox [0 0 150 40] /Resources << /Font << /Helv " + font + " >> >>", lines);
    const int bottom = 300 - 60 * static_cast<int>(i);
    annotations +=
        builder.Add("<< /Type /Annot /Rect [50 " + std::to_string(bottom) + " 200 " + std::to_string(bottom + 40) +
                    "] /F 4 /DA (/Helv 12 Tf 0 g) /AP << /N " + look + " >> " + notes[i].first + " >>") +
        " ";
  }
  builder.AddPage("", "/MediaBox [0 0 400 400] /Annots [" + annotations + "]");
  return builder.Build();
}

TEST(ShownTextsTest, AFreeTextsLineIsRetypedInItsContents) {
  struct Case {
    const char* what;
    std::string entries;
    std::vector<std::string> lines;  ///< As its appearance draws them.
    const char* listed;
    const char* retyped;  ///< Nothing when it stays fixed.
    std::u16string contents;
  };
  // The contents of two lines come in with \r between them and are expected back with \n: only the
  // line that was retyped gets new words.
  const Case cases[] = {
      {"whole contents", "/Subtype /FreeText /Contents (Call me)", {"Call me"}, "Call me", "Call (you)", u"Call (you)"},
      {"a line of several",
       "/Subtype /FreeText /Contents (First line\rand second)",
       {"First line", "and second"},
       "and second",
       "and third",
       u"First line\nand third"},
      // The words of one line, which the extraction splits at a wide gap.
      {"split line",
       "/Subtype /FreeText /Contents (Coucou Scrib)",
       {"Coucou) Tj 60 0 Td (Scrib"},
       "Coucou Scrib",
       "Scrib Coucou",
       u"Scrib Coucou"},
      // Without contents, the appearance is all that the note says.
      {"appearance only", "/Subtype /FreeText", {"Only drawn"}, "Only drawn", "Now said", u"Now said"},
      {"stale appearance",
       "/Subtype /FreeText /Contents (Old words)",
       {"Stale picture"},
       "Stale picture",
       nullptr,
       u"Old words"},
      {"other annotation", "/Subtype /Square /Contents (Boxed)", {"Boxed"}, "Boxed", nullptr, u"Boxed"},
  };
  for (const Case& c : cases) {
    ListedForm page(NotesWith({{c.entries, c.lines}}));
    const PageObject* text = page.Text(c.listed);
    ASSERT_TRUE(text && text->shown) << c.what;
    EXPECT_EQ(text->editable, c.retyped != nullptr) << c.what;
    EXPECT_EQ(text->shown->refusal.isEmpty(), c.retyped != nullptr) << c.what << ": a text that stays fixed says why";
    // A null marks a text that must stay fixed, so any words will do there to provoke the refusal.
    const ContentEditOutcome outcome =
        RetypeText(page.engine, page.frame, page.tree, *text, c.retyped ? c.retyped : "Other");
    EXPECT_EQ(outcome.stored, c.retyped != nullptr) << c.what << ": " << outcome.message.toStdString();
    // Checked before the fixed cases are left, because a refused retyping must keep the contents
    // as they were.
    EXPECT_EQ(page.engine.GetAnnotStrProperty(1, 102), c.contents) << c.what;
    if (!c.retyped) continue;
    const std::string saved = page.engine.SaveToString();
    EXPECT_TRUE(test::IsSoundPdf(saved)) << c.what;
    EXPECT_THAT(test::PdfText(saved, 1), testing::HasSubstr(c.retyped)) << c.what;
    EXPECT_THAT(test::PdfText(saved, 1), testing::Not(testing::HasSubstr(c.listed))) << c.what;
  }
}

TEST(ShownTextsTest, AFreeTextRetypedKeepsTheLookItShowed) {
  // No border entries, whose default is a border that the old appearance did not draw; its text red, as the style
  // string says where the default appearance says black.
  test::PdfBuilder builder;
  const std::string font = builder.Add(kHelvetica);
  const std::string look = builder.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 150 40] /Resources << /Font << /Helv " + font + " >> >>",
      "1 0 0 rg BT /Helv 12 Tf 2 14 Td (Red note) Tj ET");
  const std::string note = builder.Add(
      "<< /Type /Annot /Subtype /FreeText /Rect [50 300 200 340] /F 4 /Contents (Red note) "
      "/DA (/Helv 12 Tf 0 g) /DS (font: Helvetica 12pt; color:#FF0000) /AP << /N " +
      look + " >> >>");
  builder.AddPage("", "/MediaBox [0 0 400 400] /Annots [" + note + "]");
  ListedForm page(builder.Build());
  const PageObject* text = page.Text("Red note");
  ASSERT_TRUE(text);
  ASSERT_TRUE(RetypeText(page.engine, page.frame, page.tree, *text, "note Red").stored);
  const std::string saved = page.engine.SaveToString();
  EXPECT_THAT(test::PdfText(saved, 1), testing::HasSubstr("note Red"));
  const test::Picture picture = test::PopplerPicture(saved);
  // The note's /Rect reaches from 300 to 340 on a page 400 high, so its picture covers rows 60 to
  // 99 and columns 50 to 199. Red text blended with white keeps its red channel high, so a channel
  // below 128 comes from black or other dark ink.
  int red = 0, dark = 0;
  for (int y = 60; y < 100; ++y) {
    for (int x = 50; x < 200; ++x) {
      const test::Rgb pixel = picture.At(x, y);
      red += pixel.Near(test::kRed, 60);
      dark += pixel.red < 128;
    }
  }
  EXPECT_GT(red, 20) << "its text stays red";
  EXPECT_EQ(dark, 0) << "no black border, no black text";
}

TEST(ShownTextsTest, AFreeTextsRetypedTextIsItsOwnAndItsBoxMoves) {
  ListedForm page(NotesWith({{"/Subtype /FreeText /Contents (Call me)", {"Call me"}}}));
  // Drawn again, the note would lose what no font has.
  const QString unknown = QString::fromUcs4(U"\U0010FFFD", 1);
  // A refusal has to leave contents, tree and listing as they were: the next retyping starts from
  // the same page and looks up "Call me" again.
  const ContentEditOutcome refused = RetypeText(page.engine, page.frame, page.tree, *page.Text("Call me"), unknown);
  EXPECT_FALSE(refused.stored);
  EXPECT_TRUE(refused.message.contains(unknown)) << refused.message.toStdString();
  EXPECT_EQ(page.engine.GetAnnotStrProperty(1, 102), u"Call me");

  const ContentEditOutcome retyped =
      RetypeText(page.engine, page.frame, page.tree, *page.Text("Call me"), "Call (you)");
  ASSERT_TRUE(retyped.stored) << retyped.message.toStdString();
  EXPECT_EQ(page.engine.GetAnnotStrProperty(1, 102), u"Call (you)");

  ListedForm again(page.engine.SaveToString());
  EXPECT_TRUE(test::IsSoundPdf(again.engine.SaveToString()));
  const std::string shown = test::PdfText(again.engine.SaveToString(), 1);
  EXPECT_THAT(shown, testing::HasSubstr("Call (you)"));
  EXPECT_THAT(shown, testing::Not(testing::HasSubstr("Call me")));
  PageObject* text = again.Text("Call (you)");
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->editable) << "the new appearance shows the new contents, which can be typed into again";

  // Taken from the saved and reloaded note, because the redrawn text need not stand where the
  // first appearance had it.
  const Corners before = text->corners;
  const ContentEditOutcome moved =
      TransformContentObject(again.engine, again.frame, again.tree, *text, Matrix::Translation(9, -9));
  ASSERT_TRUE(moved.stored) << moved.message.toStdString();
  ListedForm after(again.engine.SaveToString());
  const PageObject* placed = after.Text("Call (you)");
  ASSERT_TRUE(placed);
  EXPECT_NEAR(placed->corners.bottom_left.x, before.bottom_left.x + 9, 0.01);
  EXPECT_NEAR(placed->corners.bottom_left.y, before.bottom_left.y - 9, 0.01);
  // The note's box started at 50 and must end at 59, moved along with its text.
  EXPECT_NEAR(after.engine.GetAnnotDblProperty(1, 105), 59, 1e-6);
}

}  // namespace
}  // namespace veldomark::app

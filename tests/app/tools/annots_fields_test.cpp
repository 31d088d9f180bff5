/*
 * Runs the annotation and form commands on PDFs built in memory and has outside tools judge what
 * they leave: Python reads the tables, qpdf the structure and Poppler the picture. The commands
 * ask questions while they run, so a test first gives the answers with `user_.Will`, then calls
 * the command, then takes the messages with `user_.TakeShown`, which leaves none for the next
 * step. An `EngineScope` gives access to the loaded document, and each one here is closed before
 * another command runs.
 */
#include <gmock/gmock.h>

#include <QFileInfo>

#include "app/model/util/files.h"
#include "app/tools/annotations/annot_commands.h"
#include "app/tools/fields/field_commands.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark::app {
namespace {

using namespace test;
using enum Answer;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Matches a part of a message, so a test need not repeat its whole wording.
MATCHER_P(Says, text, "") { return arg.contains(text); }

// A raw string, so `\n` is still a backslash and a letter here; the PDF's own string syntax turns
// it into a line break. Quotes and line breaks try the CSV writing, and the angle brackets try the
// XML.
constexpr char kTricky[] = R"(a "quoted" <tag>\nsecond line)";

// `colour` is the three operands that `rg` takes, such as "0 0 1" for blue. The square fills its
// box, so the drawing is the same size as the annotations that use it.
std::string Square(PdfBuilder& builder, const char* colour) {
  return builder.AddStream("/Type/XObject /Subtype/Form /BBox[0 0 20 20]", std::string(colour) + " rg 0 0 20 20 re f");
}

// A blue annotation, 20 points square, with its left edge at `x`. An empty `name` leaves out the
// `/NM` key altogether. `contents` goes between the brackets as it is, so it must already be valid
// inside a PDF string.
std::string Note(PdfBuilder& builder, int x, const std::string& name, const std::string& contents) {
  return builder.Add("<</Type/Annot /Subtype/Square /Rect[" + std::to_string(x) + " 10 " + std::to_string(x + 20) +
                     " 30] /Contents (" + contents + ") /T (Moi) /Subj (Sujet)" +
                     (name.empty() ? "" : " /NM (" + name + ")") + " /AP <</N " + Square(builder, "0 0 1") + ">> >>");
}

/// Prints the rows of a CSV file and the texts of an XML one, as Python's own modules read them.
std::string ReadTable(const QString& path) {
  // The `utf-8-sig` encoding drops a byte order mark, which would otherwise stick to the first
  // cell, and `newline=''` keeps the line breaks inside quoted cells. An XML field without text
  // becomes an empty string, so both formats print alike and one set of expectations serves for
  // both.
  return OutputOf({"python3", "-c", R"(
import csv, sys, xml.etree.ElementTree as tree
path = sys.argv[1]
if path.endswith('.csv'):
    rows = list(csv.reader(open(path, encoding='utf-8-sig', newline='')))
else:
    rows = [[field.text or '' for field in record] for record in tree.parse(path).getroot()]
print(repr(rows))
)",
                   path.toStdString()});
}

// Adds just the full path of a file in the test's own folders, where the tables are written.
class AnnotsAndFields : public WorkspaceFixture {
 protected:
  QString Path(const QString& name) const { return folders_.PathOf(name); }
};

// The first document has two unnamed notes and N1, the second has N1 and an unnamed note. Unnamed
// notes must not be merged for having the same empty name, while the two called N1 share a row.
TEST_F(AnnotsAndFields, EveryAnnotationGetsARowAndEqualNamesShareOneAcrossDocuments) {
  PdfBuilder first;
  first.AddPage("", "/Annots[" + Note(first, 10, "", kTricky) + " " + Note(first, 40, "", "second") + " " +
                        Note(first, 70, "N1", "named in A") + "]");
  PdfBuilder second;
  second.AddPage("", "/Annots[" + Note(second, 10, "N1", "named in B") + " " + Note(second, 40, "", "loose") + "]");
  const TDocItem& a = Open("A.pdf", first.Build());
  const TDocItem& b = Open("B.pdf", second.Build());

  for (const QString name : {"annots.csv", "annots.xml"}) {
    SCOPED_TRACE(name.toStdString());
    user_.Will({Path(name), kNo});
    TAnnotCommands(workspace_).ExtractAnnots({{a.Id(), {1}}, {b.Id(), {1}}});
    EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("L'extraction des annotations est effectuée")));
    const std::string rows = ReadTable(Path(name));
    // One column for the name, then four for each document, with the document's own name over the
    // first of its four.
    EXPECT_THAT(rows, HasSubstr("['Documents', 'A', '', '', '', 'B', '', '', '']"));
    EXPECT_THAT(rows, HasSubstr("['', 'Moi', 'Sujet', 'a \"quoted\" <tag>\\nsecond line'"));
    EXPECT_THAT(rows, HasSubstr("'second'"));
    EXPECT_THAT(rows, HasSubstr("['N1', 'Moi', 'Sujet', 'named in A', '', 'Moi', 'Sujet', 'named in B'"));
    // A note of the second document alone: an empty name, four empty cells for the first document,
    // then its values.
    EXPECT_THAT(rows, HasSubstr("['', '', '', '', '', 'Moi', 'Sujet', 'loose'"));
    // The printed list opens one bracket for itself and one for each row: the heading and four
    // rows for five notes, since N1 takes one row for two.
    EXPECT_EQ(std::ranges::count(rows, '['), 1 + 5);
  }

  // A cancelled extraction writes nothing and says nothing.
  user_.cancel_at_percent = 50;
  // Only the path is given this time: the extraction stops halfway, before there is a finished
  // file to ask about.
  user_.Will({Path("cancelled.csv")});
  TAnnotCommands(workspace_).ExtractAnnots({{a.Id(), {1}}, {b.Id(), {1}}});
  EXPECT_THAT(user_.TakeShown(), ElementsAre());
  EXPECT_FALSE(QFileInfo::exists(Path("cancelled.csv")));
}

// Flattening draws the annotations into the page, so the page must look the same while the
// `/Annots` key is gone.
TEST_F(AnnotsAndFields, FlatteningKeepsThePictureAndLeavesNoAnnotation) {
  PdfBuilder builder;
  builder.AddPage("", "/Annots[" + Note(builder, 10, "", "x") + " " + Note(builder, 50, "N", "y") + "]");
  const std::string pdf = builder.Build();
  TDocItem& document = Open("flat.pdf", pdf);
  user_.Will({kYes});
  TAnnotCommands(workspace_).FlattenAnnots(document, {1});
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre(Says("aplanir les annotations ?"), Says("Les annotations ont été aplanies.")));
  EXPECT_TRUE(document.Modified());
  // The scope lasts for this block alone, so the engine is free again before the next command.
  const std::string flat = [&] {
    const EngineScope engine(document);
    return engine->SaveToString();
  }();
  EXPECT_THAT(OutputOnPdf(flat, {"qpdf", "--json", "{}"}), Not(HasSubstr("\"/Annots\"")));
  // The limit leaves room for small differences at the edges. The ink is counted as well, because
  // two blank pictures would also agree.
  EXPECT_LT(InkDifference(PopplerPicture(flat), PopplerPicture(pdf)), 0.02);
  EXPECT_GT(PopplerPicture(flat).Ink(), 500);

  // Nothing left to flatten: no change, no message.
  user_.Will({kYes});
  TAnnotCommands(workspace_).FlattenAnnots(document, {1});
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("aplanir les annotations ?")));
}

/// Two radio groups with the same states, a text field with a default value, on one page.
std::string Form() {
  // The groups share the states Oui and Non, but G1 has Oui on and G2 has Non on, so rows mixed up
  // between them would show wrong values.
  PdfBuilder builder;
  std::vector<std::string> widgets;
  std::vector<std::string> fields;
  for (const std::string group : {"G1", "G2"}) {
    // The buttons name their field as parent before its own entry can list them, so its number is
    // reserved first and its content set after the loop.
    const std::string field = builder.Reserve();
    std::string kids;
    for (const std::string state : {"Oui", "Non"}) {
      // Each widget so far moves the next one 30 points to the right: the four buttons start at
      // 10, 40, 70 and 100 and do not overlap.
      const int x = 10 + 30 * static_cast<int>(widgets.size());
      const std::string on = Square(builder, "1 0 0");
      const std::string off = Square(builder, "0.8 0.8 0.8");
      // The appearance state has to agree with the group's `/V` below: the chosen button carries
      // its own state's name, the other one Off. Red and grey squares make the choice visible in a
      // picture.
      widgets.push_back(builder.Add("<</Type/Annot /Subtype/Widget /Parent " + field + " /Rect[" + std::to_string(x) +
                                    " 50 " + std::to_string(x + 20) + " 70] /AS /" +
                                    (state == (group == "G1" ? "Oui" : "Non") ? state : "Off") + " /AP <</N <</" +
                                    state + " " + on + " /Off " + off + ">> >> >>"));
      kids += widgets.back() + " ";
    }
    // 49152 is 32768 + 16384: a radio group in which the chosen button cannot be switched off by a
    // click on it.
    builder.Set(field, "<</FT/Btn /Ff 49152 /T (" + group + ") /V /" + (group == "G1" ? "Oui" : "Non") + " /Kids[" +
                           kids + "]>>");
    fields.push_back(field);
  }
  const std::string look = builder.AddStream("/Type/XObject /Subtype/Form /BBox[0 0 100 20]",
                                             "/Tx BMC BT /F1 12 Tf 2 5 Td (typed) Tj ET EMC");
  // Field and widget are one object here, so it goes into both lists. The value and the default
  // differ, which lets a test see whether the default was put in.
  widgets.push_back(
      builder.Add("<</Type/Annot /Subtype/Widget /FT/Tx /T (Nom) /V (typed) /DV (default) /DA (/F1 12 "
                  "Tf 0 g) /Rect[10 100 110 120] /AP <</N " +
                  look + ">> >>"));
  fields.push_back(widgets.back());
  std::string annots, all;
  for (const auto& widget : widgets) annots += widget + " ";
  for (const auto& field : fields) all += field + " ";
  builder.AddToCatalog("/AcroForm <</Fields[" + all + "] /DA (/F1 12 Tf 0 g)>>");
  builder.AddPage("", "/Annots[" + annots + "]");
  return builder.Build();
}

// A radio button's row is named after its group and its state together. By the state alone, the
// four buttons would fall into two rows.
TEST_F(AnnotsAndFields, RadioGroupsWithTheSameStatesKeepTheirOwnRows) {
  const TDocItem& document = Open("form.pdf", Form());
  user_.Will({Path("fields.csv"), kNo});
  TFieldCommands(workspace_).ExtractFields({{document.Id(), {1}}});
  user_.TakeShown();
  const std::string rows = ReadTable(Path("fields.csv"));
  EXPECT_THAT(rows, HasSubstr("['G1 (Oui)', 'On']"));
  EXPECT_THAT(rows, HasSubstr("['G1 (Non)', 'Off']"));
  EXPECT_THAT(rows, HasSubstr("['G2 (Oui)', 'Off']"));
  EXPECT_THAT(rows, HasSubstr("['G2 (Non)', 'On']"));
  EXPECT_THAT(rows, HasSubstr("['Nom', 'typed']"));
}

TEST_F(AnnotsAndFields, ADocumentThatCannotBeReadStopsTheExtractionWithoutAFile) {
  // Only the active document stays loaded, so the first must be read again from its history.
  workspace_.settings.Change([](Settings& settings) { settings.ui.speed_mode = false; });
  user_.Will({QString("user")});
  // Opened first and then put out of memory by the second document, with its password kept in the
  // settings. The key is changed after that, so reading it again fails although it opened well.
  const TDocItem& unreadable = Open("locked.pdf", Encrypted(Form()));
  const TDocItem& readable = Open("form.pdf", Form());
  // Its stored password no longer deciphers.
  workspace_.settings.Change([](Settings& settings) { settings.password_key = "another key"; });

  // Both kinds of extraction must behave alike. The unreadable document comes first in each list,
  // and the readable one after it must not lead to a table with a part missing.
  const std::function<void()> extractions[] = {
      [&] {
        TFieldCommands(workspace_).ExtractFields({{unreadable.Id(), {1}}, {readable.Id(), {1}}});
      },
      [&] {
        TAnnotCommands(workspace_).ExtractAnnots({{unreadable.Id(), {1}}, {readable.Id(), {1}}});
      },
  };
  for (const auto& extract : extractions) {
    user_.Will({Path("table.csv")});
    extract();
    // A single message, which names the document at fault; no success is announced after it.
    EXPECT_THAT(user_.TakeShown(), ElementsAre(AllOf(Says("Erreur rencontrée lors de l'extraction"), Says("locked"))));
    EXPECT_FALSE(QFileInfo::exists(Path("table.csv")));
  }
}

TEST_F(AnnotsAndFields, DefaultsAndFlatteningRecordTheirChange) {
  TDocItem& document = Open("form.pdf", Form());
  user_.Will({kYes});
  TFieldCommands(workspace_).FieldDefaultValues(document, {1});
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre(Says("valeurs par défaut"), "Les valeurs des formulaires ont été initialisées."));
  EXPECT_TRUE(document.Modified());
  {
    const EngineScope engine(document);
    int text = 0;
    // The engine counts fields from 1, so 0 can stand for "not found" and is ruled out before the
    // value is read.
    for (int index = 1; index <= engine->FormFieldCount(); ++index) {
      if (engine->GetFormFieldTitle(index) == u"Nom") text = index;
    }
    ASSERT_GT(text, 0);
    EXPECT_EQ(engine->GetFormFieldValue(text), u"default");
  }
  // Taken after the defaults were put in, so the picture compared below already shows them and any
  // difference comes from the flattening.
  const std::string before = [&] {
    const EngineScope engine(document);
    return engine->SaveToString();
  }();
  user_.Will({kYes});
  TFieldCommands(workspace_).FieldFlatten(document, {1});
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre(Says("aplanir les formulaires ?"), Says("Les formulaires ont été aplanis.")));
  const EngineScope engine(document);
  EXPECT_EQ(engine->FormFieldCount(), 0);
  const std::string flat = engine->SaveToString();
  // Both traces have to go: the form's list of fields is empty, and no widget is left on a page.
  EXPECT_THAT(OutputOnPdf(flat, {"qpdf", "--json", "{}"}),
              AllOf(HasSubstr("\"fields\": []"), Not(HasSubstr("/Widget"))));
  EXPECT_LT(InkDifference(PopplerPicture(flat), PopplerPicture(before)), 0.05);
}

// The engine's number for the first field with this title, counted from 1, or 0 if there is none.
// It holds for the document as it now is, so look it up again after a command that removes fields.
int FieldIndex(const TDocItem& document, std::u16string_view title) {
  const EngineScope engine(document);
  for (int index = 1; index <= engine->FormFieldCount(); ++index) {
    if (engine->GetFormFieldTitle(index) == title) return index;
  }
  return 0;
}

TEST_F(AnnotsAndFields, TheEditorsChoiceNarrowsEachCommandToWhatItChose) {
  TDocItem& form = Open("form.pdf", Form());
  // One button of the second group: its state's name is also one of the first group's.
  const EditorPicks button{.page = 1, .radio_buttons = {{FieldIndex(form, u"G2"), "Non"}}};
  user_.Will({Path("picked.csv"), kNo});
  TFieldCommands(workspace_).ExtractFields({{form.Id(), {1}}}, std::nullopt, button);
  user_.TakeShown();
  const std::string rows = ReadTable(Path("picked.csv"));
  // The other button of the group, the other group's button with the same state and the text field
  // must all stay out.
  EXPECT_THAT(rows, AllOf(HasSubstr("['G2 (Non)', 'On']"), Not(HasSubstr("G1")), Not(HasSubstr("G2 (Oui)")),
                          Not(HasSubstr("Nom"))));
  user_.Will({kYes});
  // The index is looked up before the command starts. Afterwards Nom must be gone and G2 still
  // there, which shows that the choice narrowed the flattening and not just the extraction.
  TFieldCommands(workspace_).FieldFlatten(form, {1}, EditorPicks{.page = 1, .fields = {FieldIndex(form, u"Nom")}});
  user_.TakeShown();
  EXPECT_EQ(FieldIndex(form, u"Nom"), 0);
  EXPECT_GT(FieldIndex(form, u"G2"), 0);

  PdfBuilder builder;
  builder.AddPage("", "/Annots[" + Note(builder, 10, "", "first") + " " + Note(builder, 50, "", "second") + "]");
  TDocItem& notes = Open("notes.pdf", builder.Build());
  // Annotations are counted from 1 on their page, so 2 is the note "second".
  const EditorPicks second{.page = 1, .annotations = {2}};
  user_.Will({Path("notes.csv"), kNo});
  TAnnotCommands(workspace_).ExtractAnnots({{notes.Id(), {1}}}, std::nullopt, second);
  user_.TakeShown();
  EXPECT_THAT(ReadTable(Path("notes.csv")), AllOf(HasSubstr("'second'"), Not(HasSubstr("'first'"))));
  user_.Will({kYes});
  TAnnotCommands(workspace_).FlattenAnnots(notes, {1}, second);
  user_.TakeShown();
  const EngineScope engine(notes);
  // The engine counts annotations on the selected page, so the page is chosen first. The one that
  // remains must be the note that was not picked.
  engine->SelectPage(1);
  ASSERT_EQ(engine->AnnotationCount(), 1);
  EXPECT_EQ(engine->GetAnnotStrProperty(1, 102), u"first");
}

}  // namespace
}  // namespace veldomark::app

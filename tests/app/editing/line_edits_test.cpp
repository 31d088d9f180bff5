// Edits of part of a text line as a reader sees it (names in one font and marks raised in another, each run placed by
// an operator of its own), through the real engine: the rest of the line moves along, so that nothing prints over it
// and no gap opens.
#include <gmock/gmock.h>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/line_text.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/properties/object_property_edits.h"
#include "app/editing/writers/line_retype.h"
#include "app/editing/writers/object_edits.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/documents/doc_item.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/editing/listed_page.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::PdfWord;

/// An author line as typesetters draw it, each name's mark raised by a "Td" and lowered again by the next, and the
/// line under it placed from the last run.
constexpr std::string_view kAuthors =
    "BT /F1 10.9589 Tf 20 142 Td [(Andreas)-250(Gal)]TJ /F2 7.9701 Tf 55.0789 3.9588 Td [(*)]TJ 4.7323 0 Td [(+)]TJ "
    "/F1 10.9589 Tf 7.0846 -3.9588 Td [(,)-250(Brendan)-250(Eich)]TJ /F2 7.9701 Tf 65.4351 3.9588 Td [(*)]TJ "
    "/F1 10.9589 Tf 4.7323 -3.9588 Td [(,)-250(Mik)10(e)-250(Sha)20(v)15(er)]TJ -132.3 -12.9514 Td (Second line) Tj ET";

// F1 is upright and F2 italic, so names and marks differ in font as well as in height. The page is
// 200 points tall, which the limit of 62 in WordsOf depends on.
std::string AuthorsPdf() {
  return test::OnePagePdf(
      kAuthors,
      "/MediaBox [0 0 400 200] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> "
      "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Italic >> >> >>");
}

/// The words of the author line, left to right, and the first word of the line under it.
struct LineWords {
  std::vector<PdfWord> line;
  // Placed by a Td relative to the last run: the x steps add up to 20 + 55.0789 + 4.7323 + 7.0846
  // + 65.4351 + 4.7323 - 132.3 = 24.7632. An edit that changes one of the earlier steps without
  // making up for it further on would shift this word too.
  PdfWord next;
};

LineWords WordsOf(const std::string& pdf) {
  LineWords words;
  for (const PdfWord& word : test::PdfWords(pdf)) {
    if (word.text == "Second") words.next = word;
    // Word boxes are measured down from the page's top. The author line's baseline at 142 lies 58
    // below the top and the next line's, at 129.0486, about 70.95 below it, so 62 falls between
    // the bottoms of the two lines.
    if (word.bottom < 62) words.line.push_back(word);
  }
  // Joined and GapsOf both take neighbours in the list for neighbours on the page, so the order
  // must not depend on how the words were found.
  std::ranges::sort(words.line, {}, &PdfWord::left);
  return words;
}

std::string Joined(const std::vector<PdfWord>& words) {
  std::string text;
  for (const PdfWord& word : words) text += (text.empty() ? "" : " ") + word.text;
  return text;
}

/// The gap from each word of the line to the next.
std::vector<double> GapsOf(const std::vector<PdfWord>& words) {
  std::vector<double> gaps;
  // Starting at 1 gives one gap fewer than there are words, and none for an empty list. Words that
  // overlap give a negative gap, which is how the tests notice text printed over other text.
  for (std::size_t i = 1; i < words.size(); ++i) gaps.push_back(words[i].left - words[i - 1].right);
  return gaps;
}

// The tests of this suite edit through the workspace, as the application does: open a document,
// list its objects, apply an edit by position in that list, then save and have the words of the
// result measured. The LineTextTest and LineClassesTest cases further down work on a bare engine
// instead.
class LineEditsTest : public test::InBothSpeedModes {
 protected:
  static int PositionOf(const PageObjectList& list, const QString& title) {
    for (int i = 0; i < std::ssize(list.Objects()); ++i) {
      if (list.Objects()[i].title == title) return i;
    }
    // No object has this title. Callers assert on it before they pass the position to an edit.
    return -1;
  }
  std::string Saved(TDocItem& document) { return EngineScope(document)->SaveToString(); }
};
// Runs every TEST_P of the suite twice, once with each value of the flag that the base fixture is
// parameterized on.
INSTANTIATE_TEST_SUITE_P(SpeedMode, LineEditsTest, testing::Bool());

TEST_P(LineEditsTest, TypingIntoARunMovesTheRestOfItsLineByTheChangeInWidth) {
  const LineWords before = WordsOf(AuthorsPdf());
  // Pins down how the judge splits the untouched line, since all gaps are compared with these. It
  // makes "*+" and the comma words of their own, so blanks appear here that the line's own text
  // does not have.
  ASSERT_EQ(Joined(before.line), "Andreas Gal *+ , Brendan Eich * , Mike Shaver");
  // The first run gets longer, then shorter, so the rest has to move both right and left. The
  // third case edits a run in the middle, with runs on both sides of it.
  const struct {
    const char* run;
    const char* typed;
    const char* line;
  } cases[] = {
      {"Andreas Gal", "Andreas Galileo Galilei", "Andreas Galileo Galilei *+ , Brendan Eich * , Mike Shaver"},
      {"Andreas Gal", "A. Gal", "A. Gal *+ , Brendan Eich * , Mike Shaver"},
      {", Brendan Eich", ", Brendan Eichmann", "Andreas Gal *+ , Brendan Eichmann * , Mike Shaver"},
  };
  for (const auto& [run, typed, line] : cases) {
    TDocItem& document = Open(QString("%1.pdf").arg(typed), AuthorsPdf());
    PageObjectList list = ListedObjects(workspace_, document);
    const int position = PositionOf(list, run);
    ASSERT_GE(position, 0) << run;
    ASSERT_TRUE(RetypeTextObject(workspace_, document, 1, list, position, typed)) << typed;

    const std::string saved = Saved(document);
    EXPECT_TRUE(test::IsSoundPdf(saved));
    const LineWords after = WordsOf(saved);
    EXPECT_EQ(Joined(after.line), line);
    // Gaps are paired from the right end because typing can add words on the left. "Andreas
    // Galileo Galilei" makes 11 words with 10 gaps against 10 words with 9 before. The loop then
    // stops after 9 pairs, the last of them Galileo to Galilei against Andreas to Gal, each a
    // blank's width in the same font.
    const std::vector<double> gaps = GapsOf(after.line), old_gaps = GapsOf(before.line);
    // Every word after the typed ones stands as far from the word before it as it did.
    for (std::size_t i = 0; i < gaps.size() && i < old_gaps.size(); ++i) {
      EXPECT_NEAR(gaps[gaps.size() - 1 - i], old_gaps[old_gaps.size() - 1 - i], 0.05) << typed << ", gap " << i;
    }
    // This line is placed from the end of the edited one, so it stays only if the change in width
    // is taken back before its own Td.
    EXPECT_NEAR(after.next.left, before.next.left, 0.01) << "the next line stays: " << typed;
    EXPECT_NEAR(after.next.top, before.next.top, 0.01) << typed;
  }
}

TEST_P(LineEditsTest, ASizeChangeOfAWholeLineKeepsEveryWordApart) {
  TDocItem& document = Open("authors.pdf", AuthorsPdf());
  PageObjectList list = ListedObjects(workspace_, document);
  std::vector<int> line;
  for (int i = 0; i < std::ssize(list.Objects()); ++i) {
    // Every run of the author line goes into one edit, names and marks alike; only the line below
    // is left out, so that it can show whether it was disturbed.
    if (list.Objects()[i].title != "Second line") line.push_back(i);
  }
  const LineWords before = WordsOf(AuthorsPdf());
  PropertyEdit edit{.row = InspectorRow::kTextSize, .unit = Unit::kPoints};
  edit.value.text_size = 13;
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, line, edit));

  const LineWords after = WordsOf(Saved(document));
  EXPECT_EQ(Joined(after.line), Joined(before.line));
  // The small allowance is for words that merely touch, such as a name and its mark, whose gap is
  // about zero and may be rounded below it.
  for (const double gap : GapsOf(after.line)) EXPECT_GT(gap, -0.05) << Joined(after.line);
  // From 10.9589 to 13 points the names grow by about 19 percent. The starts of the runs alone
  // span 137 points, from 20 to 157, so the growth is well over the 10 asked for.
  EXPECT_GT(after.line.back().right, before.line.back().right + 10) << "the line grew with its text";
  EXPECT_NEAR(after.next.left, before.next.left, 0.01) << "the next line stays";
}

// Follows a selection typed over from start to end: LineText turns the edited line into new texts
// for the runs it touches, and RetypeLineParts writes those texts as one edit. The expected lines
// show the marks inside the selection gone and the later ones still in place.
TEST(LineTextTest, TypingOverASelectionAcrossRunsRetypesEachInItsOwnFontAndKeepsTheRestOfTheLine) {
  const struct {
    const char* selected;
    const char* typed;
    const char* line;
  } cases[] = {
      {"Gal*+, Brendan", "Galilei, Bruno", "Andreas Galilei, Bruno Eich * , Mike Shaver"},
      {"*+, ", " ", "Andreas Gal Brendan Eich * , Mike Shaver"},
      {"Eich*, Mike", "Eich and Mike", "Andreas Gal *+ , Brendan Eich and Mike Shaver"},
  };
  for (const auto& [selected, typed, expected] : cases) {
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(AuthorsPdf(), u""));
    const PageFrame frame = SelectEditorPage(engine, 1).value();
    // Filled by ListPageObjects along with the objects. LineText::Of needs both, and an object's
    // position in `objects` is what its parts refer to.
    std::shared_ptr<const PageObjectListing> listing;
    std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, &listing);
    const auto first = std::ranges::find(objects, QString("Andreas Gal"), &PageObject::title);
    ASSERT_NE(first, objects.end());
    const LineText line = LineText::Of(objects, *listing, static_cast<int>(first - objects.begin()));
    // Runs that touch are joined without a blank, so a selection has to be spelled as "Gal*+,
    // Brendan", not in the way that the judge splits the words.
    ASSERT_EQ(line.Text(), "Andreas Gal*+, Brendan Eich*, Mike Shaver");
    const qsizetype at = line.Text().indexOf(selected);
    ASSERT_GE(at, 0) << selected;
    // Builds the whole line as it would read after the typing. For "*+, " replaced by one blank,
    // `at` is 11, the edited text is "Andreas Gal Brendan Eich*, Mike Shaver" and the caret passed
    // on is 12, just after what was typed.
    const QString edited = QString(line.Text()).replace(at, QString(selected).size(), typed);
    const std::vector<LineText::Retyped> retyped = line.Edit(edited, at + QString(typed).size());
    // With fewer than two changed parts the case would no longer test an edit across runs.
    ASSERT_GE(retyped.size(), 2u) << selected;

    // The content is loaded through the first changed part, and this one tree then serves all the
    // parts of the edit.
    const std::optional<ContentTree> tree =
        LoadContentFor(engine, objects, objects[static_cast<std::size_t>(retyped.front().object)]);
    ASSERT_TRUE(tree);
    std::vector<PageObject> parts;
    std::vector<QString> texts;
    // `parts` and `texts` run in parallel: the text at an index is the new text of the object at
    // the same index. An object's number is its position in `objects`.
    for (const LineText::Retyped& part : retyped) {
      parts.push_back(objects[static_cast<std::size_t>(part.object)]);
      texts.push_back(part.text);
    }
    const ContentEditOutcome outcome = RetypeLineParts(engine, frame, *tree, parts, texts);
    ASSERT_TRUE(outcome.stored) << selected << ": " << outcome.message.toStdString();

    const std::string saved = engine.SaveToString();
    EXPECT_TRUE(test::IsSoundPdf(saved));
    const LineWords after = WordsOf(saved);
    EXPECT_EQ(Joined(after.line), expected);
    for (const double gap : GapsOf(after.line)) EXPECT_GT(gap, -0.05) << Joined(after.line);
    EXPECT_NEAR(after.next.left, WordsOf(AuthorsPdf()).next.left, 0.01) << "the next line stays: " << selected;
  }
}

TEST(LineTextTest, AnEditAcrossRunsThatOneOfThemCannotTakeChangesNothing) {
  // The first name's show has an operand too many, which the engine passes over as it draws: no edit may replace it.
  const std::string pdf = test::OnePagePdf(
      "BT /F1 10.9589 Tf 20 142 Td 5 (Andreas Gal) Tj /F2 7.9701 Tf 55.0789 3.9588 Td (*) Tj /F1 10.9589 Tf "
      "4.7323 -3.9588 Td (, Brendan Eich) Tj ET",
      "/MediaBox [0 0 400 200] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> "
      "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Italic >> >> >>");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  // Taken before any edit, as the measure for the last check: a refusal part of the way through
  // must leave the content equal to this, byte for byte.
  const std::string before = engine.GetPageContentToString();
  std::shared_ptr<const PageObjectListing> listing;
  std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, &listing);
  const auto first = std::ranges::find(objects, QString("Andreas Gal"), &PageObject::title);
  ASSERT_NE(first, objects.end());
  const LineText line = LineText::Of(objects, *listing, static_cast<int>(first - objects.begin()));
  ASSERT_EQ(line.Text(), "Andreas Gal*, Brendan Eich");
  const std::vector<LineText::Retyped> retyped = line.Edit("Andreas Galilei, Bruno Eich", 21);
  // All three runs must be in the edit, the one that cannot be replaced among them; otherwise
  // nothing would be refused.
  ASSERT_EQ(retyped.size(), 3u);
  const std::optional<ContentTree> tree =
      LoadContentFor(engine, objects, objects[static_cast<std::size_t>(retyped.front().object)]);
  ASSERT_TRUE(tree);
  std::vector<PageObject> parts;
  std::vector<QString> texts;
  for (const LineText::Retyped& part : retyped) {
    parts.push_back(objects[static_cast<std::size_t>(part.object)]);
    texts.push_back(part.text);
  }
  const ContentEditOutcome outcome = RetypeLineParts(engine, frame, *tree, parts, texts);
  // The result reports refusal of the edit as a whole, even though two of the three runs could
  // have been retyped on their own.
  EXPECT_FALSE(outcome.stored);
  EXPECT_FALSE(outcome.message.isEmpty()) << "the refusal says why";
  EXPECT_EQ(engine.GetPageContentToString(), before) << "the runs written before the refusal are put back";
}

TEST(LineTextTest, AFontChangeAcrossRunsThatOneOfThemCannotTakeLeavesTheResourcesAsTheyWere) {
  // The first name's show has an operand too many: no edit may replace it. Courier is a font of the document that
  // the line's resources do not hold yet.
  constexpr std::string_view kLine =
      "BT /F1 10.9589 Tf 20 142 Td 5 (Andreas Gal) Tj /F2 7.9701 Tf 55.0789 3.9588 Td (*) Tj /F1 10.9589 Tf "
      "4.7323 -3.9588 Td (, Brendan Eich) Tj ET";
  // Builds the same line either directly on page 1 or inside a form that page 1 draws. The two
  // differ in which resources a new font would have to be added to, the page's or the form's.
  const auto pdf = [&](bool in_form) {
    test::PdfBuilder builder;
    const std::string fonts = "/Font << /F1 " +
                              builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>") + " /F2 " +
                              builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Italic >>") + " >>";
    const std::string courier = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
    if (in_form) {
      const std::string form = builder.AddStream(
          "/Type /XObject /Subtype /Form /BBox [0 0 400 200] /Resources << " + fonts + " >>", std::string(kLine));
      builder.AddPage("q /Fm0 Do Q", "/MediaBox [0 0 400 200] /Resources << /XObject << /Fm0 " + form + " >> >>");
    } else {
      builder.AddPage(std::string(kLine), "/MediaBox [0 0 400 200] /Resources << " + fonts + " >>");
    }
    // The second page is there to use Courier, which makes it a font of the document while the
    // first page's resources still lack it.
    builder.AddPage("BT /C 9 Tf 20 20 Td (other) Tj ET",
                    "/MediaBox [0 0 400 200] /Resources << /Font << /C " + courier + " >> >>");
    return builder.Build();
  };
  for (const bool in_form : {false, true}) {
    SCOPED_TRACE(in_form ? "in a form" : "on the page");
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(pdf(in_form), u""));
    const PageFrame frame = SelectEditorPage(engine, 1).value();
    // The objects as a judge writes them out, whatever the layout that the engine saves them in.
    const auto objects_saved = [&] {
      // The static id, the dropped original object numbers and the removed save stamps take away
      // what could differ between two saves of the same objects. What remains compares as plain
      // text, including resources that a look at the page content alone would miss.
      return test::WithoutSaveStamps(test::OutputOnPdf(
          engine.SaveToString(), {"qpdf", "--qdf", "--static-id", "--no-original-object-ids", "{}", "-"}));
    };
    const std::string before = objects_saved();
    std::shared_ptr<const PageObjectListing> listing;
    std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, &listing);
    const auto first = std::ranges::find(objects, QString("Andreas Gal"), &PageObject::title);
    ASSERT_NE(first, objects.end());
    const LineText line = LineText::Of(objects, *listing, static_cast<int>(first - objects.begin()));
    ASSERT_EQ(line.Text(), "Andreas Gal*, Brendan Eich");
    std::vector<PageObject> parts;
    std::vector<CharacterRange> ranges;
    // Selecting the whole line gives each part its full range, counted from that part's own start:
    // 0 to 11 for "Andreas Gal", 0 to 1 for "*" and 0 to 14 for ", Brendan Eich".
    for (const LineText::Selected& part : line.Selection(0, line.Text().size())) {
      parts.push_back(objects[static_cast<std::size_t>(part.object)]);
      ranges.push_back({part.from, part.to});
    }
    ASSERT_EQ(parts.size(), 3u);
    const std::optional<ContentTree> tree = LoadContentFor(engine, objects, parts.front());
    ASSERT_TRUE(tree);
    PropertyEdit edit{.row = InspectorRow::kFont};
    // The font is asked for by name, so applying it here means adding an entry to the line's
    // resources, which is the change that has to be undone.
    edit.value.font_name = "Courier";
    const ContentEditOutcome outcome = RestyleLineParts(engine, frame, *tree, parts, ranges, edit, listing.get());
    EXPECT_FALSE(outcome.stored);
    EXPECT_FALSE(outcome.message.isEmpty()) << "the refusal says why";
    // Compares the whole saved document, so a font entry left behind in the resources fails the
    // test even if the content was restored.
    EXPECT_EQ(objects_saved(), before) << "nothing of the refused change is left";
  }
}

// Each content draws "Hello world" in two pieces by another means. Finding it under one title
// shows that the pieces were listed as one line; the edit then has to treat them as one as well.
TEST(LineClassesTest, LinesOfSeparatelyPlacedRunsAreRetypedAndMovedWhole) {
  const char* const contents[] = {
      "BT /F1 12 Tf 1 0 0 1 50 150 Tm (Hel) Tj 1 0 0 1 66.68 150 Tm (lo world) Tj ET",  // a Tm for each run
      "BT /F1 12 Tf 50 150 Td (Hel) Tj ET BT /F1 12 Tf 66.68 150 Td (lo world) Tj ET",  // a text object each
      "q 1 0 0 1 50 150 cm BT /F1 12 Tf 0 0 Td (Hel) Tj ET Q "
      "q 1 0 0 1 66.68 150 cm BT /F1 12 Tf 0 0 Td (lo world) Tj ET Q",  // a saved state each
      "BT /F1 12 Tf 50 150 Td [(Hello) - ( world)] TJ ET",  // a sign without digits, which the engine draws as 0
  };
  for (const char* content : contents) {
    const std::string pdf = test::OnePagePdf(std::string(content) + " BT /F1 12 Tf 50 100 Td (Other line) Tj ET");
    // Both edits start from a fresh engine, so the move never works on a line that was already
    // retyped.
    for (const bool move : {false, true}) {
      TZaltoPDF engine;
      ASSERT_TRUE(engine.LoadFromString(pdf, u""));
      const PageFrame frame = SelectEditorPage(engine, 1).value();
      // The objects are listed against this tree and the edit below gets the same one, so the line
      // found and the content changed belong together.
      ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
      std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
      const auto line = std::ranges::find(objects, QString("Hello world"), &PageObject::title);
      ASSERT_NE(line, objects.end()) << content;
      const ContentEditOutcome outcome =
          move ? TransformContentObject(engine, frame, tree, *line, Matrix::Translation(9, -9))
               : RetypeText(engine, frame, tree, *line, "world Hello");
      ASSERT_TRUE(outcome.stored) << content << ": " << outcome.message.toStdString();
      const std::string edited = engine.SaveToString();
      EXPECT_TRUE(test::IsSoundPdf(edited));
      std::map<std::string, PdfWord> words;
      for (const PdfWord& word : test::PdfWords(edited)) words[word.text] = word;
      // Checked before the lookups below, because operator[] on a map would add an empty word for
      // a missing key and the comparisons would then run on zeros.
      ASSERT_TRUE(words.contains("Hello") && words.contains("world")) << content;
      if (move) {
        // The line started at x 50 and was moved by 9, hence 59.
        EXPECT_NEAR(words["Hello"].left, 59, 0.01) << content;
        EXPECT_NEAR(words["world"].top, words["Hello"].top, 0.01) << "the whole line moved: " << content;
        // 3.336 is 0.278 of 12 points, the width of a blank in Helvetica. A second piece left
        // behind or moved twice would change this distance.
        EXPECT_NEAR(words["world"].left - words["Hello"].right, 3.336, 0.05) << content;
      } else {
        EXPECT_LT(words["world"].left, words["Hello"].left) << content;
        EXPECT_EQ(test::PdfText(edited), "world Hello Other line") << content;
      }
      // The other line starts at x 50 by a Td of its own and must not follow either edit.
      EXPECT_NEAR(words["Other"].left, 50, 0.01) << content;
    }
  }
}

/// The words that pdftotext finds once the line titled `title` is retyped to `text`; `height` gets the height of the
/// line's box as the editor lists it.
std::vector<PdfWord> RetypedWords(const std::string& pdf, const QString& title, const QString& text,
                                  double* height = nullptr) {
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  const auto line = std::ranges::find(objects, title, &PageObject::title);
  if (line == objects.end()) {
    ADD_FAILURE() << "no line " << title.toStdString();
    return {};
  }
  // Read before the edit, so it is the height of the line as listed and not of the retyped one.
  if (height) *height = line->corners.Box().Height();
  const ContentEditOutcome outcome = RetypeText(engine, frame, tree, *line, text);
  EXPECT_TRUE(outcome.stored) << outcome.message.toStdString();
  return test::PdfWords(engine.SaveToString());
}

TEST(LineClassesTest, BlanksKeepTheirWidthInMonospacedLinesAndInType3FontsUsedAtATinySize) {
  // Courier: every glyph, blanks too, is 0.6 of the size wide.
  const std::vector<PdfWord> mono =
      RetypedWords(test::OnePagePdf("BT /F2 12 Tf 20 100 Td (Name:   Value) Tj ET",
                                    "/Resources << /Font << /F2 << /Type /Font /Subtype /Type1 /BaseFont /Courier >> "
                                    ">> >>"),
                   "Name:   Value", "Value   Name:");
  ASSERT_EQ(mono.size(), 2u);
  // Eight characters of 0.6 × 12 = 7.2 points put "Name:" 57.6 points after "Value". Were the
  // three blanks reduced to one, the distance would be only 43.2.
  EXPECT_NEAR(mono[1].left - mono[0].left, 8 * 7.2, 0.05) << "five letters and three blanks";

  // A Type 3 font drawn in units of the size, at a size of 0.12 that the text matrix takes a hundred times.
  test::PdfBuilder builder;
  // The blank draws nothing and only advances by 0.5. The box used for both letters advances by
  // 0.9 but paints a width of 0.8 and a height of 1.
  const std::string blank = builder.AddStream("", "0.5 0 d0");
  const std::string box = builder.AddStream("", "0.9 0 0 0 0.8 1 d1 0 0 0.8 1 re f");
  const std::string font = builder.Add(
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 0.8 1] /FontMatrix [1 0 0 1 0 0] /FirstChar 32 /LastChar 66 "
      "/Widths [0.5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0.9 0.9] /Encoding << /Type "
      "/Encoding /Differences [32 /space 65 /A /B] >> /CharProcs << /space " +
      blank + " /A " + box + " /B " + box + " >> >>");
  // A size of 0.12 scaled by 100 in the text matrix draws at 12 points, so code that looked at the
  // font size alone would take this text to be a hundred times smaller than it is.
  builder.AddPage("BT /T3 0.12 Tf 100 0 0 100 20 100 Tm (AB BA) Tj ET",
                  "/Resources << /Font << /T3 " + font + " >> >>");
  double height = 0;
  const std::vector<PdfWord> tiny = RetypedWords(builder.Build(), "AB BA", "BA AB", &height);
  ASSERT_EQ(tiny.size(), 2u);
  // The glyphs are 1 unit high and the font matrix is the identity, so the height is 1 × 0.12 ×
  // 100 = 12.
  EXPECT_NEAR(height, 12, 0.01) << "a box the height of the glyphs, through the font matrix";
  // The blank's 0.5 at 12 points is 6. The word boxes go by the advance of 0.9; measured from the
  // painted 0.8 the gap would be 7.2.
  EXPECT_NEAR(tiny[1].left - tiny[0].right, 6, 0.05) << "the blank is half the size wide";
}

}  // namespace
}  // namespace veldomark::app

// An edit of a text line covers exactly the object listed: what else its text object draws keeps its place.
#include "app/editing/writers/text_pins.h"

#include <gmock/gmock.h>

#include <functional>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

// Room for the lines below, which start as far right as 180 and as high as 300.
constexpr std::string_view kPage = "/MediaBox [0 0 400 400]";
// In points. It is far below the 9 that the moves shift by, so a text carried along with its line
// cannot pass as kept.
constexpr double kSamePlace = 0.01;

// The objects refer to nodes of `tree`, so an edit of one of them has to be given this same tree,
// as Edited does.
std::vector<PageObject> Texts(TZaltoPDF& engine, const PageFrame& frame, ContentTree& tree) {
  std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  std::erase_if(objects, [](const PageObject& o) { return o.kind != ObjectKind::kText; });
  return objects;
}

// Reads a file from its bytes with an engine of its own, so an edited file is judged by what it
// stores and not by what the editing engine remembers. The engine and the tree end with the call:
// the tests use only titles, corners and flags of the objects returned.
std::vector<PageObject> TextsOf(const std::string& pdf) {
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  return Texts(engine, frame, tree);
}

using Edit = std::function<ContentEditOutcome(TZaltoPDF&, const PageFrame&, const ContentTree&, PageObject&)>;

/// The file with the listed text titled `title` edited.
std::string Edited(const std::string& pdf, const QString& title, const Edit& edit) {
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  std::vector<PageObject> texts = Texts(engine, frame, tree);
  const auto line = std::ranges::find(texts, title, &PageObject::title);
  EXPECT_NE(line, texts.end()) << title.toStdString();
  // The failure is already recorded. Returning the file unedited keeps the end iterator from being
  // dereferenced, in a function that returns a value and so cannot use ASSERT.
  if (line == texts.end()) return pdf;
  const ContentEditOutcome outcome = edit(engine, frame, tree, *line);
  EXPECT_TRUE(outcome.stored) << outcome.message.toStdString();
  return engine.SaveToString();
}

// Points into `texts`, which must stay alive and unchanged while the result is used. Gives null
// where no text has the title.
const PageObject* Find(const std::vector<PageObject>& texts, const QString& title) {
  const auto it = std::ranges::find(texts, title, &PageObject::title);
  return it == texts.end() ? nullptr : &*it;
}

void ExpectAt(const std::vector<PageObject>& texts, const QString& title, Point at, const std::string& what) {
  const PageObject* text = Find(texts, title);
  // The ASSERT leaves only this helper, before the null pointer would be used: the calling test
  // goes on to its next check.
  ASSERT_TRUE(text) << what << ": " << title.toStdString();
  // The bottom left corner is where the text starts, on its baseline, so it can be compared even
  // after a retype has changed the width.
  EXPECT_NEAR(text->corners.bottom_left.x, at.x, kSamePlace) << what << ": " << title.toStdString();
  EXPECT_NEAR(text->corners.bottom_left.y, at.y, kSamePlace) << what << ": " << title.toStdString();
}

// A note's mark raised in the middle of a line, and one after its end, each listed as a text of its own.
const std::string kMarked =
    "BT /F1 14 Tf 50 300 Td (A sentence with a note) Tj 6 Ts /F1 8 Tf (12) Tj 0 Ts /F1 14 Tf ( and more) Tj "
    "5 Ts (3) Tj 0 Ts 0 -40 Td (Next line) Tj ET";

// The marks are shown where the pen stands after the words before them, so a shorter line would
// pull them left. "Next line" hangs on the line's own start through its Td, so a move of that
// start would take it along.
TEST(TextPinsTest, RaisedMarksKeepTheirPlacesWhenTheLineIsRetypedOrMoved) {
  const std::string pdf = test::OnePagePdf(kMarked, kPage);
  const std::vector<PageObject> before = TextsOf(pdf);
  // The string "( and more)" has only one blank. The other stands in the title for the gap that
  // the raised mark fills.
  const PageObject* line = Find(before, "A sentence with a note  and more");
  const PageObject *first = Find(before, "12"), *second = Find(before, "3"), *next = Find(before, "Next line");
  ASSERT_TRUE(line && first && second && next);

  const std::string retyped = Edited(pdf, line->title, [](auto& engine, auto& frame, auto& tree, PageObject& o) {
    return RetypeText(engine, frame, tree, o, "Short");
  });
  EXPECT_TRUE(test::IsSoundPdf(retyped));
  const std::vector<PageObject> after_retype = TextsOf(retyped);
  ExpectAt(after_retype, "Short", line->corners.bottom_left, "retyped");
  for (const PageObject* kept : {first, second, next})
    ExpectAt(after_retype, kept->title, kept->corners.bottom_left, "retyped");

  const std::string moved = Edited(pdf, line->title, [](auto& engine, auto& frame, auto& tree, PageObject& o) {
    return TransformContentObject(engine, frame, tree, o, Matrix::Translation(9, -9));
  });
  EXPECT_TRUE(test::IsSoundPdf(moved));
  const std::vector<PageObject> after_move = TextsOf(moved);
  for (const PageObject* kept : {first, second, next})
    ExpectAt(after_move, kept->title, kept->corners.bottom_left, "moved");
  // Looked up by its first piece alone, which must have moved by exactly 9 and -9. The rest of the
  // line is checked below in the extracted text.
  ExpectAt(after_move, "A sentence with a note", line->corners.bottom_left + Point{9, -9}, "moved");
  const std::string text = test::PdfText(moved);
  EXPECT_THAT(text, testing::HasSubstr("and more"));
}

TEST(TextPinsTest, APieceThatTheLinesOperatorsDrawAWideGapAwayIsLeftWhereItIs) {
  // Another text placed between the two keeps them apart: the far piece is listed on its own, not editable.
  const std::string pdf = test::OnePagePdf(
      "BT /F1 14 Tf 50 300 Td (Left words) Tj [-6000 (Far away)] TJ ET BT /F1 14 Tf 180 300 Td (Mid) Tj ET", kPage);
  const std::vector<PageObject> before = TextsOf(pdf);
  // The -6000 moves the pen 6000 / 1000 * 14 = 84 points to the right of "Left words". Being
  // measured from the end of those words, the far piece would shift with a shorter text or a move
  // if nothing held it.
  const PageObject* far = Find(before, "Far away");
  ASSERT_TRUE(far && Find(before, "Left words"));
  ASSERT_FALSE(far->editable);
  const Edit edits[] = {
      [](auto& engine, auto& frame, auto& tree, PageObject& o) { return RetypeText(engine, frame, tree, o, "Right"); },
      [](auto& engine, auto& frame, auto& tree, PageObject& o) {
        return TransformContentObject(engine, frame, tree, o, Matrix::Translation(9, -9));
      },
  };
  // Both edits start from the same original file, so neither sees what the other did.
  for (const Edit& edit : edits) {
    const std::string edited = Edited(pdf, "Left words", edit);
    EXPECT_TRUE(test::IsSoundPdf(edited));
    ExpectAt(TextsOf(edited), "Far away", far->corners.bottom_left, "edited");
    EXPECT_THAT(test::PdfText(edited), testing::HasSubstr("Far away"));
  }
}

// "Upright words " is 6446 thousandths wide, so at a size of 18 it ends 116.03 points after 50.
// The second matrix starts at that 166.03, so the runs touch and are listed as one line in spite
// of their two matrices.
TEST(TextPinsTest, ARetypedLineKeepsTheSlantOfEachRun) {
  // The slant is the text matrix's, not the font's: the words typed into the slanted run stay slanted.
  const std::string pdf = test::OnePagePdf(
      "BT /F1 18 Tf 1 0 0 1 50 300 Tm (Upright words ) Tj 1 0 0.35 1 166.03 300 Tm (slanted tail) Tj ET "
      "BT /F1 12 Tf 50 200 Td (Other line) Tj ET",
      kPage);
  const std::string retyped = Edited(pdf, "Upright words slanted tail", [](auto& e, auto& f, auto& t, PageObject& o) {
    return RetypeText(e, f, t, o, "tail slanted words Upright");
  });
  EXPECT_TRUE(test::IsSoundPdf(retyped));
  // "tail slanted " is 5058 thousandths wide in Helvetica.
  const std::string expected = test::OnePagePdf(
      "BT /F1 18 Tf 1 0 0.35 1 50 300 Tm (tail slanted ) Tj 1 0 0 1 141.044 300 Tm (words Upright) Tj ET "
      "BT /F1 12 Tf 50 200 Td (Other line) Tj ET",
      kPage);
  // Compared both ways round, so that ink found in only one of the pictures counts whichever of
  // them has it.
  EXPECT_LT(test::InkDifference(test::PopplerPicture(retyped), test::PopplerPicture(expected)), 0.01);
  EXPECT_LT(test::InkDifference(test::PopplerPicture(expected), test::PopplerPicture(retyped)), 0.01);
  // A picture cannot tell which characters its glyphs stand for, so the order of the words is
  // checked in the text as well.
  EXPECT_THAT(test::PdfText(retyped), testing::HasSubstr("tail slanted words Upright"));
  ExpectAt(TextsOf(retyped), "Other line", {50, 200}, "retyped");
}

}  // namespace
}  // namespace veldomark::app

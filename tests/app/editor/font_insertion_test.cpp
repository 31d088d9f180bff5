// Fonts added to an open document as recorded changes, judged by pdffonts on a page that uses them.
#include "app/editor/font_insertion.h"

#include <gmock/gmock.h>

#include "app/editor/font_commands.h"
#include "app/model/commands/changes.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark::app {
namespace {

using testing::HasSubstr;

constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

class FontInsertionTest : public test::WorkspaceFixture {
 protected:
  /// The document with a line in each of its fonts added since `before` fonts, as pdffonts lists them.
  std::string FontsInUse(TDocItem& document, int before, const std::u16string& text) {
    EngineScope engine(document);
    engine->SelectPage(1);
    double y = 50;
    // Starts at the count taken before the insertions, so only fonts added since are drawn: with
    // `before` 0 and four fonts now, i runs from 0 to 3.
    for (int i = before; i < engine->FontCount(); ++i) {
      engine->SelectFont(engine->GetFontID(i));
      engine->SetTextSize(12);
      // y grows before each call, so the lines land at 70, 90, 110 and so on and never share a
      // baseline.
      engine->DrawText(20, y += 20, text);
    }
    const std::string pdf = engine->SaveToString();
    EXPECT_TRUE(test::IsSoundPdf(pdf));
    return test::OutputOnPdf(pdf, {"pdffonts", "{}"});
  }
  // The temporary scope lasts until the end of the return statement, so it is held only while the
  // count is read.
  int FontCount(TDocItem& document) { return EngineScope(document)->FontCount(); }
};

TEST_F(FontInsertionTest, StandardSubsetAndFileFontsAreEmbeddedAsAsked) {
  TDocItem& document = Open("a.pdf", test::OnePagePdf(""));
  const int before = FontCount(document);
  // Entries count from 0: 0 and 13 are the Courier and ZapfDingbats looked for below.
  ASSERT_TRUE(InsertFonts(workspace_, document, {.source = FontSource::kStandard, .checked = {0, 13}}));
  EXPECT_THAT(user_.TakeShown(),
              testing::ElementsAre("Les polices sélectionnées ont été ajoutées au document courant."));
  ASSERT_TRUE(InsertFonts(workspace_, document,
                          {.source = FontSource::kTrueType,
                           .file = kLiberation,
                           .complete_set = false,
                           .from_file = true,
                           .characters = "abc"}));
  // The same file again, whole this time: it must come in as a second font and not be taken for
  // the subset already there.
  ASSERT_TRUE(
      InsertFonts(workspace_, document,
                  {.source = FontSource::kTrueType, .file = kLiberation, .complete_set = true, .from_file = true}));
  EXPECT_EQ(document.History().Snapshots().back().reason, Tr("Ajout de polices"));
  // One snapshot from opening and one for each of the three insertions; the two fonts of the first
  // insertion share theirs.
  EXPECT_EQ(document.History().Snapshots().size(), 4u);
  // Typed text beyond the subset's first characters still shows: the subset grows with what is shown.
  const std::string fonts = FontsInUse(document, before, u"abcxyz");
  EXPECT_THAT(fonts, HasSubstr("Courier"));
  EXPECT_THAT(fonts, HasSubstr("ZapfDingbats"));
  EXPECT_THAT(fonts, testing::ContainsRegex("[A-Z]{6}\\+LiberationSans"));  // the subset
  int embedded = 0;
  std::istringstream lines(fonts);
  for (std::string line; std::getline(lines, line);) {
    // The subset's tagged name and the plain name both contain LiberationSans, so each font gives
    // one row and the count must be 2.
    if (line.find("LiberationSans") != std::string::npos && line.find(" yes ") != std::string::npos) ++embedded;
  }
  EXPECT_EQ(embedded, 2) << fonts;
  // FontsInUse drew into the document itself and nothing has undone it, so this save still holds
  // its lines; the check has to come after that call.
  EXPECT_THAT(test::PdfText(EngineScope(document)->SaveToString()), HasSubstr("abcxyz"));
}

TEST_F(FontInsertionTest, AFileThatIsNoFontAddsNothingAndIsTold) {
  TDocItem& document = Open("a.pdf", test::OnePagePdf(""));
  const QString not_a_font = folders_.Write("fake.ttf", "this is no font at all");
  const std::size_t snapshots = document.History().Snapshots().size();
  EXPECT_FALSE(
      InsertFonts(workspace_, document,
                  {.source = FontSource::kTrueType, .file = not_a_font, .complete_set = true, .from_file = true}));
  EXPECT_THAT(user_.TakeShown(),
              testing::ElementsAre("Erreur rencontrée lors de l'insertion des polices sélectionnées ..."));
  // With no font taken, the history must not gain an empty step to undo.
  EXPECT_EQ(document.History().Snapshots().size(), snapshots);
}

TEST_F(FontInsertionTest, FontsTakenBeforeARefusalStayRecorded) {
  TDocItem& document = Open("a.pdf", test::OnePagePdf(""));
  const std::size_t snapshots = document.History().Snapshots().size();
  // The CJK list has eight entries: a ninth is refused after the first was added.
  EXPECT_TRUE(InsertFonts(workspace_, document, {.source = FontSource::kCjk, .checked = {0, 8}}));
  EXPECT_EQ(document.History().Snapshots().size(), snapshots + 1);
  EXPECT_THAT(user_.TakeShown(),
              testing::ElementsAre("Erreur rencontrée lors de l'insertion des polices sélectionnées ..."));
}

TEST_F(FontInsertionTest, TheRightsAreThoseOfTheDocumentThatGetsTheFonts) {
  user_.Will({QString("user")});
  TDocItem& locked = Open("locked.pdf", test::Encrypted(test::OnePagePdf(""), 4, {"--modify=none"}));
  Open("plain.pdf", test::OnePagePdf(""));  // Active, and free to change.
  // With owner rights the restriction on changes would not bind, and the refusals below would
  // prove nothing.
  ASSERT_FALSE(locked.HasOwnerRights());
  EXPECT_FALSE(CanInsertFonts(locked));
  const std::size_t snapshots = locked.History().Snapshots().size();
  // InsertFonts has to refuse by itself, whatever its caller asked first. Were the rights read
  // from the active document, plain.pdf, this call would go through.
  EXPECT_FALSE(InsertFonts(workspace_, locked, {.source = FontSource::kStandard, .checked = {4}}));
  EXPECT_EQ(locked.History().Snapshots().size(), snapshots);
}

TEST_F(FontInsertionTest, ReplacingIsOfferedWhileTheDocumentHasAFont) {
  TDocItem& document = Open("a.pdf", test::OnePagePdf(""));
  // Asks afresh on each call, so one lambda follows the document through changes, undos and redos.
  const auto offered = [&document] { return CanRunFontEntry(document, FontSource::kReplaceEmbedded); };
  EXPECT_FALSE(offered());
  EXPECT_TRUE(CanRunFontEntry(document, FontSource::kStandard));

  // A change of the page's content alone may bring a font with its text, and its undo take the font away.
  {
    EngineScope engine(document);
    engine->SelectPage(1);
    engine->AddStandardFont(4);
    engine->DrawText(20, 50, u"text");
  }
  // The change names page 1's content and no font, so the offer has to take in the new font from
  // that alone.
  ASSERT_TRUE(UpdateDocument(workspace_, document, "text", DocumentChange::OfContent({1})));
  EXPECT_TRUE(offered()) << "after a change of content that brought a font";
  ASSERT_TRUE(Undo(workspace_, document));
  EXPECT_FALSE(offered()) << "after its undo";
  ASSERT_TRUE(Redo(workspace_, document));
  EXPECT_TRUE(offered()) << "after its redo";
  // Goes back to a document without fonts; otherwise the check after the insertion would hold
  // whatever InsertFonts did.
  ASSERT_TRUE(Undo(workspace_, document));

  ASSERT_TRUE(InsertFonts(workspace_, document, {.source = FontSource::kStandard, .checked = {0}}));
  EXPECT_TRUE(offered()) << "after a font was inserted";
  ASSERT_TRUE(Undo(workspace_, document));
  EXPECT_FALSE(offered()) << "after the insertion's undo";

  // A font that only a late page uses counts as much as one on the first page.
  test::PdfBuilder file;
  // Twelve empty pages put the font on page 13, the number given to OfContent below.
  for (int page = 0; page < 12; ++page) file.AddPage("");
  file.AddPage("BT /F 12 Tf (late) Tj ET",
               "/Resources <</Font <</F " + file.Add("<</Type/Font /Subtype/Type1 /BaseFont/Helvetica>>") + ">> >>");
  TDocItem& late = Open("late.pdf", file.Build());
  EXPECT_TRUE(CanRunFontEntry(late, FontSource::kReplaceEmbedded));
  // Nothing was drawn on the page: recording a change of it and undoing that must leave the answer
  // as it was.
  ASSERT_TRUE(UpdateDocument(workspace_, late, "moved", DocumentChange::OfContent({13})));
  ASSERT_TRUE(Undo(workspace_, late));
  EXPECT_TRUE(CanRunFontEntry(late, FontSource::kReplaceEmbedded)) << "after an undo";
}

}  // namespace
}  // namespace veldomark::app

/*
 * Checks how document properties, the initial view, the lists a document may enter and the
 * template files behave, in both speed modes. The tests build small PDFs in memory and open them
 * through the workspace. Where a command changes a document, the result is looked at from two
 * sides: the summary read again from the open document, and the saved bytes as pdfinfo or qpdf
 * report them. Answers to prompts are queued on user_ before the call that asks for them, and the
 * messages shown are taken from it afterwards.
 */
#include "app/model/commands/document_info.h"

#include <gmock/gmock.h>

#include "app/model/commands/templates.h"
#include "app/model/documents/document_lists.h"
#include "app/model/summaries/initial_view.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::Not;

// Matches on a part of the message, so the wording around the text may change without breaking a
// test.
MATCHER_P(Says, text, "") { return arg.contains(text); }

using DocumentInfo = InBothSpeedModes;
INSTANTIATE_TEST_SUITE_P(SpeedMode, DocumentInfo, testing::Bool());

std::string Saved(const TDocItem& document) { return EngineScope(document)->SaveToString(); }

// The entries bring their own << and >>, because they are added as a whole object that the trailer
// then refers to.
std::string WithInformation(std::string_view entries) {
  PdfBuilder builder;
  builder.AddPage("");
  builder.AddToTrailer("/Info " + builder.Add(entries));
  return builder.Build();
}

// The reference to the page is put in front, so callers leave it out: "/FitBH 500" becomes
// /OpenAction [page /FitBH 500].
std::string WithOpenAction(std::string_view destination) {
  PdfBuilder builder;
  const std::string page = builder.AddPage("");
  builder.AddToCatalog("/OpenAction [" + page + " " + std::string(destination) + "]");
  return builder.Build();
}

TEST_P(DocumentInfo, PropertiesReachTheFileAndDroppedCustomEntriesGo) {
  TDocItem& document = Open("a.pdf", WithInformation("<< /Old (gone) /Keep (x) >>"));
  TPropertySheet sheet = document.Summary<TPropertySheet>();
  ASSERT_EQ(sheet.custom.size(), 2u);
  EXPECT_EQ(sheet.custom[0].name, "Old");
  sheet.title = "Rapport annuel";
  sheet.author = "Zoé";
  // This list replaces the one read from the file: Keep gets a new value, Company is added, and
  // Old goes because it is no longer named.
  sheet.custom = {{"Keep", "kept"}, {"Company", "Halvik"}};
  ASSERT_TRUE(ApplyPropertySheet(workspace_, document, sheet));
  EXPECT_TRUE(document.Modified());
  EXPECT_EQ(document.Summary<TPropertySheet>().custom.size(), 2u);

  const std::string info = OutputOnPdf(Saved(document), {"pdfinfo", "-custom", "{}"});
  EXPECT_THAT(info, HasSubstr("Rapport annuel"));
  EXPECT_THAT(info, HasSubstr("Zoé"));
  EXPECT_THAT(info, HasSubstr("Company"));
  EXPECT_THAT(info, HasSubstr("kept"));
  EXPECT_THAT(info, Not(HasSubstr("Old")));
}

TEST_P(DocumentInfo, InitialViewIsWrittenAndReadBack) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(3));
  const TInitialView plain{.page_layout = PageLayoutHint::kNone, .view_box = PageBox::kMedia};
  EXPECT_EQ(TInitialView::Of(document.Summary<InitialViewSummary>()), plain);

  const TInitialView view{.page_mode = PageMode::kThumbnails,
                          .page_layout = PageLayoutHint::kTwoColumnLeft,
                          .view_box = PageBox::kMedia,
                          .fit = ViewFit::kOriginalSize,
                          .zoom = 0,  // Only a custom zoom has one.
                          .page = 2};
  ASSERT_TRUE(ApplyInitialView(workspace_, document, view));
  const std::string json = OutputOnPdf(Saved(document), {"qpdf", "--json", "{}"});
  EXPECT_THAT(json, HasSubstr("\"/PageMode\": \"/UseThumbs\""));
  EXPECT_THAT(json, HasSubstr("\"/PageLayout\": \"/TwoColumnLeft\""));
  // The original size is stored as a rectangle destination, so reading must turn /FitR back into
  // kOriginalSize with a zoom of 0 for the comparison of whole views to hold.
  EXPECT_THAT(json, HasSubstr("/FitR"));
  EXPECT_EQ(TInitialView::Of(document.Summary<InitialViewSummary>()), view);

  // With no layout asked for, the /PageLayout written by the first call must be taken out of the
  // file, which the last check of this test confirms.
  ASSERT_TRUE(ApplyInitialView(workspace_, document,
                               {.page_layout = PageLayoutHint::kNone, .fit = ViewFit::kCustomZoom, .zoom = 250}));
  const TInitialView back = TInitialView::Of(document.Summary<InitialViewSummary>());
  EXPECT_EQ(back.fit, ViewFit::kCustomZoom);
  EXPECT_EQ(back.zoom, 250);
  EXPECT_THAT(OutputOnPdf(Saved(document), {"qpdf", "--json", "{}"}), Not(HasSubstr("/PageLayout")));
}

TEST_P(DocumentInfo, AFitBHDestinationShowsAsTheWidthAndAnXYZOfZeroAsAHundred) {
  struct Case {
    const char* destination;
    ViewFit fit;
    int zoom;
  };
  // A zoom of 0 in an /XYZ destination means "leave the zoom as it is" in PDF, which has no number
  // to show, so 100 is expected. The 500 of /FitBH is a position, not a zoom, hence 0.
  for (const Case& c : {Case{"/FitBH 500", ViewFit::kFitWidth, 0}, Case{"/XYZ 0 0 0", ViewFit::kCustomZoom, 100}}) {
    // The file is named after the kind of destination, "/FitBH 500" giving FitBH.pdf, so the two
    // cases open under different names.
    TDocItem& document = Open(QString(c.destination).split(' ')[0].mid(1) + ".pdf", WithOpenAction(c.destination));
    const TInitialView view = TInitialView::Of(document.Summary<InitialViewSummary>());
    EXPECT_EQ(view.fit, c.fit) << c.destination;
    EXPECT_EQ(view.zoom, c.zoom) << c.destination;
  }
}

TEST_P(DocumentInfo, ListsAcceptWhatTheRightsOfTheDocumentAllow) {
  const std::string locked =
      OutputOnPdf(NumberedPagesPdf(2), {"qpdf", "--encrypt", "user", "owner", "256", "--print=none", "--modify=none",
                                        "--extract=n", "--annotate=n", "--form=n", "--assemble=n", "--", "{}", "-"});
  // Has to be queued before Open, which asks for the password. The user password opens the file
  // without owner rights; "owner" would lift the restrictions.
  user_.Will({QString("user")});
  TDocItem& restricted = Open("locked.pdf", locked);
  ASSERT_FALSE(restricted.HasOwnerRights());
  TDocItem& single = Open("one.pdf", NumberedPagesPdf(1));
  TDocItem& plain = Open("two.pdf", NumberedPagesPdf(2));

  // Current encryption always allows extraction for accessibility, which is enough for the text, fonts and images.
  using enum DocumentList;
  struct Case {
    DocumentList list;
    bool restricted, single, plain;
  };
  // The columns separate rights from content. Splitting is refused for one.pdf because it has a
  // single page, but for the locked file because of its rights, as that one has two pages. Fields
  // and comments are refused even for the unrestricted files, so there the rights are not what
  // decides.
  for (const Case& c : {Case{kSave, true, true, true}, Case{kClose, true, true, true}, Case{kSplit, false, false, true},
                        Case{kMerge, false, true, true}, Case{kEncrypt, false, true, true},
                        Case{kPrint, false, true, true}, Case{kExportImages, false, true, true},
                        Case{kExportWeb, false, true, true}, Case{kExportText, true, true, true},
                        Case{kExtractFonts, true, true, true}, Case{kExtractImages, true, true, true},
                        Case{kExtractFields, false, false, false}, Case{kExtractComments, false, false, false}}) {
    EXPECT_EQ(ListAccepts(c.list, restricted), c.restricted) << static_cast<int>(c.list);
    EXPECT_EQ(ListAccepts(c.list, single), c.single) << static_cast<int>(c.list);
    EXPECT_EQ(ListAccepts(c.list, plain), c.plain) << static_cast<int>(c.list);
  }
  // Both commands must refuse by themselves, without relying on a caller to check the rights
  // first, and must leave the document unmarked as modified.
  EXPECT_FALSE(ApplyPropertySheet(workspace_, restricted, {.title = "no"}));
  EXPECT_FALSE(ApplyInitialView(workspace_, restricted, {}));
  EXPECT_FALSE(restricted.Modified());
}

TEST_P(DocumentInfo, TemplatesGoThroughTheUsersFilesAndADamagedOneChangesNothing) {
  const TPropertySheet sheet{.title = "Modèle", .custom = {{"Company", "Halvik"}}};
  user_.Will({folders_.PathOf("p.woxp")});
  ASSERT_TRUE(SavePropertyTemplate(workspace_, sheet));
  EXPECT_THAT(user_.TakeShown(), testing::ElementsAre(Says("p.woxp")));
  TPropertySheet loaded;
  user_.Will({QStringList{folders_.PathOf("p.woxp")}});
  ASSERT_TRUE(LoadPropertyTemplate(workspace_, loaded));
  EXPECT_EQ(loaded, sheet);

  const std::string whole = folders_.Read("p.woxp");
  // Losing three bytes leaves nearly everything readable, so a loader that filled the sheet while
  // reading would be caught with a changed title or custom list.
  const QString cut = folders_.Write("cut.woxp", whole.substr(0, whole.size() - 3));
  // Drops what was shown so far, so that the check below sees just the message about the damaged
  // file.
  user_.TakeShown();
  user_.Will({QStringList{cut}});
  TPropertySheet untouched{.title = "kept"};
  EXPECT_FALSE(LoadPropertyTemplate(workspace_, untouched));
  EXPECT_EQ(untouched, TPropertySheet{.title = "kept"});
  EXPECT_THAT(user_.TakeShown(), testing::ElementsAre(Says("Erreur rencontrée lors de la lecture")));

  user_.Will({QStringList{folders_.Write("random.woxv", "\x01\x02 not a template")}});
  TInitialView view{.zoom = 42};
  EXPECT_FALSE(LoadViewTemplate(workspace_, view));
  EXPECT_EQ(view, TInitialView{.zoom = 42});
  user_.Will({folders_.PathOf("v.woxv")});
  ASSERT_TRUE(SaveViewTemplate(workspace_, view));
  // Pins the size of a stored view: a field added, dropped or resized in the format shows up here.
  EXPECT_EQ(folders_.Read("v.woxv").size(), 145u);
}

}  // namespace
}  // namespace veldomark::app

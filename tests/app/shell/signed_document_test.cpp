// Opening, showing and reading a document never changes it: a signed one that is saved with nothing edited is saved
// exactly as it was signed, and its signature still covers the whole file.
#include <gmock/gmock.h>

#include "app/model/commands/save.h"
#include "app/model/documents/property_sheet.h"
#include "app/model/search/page_text.h"
#include "app/model/settings/settings.h"
#include "app/model/summaries/attachments.h"
#include "app/model/summaries/bookmarks.h"
#include "app/model/summaries/comments.h"
#include "app/model/summaries/fonts.h"
#include "app/model/summaries/form_fields.h"
#include "app/model/summaries/initial_view.h"
#include "app/model/summaries/layers.h"
#include "app/model/summaries/pages.h"
#include "app/model/summaries/properties.h"
#include "app/model/summaries/security.h"
#include "app/tools/signing/document_signer.h"
#include "app/viewer/dashboard/dashboard.h"
#include "app/viewer/dashboard/pages.h"
#include "app/viewer/page_rendering.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/shell/main_window_fixture.h"
#include "tests/support/app/settled_tiles.h"
#include "tests/support/digital_id.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::HasSubstr;

// The words pdfsig prints when a signature's byte range covers the file to its end. Bytes appended
// after signing make it print "Not total document signed", whose small t keeps it from matching.
constexpr const char* kWhollySigned = "Total document signed";

/// A page of text with a form that names a font its resources lack, a note, a link, and no outline.
std::string FormPdf() {
  PdfBuilder pdf;
  // Reserved first, because the two fields name their page through /P before the page itself is
  // written.
  const std::string page = pdf.Reserve();
  const std::string look = pdf.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 100 20]", "");
  // The appearance string asks for /Helv, which neither the page nor the form defines. Reading or
  // drawing such a field tempts a program to add the font or rebuild the look, and either would
  // change the file.
  const std::string text = pdf.Add(
      "<< /Type /Annot /Subtype /Widget /FT /Tx /T (Nom) /V (Alice) /DA (/Helv 10 Tf 0 g) "
      "/Rect [20 40 120 60] /F 4 /P " +
      page + " /AP << /N " + look + " >> >>");
  // This box has no appearance at all, another gap that showing the page must not fill in the
  // document.
  const std::string check = pdf.Add(
      "<< /Type /Annot /Subtype /Widget /FT /Btn /T (Accord) /V /Off /AS /Off "
      "/Rect [130 40 150 60] /F 4 /P " +
      page + " >>");
  const std::string note = pdf.Add("<< /Type /Annot /Subtype /Text /Rect [20 150 40 170] /Contents (Note) /T (Bob) >>");
  const std::string link = pdf.Add(
      "<< /Type /Annot /Subtype /Link /Rect [20 100 120 120] /Border [0 0 0] "
      "/A << /S /URI /URI (https://example.org) >> >>");
  pdf.Set(page,
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " +
              pdf.AddStream("", "BT /F1 12 Tf 20 110 Td (Contrat) Tj ET") +
              " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> /Annots [" +
              text + " " + check + " " + note + " " + link + "] >>");
  pdf.AddPage("BT /F1 24 Tf 20 100 Td (Page 2) Tj ET");
  pdf.AddToCatalog("/AcroForm << /Fields [" + text + " " + check + "] >>");
  return pdf.Build();
}

// With -nocert the certificate is not validated, so the verdict does not depend on which
// authorities the machine knows.
std::string Verdict(std::string_view pdf) { return RunOnPdf(pdf, {"pdfsig", "-nocert", "{}"}).output; }

/// What follows `before` in `after`, or all of `after` when it does not begin with `before`.
std::string Addition(const std::string& before, const std::string& after) {
  // A PDF may be changed by appending to it, so this keeps a failure message down to the added
  // bytes. "abc" and "abcd" give "d", "abc" and "abx" give all of "abx", and equal files give "",
  // which the tests ask for.
  return after.starts_with(before) ? after.substr(before.size()) : after;
}

// The parameter is a function that builds a PDF, so every test runs once for each kind of
// document.
class SignedDocument : public MainWindowFixture, public testing::WithParamInterface<std::string (*)()> {
 protected:
  Workspace& Model() { return window_.Parts().workspace; }

  // Signs with the engine alone, so the window first meets the file already signed. The result is
  // read after the process has ended and before it is released, since the handle means nothing
  // afterwards.
  std::string Signed(const std::string& pdf) {
    TZaltoPDF engine;
    const int process = engine.NewSignProcessFromString(pdf, u"");
    EXPECT_EQ(engine.SetSignProcessPFXFromString(process, id_.Bytes(), DigitalId::kWidePassword), 1);
    EXPECT_EQ(engine.SetSignProcessField(process, u"Signature"), 1);
    std::string signed_pdf = engine.EndSignProcessToString(process);
    EXPECT_EQ(engine.GetSignProcessResult(process), 1);
    engine.ReleaseSignProcess(process);
    return signed_pdf;
  }

  SignatureSettings Settings() {
    SignatureSettings settings;
    settings.embedded_key = id_.Bytes();
    settings.key_password = DigitalId::kPassword;
    settings.field_name = "Signature";
    return settings;
  }

  /// Shows every page of the document and of its dashboard, and reads all that the application reads of it.
  void ShowAndRead(TDocItem& document) {
    // Waits for the page view to finish drawing, so that its work on the document is done before
    // the reading starts.
    ASSERT_TRUE(WaitForTiles(window_.findChild<DocumentViews*>()->PageTiles()));
    auto* dashboard = window_.findChild<Dashboard*>();
    for (const DashboardPageId page : {kThumbnailsPage, kPropertiesPage, kSecurityPage, kFormFieldsPage, kCommentsPage,
                                       kBookmarksPage, kAttachmentsPage, kLayersPage}) {
      dashboard->ShowPage(page);
      // Lets the event loop run, so that the dashboard page is really shown before the next one
      // replaces it.
      QTest::qWait(20);
    }
    // The values are dropped on purpose: the test is about whether working them out leaves a trace
    // in the document.
    document.Summary<PropertiesSummary>();
    document.Summary<SecuritySummary>();
    document.Summary<FontsSummary>();
    document.Summary<AttachmentsSummary>();
    document.Summary<BookmarksSummary>();
    document.Summary<FormFieldsSummary>();
    document.Summary<CommentsSummary>();
    document.Summary<LayersSummary>();
    document.Summary<InitialViewSummary>();
    document.Summary<PageCountSummary>();
    document.Summary<TPropertySheet>();
    const EngineScope engine(document);
    ASSERT_TRUE(engine);
    for (int page = 1; page <= engine->PageCount(); ++page) {
      // The engine reads from its selected page, so this has to come before the calls below, which
      // mostly take no page number. Pages count from 1.
      ASSERT_EQ(engine->SelectPage(page), 1);
      PageDetails::Read(*engine, page);
      // Every page of both documents carries text, so an empty result means that the reading
      // failed.
      EXPECT_FALSE(PageText::Read(*engine, Model().settings->extraction).Empty());
      const PageShape shape = ReadPageShape(*engine, document.Rendering().box);
      EXPECT_FALSE(RenderPagePicture(document, page, shape, {200, 200}).isNull());
    }
  }

  DigitalId id_;
};

TEST_P(SignedDocument, OpenedShownAndSavedUnchangedKeepsEveryByte) {
  const std::string signed_pdf = Signed(GetParam()());
  // Checks the starting point: if the signature did not cover the whole file here, the comparisons
  // after saving would prove little.
  ASSERT_THAT(Verdict(signed_pdf), HasSubstr(kWhollySigned));
  TDocItem& document = Open("signed.pdf", signed_pdf);
  ASSERT_TRUE(document.State().is_signed);
  ShowAndRead(document);

  // Saves over the opened file first and then under a new name, as both ways must write the signed
  // bytes unaltered.
  ASSERT_TRUE(SaveDocToFile(Model(), document, document.FileName()));
  EXPECT_EQ(Addition(signed_pdf, folders_.Read("signed.pdf")), "");
  ASSERT_TRUE(SaveDocToFile(Model(), document, folders_.PathOf("copy.pdf")));
  EXPECT_EQ(Addition(signed_pdf, folders_.Read("copy.pdf")), "");
  EXPECT_THAT(Verdict(folders_.Read("copy.pdf")), HasSubstr(kWhollySigned));
  EXPECT_TRUE(IsSoundPdf(folders_.Read("copy.pdf")));
}

TEST_P(SignedDocument, SignedInTheWindowShownAndSavedIsWhatWasSigned) {
  TDocItem& document = Open("plain.pdf", GetParam()());
  ShowAndRead(document);
  // Page coordinates grow upwards, so top is the larger number: the signature is 100 wide and 20
  // high.
  ASSERT_EQ(
      SignDocument(Model(), document, Settings(), {.page = 1, .left = 20, .top = 190, .right = 120, .bottom = 170}), 1);
  // The bytes as they stood right after signing, taken from the history before the document is
  // shown again. They are the yardstick for the saved file.
  const std::string signed_pdf = *document.History().Read(document.History().CurrentIndex());
  ASSERT_THAT(Verdict(signed_pdf), HasSubstr(kWhollySigned));
  // Shown once before signing and once after, since only this second round could disturb the
  // finished signature.
  ShowAndRead(document);

  ASSERT_TRUE(SaveDocToFile(Model(), document, document.FileName()));
  const std::string saved = folders_.Read("plain.pdf");
  EXPECT_EQ(Addition(signed_pdf, saved), "");
  EXPECT_THAT(Verdict(saved), HasSubstr(kWhollySigned));
  EXPECT_TRUE(IsSoundPdf(saved));
}

// The plus sign turns the lambda into a plain function pointer, the type of the parameter. One
// document has just numbered pages, the other has form fields, a note and a link.
INSTANTIATE_TEST_SUITE_P(Files, SignedDocument,
                         testing::Values(
                             +[] { return NumberedPagesPdf(2); }, &FormPdf));

}  // namespace
}  // namespace veldomark::app

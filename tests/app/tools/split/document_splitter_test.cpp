/*
 * Splits open documents by bookmark, page count or size and checks the documents that come out.
 * PrepareSplit turns the source ids and the settings into what SplitDocuments carries out; the ids
 * of the new documents come back in the outcome, and the helpers look them up in the workspace,
 * write them to bytes and read the page numbers from their text. A cancelled or refused split is
 * checked through the same outcome. Each test runs once for either speed mode.
 */
#include "app/tools/split/document_splitter.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

#include "app/model/commands/changes.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/process.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;

using DocumentSplitter = InBothSpeedModes;
INSTANTIATE_TEST_SUITE_P(SpeedMode, DocumentSplitter, testing::Bool());

/// The number that each page of the document shows.
std::vector<int> NumbersOf(const std::string& pdf) {
  // pdftotext ends each page with a form feed. Skipping empty parts drops the piece after the last
  // one, and a page without a number adds nothing to the list.
  std::vector<int> numbers;
  const QString text = QString::fromStdString(OutputOnPdf(pdf, {"pdftotext", "-enc", "UTF-8", "{}", "-"}));
  for (const QString& page : text.split('\f', Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch match = QRegularExpression("Page (\\d+)").match(page);
    if (match.hasMatch()) numbers.push_back(match.captured(1).toInt());
  }
  return numbers;
}

// The bytes come from the engine's present state, so a document that was never saved can be
// checked too. A protected one comes out still encrypted.
std::string BytesOf(const TDocItem& document) { return EngineScope(document)->SaveToString(); }

struct Output {
  QString title;
  std::vector<int> pages;
};

std::vector<Output> OutputsOf(Workspace& workspace, const std::vector<DocumentId>& made) {
  std::vector<Output> outputs;
  for (const DocumentId id : made) {
    const TDocItem& document = *workspace.documents.Find(id);
    outputs.push_back({document.Title(), NumbersOf(BytesOf(document))});
  }
  return outputs;
}

MATCHER_P2(IsOutput, title, pages, "") { return arg.title == title && arg.pages == pages; }

void AddBookmarks(Workspace& workspace, TDocItem& document,
                  std::initializer_list<std::pair<const char16_t*, int>> marks) {
  const EngineScope engine(document);
  for (const auto& [title, page] : marks) engine->NewOutline(0, title, page, 0);
  UpdateDocument(workspace, document, "Signets", DocumentChange::Everything());
}

TEST_P(DocumentSplitter, MakesOneOpenDocumentForEachPart) {
  TDocItem& source = Open("Manual.pdf", NumberedPagesPdf(12));
  AddBookmarks(workspace_, source, {{u"One", 1}, {u"Five", 5}, {u"Nine", 9}});
  // Counted after AddBookmarks, whose change to the source must not be laid to the split.
  const size_t snapshots = source.History().Snapshots().size();

  SplitSettings settings{.method = SplitMethod::kBookmarks};
  // A part runs from its bookmark's page to the page before the next one, here 1 to 4, 5 to 8 and
  // 9 to 12.
  auto outcome = SplitDocuments(workspace_, {source.Id()}, PrepareSplit(workspace_, {source.Id()}, settings));
  EXPECT_THAT(OutputsOf(workspace_, outcome.made), ElementsAre(IsOutput("Manual (One)", std::vector{1, 2, 3, 4}),
                                                               IsOutput("Manual (Five)", std::vector{5, 6, 7, 8}),
                                                               IsOutput("Manual (Nine)", std::vector{9, 10, 11, 12})));
  EXPECT_EQ(workspace_.documents.Active()->Id(), outcome.made.back());
  EXPECT_TRUE(workspace_.documents.Active()->Modified());

  // Twelve pages in fives make 5, 5 and 2; the last part takes what is left.
  settings = {.method = SplitMethod::kPageCount, .page_count = 5};
  outcome = SplitDocuments(workspace_, {source.Id()}, PrepareSplit(workspace_, {source.Id()}, settings));
  EXPECT_THAT(OutputsOf(workspace_, outcome.made), ElementsAre(IsOutput("Manual (0001)", std::vector{1, 2, 3, 4, 5}),
                                                               IsOutput("Manual (0002)", std::vector{6, 7, 8, 9, 10}),
                                                               IsOutput("Manual (0003)", std::vector{11, 12})));
  for (const DocumentId id : outcome.made) EXPECT_TRUE(IsSoundPdf(BytesOf(*workspace_.documents.Find(id))));

  // By size: one page of the fixture weighs far less than a kilobyte.
  settings = {.method = SplitMethod::kFileSize, .size_limit_kb = 0};
  // A limit of 0 leaves no room for a second page, yet a part still gets one, so 12 pages make 12
  // documents.
  outcome = SplitDocuments(workspace_, {source.Id()}, PrepareSplit(workspace_, {source.Id()}, settings));
  EXPECT_EQ(outcome.made.size(), 12U);

  // The source is left as it was.
  EXPECT_EQ(source.History().Snapshots().size(), snapshots);
  EXPECT_EQ(NumbersOf(BytesOf(source)), (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_P(DocumentSplitter, CarriesInformationAndProtection) {
  const std::string locked =
      OutputOnPdf(NumberedPagesPdf(4), {"qpdf", "--encrypt", "user", "owner", "256", "--print=none", "--", "{}", "-"});
  user_.Will({QString("owner")});
  TDocItem& source = Open("Locked.pdf", locked);
  {
    const EngineScope engine(source);
    engine->SetInformation(3, u"A subject");
    engine->SetCustomInformation(u"Project", u"Orchard");
    UpdateDocument(workspace_, source, "Info", DocumentChange::Everything());
  }
  // Opened with the owner's password, the source still asks for the user's: so must its parts.
  user_.Will({QString("wrong")});
  SplitSettings settings{.method = SplitMethod::kPageCount, .page_count = 2};
  // A wrong user password ends the split before a part is made, with one message.
  auto outcome = SplitDocuments(workspace_, {source.Id()}, PrepareSplit(workspace_, {source.Id()}, settings));
  EXPECT_TRUE(outcome.made.empty());
  EXPECT_THAT(user_.TakeShown(), ElementsAre("Le mot de passe saisi ne correspond pas au mot de passe des "
                                             "utilisateurs !"));

  user_.Will({QString("user")});
  outcome = SplitDocuments(workspace_, {source.Id()}, PrepareSplit(workspace_, {source.Id()}, settings));
  ASSERT_EQ(outcome.made.size(), 2U);
  const TDocItem& part = *workspace_.documents.Find(outcome.made[1]);
  const std::string bytes = BytesOf(part);
  // With --requires-password, qpdf exits with 0 when a password is needed, so 0 here means
  // protected and the later EXPECT_NE means open.
  EXPECT_EQ(RunOnPdf(bytes, {"qpdf", "--requires-password", "{}"}).exit_code, 0);
  EXPECT_THAT(OutputOnPdf(bytes, {"pdfinfo", "-upw", "user", "{}"}), testing::HasSubstr("Subject:         A subject"));
  EXPECT_THAT(OutputOnPdf(bytes, {"pdfinfo", "-upw", "user", "-custom", "{}"}), testing::HasSubstr("Orchard"));
  EXPECT_THAT(OutputOnPdf(bytes, {"pdfinfo", "-upw", "user", "{}"}), testing::HasSubstr("print:no"));
  // NumbersOf passes no password to pdftotext, so the part is decrypted first.
  EXPECT_EQ(NumbersOf(OutputOnPdf(bytes, {"qpdf", "--password=user", "--decrypt", "{}", "-"})), (std::vector{3, 4}));
  EXPECT_EQ(part.State().access.level, PasswordLevel::kOwner);

  settings.carry = {.protection = false, .custom_properties = false};
  // No answer is queued: without protection to carry, the user's password is not needed.
  outcome = SplitDocuments(workspace_, {source.Id()}, PrepareSplit(workspace_, {source.Id()}, settings));
  ASSERT_EQ(outcome.made.size(), 2U);
  const std::string open = BytesOf(*workspace_.documents.Find(outcome.made[0]));
  EXPECT_NE(RunOnPdf(open, {"qpdf", "--requires-password", "{}"}).exit_code, 0);
  EXPECT_THAT(OutputOnPdf(open, {"pdfinfo", "-custom", "{}"}), testing::Not(testing::HasSubstr("Orchard")));
}

TEST_P(DocumentSplitter, StopsBetweenOutputsWhenCancelled) {
  TDocItem& source = Open("Long.pdf", NumberedPagesPdf(10));
  user_.cancel_at_percent = 30;
  // The figures count on one page to a part by default: ten parts of 10 percent each, so the
  // cancel at 30 percent comes after the third.
  const auto outcome = SplitDocuments(workspace_, {source.Id()},
                                      PrepareSplit(workspace_, {source.Id()}, {.method = SplitMethod::kPageCount}));
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.made.size(), 3U);
  EXPECT_TRUE(user_.TakeShown().isEmpty());
}

}  // namespace
}  // namespace veldomark::app

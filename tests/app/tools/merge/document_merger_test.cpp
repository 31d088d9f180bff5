/*
 * Checks that merging open documents builds a new, unsaved document from their pages in the order
 * of the request. MergeDocuments takes a finished MergeRequest, while AskAndMergeDocuments first
 * hands one to the handler registered in the workspace options, which may change it or refuse.
 * Pages are told apart by a letter for the source and a number for the page, and pdftotext reads
 * them back from the saved result.
 */
#include "app/tools/merge/document_merger.h"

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

using DocumentMerger = InBothSpeedModes;
INSTANTIATE_TEST_SUITE_P(SpeedMode, DocumentMerger, testing::Bool());

std::string BytesOf(const TDocItem& document) { return EngineScope(document)->SaveToString(); }

/// A document of `count` pages that show "<letter><number>".
std::string LetteredPdf(char letter, int count) {
  PdfBuilder builder;
  for (int page = 1; page <= count; ++page) {
    builder.AddPage(std::string("BT /F1 24 Tf 20 100 Td (") + letter + std::to_string(page) + ") Tj ET");
  }
  return builder.Build();
}

QStringList PageTexts(const std::string& pdf) {
  // pdftotext ends a page with a form feed, so two pages split into "A1", "A2" and an empty third
  // piece, which removeLast() drops.
  QStringList pages = QString::fromStdString(OutputOnPdf(pdf, {"pdftotext", "{}", "-"})).split('\f');
  pages.removeLast();
  for (QString& page : pages) page = page.trimmed();
  return pages;
}

TEST_P(DocumentMerger, FollowsTheTileOrderAndKeepsTheSources) {
  TDocItem& a = Open("a.pdf", LetteredPdf('A', 2));
  const std::string locked =
      OutputOnPdf(LetteredPdf('B', 1), {"qpdf", "--encrypt", "user", "owner", "256", "--", "{}", "-"});
  // The answer is queued before Open, which asks for the password. The merge later reads this
  // document as its owner.
  user_.Will({QString("owner")});
  TDocItem& b = Open("b.pdf", locked);
  TDocItem& c = Open("c.pdf", LetteredPdf('C', 1));
  {
    const EngineScope engine(a);
    engine->NewOutline(0, u"Second of A", 2, 0);
    UpdateDocument(workspace_, a, "Signets", DocumentChange::Everything());
  }
  const std::optional<DocumentId> made =
      MergeDocuments(workspace_, {.order = {c.Id(), a.Id(), b.Id()}, .name = "Together"});
  ASSERT_TRUE(made);
  const TDocItem& merged = *workspace_.documents.Find(*made);
  EXPECT_EQ(merged.Title(), "Together");
  EXPECT_TRUE(merged.Modified());
  EXPECT_TRUE(merged.FileName().isEmpty());
  EXPECT_EQ(workspace_.documents.Active(), &merged);
  const std::string bytes = BytesOf(merged);
  EXPECT_TRUE(IsSoundPdf(bytes));
  // The ids in the request decide the order, not the order of opening. One page of C stands in
  // front of A, so page 2 of A becomes page 3.
  EXPECT_EQ(PageTexts(bytes), (QStringList{"C1", "A1", "A2", "B1"}));
  // The bookmark follows its page, now the third.
  EXPECT_THAT(OutputOnPdf(bytes, {"mutool", "show", "{}", "outline"}), testing::HasSubstr("#page=3"));
  // The protected source stays protected.
  EXPECT_EQ(RunOnPdf(BytesOf(b), {"qpdf", "--requires-password", "{}"}).exit_code, 0);
  // The bookmark has already modified A, so that flag alone says nothing about the merge. Opening
  // and "Signets" account for two snapshots, and a third would mean that merging changed the
  // source.
  EXPECT_FALSE(a.Modified() && a.History().Snapshots().size() > 2);
}

TEST_P(DocumentMerger, AsksForTheOrderAndClosesTheSourcesOnlyWhenTold) {
  TDocItem& a = Open("a.pdf", LetteredPdf('A', 1));
  TDocItem& b = Open("b.pdf", LetteredPdf('B', 1));
  const DocumentIds sources = {a.Id(), b.Id()};
  // Returning false stands for a cancelled dialog: there is no result and both sources stay open.
  workspace_.options.Register<MergeRequest>([](MergeRequest&) { return false; });
  EXPECT_FALSE(AskAndMergeDocuments(workspace_, sources));
  EXPECT_EQ(documents_.Count(), 2);

  workspace_.options.Register<MergeRequest>([&](MergeRequest& request) {
    EXPECT_TRUE(request.name.startsWith("Document "));
    // Closing the sources is off until the user asks for it. What the handler sets here steers
    // this merge and is also stored for the next one, as the last check shows.
    EXPECT_FALSE(request.settings.delete_original);
    std::ranges::reverse(request.order);
    request.settings.delete_original = true;
    return true;
  });
  const std::optional<DocumentId> made = AskAndMergeDocuments(workspace_, sources);
  ASSERT_TRUE(made);
  // Two sources and one result make three documents, less the two closed sources. The references a
  // and b must not be used from here on.
  EXPECT_EQ(documents_.Count(), 1);
  EXPECT_EQ(PageTexts(BytesOf(*documents_.Find(*made))), (QStringList{"B1", "A1"}));
  EXPECT_TRUE(workspace_.settings.Of<MergeSettings>().delete_original);
}

TEST_P(DocumentMerger, ACancelMakesNoDocument) {
  TDocItem& a = Open("a.pdf", LetteredPdf('A', 1));
  TDocItem& b = Open("b.pdf", LetteredPdf('B', 1));
  // The scripted user cancels once progress reaches half. No partial document may be left, and no
  // message is due since the user chose to stop.
  user_.cancel_at_percent = 50;
  EXPECT_FALSE(MergeDocuments(workspace_, {.order = {a.Id(), b.Id()}, .name = "Never"}));
  EXPECT_EQ(documents_.Count(), 2);
  EXPECT_TRUE(user_.TakeShown().isEmpty());
}

}  // namespace
}  // namespace veldomark::app

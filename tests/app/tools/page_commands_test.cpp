/*
 * Checks the commands that change, import, flatten and print pages, run on real documents through
 * the workspace. A scripted user supplies the answers, which must be queued with Will() before the
 * command that asks, and collects the messages until TakeShown() empties them. Results are judged
 * from outside: the saved bytes go through pdftotext, pdfinfo, qpdf or Poppler, and print jobs are
 * read back from a test print server. Beside the pages themselves, the tests follow what refers to
 * them by number: the selection, the current page, the page clipboard and the undo snapshots.
 */
#include "app/model/commands/page_commands.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QRegularExpression>

#include "app/model/commands/changes.h"
#include "app/model/commands/document_edit.h"
#include "app/model/util/files.h"
#include "app/tools/pages/flatten_pages.h"
#include "app/tools/print/print_choice.h"
#include "engine/api/zalto_pdf.h"
#include "tests/engine/api/printing/print_server.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/process.h"

namespace veldomark::app {
namespace {

using namespace test;
using enum Answer;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

using PageCommands = InBothSpeedModes;
// Runs the PageCommands tests with the speed mode parameter false and true. Those written with
// TEST_F or TEST stand outside this suite and run once.
INSTANTIATE_TEST_SUITE_P(SpeedMode, PageCommands, testing::Bool());

MATCHER_P(Says, text, "") { return arg.contains(text); }

/// The number that each page shows, 0 for a page without one.
std::vector<int> Order(const TDocItem& document) {
  const std::string pdf = EngineScope(document)->SaveToString();
  std::vector<int> numbers;
  for (const QString& page :
       QString::fromStdString(OutputOnPdf(pdf, {"pdftotext", "-enc", "UTF-8", "{}", "-"})).split('\f')) {
    const QRegularExpressionMatch match = QRegularExpression("Page (\\d+)").match(page);
    numbers.push_back(match.hasMatch() ? match.captured(1).toInt() : 0);
  }
  // pdftotext ends a page with a form feed, so split() leaves an empty last piece that reads as 0.
  // Only that one is dropped: a document ending in a blank page keeps the 0 of that page.
  if (!numbers.empty() && numbers.back() == 0) numbers.pop_back();  // After the last form feed.
  return numbers;
}

std::vector<int> Rotations(const TDocItem& document) {
  // One scope spans the loop because PageRotation() reports on the page that SelectPage() last
  // chose in the engine.
  const EngineScope engine(document);
  std::vector<int> rotations;
  for (int page = 1; page <= engine->PageCount(); ++page) {
    engine->SelectPage(page);
    rotations.push_back(engine->PageRotation());
  }
  return rotations;
}

// One command on a fresh document of numbered pages. `order` holds the numbers expected to be read
// afterwards, with 0 for a blank page, and `selected` the positions expected to be selected, as
// PageSelection text. `name` also becomes the file name.
struct OrderCase {
  const char* name;
  int pages;
  std::function<bool(Workspace&, TDocItem&, ScriptedUser&)> run;
  std::vector<int> order;
  QString selected;
};

TEST_P(PageCommands, ChangeTheOrderOfPages) {
  const OrderCase cases[] = {
      {"cut 1, 2 and paste behind 4",
       5,
       [](Workspace& w, TDocItem& d, ScriptedUser&) {
         // The true makes this a cut, but the pages move only on pasting. The 4 is a position from
         // before the move: page 4 ends up second, and the cut pages follow it as third and
         // fourth.
         CopyPages(w, d, {1, 2}, true);
         return PastePages(w, d, 4);
       },
       {3, 4, 1, 2, 5},
       "3,4"},
      {"copy 2, 3 and paste behind 5",
       5,
       [](Workspace& w, TDocItem& d, ScriptedUser&) {
         // The originals stay where they are, and the selection moves to the copies at 6 and 7.
         CopyPages(w, d, {2, 3}, false);
         return PastePages(w, d, 5);
       },
       {1, 2, 3, 4, 5, 2, 3},
       "6,7"},
      {"copy 4 and paste in front",
       4,
       [](Workspace& w, TDocItem& d, ScriptedUser&) {
         // Position 0 means in front of the first page, which no "behind page n" could express.
         CopyPages(w, d, {4}, false);
         return PastePages(w, d, 0);
       },
       {4, 1, 2, 3, 4},
       "1"},
      {"drop 5, 6 on 2",
       6,
       [](Workspace& w, TDocItem& d, ScriptedUser&) {
         // Pages dragged towards the front land before the page they are dropped on: 5 and 6 push
         // page 2 back to fourth place.
         return DropPages(w, d, {5, 6}, 2);
       },
       {1, 5, 6, 2, 3, 4},
       "2,3"},
      {"drop 1, 2 on 5",
       6,
       [](Workspace& w, TDocItem& d, ScriptedUser&) {
         // Dragged towards the end, they land behind the target instead, so 1 and 2 follow page 5.
         // The same call thus depends on the direction of the drag.
         return DropPages(w, d, {1, 2}, 5);
       },
       {3, 4, 5, 1, 2, 6},
       "4,5"},
      {"move 2, 4 to the start",
       6,
       [](Workspace& w, TDocItem& d, ScriptedUser&) {
         // The moved pages keep their order among themselves, here and at the other end.
         return MovePages(w, d, {2, 4}, PageMove::kFirst);
       },
       {2, 4, 1, 3, 5, 6},
       "1,2"},
      {"move 2, 4 to the end",
       6,
       [](Workspace& w, TDocItem& d, ScriptedUser&) {
         return MovePages(w, d, {2, 4}, PageMove::kLast);
       },
       {1, 3, 5, 6, 2, 4},
       "5,6"},
      {"move 2, 4 forward by 1",
       6,
       [](Workspace& w, TDocItem& d, ScriptedUser&) {
         // Both pages go one place on, 2 to 3 and 4 to 5, and the pages they pass close the gaps.
         return MovePages(w, d, {2, 4}, PageMove::kForward, 1);
       },
       {1, 3, 2, 5, 4, 6},
       "3,5"},
      {"move 3, 5 backward by 2",
       6,
       [](Workspace& w, TDocItem& d, ScriptedUser&) {
         // Page 3 goes to place 1, giving 3,1,2,4,5,6. Page 5 then goes from place 5 to 3, giving
         // 3,1,5,2,4,6.
         return MovePages(w, d, {3, 5}, PageMove::kBackward, 2);
       },
       {3, 1, 5, 2, 4, 6},
       "1,3"},
      {"clone 3 twice",
       5,
       [](Workspace& w, TDocItem& d, ScriptedUser& user) {
         // The prompt's number is the count of clones. They stand right behind the original, and
         // they are selected rather than the original.
         user.Will({PromptResult<int>{2}});
         return ClonePages(w, d, {3});
       },
       {1, 2, 3, 3, 3, 4, 5},
       "4,5"},
      {"clone 2 and 4",
       5,
       [](Workspace& w, TDocItem& d, ScriptedUser& user) {
         // The clone of 2 takes place 3 and shifts page 4 to place 5, so the second clone is at 6,
         // not at 5.
         user.Will({PromptResult<int>{1}});
         return ClonePages(w, d, {2, 4});
       },
       {1, 2, 2, 3, 4, 4, 5},
       "3,6"},
      {"delete 2 and 4",
       5,
       [](Workspace& w, TDocItem& d, ScriptedUser& user) {
         user.Will({kYes});
         return DeletePages(w, d, {2, 4});
       },
       {1, 3, 5},
       ""},
      {"delete a run and a page",
       7,
       [](Workspace& w, TDocItem& d, ScriptedUser& user) {
         // A run and a single page are removed in one call. The numbers mean the pages before the
         // delete, so 7 is still the old page 7 although three pages in front of it go as well.
         user.Will({kYes});
         return DeletePages(w, d, {2, 3, 4, 7});
       },
       {1, 5, 6},
       ""},
      {"three blank pages in front of 2",
       3,
       [](Workspace& w, TDocItem& d, ScriptedUser& user) {
         // The true in the prompt's answer puts the blank pages in front of the page. Left out, as
         // in the next case, they go behind it.
         user.Will({PromptResult<int>{3, true}});
         return InsertBlankPages(w, d, 2);
       },
       {1, 0, 0, 0, 2, 3},
       "2,3,4"},
      {"a blank page behind 2",
       3,
       [](Workspace& w, TDocItem& d, ScriptedUser& user) {
         user.Will({PromptResult<int>{1}});
         return InsertBlankPages(w, d, 2);
       },
       {1, 2, 0, 3},
       "3"},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    TDocItem& document = Open(QString(c.name) + ".pdf", NumberedPagesPdf(c.pages));
    // Taken before the command, so that the check below proves one snapshot per command, however
    // many pages it touched. That is what lets the single Undo take it back.
    const int snapshots = std::ssize(document.History().Snapshots());
    ASSERT_TRUE(c.run(workspace_, document, user_));
    EXPECT_THAT(Order(document), ElementsAreArray(c.order));
    EXPECT_EQ(document.State().selected_pages.Text(), c.selected);
    EXPECT_EQ(std::ssize(document.History().Snapshots()), snapshots + 1);
    EXPECT_TRUE(IsSoundPdf(EngineScope(document)->SaveToString()));
    ASSERT_TRUE(Undo(workspace_, document));
    EXPECT_EQ(std::ssize(Order(document)), c.pages);
  }
}

TEST_P(PageCommands, TheClipboardFollowsItsPages) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(5));
  CopyPages(workspace_, document, {2, 3}, false);
  ASSERT_TRUE(PastePages(workspace_, document, 5));
  // Pasting a copy behind page 5 moves neither original, so the clipboard still names 2 and 3.
  EXPECT_THAT(workspace_.page_clipboard.pages, ElementsAre(2, 3));
  ASSERT_TRUE(MovePages(workspace_, document, {2, 3}, PageMove::kLast));
  // Of seven pages, the two originals are now last, behind the pasted copies, and the clipboard
  // names them by their new places.
  EXPECT_THAT(workspace_.page_clipboard.pages, ElementsAre(6, 7));
  user_.Will({kYes});
  ASSERT_TRUE(DeletePages(workspace_, document, {1, 6}));
  // Place 6 held one of the clipboard's pages, which drops out. The other moves from 7 to 5
  // because two pages in front of it are gone.
  EXPECT_THAT(workspace_.page_clipboard.pages, ElementsAre(5));

  CopyPages(workspace_, document, {1, 2}, true);
  ASSERT_TRUE(PastePages(workspace_, document, 4));
  // After a cut and paste the clipboard names the places where the pages landed, so pasting again
  // would start from there.
  EXPECT_THAT(workspace_.page_clipboard.pages, ElementsAre(3, 4));
}

TEST_P(PageCommands, WhatNamesPagesFollowsAnEditThatMovesThem) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(5));
  CopyPages(workspace_, document, {2}, false);
  document.ChangeState([](DocumentState& state) { state.selected_pages = PageSelection::Of({2, 4}); });
  document.SetCurrentPage(4);
  {
    DocumentEdit edit(workspace_, document);
    ASSERT_TRUE(edit);
    // Moving page 4 to the front gives 4,1,2,3,5. Old page 2 is now third and old page 4 first, so
    // the selection {2, 4} becomes {1, 3}, the current page 1 and the clipboard 3.
    ASSERT_TRUE(edit.MovePage(4, 1));
    ASSERT_TRUE(edit.Finish("Move"));
  }
  EXPECT_THAT(Order(document), ElementsAre(4, 1, 2, 3, 5));
  EXPECT_EQ(document.State().selected_pages, PageSelection::Of({1, 3}));
  EXPECT_EQ(document.CurrentPage(), 1);
  EXPECT_THAT(workspace_.page_clipboard.pages, ElementsAre(3));

  // An undo cannot say where the pages went, so what names them keeps its numbers.
  ASSERT_TRUE(Undo(workspace_, document));
  EXPECT_EQ(document.State().selected_pages, PageSelection::Of({1, 3}));
  EXPECT_THAT(workspace_.page_clipboard.pages, ElementsAre(3));
  // An edit of what pages show leaves their numbers alone, and the views redo only those pages.
  std::optional<DocumentChange> told;
  QObject::connect(&document, &TDocItem::ContentChanged, [&](const DocumentChange& change) { told = change; });
  {
    DocumentEdit edit(workspace_, document);
    // The edit is told which page it changed, and the notice names that page alone, so a view need
    // not rebuild the rest.
    edit.MarkPageChanged(2);
    ASSERT_TRUE(edit.Finish("Edit"));
  }
  ASSERT_TRUE(told);
  EXPECT_FALSE(told->everything || told->order);
  EXPECT_THAT(told->pages, ElementsAre(2));
  EXPECT_EQ(document.State().selected_pages, PageSelection::Of({1, 3}));

  // A closed document takes its pages out of the clipboard.
  workspace_.documents.Remove(document.Id());
  EXPECT_FALSE(workspace_.page_clipboard.Holds(document.Id()));
}

TEST_P(PageCommands, PagesMoveAndCopyBetweenDocuments) {
  TDocItem& source = Open("source.pdf", NumberedPagesPdf(2));
  TDocItem& target = Open("target.pdf", NumberedPagesPdf(3));
  CopyPages(workspace_, source, {2}, false);
  ASSERT_TRUE(PastePages(workspace_, target, 1));
  EXPECT_THAT(Order(target), ElementsAre(1, 2, 2, 3));
  // A copy leaves the clipboard pointing at the source, ready for another paste.
  EXPECT_TRUE(workspace_.page_clipboard.Holds(source.Id()));

  // This cuts both pages of the source, but a document must keep at least one. The paste still
  // succeeds and the target gets both, while the source keeps page 1 and the user is told why.
  CopyPages(workspace_, source, {1, 2}, true);
  ASSERT_TRUE(PastePages(workspace_, target, 4));
  EXPECT_THAT(Order(target), ElementsAre(1, 2, 2, 3, 1, 2));
  EXPECT_EQ(target.State().selected_pages.Text(), "5,6");
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("au moins une page")));
  EXPECT_THAT(Order(source), ElementsAre(1));
  EXPECT_EQ(source.History().Snapshots().back().reason, "Déplacement de pages dans un autre document");
  // After a cut into another document the source's pages leave the clipboard. Otherwise it would
  // go on naming pages that were removed.
  EXPECT_FALSE(workspace_.page_clipboard.Holds(source.Id()));
}

TEST_P(PageCommands, AClonePassesOnTheFirstLayerUnlessTheLayersAreCombined) {
  PdfBuilder builder;
  const std::string first = builder.AddStream("", "BT /F1 12 Tf 20 150 Td (First) Tj ET");
  const std::string second = builder.AddStream("", "BT /F1 12 Tf 20 100 Td (Second) Tj ET");
  // Two content streams make two layers on one page, which shows whether a clone takes both or
  // just the first.
  builder.AddPage("", "/Contents [" + first + " " + second + "]");
  TDocItem& document = Open("layers.pdf", builder.Build());
  const auto page_text = [&](int page) { return PdfText(EngineScope(document)->SaveToString(), page); };

  // In the clone prompt the second value asks for the layers to be combined. Without it the clone
  // has only the first stream, while the original keeps both.
  user_.Will({PromptResult<int>{1, false}});
  ASSERT_TRUE(ClonePages(workspace_, document, {1}));
  EXPECT_EQ(page_text(1), "First Second");
  EXPECT_EQ(page_text(2), "First");

  user_.Will({PromptResult<int>{1, true}});
  ASSERT_TRUE(ClonePages(workspace_, document, {1}));
  // The new clone goes right behind page 1, so the earlier clone that shows only "First" is now
  // page 3.
  EXPECT_EQ(page_text(2), "First Second");
  EXPECT_EQ(EngineScope(document)->PageCount(), 3);
}

TEST_P(PageCommands, RotationsTurnByQuarters) {
  PdfBuilder builder;
  for (const int rotation : {0, 90, 270, -90}) builder.AddPage("", "/Rotate " + std::to_string(rotation));
  TDocItem& document = Open("turned.pdf", builder.Build());
  ASSERT_TRUE(RotatePages(workspace_, document, {1, 2, 3, 4}, true));
  // Angles stay within 0 to 270: 270 + 90 wraps to 0, and -90 counts as 270 and so becomes 0 too.
  EXPECT_THAT(Rotations(document), ElementsAre(90, 180, 0, 0));
  ASSERT_TRUE(RotatePages(workspace_, document, {1, 3}, false));
  // Turning the other way wraps as well: page 1 goes from 90 to 0 and page 3 from 0 to 270. Pages
  // 2 and 4 are not in the list and keep their angle.
  EXPECT_THAT(Rotations(document), ElementsAre(0, 180, 270, 0));
  // An angle between two quarters ends on a quarter: 45 gives 90, not 135.
  EXPECT_EQ(QuarterTurn(45, true), 90);
  EXPECT_THAT(OutputOnPdf(EngineScope(document)->SaveToString(), {"pdfinfo", "-f", "1", "-l", "4", "{}"}),
              HasSubstr("Page    3 rot:   270"));
}

TEST_P(PageCommands, NormalizingRefreshesThePageShapes) {
  TDocItem& document =
      Open("offset.pdf", OnePagePdf("", "/MediaBox [0 0 300 200] /CropBox [50 50 250 150] /Rotate 90"));
  std::vector<DocumentChange> changes;
  QObject::connect(&document, &TDocItem::ContentChanged,
                   [&](const DocumentChange& change) { changes.push_back(change); });
  // The answer has to be queued because NormalizePages asks before it starts. Connecting to
  // ContentChanged only after Open keeps other notices out of the list.
  user_.Will({PromptResult<int>{0}});
  ASSERT_TRUE(NormalizePages(workspace_, document, {1}));
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("normalisées")));
  ASSERT_EQ(changes.size(), 1u);
  // Normalizing resets the rotation of the page and so changes its shape. The notice must
  // therefore say that everything changed, or a view would keep the old outline.
  EXPECT_TRUE(changes[0].everything);
  EXPECT_THAT(Rotations(document), ElementsAre(0));
}

TEST_P(PageCommands, RefusalsChangeNothing) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(2));
  // One answer is queued for two deletes. The first asks and is turned down. The second would
  // leave no page and is refused with a message instead.
  user_.Will({kNo});
  EXPECT_FALSE(DeletePages(workspace_, document, {1}));
  EXPECT_FALSE(DeletePages(workspace_, document, {1, 2}));
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("confirmer"), Says("au moins une page")));
  user_.Will({Cancel{}});
  EXPECT_FALSE(ClonePages(workspace_, document, {1}));
  // These three would change nothing or are impossible: page 1 is already first, page 2 of 2 has
  // no place after it, and a page cannot be dropped on itself.
  EXPECT_FALSE(MovePages(workspace_, document, {1}, PageMove::kFirst));
  EXPECT_FALSE(MovePages(workspace_, document, {2}, PageMove::kForward, 1));
  EXPECT_FALSE(DropPages(workspace_, document, {1}, 1));
  // A stale selection names pages that are gone.
  EXPECT_FALSE(RotatePages(workspace_, document, {7}, true));
  // The one snapshot is that of opening. A refused command must leave no undo step and must not
  // mark the document as modified.
  EXPECT_EQ(std::ssize(document.History().Snapshots()), 1);
  EXPECT_FALSE(document.Modified());
}

TEST_P(PageCommands, WithoutTheRightsEveryCommandIsRefused) {
  const std::string locked =
      OutputOnPdf(NumberedPagesPdf(3), {"qpdf", "--encrypt", "user", "owner", "256", "--print=none", "--assemble=n",
                                        "--modify=none", "--annotate=n", "--", "{}", "-"});
  // The user password opens the file with the restrictions in force. The same bytes are opened
  // with the owner password further down, where they do not apply.
  user_.Will({QString("user")});
  TDocItem& restricted = Open("restricted.pdf", locked);
  CopyPages(workspace_, restricted, {1}, false);
  // CopyPages has no result to check, so the empty clipboard shows the refusal.
  EXPECT_TRUE(workspace_.page_clipboard.pages.empty());
  EXPECT_FALSE(MovePages(workspace_, restricted, {2}, PageMove::kFirst));
  EXPECT_FALSE(DropPages(workspace_, restricted, {3}, 1));
  EXPECT_FALSE(RotatePages(workspace_, restricted, {1}, true));
  EXPECT_FALSE(ClonePages(workspace_, restricted, {1}));
  EXPECT_FALSE(DeletePages(workspace_, restricted, {1}));
  EXPECT_FALSE(InsertBlankPages(workspace_, restricted, 1));
  EXPECT_FALSE(NormalizePages(workspace_, restricted, {1}));
  EXPECT_FALSE(FlattenPages(workspace_, restricted, {1}, {}));
  EXPECT_FALSE(CanPrintDocument(&restricted));
  EXPECT_EQ(PrintDocuments({&restricted}, {.printer = "nowhere"}).sent, 0);
  EXPECT_EQ(std::ssize(restricted.History().Snapshots()), 1);

  user_.Will({QString("owner")});
  TDocItem& owned = Open("owned.pdf", locked);
  EXPECT_TRUE(CanPrintDocument(&owned));
  // Same file, other password: what is allowed depends on how the document was opened, not just on
  // what its encryption says.
  EXPECT_TRUE(MovePages(workspace_, owned, {2}, PageMove::kFirst));
  EXPECT_TRUE(RotatePages(workspace_, owned, {1}, true));
}

TEST_P(PageCommands, FlatteningBurnsInFieldsAndNotes) {
  PdfBuilder builder;
  const std::string look =
      builder.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 80 20]", "1 0 0 rg 0 0 80 20 re f");
  const std::string note =
      builder.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "0 0 1 rg 0 0 20 20 re f");
  const std::string field = builder.Add(
      "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Rect [10 10 90 30] "
      "/AP << /N " +
      look + " >> >>");
  const std::string comment =
      builder.Add("<< /Type /Annot /Subtype /Text /Rect [120 120 140 140] /AP << /N " + note + " >> >>");
  // The field is listed under the page's annotations and in the form of the catalog, as a PDF form
  // needs. The note is an annotation only, so both kinds are covered.
  builder.AddPage("0 g 100 100 50 50 re f", "/Annots [" + field + " " + comment + "]");
  builder.AddToCatalog("/AcroForm << /Fields [" + field + "] >>");
  const std::string pdf = builder.Build();
  TDocItem& document = Open("form.pdf", pdf);
  const std::string before = EngineScope(document)->SaveToString();

  ASSERT_TRUE(FlattenPages(workspace_, document, {1}, {}));
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("aplanies")));
  const std::string after = EngineScope(document)->SaveToString();
  EXPECT_TRUE(IsSoundPdf(after));
  // qpdf writes an empty array as "[]", so a bracket followed by a line break means that entries
  // are left. An absent or empty list passes.
  EXPECT_THAT(OutputOnPdf(after, {"qpdf", "--json", "{}"}), testing::Not(HasSubstr("\"/Annots\": [\n")));
  // Removing the annotations is not enough: their appearances have to become page content, so the
  // page must look almost the same as before.
  EXPECT_LT(InkDifference(PopplerPicture(before), PopplerPicture(after)), 0.01);
}

TEST_P(PageCommands, ARunCancelledHalfwaySaysHowManyPagesItDid) {
  TIntegerList all;
  AddRange(all, 1, 40);
  struct Case {
    const char* name;
    std::function<bool(Workspace&, TDocItem&, ScriptedUser&, const TIntegerList&)> run;
    QString finished, stopped;
  };
  const Case cases[] = {
      {"flatten",
       [](Workspace& w, TDocItem& d, ScriptedUser&, const TIntegerList& p) { return FlattenPages(w, d, p, {}); },
       Tr("Les pages sélectionnées ont été aplanies."),
       Tr("L'aplanissement a été interrompu : %d pages sur %d ont été aplanies.", 20, 40)},
      {"normalise",
       [](Workspace& w, TDocItem& d, ScriptedUser& user, const TIntegerList& p) {
         // Queued inside the run because the command asks again on the second run. Flattening with
         // given settings asks nothing.
         user.Will({PromptResult<int>{0}});
         return NormalizePages(w, d, p);
       },
       Tr("Les pages sélectionnées ont été normalisées."),
       Tr("La normalisation a été interrompue : %d pages sur %d ont été normalisées.", 20, 40)},
  };
  for (const Case& c : cases) {
    TDocItem& document = Open(QString(c.name) + ".pdf", NumberedPagesPdf(40));
    // Progress cannot reach 101 percent, so this run goes to its end. The next one stops at 50,
    // which is 20 of the 40 pages, and the message must give both numbers.
    user_.cancel_at_percent = 101;
    c.run(workspace_, document, user_, all);
    EXPECT_THAT(user_.TakeShown(), ElementsAre(c.finished)) << c.name;
    user_.cancel_at_percent = 50;
    c.run(workspace_, document, user_, all);
    EXPECT_THAT(user_.TakeShown(), ElementsAre(c.stopped)) << c.name;
  }
}

TEST_P(PageCommands, FlatteningAsksWhatToFlattenAndKeepsTheAnswer) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(1));
  EXPECT_FALSE(AskAndFlattenPages(workspace_, document, {1}));  // No dialog: nothing is done.

  std::optional<FlattenSettings> proposed;
  workspace_.options.Register<FlattenSettings>([&](FlattenSettings& what) {
    proposed = what;
    return false;
  });
  EXPECT_FALSE(AskAndFlattenPages(workspace_, document, {1}));
  ASSERT_TRUE(proposed);
  // Without a stored answer the dialog starts with everything ticked.
  EXPECT_TRUE(proposed->annotations && proposed->form_fields && proposed->layers);

  workspace_.options.Register<FlattenSettings>([](FlattenSettings& what) {
    // This handler replaces the first. Only layers are left on, which differs from the defaults,
    // so the checks below can tell a stored answer from a fresh one.
    what = {.annotations = false, .form_fields = false, .layers = true};
    return true;
  });
  AskAndFlattenPages(workspace_, document, {1});
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("aplanies")));
  EXPECT_FALSE(workspace_.settings.Of<FlattenSettings>().annotations);
  // The answer is kept for the next time, in the file that every instance shares.
  const SettingsStore again(workspace_.paths.ParamFile());
  // A second store reads the settings file anew, so these values have reached the disk and not
  // just the memory of the first store.
  EXPECT_FALSE(again.Of<FlattenSettings>().annotations);
  EXPECT_TRUE(again.Of<FlattenSettings>().layers);
}

TEST_P(PageCommands, ImportedImagesBecomePagesAndABadFileLeavesNone) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(2));
  const QString tiff =
      folders_.Write("three.tif", OutputOf({"convert", "-size", "40x30", "xc:red", "xc:green", "xc:blue", "tiff:-"}));
  const QString wide = folders_.Write("wide.png", OutputOf({"convert", "-size", "1200x600", "xc:red", "png:-"}));
  const QString bad = folders_.Write("bad.png", "not an image at all");
  // The three frames of the TIFF become three pages and the PNG one. The false puts them behind
  // page 1, in the order of the list.
  ASSERT_TRUE(InsertImagePages(workspace_, document, 1, {tiff, wide}, false));
  EXPECT_THAT(Order(document), ElementsAre(1, 0, 0, 0, 0, 2));
  EXPECT_EQ(document.State().selected_pages.Text(), "2,3,4,5");
  const std::string saved = EngineScope(document)->SaveToString();
  const std::string images = OutputOnPdf(saved, {"pdfimages", "-list", "{}"});
  // pdfimages prints two heading lines and then one line per image, so six line breaks mean four
  // images.
  EXPECT_EQ(std::ranges::count(images, '\n'), 2 + 4);
  EXPECT_THAT(OutputOnPdf(saved, {"pdfinfo", "-f", "5", "-l", "5", "-box", "{}"}), HasSubstr("200.00"));

  // The readable file comes first, so it could already be a page when the bad one fails. The
  // import must then take it back and leave the six pages as they were.
  ASSERT_FALSE(InsertImagePages(workspace_, document, 1, {wide, bad}, true));
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("bad.png")));
  EXPECT_EQ(std::ssize(Order(document)), 6);
  EXPECT_EQ(EngineScope(document)->PageCount(), 6);
}

TEST_P(PageCommands, MetafilesBecomePagesOfWhatTheyDraw) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(2));
  TZaltoPDF exporter;
  // The sample metafiles are made by the engine itself from a page filled with red, so the
  // expected colour is known from edge to edge.
  ASSERT_EQ(exporter.LoadFromString(OnePagePdf("1 0 0 rg 0 0 200 200 re f"), u""), 1);
  constexpr int kWmf = 2, kEmf = 3;
  const QString emf = folders_.Write("drawing.emf", exporter.RenderPageToString(72, 1, kEmf));
  // The ending is in capitals on purpose of the check: it must be recognised as well as the lower
  // case one.
  const QString wmf = folders_.Write("drawing.WMF", exporter.RenderPageToString(72, 1, kWmf));
  ASSERT_TRUE(InsertImagePages(workspace_, document, 2, {emf, wmf}, true));
  EXPECT_THAT(Order(document), ElementsAre(1, 0, 0, 2));
  const std::string saved = EngineScope(document)->SaveToString();
  ASSERT_TRUE(IsSoundPdf(saved));
  for (const int page : {2, 3}) {
    // Placed at the top left, and fitted to the page.
    const Picture picture = PopplerPicture(saved, page);
    // Points near two opposite corners show that the drawing covers the page and is not just a
    // small picture at the top left. The tolerance of 40 leaves room for rendering differences.
    EXPECT_TRUE(picture.At(5, 5).Near(kRed, 40)) << page;
    EXPECT_TRUE(picture.At(190, 190).Near(kRed, 40)) << page;
  }
}

TEST_F(WorkspaceFixture, PrintingSendsOneJobForEachCopyOrEachPageAndCopy) {
  PrintServer& server = PrintServer::Get();
  TDocItem& document = Open("report.pdf", NumberedPagesPdf(5));
  const auto last_job = [&] { return EngineScope(document)->RequestPrinterStatus(201); };
  constexpr int kFollowJobs = 101;
  EngineScope(document)->RequestPrinterStatus(kFollowJobs);
  // One job goes out first so that `before` is a real job number, from which the later jobs are
  // counted.
  ASSERT_EQ(PrintDocuments({&document}, {.printer = "Office", .range = PrintRange::kPages, .first = 1, .last = 1}).sent,
            1);
  const int before = last_job();
  const PrintRequest pages{.printer = "Office", .range = PrintRange::kPages, .first = 2, .last = 4, .copies = 3};

  PrintRequest collated = pages;
  collated.collate = true;
  // Collated, a job holds pages 2 to 4 and is sent three times, which makes 3 jobs. Uncollated,
  // three pages times three copies make 9 jobs of one page. Together that is the 12 checked below.
  ASSERT_EQ(PrintDocuments({&document}, collated).sent, 3);
  ASSERT_EQ(PrintDocuments({&document}, pages).sent, 9);
  ASSERT_EQ(last_job(), before + 12);
  for (int job = before + 1; job <= before + 3; ++job) {
    EXPECT_THAT(server.Attributes(job), HasSubstr("= report (2-4)"));
    EXPECT_THAT(OutputOnPdf(server.Document(job), {"pdfinfo", "{}"}), HasSubstr("Pages:           3\n"));
  }
  // The order of the nine jobs: the copies of one page come out together before the next page
  // starts.
  const char* uncollated[] = {"2", "2", "2", "3", "3", "3", "4", "4", "4"};
  for (int job = before + 4; job <= before + 12; ++job) {
    const std::string page = uncollated[job - before - 4];
    EXPECT_THAT(server.Attributes(job), HasSubstr("= report (" + page + ")"));
    EXPECT_THAT(OutputOnPdf(server.Document(job), {"pdfinfo", "{}"}), HasSubstr("Pages:           1\n"));
  }
  const PrintOutcome nowhere = PrintDocuments({&document}, {.printer = "No such printer"});
  EXPECT_EQ(nowhere.sent, 0);
  // A missing printer is a failed document with a reason in words, which the caller can pass on to
  // the user.
  EXPECT_EQ(nowhere.failed, 1);
  EXPECT_EQ(nowhere.reason, "There is no printer of that name");

  // Without the right to print in high quality, pages go out as pictures of 150 dpi.
  const std::string low =
      OutputOnPdf(NumberedPagesPdf(1), {"qpdf", "--encrypt", "user", "owner", "256", "--print=low", "--", "{}", "-"});
  user_.Will({QString("user")});
  TDocItem& restricted = Open("low.pdf", low);
  // The low print right is enough to print at all. What it lacks is kFullPrint, and that turns the
  // pages into images.
  ASSERT_TRUE(CanPrintDocument(&restricted));
  ASSERT_FALSE(restricted.Allows(Right::kFullPrint));
  ASSERT_EQ(PrintDocuments({&restricted}, {.printer = "Office"}).sent, 1);
  const std::string images = OutputOnPdf(server.Document(last_job()), {"pdfimages", "-list", "{}"});
  EXPECT_THAT(images, testing::ContainsRegex("image +[0-9]+ +[0-9]+ .* 150 +150 "));
}

TEST_F(WorkspaceFixture, ThePrintDialogOffersTheStoredSelectionOnlyWhereItIsShown) {
  PrintServer& server = PrintServer::Get();
  TDocItem& document = Open("report.pdf", NumberedPagesPdf(3));
  std::vector<PrintChoice> asked;
  workspace_.options.Register<PrintChoice>([&](PrintChoice& choice) {
    // Keeps what the dialog would have been offered and returns false, so these calls print
    // nothing.
    asked.push_back(choice);
    return false;
  });
  EXPECT_EQ(PrintWithChoice(workspace_, document, 3, false), 0);
  EXPECT_EQ(PrintWithChoice(workspace_, document, 3, true), 0);  // No selection is stored.
  document.ChangeState([](DocumentState& state) { state.selected_pages = PageSelection::Of({2}); });
  EXPECT_EQ(PrintWithChoice(workspace_, document, 3, true), 0);
  ASSERT_EQ(asked.size(), 3u);
  // The first call is made from a place that shows no selection, so it offers a page range and
  // proposes the whole document, although the later calls from elsewhere may not offer a range.
  EXPECT_TRUE(!asked[0].selection_offered && asked[0].range_offered && asked[0].request.range == PrintRange::kAll);
  EXPECT_EQ(asked[0].request.last, 3);
  EXPECT_TRUE(!asked[1].selection_offered && !asked[1].range_offered);
  // Once a selection is stored and shown, it is offered and also proposed as the range.
  EXPECT_TRUE(asked[2].selection_offered && asked[2].request.range == PrintRange::kSelection);

  workspace_.options.Register<PrintChoice>([](PrintChoice& choice) {
    // Only the printer is filled in, so the range printed is the proposed one, which is why the
    // job below is titled with page 2.
    choice.request.printer = "Office";
    return true;
  });
  constexpr int kFollowJobs = 101, kLastJob = 201;
  EngineScope(document)->RequestPrinterStatus(kFollowJobs);
  ASSERT_EQ(PrintWithChoice(workspace_, document, 3, true), 1);
  EXPECT_THAT(server.Attributes(EngineScope(document)->RequestPrinterStatus(kLastJob)), HasSubstr("= report (2)"));

  // A failure says why.
  workspace_.options.Register<PrintChoice>([](PrintChoice& choice) {
    choice.request.printer = "No such printer";
    return true;
  });
  EXPECT_EQ(PrintWithChoice(workspace_, document, 3, false), 0);
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre(Tr("L'impression n'a pas pu être effectuée.") + "\nThere is no printer of that name"));
}

TEST_F(WorkspaceFixture, WithNoPrinterTheUserMayPrintIntoAFileOnThePaperChosen) {
  // CUPS_SERVER applies to the whole process, so the test cannot run once the test print server is
  // in use.
  if (PrintServer::Started()) GTEST_SKIP() << "needs a process that has not been pointed at the tests' print service";
  setenv("CUPS_SERVER", folders_.PathOf("no-print-service").toUtf8().constData(), 1);
  TDocItem& document = Open("report.pdf", NumberedPagesPdf(3));
  std::vector<PrintChoice> asked;
  PrintRequest chosen;
  workspace_.options.Register<PrintChoice>([&](PrintChoice& choice) {
    asked.push_back(choice);
    // `chosen` is captured by reference, so what the test assigns to it before a call is what the
    // dialog answers in that call.
    choice.request = chosen;
    return true;
  });
  user_.Will({Answer::kNo});
  EXPECT_EQ(PrintWithChoice(workspace_, document, 3, false), 0);
  // The question about printing into a file comes before the dialog, and No ends it there.
  EXPECT_TRUE(asked.empty());
  const auto says_no_printer = [](const QString& text) { return text.startsWith("Aucune imprimante"); };
  EXPECT_THAT(user_.TakeShown(), ElementsAre(testing::Truly(says_no_printer)));

  struct Case {
    int width;
    int length;
    const char* paper;
  };
  // No size given means A4. 2159 by 2794 comes out as letter paper, 215.9 x 279.4 mm, so the
  // lengths are in tenths of a millimetre.
  for (const Case& c : {Case{0, 0, "(A4)"}, Case{2159, 2794, "(letter)"}}) {
    chosen = {
        .output_file = folders_.PathOf(QString(c.paper) + ".pdf"), .paper_width = c.width, .paper_length = c.length};
    user_.Will({Answer::kYes});
    ASSERT_EQ(PrintWithChoice(workspace_, document, 3, false), 1) << c.paper;
    EXPECT_TRUE(asked.back().file_only);
    // A file that was not written reads as empty bytes, which fails the next check instead of
    // stopping the test on an empty optional.
    const std::string printed = ReadFileBytes(chosen.output_file).value_or("");
    EXPECT_TRUE(IsSoundPdf(printed));
    const std::string info = OutputOnPdf(printed, {"pdfinfo", "{}"});
    EXPECT_THAT(info, HasSubstr("Pages:           3\n"));
    EXPECT_THAT(info, HasSubstr(c.paper));
    EXPECT_GT(PopplerPicture(printed, 2).Ink(), 0);
    // Takes away this round's question, so that the list compared after the loop holds only what
    // the last call shows.
    user_.TakeShown();
  }
  // Without a file there is nowhere to print.
  chosen = {};
  user_.Will({Answer::kYes});
  EXPECT_EQ(PrintWithChoice(workspace_, document, 3, false), 0);
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre(testing::Truly(says_no_printer),
                          Tr("L'impression n'a pas pu être effectuée.") + "\nThe print job cannot be started"));
}

TEST_F(WorkspaceFixture, BookmarkPrintSendsEachPointedPageOnceAndNeedsThePrintRight) {
  PrintServer& server = PrintServer::Get();
  TDocItem& document = Open("report.pdf", NumberedPagesPdf(8));
  EXPECT_FALSE(CanPrintBookmarkPages(workspace_, &document));  // No bookmark has the focus.
  // Focus on a bookmark of this document is enough to enable the command. Whether the bookmarks
  // point to pages is found only on printing, which then says that there is nothing to print.
  workspace_.bookmark_picks = {.document = document.Id(), .focused = true};
  ASSERT_TRUE(CanPrintBookmarkPages(workspace_, &document));
  EXPECT_EQ(PrintBookmarkPages(workspace_, document), 0);
  EXPECT_EQ(user_.TakeShown(), QStringList{"Aucune page à imprimer !"});

  // Page 7 is pointed to twice but printed as one page. With two copies that makes 2 x 2 = 4 jobs,
  // in the order of the bookmarks: 7, 7, 3, 3.
  workspace_.bookmark_picks.pages = {7, 3, 7};
  workspace_.options.Register<PrintChoice>([](PrintChoice& choice) {
    EXPECT_TRUE(choice.selection_offered && !choice.range_offered);
    choice.request.printer = "Office";
    choice.request.copies = 2;
    return true;
  });
  constexpr int kFollowJobs = 101, kLastJob = 201;
  EngineScope(document)->RequestPrinterStatus(kFollowJobs);
  ASSERT_EQ(PrintBookmarkPages(workspace_, document), 4);
  const int last = EngineScope(document)->RequestPrinterStatus(kLastJob);
  const char* titles[] = {"= report (7)", "= report (7)", "= report (3)", "= report (3)"};
  for (int job = last - 3; job <= last; ++job) {
    EXPECT_THAT(server.Attributes(job), HasSubstr(titles[job - last + 3]));
    EXPECT_THAT(OutputOnPdf(server.Document(job), {"pdfinfo", "{}"}), HasSubstr("Pages:           1\n"));
  }

  // The bookmarks of another document, and a document that forbids printing, print nothing.
  TDocItem& other = Open("other.pdf", NumberedPagesPdf(2));
  // The picks belong to the first document, so the command is off for another one even though the
  // focus is still set.
  EXPECT_FALSE(CanPrintBookmarkPages(workspace_, &other));
  const std::string locked =
      OutputOnPdf(NumberedPagesPdf(8), {"qpdf", "--encrypt", "user", "owner", "256", "--print=none", "--", "{}", "-"});
  user_.Will({QString("user")});
  TDocItem& restricted = Open("locked.pdf", locked);
  workspace_.bookmark_picks = {.document = restricted.Id(), .focused = true, .pages = {3}};
  EXPECT_FALSE(CanPrintBookmarkPages(workspace_, &restricted));
  // The picks do fit this document, so here the missing print right alone stops the job, also when
  // the command is called directly.
  EXPECT_EQ(PrintBookmarkPages(workspace_, restricted), 0);
}

TEST(PrintPlans, PageListsKeepTheirOrderAndSkipRepeatsAndStrayPages) {
  const std::vector<int> pages{7, 3, 3, 0, 9, 7};
  // With eight pages, 0 and 9 are out of range and the repeats of 3 and 7 are dropped, which
  // leaves 7,3 unsorted. Two collated copies are two equal jobs.
  EXPECT_EQ(PlanPageListJobs("T", 8, pages, {.copies = 2, .collate = true}),
            (std::vector<PrintJob>{{0, 0, "7,3", "T (7,3)"}, {0, 0, "7,3", "T (7,3)"}}));
  EXPECT_EQ(PlanPageListJobs("T", 8, pages, {}), (std::vector<PrintJob>{{0, 0, "7", "T (7)"}, {0, 0, "3", "T (3)"}}));
  // Neither 7 nor 3 exists in a document of two pages, so no job is planned, rather than one with
  // an empty list.
  EXPECT_TRUE(PlanPageListJobs("T", 2, pages, {}).empty());
}

TEST(PrintPlans, JobsFollowRangeCopiesAndCollation) {
  using enum PrintRange;
  // Jobs are planned for a document titled T with five pages. A PrintJob holds a first and a last
  // page, or zeros and a page list, and then its title. `several` is the last argument of
  // PlanPrintJobs; with it set, a page range plans no job, while a whole selection still prints as
  // 1 to 5.
  struct Case {
    PrintRequest request;
    QString selection;
    bool several;
    std::vector<PrintJob> jobs;
  };
  const Case cases[] = {
      {{.range = kAll}, "", false, {{1, 5, "", "T"}}},
      {{.range = kAll, .copies = 2},
       "",
       false,
       {{1, 1, "", "T (1)"},
        {1, 1, "", "T (1)"},
        {2, 2, "", "T (2)"},
        {2, 2, "", "T (2)"},
        {3, 3, "", "T (3)"},
        {3, 3, "", "T (3)"},
        {4, 4, "", "T (4)"},
        {4, 4, "", "T (4)"},
        {5, 5, "", "T (5)"},
        {5, 5, "", "T (5)"}}},
      {{.range = kPages, .first = 2, .last = 4, .copies = 3, .collate = true},
       "",
       false,
       {{2, 4, "", "T (2-4)"}, {2, 4, "", "T (2-4)"}, {2, 4, "", "T (2-4)"}}},
      {{.range = kPages, .first = 2, .last = 3, .copies = 2},
       "",
       false,
       {{0, 0, "2", "T (2)"}, {0, 0, "2", "T (2)"}, {0, 0, "3", "T (3)"}, {0, 0, "3", "T (3)"}}},
      {{.range = kPages, .first = 2, .last = 4}, "", true, {}},
      {{.range = kSelection}, "1,3", false, {{0, 0, "1", "T (1)"}, {0, 0, "3", "T (3)"}}},
      {{.range = kSelection, .copies = 2, .collate = true},
       "1,3",
       false,
       {{0, 0, "1,3", "T (1,3)"}, {0, 0, "1,3", "T (1,3)"}}},
      {{.range = kSelection, .collate = true}, "", false, {}},
      {{.range = kSelection}, "-", true, {{1, 5, "", "T"}}},
  };
  // One copy of the whole document stays one job even uncollated, but a range or selection is
  // split by page, as "1,3" shows. The selection text in the failure message helps to find the
  // case.
  for (const Case& c : cases) {
    EXPECT_EQ(PlanPrintJobs("T", 5, PageSelection::FromText(c.selection), c.request, c.several), c.jobs)
        << c.selection.toStdString();
  }
}

TEST_F(WorkspaceFixture, AThousandPagesAreDeletedAndRotatedInSeconds) {
  TDocItem& document = Open("long.pdf", NumberedPagesPdf(2415));
  TIntegerList pages;
  // The odd pages from 1 to 1999 make 1000 pages, none next to another, so they cannot be handled
  // as one run. 2415 - 1000 leaves the 1415 checked below.
  for (int page = 1; page <= 2000; page += 2) pages.push_back(page);
  QElapsedTimer timer;
  timer.start();
  ASSERT_TRUE(RotatePages(workspace_, document, pages, true));
  // restart() returns the time so far and begins anew, so the two commands are timed apart. The
  // answer for the delete is queued after it.
  const qint64 rotating = timer.restart();
  user_.Will({kYes});
  ASSERT_TRUE(DeletePages(workspace_, document, pages));
  const qint64 deleting = timer.elapsed();
  EXPECT_EQ(EngineScope(document)->PageCount(), 1415);
  RecordProperty("rotate_ms", std::to_string(rotating));
  RecordProperty("delete_ms", std::to_string(deleting));
  EXPECT_LT(rotating + deleting, 20000);

  // Cancelling keeps what was done, and records it.
  user_.cancel_at_percent = 50;
  pages.clear();
  AddRange(pages, 1, 400);
  // Cancelled at half, the command still reports success because part of the work is kept.
  ASSERT_TRUE(RotatePages(workspace_, document, pages, true));
  // Index 350 is page 351, beyond the half of 400 pages, and is unturned. Index 1 is page 2 and
  // was reached. The pages turned earlier were all deleted, so 90 can only come from this run.
  EXPECT_EQ(Rotations(document)[350], 0);
  EXPECT_EQ(Rotations(document)[1], 90);
}

}  // namespace
}  // namespace veldomark::app

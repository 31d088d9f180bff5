/*
 * Builds small PDFs in memory, searches them with DocumentSearch and checks the order, captions
 * and corners of the hits. What to expect comes from three sources: coordinates worked out from
 * the built PDF, the words and boxes that pdftotext reports, and, for long documents, the same
 * search run one page at a time. Everywhere makes a broad query, which the tests then narrow. A
 * scripted user supplies passwords and cancels at a given percentage. The last test leaves
 * searching aside and checks how ChooseTargetPages picks documents and pages.
 */
#include <gmock/gmock.h>

#include <QRegularExpression>

#include "app/model/commands/open.h"
#include "app/model/search/document_search.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

using Search = InBothSpeedModes;
INSTANTIATE_TEST_SUITE_P(SpeedMode, Search, testing::Bool());

// The text goes unescaped into a PDF string, so its parentheses must balance, as in "(x)", and a
// backslash would start an escape. The coordinates are points with y upward, so 100 lies above 20.
std::string Text(double x, double y, const std::string& text) {
  return "BT /F1 12 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text + ") Tj ET\n";
}

/// Page 1 holds a text field and a password field, page 2 a line of text, page 3 a comment, which a bookmark leads to.
std::string FormPdf() {
  PdfBuilder pdf;
  // Numbers are reserved before the objects are written because the references run in a circle: a
  // page lists its annotations, and each annotation names its page in /P.
  const std::string name = pdf.Reserve(), secret = pdf.Reserve(), note = pdf.Reserve();
  const std::string first = pdf.AddPage(Text(20, 20, "nothing to see"), "/Annots [" + name + " " + secret + "]");
  pdf.AddPage(Text(30, 100, "find the needle here"));
  const std::string third = pdf.AddPage("", "/Annots [" + note + "]");
  const auto field = [&](const std::string& title, const std::string& value, const std::string& rect, int flags) {
    return "<< /Type /Annot /Subtype /Widget /FT /Tx /T (" + title + ") /V (" + value + ") /Ff " +
           std::to_string(flags) + " /Rect [" + rect + "] /P " + first + " >>";
  };
  pdf.Set(name, field("name", "a needle in a field", "10 150 110 170", 0));
  // The flag 1 << 13 is 8192, the bit by which PDF marks a text field as a password field.
  pdf.Set(secret, field("secret", "needle", "10 110 110 130", 1 << 13));
  pdf.Set(note, "<< /Type /Annot /Subtype /Text /Rect [50 60 70 80] /Contents (a needle note) /P " + third + " >>");
  pdf.AddToCatalog("/AcroForm << /Fields [" + name + " " + secret + "] >>");
  const std::string outlines = pdf.Reserve();
  const std::string item =
      pdf.Add("<< /Title (Needle chapter) /Parent " + outlines + " /Dest [" + third + " /FitH 120] >>");
  pdf.Set(outlines, "<< /Type /Outlines /First " + item + " /Last " + item + " /Count 1 >>");
  pdf.AddToCatalog("/Outlines " + outlines);
  return pdf.Build();
}

// Captions are whole lines unless a test turns select_line off. Case and whole words are left
// unset, so "PLAIN" also finds "plain".
SearchQuery Everywhere(const QString& text) {
  return {text, {.texts = true, .bookmarks = true, .form_fields = true, .comments = true, .select_line = true}};
}

TargetPages AllOf(const TDocItem& document) { return {{document.Id(), PageSelection::All()}}; }

/// The words that pdftotext finds on a page, with their boxes in points from the top-left corner of the media box as
/// the page is turned, y downward.
std::map<std::string, QRectF> PopplerWords(const std::string& pdf, int page) {
  const std::string xml =
      OutputOnPdf(pdf, {"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), "{}", "-"});
  // A word that occurs twice on the page keeps its last box, so look up words that occur once.
  std::map<std::string, QRectF> words;
  // Static, so that the pattern is compiled once. It takes no minus sign, so a word that starts
  // beyond the left or top edge is left out.
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (const auto& match : word.globalMatch(QString::fromStdString(xml))) {
    words[match.captured(5).toStdString()] =
        QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
               QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
  }
  return words;
}

TEST_P(Search, FindsEachKindOnItsPageAndNeverAPassword) {
  TDocItem& document = Open("form.pdf", FormPdf());
  const SearchOutcome found = DocumentSearch(workspace_, AllOf(document), Everywhere("needle"));

  ASSERT_FALSE(found.stopped);
  ASSERT_THAT(found.results.Documents(), SizeIs(1));
  const auto& pages = found.results.Documents()[0].pages;
  ASSERT_THAT(pages,
              ElementsAre(Field(&SearchPage::page, 1), Field(&SearchPage::page, 2), Field(&SearchPage::page, 3)));
  // The field's value, as the page shows it and as the field holds it; never the password.
  ASSERT_THAT(pages[0].hits, SizeIs(2));
  EXPECT_EQ(pages[0].hits[0].kind, HitKind::kText);
  EXPECT_EQ(pages[0].hits[1].kind, HitKind::kFormField);
  EXPECT_EQ(pages[0].hits[1].caption, "a needle in a field");
  // The field's /Rect [10 150 110 170] becomes left 10, top 170, width 100 and height 20.
  EXPECT_EQ(pages[0].hits[1].corners, Quad::FromBounds(10, 170, 100, 20));
  ASSERT_THAT(pages[1].hits, SizeIs(1));
  EXPECT_EQ(pages[1].hits[0].caption, "find the needle here");
  // The bookmark "Needle chapter" counts on the page it leads to, and comes before the comment
  // that lies on that page.
  ASSERT_THAT(pages[2].hits, SizeIs(2));
  EXPECT_EQ(pages[2].hits[0].kind, HitKind::kBookmark);
  EXPECT_EQ(pages[2].hits[0].corners, Quad::FromBounds(0, 120, 200, 120));  // FitH: from its top to the box's bottom.
  EXPECT_EQ(pages[2].hits[1].kind, HitKind::kAnnotation);
  EXPECT_EQ(pages[2].hits[1].subtype, "TEXT");
  EXPECT_EQ(pages[2].hits[1].corners, Quad::FromBounds(50, 80, 20, 20));
  EXPECT_EQ(found.results.HitCount(), 5);

  // An empty text lists everything; a password field by its title alone.
  const SearchOutcome all = DocumentSearch(workspace_, AllOf(document), Everywhere(""));
  QStringList captions;
  for (const SearchHit& hit : all.results.Documents()[0].pages[0].hits) captions += hit.caption;
  EXPECT_THAT(captions, testing::IsSupersetOf({"nothing to see", "a needle in a field", "name", "secret"}));
  // simplified() trims the caption first, so the password would be noticed with blanks around it
  // too.
  for (const QString& caption : captions) EXPECT_NE(caption.simplified(), "needle") << "the password";
  EXPECT_EQ(all.results.Documents()[0].pages[2].hits[1].caption, "a needle note (Text)");
}

TEST_P(Search, HitsCoverTheirOwnCharactersAsPopplerDoesInEveryUnitOnCroppedAndTurnedPages) {
  // Millimetres are chosen for display, yet the corners below are compared in points.
  workspace_.settings.Change([](Settings& settings) { settings.ui.measures = Unit::kMillimetres; });
  const std::string plain = OnePagePdf(Text(30, 100, "find needle here"));
  const std::string turned = OnePagePdf(Text(30, 100, "find needle here"), "/CropBox [20 20 180 190] /Rotate 90");
  TDocItem& first = Open("plain.pdf", plain);
  TDocItem& second = Open("turned.pdf", turned);
  const TargetPages both = ChooseTargetPages(documents_, {.ticked = {first.Id(), second.Id()}});
  ASSERT_THAT(both, SizeIs(2));

  // select_line changes the caption, from "Mot 2" for the second word to the whole line, but the
  // corners must be those of the word in both rounds.
  for (const bool lines : {false, true}) {
    SearchQuery query = Everywhere("needle");
    query.how.select_line = lines;
    const SearchOutcome found = DocumentSearch(workspace_, both, query);
    ASSERT_THAT(found.results.Documents(), SizeIs(2));
    for (const auto& [document, pdf] : {std::pair(0, plain), std::pair(1, turned)}) {
      const SearchPage& page = found.results.Documents()[document].pages.at(0);
      ASSERT_THAT(page.hits, SizeIs(1));
      EXPECT_EQ(page.hits[0].caption, lines ? "find needle here" : "Mot 2");
      const Quad& at = page.hits[0].corners;
      // On the upright page, y is 200 minus Poppler's. Turned by 90 degrees, the page's point (30,
      // 100) shows 100 from the left and 30 from the top, so x and y just change places.
      const QRectF poppler = PopplerWords(pdf, 1).at("needle");
      // Poppler measures from the top of the page as it is turned; the hit is in the page's own coordinates.
      const QRectF expected =
          page.rotation == 0
              ? QRectF(QPointF(poppler.left(), 200 - poppler.bottom()), QPointF(poppler.right(), 200 - poppler.top()))
              : QRectF(QPointF(poppler.top(), poppler.left()), QPointF(poppler.bottom(), poppler.right()));
      EXPECT_NEAR(at.bottom_left.x(), expected.left(), 0.5) << lines;
      EXPECT_NEAR(at.top_right.x(), expected.right(), 0.5) << lines;
      // QRectF calls its smaller y the top. With y pointing up that is the lower edge, so
      // bottom_left is held against expected.top().
      EXPECT_NEAR(at.bottom_left.y(), expected.top(), 3) << lines;  // Poppler counts the descent in.
      EXPECT_NEAR(at.top_right.y(), expected.bottom(), 0.5) << lines;
    }
    EXPECT_EQ(found.results.Documents()[1].pages[0].rotation, 90);
    // The crop box [20 20 180 190] gives 160 by 170; the turn does not swap the sides.
    EXPECT_EQ(found.results.Documents()[1].pages[0].size, QSizeF(160, 170));
  }
}

TEST_P(Search, EachOccurrenceInALineIsAHitOfItsOwn) {
  // The last needle lies beyond the page, where no one sees it.
  const std::string pdf =
      OnePagePdf(Text(20, 100, "needle, a needle, Needle") + Text(20, 60, "needles") + Text(20, 230, "needle"));
  TDocItem& document = Open("twice.pdf", pdf);
  const auto hits = [&](bool match_case, bool whole_word) {
    SearchQuery query = Everywhere("needle");
    query.how.match_case = match_case;
    query.how.whole_word = whole_word;
    return DocumentSearch(workspace_, AllOf(document), query).results;
  };
  // As many as pdftotext's text holds.
  const std::string text = OutputOnPdf(pdf, {"pdftotext", "{}", "-"});
  int poppler = 0;
  // Each step skips the six letters just found. Two needles on the first line and the one in
  // "needles" make 3; "Needle" with its capital is not counted.
  for (size_t at = 0; (at = text.find("needle", at)) != std::string::npos; at += 6) ++poppler;
  EXPECT_EQ(poppler, 3);
  EXPECT_EQ(hits(true, false).HitCount(), poppler);
  EXPECT_EQ(hits(false, false).HitCount(), poppler + 1);
  // Again 3, but another three: "needles" drops out and "Needle" comes in.
  EXPECT_EQ(hits(false, true).HitCount(), 3);

  // Side by side along their line, each as wide as its word, all captioned with the line.
  const SearchResults whole_words = hits(true, true);
  const std::vector<SearchHit>& line = whole_words.Documents().at(0).pages.at(0).hits;
  ASSERT_THAT(line, SizeIs(2));
  const auto width = [](const SearchHit& hit) { return hit.corners.top_right.x() - hit.corners.top_left.x(); };
  EXPECT_NEAR(width(line[0]), width(line[1]), 0.01);
  // The ", a " between the two words leaves a gap of more than a quarter of a word; boxes as wide
  // as the line would overlap.
  EXPECT_GT(line[1].corners.top_left.x(), line[0].corners.top_right.x() + width(line[0]) / 4);
  EXPECT_EQ(line[0].caption, "needle, a needle, Needle");
  // Hits on the same line share an index, so an index alone does not tell two hits apart.
  EXPECT_EQ(line[0].index, line[1].index);
}

TEST_P(Search, CancellingKeepsTheHitsSoFarAndClosingADocumentTakesItsOwn) {
  TDocItem& first = Open("a.pdf", NumberedPagesPdf(40));
  TDocItem& second = Open("b.pdf", NumberedPagesPdf(3));
  // Half of the 43 pages falls inside the first document, so the second adds no results.
  user_.cancel_at_percent = 50;
  std::vector<int> shown;
  const SearchOutcome stopped = DocumentSearch(
      workspace_, ChooseTargetPages(documents_, {.ticked = {first.Id(), second.Id()}}), Everywhere("Page"),
      [&](const SearchDocument&, const SearchPage& page) { shown.push_back(page.page); });
  EXPECT_TRUE(stopped.stopped);
  ASSERT_THAT(stopped.results.Documents(), SizeIs(1));
  EXPECT_EQ(std::ssize(shown), std::ssize(stopped.results.Documents()[0].pages));
  // The bounds leave room for where exactly the cancel takes hold.
  EXPECT_GT(std::ssize(shown), 10);
  EXPECT_LT(std::ssize(shown), 40);

  user_.cancel_at_percent = 101;
  SearchResults results =
      DocumentSearch(workspace_, ChooseTargetPages(documents_, {.ticked = {first.Id(), second.Id()}}),
                     Everywhere("Page 3"))
          .results;
  EXPECT_EQ(results.HitCount(), 1 + 10 + 1);  // 3 and 30 to 39; and 3 of the second.
  EXPECT_EQ(results.PagesOf(second.Id()), TIntegerList{3});
  results.RemoveDocumentInSearch(first.Id());
  EXPECT_EQ(results.HitCount(), 1);
  EXPECT_EQ(results.Documents()[0].document, second.Id());
}

/// Enough pages for the search to spread them over workers, with every kind of occurrence here and there.
std::string LongFormPdf(int pages) {
  PdfBuilder pdf;
  const std::string field = pdf.Reserve(), note = pdf.Reserve();
  std::vector<std::string> ids;
  for (int page = 1; page <= pages; ++page) {
    // The field sits on page 5 and the note on page 17, so the document needs at least 17 pages.
    // The list of ids counts from 0, hence ids[4] and ids[16] below.
    const std::string annots = page == 5 ? "/Annots [" + field + "]" : page == 17 ? "/Annots [" + note + "]" : "";
    ids.push_back(pdf.AddPage(
        Text(20, 150, "needle on page " + std::to_string(page)) + (page % 3 == 0 ? Text(20, 60, "another needle") : ""),
        annots));
  }
  pdf.Set(field,
          "<< /Type /Annot /Subtype /Widget /FT /Tx /T (f) /V (needle value) /Rect [10 10 90 30] /P " + ids[4] + " >>");
  pdf.Set(note, "<< /Type /Annot /Subtype /Text /Rect [50 60 70 80] /Contents (needle note) /P " + ids[16] + " >>");
  pdf.AddToCatalog("/AcroForm << /Fields [" + field + "] >>");
  const std::string outlines = pdf.Reserve();
  const std::string item = pdf.Add("<< /Title (needle) /Parent " + outlines + " /Dest [" + ids[16] + " /Fit] >>");
  pdf.Set(outlines, "<< /Type /Outlines /First " + item + " /Last " + item + " /Count 1 >>");
  pdf.AddToCatalog("/Outlines " + outlines);
  return pdf.Build();
}

TEST_P(Search, PagesReadSideBySideGiveWhatOnePageAtATimeGives) {
  constexpr int kPages = 48;
  TDocItem& plain = Open("long.pdf", LongFormPdf(kPages));
  user_.Will({QString("user")});
  TDocItem& locked = Open("locked.pdf", Encrypted(LongFormPdf(kPages)));  // The workers need its password.
  for (const auto& [document, lines] : {std::pair(&plain, true), std::pair(&plain, false), std::pair(&locked, true)}) {
    SearchQuery query = Everywhere("needle");
    query.how.select_line = lines;
    std::vector<int> order;
    const SearchOutcome together = DocumentSearch(
        workspace_, AllOf(*document), query, [&](const auto&, const SearchPage& page) { order.push_back(page.page); });
    ASSERT_THAT(together.results.Documents(), SizeIs(1));
    std::vector<SearchPage> alone;
    // Gathers the reference result: a search of a single page has nothing to spread over workers,
    // and going through the pages in order gives the list the long search must equal.
    for (int page = 1; page <= kPages; ++page) {
      const SearchOutcome one = DocumentSearch(workspace_, {{document->Id(), PageSelection::Of({page})}}, query);
      for (const SearchDocument& found : one.results.Documents())
        alone.insert(alone.end(), found.pages.begin(), found.pages.end());
    }
    EXPECT_EQ(together.results.Documents()[0].pages, alone) << document->Title().toStdString() << lines;
    // Pages must be reported in page order, whichever of them is finished first.
    EXPECT_TRUE(std::ranges::is_sorted(order));
    std::set<HitKind> kinds;
    for (const SearchPage& page : alone) {
      for (const SearchHit& hit : page.hits) kinds.insert(hit.kind);
    }
    // Text, bookmark, form field and comment must all occur, or the comparison above would leave a
    // kind untried.
    EXPECT_EQ(std::ssize(kinds), 4);
    // One needle on each of 48 pages, 16 more on those divisible by 3, and one each from field,
    // note and bookmark make 67. More is allowed because the field's value may also be found as
    // page text.
    EXPECT_GE(together.results.HitCount(), kPages + kPages / 3 + 3);
  }
}

TEST_P(Search, OddQueriesFindWhatTheySayAndNoMore) {
  TDocItem& document = Open("odd.pdf", OnePagePdf(Text(20, 100, "a.*b (x) [y]") + Text(20, 50, "plain")));
  const auto count = [&](const QString& text, bool whole_word = false) {
    SearchQuery query = Everywhere(text);
    query.how.whole_word = whole_word;
    return DocumentSearch(workspace_, AllOf(document), query).results.HitCount();
  };
  // The query is taken literally; as a pattern, ".*" would match the line "plain" too.
  EXPECT_EQ(count(".*"), 1);
  EXPECT_EQ(count("(x) [y]"), 1);
  EXPECT_EQ(count("PLAIN"), 1);
  EXPECT_EQ(count("lai", true), 0);
  EXPECT_EQ(count(QString(10000, 'a')), 0);
  EXPECT_EQ(count(QString::fromUtf8("\u05d0\u05d1\u0301")), 0);
  // An empty text lists both lines, each once.
  EXPECT_EQ(count(""), 2);
}

TEST(TargetPages, TheActiveDocumentGivesItsSelectionUnlessDocumentsAreTicked) {
  UserFolders folders;
  ScriptedUser user;
  Workspace workspace(folders.Paths(), user, user, user);
  OpenDocuments(workspace, {folders.Write("a.pdf", NumberedPagesPdf(5)), folders.Write("b.pdf", NumberedPagesPdf(2))});
  TDocItem& a = workspace.documents.At(0);
  TDocItem& b = workspace.documents.At(1);
  workspace.documents.SetActive(a.Id());
  a.SetCurrentPage(3);
  // Page 3 is current while 2 and 5 are selected, so each result below shows which of the two was
  // used.
  a.ChangeState([](DocumentState& state) { state.selected_pages = PageSelection::Of({2, 5}); });

  EXPECT_EQ(ChooseTargetPages(workspace.documents, {}), (TargetPages{{a.Id(), PageSelection::Of({3})}}));
  EXPECT_EQ(ChooseTargetPages(workspace.documents, {.mode = TargetMode::kAllPages}),
            (TargetPages{{a.Id(), PageSelection::All()}}));
  EXPECT_EQ(ChooseTargetPages(workspace.documents, {.manager_mode = true}),
            (TargetPages{{a.Id(), PageSelection::Of({2, 5})}}));
  // Ticked documents give all their pages, whatever is selected in the first, and it comes first
  // although the second is named before it.
  EXPECT_EQ(ChooseTargetPages(workspace.documents, {.ticked = {b.Id(), a.Id()}}),
            (TargetPages{{a.Id(), PageSelection::All()}, {b.Id(), PageSelection::All()}}));
}

}  // namespace
}  // namespace veldomark::app

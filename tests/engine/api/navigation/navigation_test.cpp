/*
 * Tests the places a document can lead to and what it runs: named destinations, the open action,
 * scripts, page labels and links, as well as how file paths are spelled inside a PDF. The
 * fixture's tests change the engine's loaded document and check it through the engine's own
 * getters, in several cases after a save and reload, or through what pdfinfo and qpdf print. Ids
 * are fetched again after a reload and not carried over. The table of paths at the end needs no
 * document.
 */
#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "engine/document/navigation/file_spec.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/temp_dir.h"

namespace veldomark::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class Navigation : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine_.LoadFromString(NumberedPagesPdf(8), u"")); }
  // Replaces the document by its own saved form, so what the getters return afterwards was really
  // written to the file.
  void Reload() { ASSERT_TRUE(engine_.LoadFromString(engine_.SaveToString(), u"")); }
  std::string Info(const std::string& option) { return OutputOnPdf(engine_.SaveToString(), {"pdfinfo", option, "{}"}); }

  TZaltoPDF engine_;
};

TEST_F(Navigation, NamedDestinationsAreSharedByLinksAndBookmarks) {
  // The document has eight pages and 9 is not an accepted type, so both calls return 0, the id
  // that stands for none.
  EXPECT_EQ(engine_.NewDestination(99, 0, 2, 0, 0, 0, 0), 0);
  EXPECT_EQ(engine_.NewDestination(1, 0, 9, 0, 0, 0, 0), 0);
  // True means that the name is new. The second call returns false and still takes effect: the
  // name then leads to page 4, as pdfinfo shows below.
  EXPECT_TRUE(engine_.NewNamedDestination(u"box", engine_.NewDestination(2, 0, 2, 0, 0, 0, 0)));
  EXPECT_FALSE(engine_.NewNamedDestination(u"box", engine_.NewDestination(4, 0, 5, 10, 170, 130, 40)));
  engine_.SetOutlineNamedDestination(engine_.NewStaticOutline(0, u"A"), u"box");
  EXPECT_TRUE(engine_.AddLinkToDestination(0, 20, 20, 20, engine_.GetNamedDestination(u"box"), 0));
  // A PDF writes FitR as left, bottom, right, top, while NewDestination took 10, 170, 130, 40 as
  // left, top, right, bottom.
  EXPECT_THAT(Info("-dests"), testing::ContainsRegex(" 4 \\[ FitR +10 +40 +130 +170\\] \"box\""));

  Reload();
  const int by_name = engine_.GetOutlineDest(engine_.GetOutlineID(1));
  EXPECT_EQ(engine_.GetDestName(by_name), u"box");
  EXPECT_EQ(engine_.GetDestPage(by_name), 4);
  // Origin 1 measures heights from the top edge: on a page 200 high the stored 170 reads as 30,
  // and the 150 set next is stored as 50.
  engine_.SetOrigin(1);
  EXPECT_EQ(engine_.GetDestValue(by_name, 2), 30);
  EXPECT_TRUE(engine_.SetDestValue(by_name, 3, 150));
  // Index 5 is the zoom, which a FitR destination does not have, and index 0 is below the first
  // value.
  EXPECT_FALSE(engine_.SetDestValue(by_name, 5, 100));
  EXPECT_FALSE(engine_.SetDestValue(by_name, 0, 100));
  engine_.SetOrigin(0);
  // Read through the link although it was set through the bookmark: both go by the name, so one
  // change reaches both.
  EXPECT_EQ(engine_.GetDestValue(engine_.GetAnnotDest(1), 3), 50);
  EXPECT_FALSE(engine_.SetDestProperties(by_name, 7000, 1, 0, 0, 0, 0));
  EXPECT_TRUE(engine_.SetDestProperties(by_name, 0, 7, 0, 60, 0, 0));
  EXPECT_EQ(engine_.GetDestType(engine_.GetAnnotDest(1)), 7);
}

TEST_F(Navigation, OpenActionStartsAtTheCornerThatShowsFirst) {
  engine_.SelectPage(3);
  engine_.RotatePage(180);
  engine_.SelectPage(1);
  // Page 0 is refused, and the refusal leaves no action behind, so there is nothing to remove
  // either.
  EXPECT_FALSE(engine_.SetOpenActionDestination(0, 100));
  EXPECT_FALSE(engine_.RemoveOpenAction());
  EXPECT_TRUE(engine_.SetOpenActionDestination(3, 150));
  // Page 1 was selected just before, so it is the call above that moved the selection.
  EXPECT_EQ(engine_.SelectedPage(), 3);
  const int destination = engine_.GetOpenActionDestination();
  EXPECT_EQ(engine_.GetDestPage(destination), 3);
  // Turned by 180 degrees, a page of 200 by 200 shows its lower right corner, x 200 and y 0, at
  // the upper left.
  EXPECT_THAT((std::vector{engine_.GetDestValue(destination, 1), engine_.GetDestValue(destination, 2),
                           engine_.GetDestValue(destination, 5)}),
              testing::ElementsAre(200, 0, 150));
  engine_.SetOpenActionJavaScript(u"hello()");
  // There is one open action at a time: the script takes the destination's place, whose id is then
  // 0.
  EXPECT_EQ(engine_.GetOpenActionDestination(), 0);
  EXPECT_EQ(engine_.GetOpenActionJavaScript(), u"hello()");
}

TEST_F(Navigation, ScriptsSurviveEveryStorageMode) {
  for (int mode = 0; mode <= 2; ++mode) {
    // Each mode needs a fresh document, or the scripts of the mode before would still be in it.
    SetUp();
    engine_.SetJavaScriptMode(mode);
    engine_.AddGlobalJavaScript(u"lib", u"old()");
    // A name used again replaces its script, so the count after the reload is 1.
    engine_.AddGlobalJavaScript(u"lib", u"library('Ж')");
    engine_.AddGlobalJavaScript(u"gone", u"secret()");
    EXPECT_TRUE(engine_.RemoveGlobalJavaScript(u"gone"));
    EXPECT_FALSE(engine_.RemoveGlobalJavaScript(u"gone"));
    // WX is not an event of a document. WC is the one for closing it.
    EXPECT_FALSE(engine_.DocJavaScriptAction(u"WX", u"never()"));
    engine_.DocJavaScriptAction(u"WC", u"closing()");
    engine_.PageJavaScriptAction(u"C", u"leaving()");
    // An action added to the same page must leave the page's closing script in place.
    engine_.SetPageActionMenu(u"Print");
    EXPECT_THAT(Info("-js"), AllOf(HasSubstr("library('Ж')"), HasSubstr("closing()"), HasSubstr("leaving()"),
                                   Not(HasSubstr("old()"))));
    // Searches the bytes of the file: a removed script may not linger there as an unlisted object.
    EXPECT_THAT(engine_.SaveToString(), Not(HasSubstr("secret")));

    Reload();
    EXPECT_EQ(engine_.GlobalJavaScriptCount(), 1);
    EXPECT_EQ(engine_.GetGlobalJavaScript(engine_.GlobalJavaScriptPackageName(1)), u"library('Ж')");
    EXPECT_EQ(engine_.GetDocJavaScript(u"WC") + engine_.GetPageJavaScript(u"C"), u"closing()leaving()");
  }
}

TEST_F(Navigation, PageLabelsJoinAnExistingTree) {
  // Without a label tree a page's label is its number.
  EXPECT_EQ(engine_.GetPageLabel(7), u"7");
  PdfBuilder pdf;
  for (int page = 0; page < 8; ++page) pdf.AddPage("");
  // Keys count pages from 0, so this range starts at page 2, in small Roman numerals from 1993. It
  // sits in a child node, so new ranges have to be merged with a tree that has no Nums at its
  // root.
  pdf.AddToCatalog("/PageLabels<</Kids[" + pdf.Add("<</Limits[1 1]/Nums[1<</S/r/St 1993>>]>>") + "]>>");
  ASSERT_TRUE(engine_.LoadFromString(pdf.Build(), u""));
  engine_.AddPageLabels(8, 0, 0, u"Cover");
  engine_.AddPageLabels(4, 1, 0, u"");
  // Replaces the range set at page 4 just before. Style 4 counts in capital letters, where 26 is Z
  // and 27 is AA.
  engine_.AddPageLabels(4, 4, 26, u"");
  engine_.AddPageLabels(6, 1, 5, u"A-");
  EXPECT_FALSE(engine_.AddPageLabels(1, 6, 0, u""));
  EXPECT_THAT(OutputOnPdf(engine_.SaveToString(), {"qpdf", "--json", "--json-key=pagelabels", "{}"}),
              AllOf(HasSubstr("1993"), HasSubstr("Cover")));

  std::u16string labels;
  for (int page = 1; page <= 8; ++page) labels += engine_.GetPageLabel(page) + u'|';
  // Page 1 comes before the first range and so has an empty label. The old range now covers only
  // pages 2 and 3, because a new one starts at 4.
  EXPECT_EQ(WideToUtf8(labels), "|mcmxciii|mcmxciv|Z|AA|A-5|A-6|Cover|");
}

TEST_F(Navigation, LinksAreChangedByTag) {
  // Refused links add no annotation, so the three made next are numbered 1 to 3.
  EXPECT_FALSE(engine_.AddLinkToPage(0, 0, 1, 1, 9, 0, 0));
  EXPECT_FALSE(engine_.AddLinkToFile(0, 0, 1, 1, u"a.pdf", 0, 0, 0, 0));
  engine_.AddLinkToWeb(10, 100, 50, 20, u"https://old.example", 1);
  engine_.AddLinkToPage(10, 70, 50, 20, 2, 0, 0);
  engine_.AddLinkToFileEx(10, 40, 50, 20, u"C:\\Docs\\Ж.pdf", 3, 1, 0, 0, 2, 0, 0, 0, 0);
  EXPECT_TRUE(engine_.SetAnnotStrProperty(1, 111, u"https://example.org/été"));
  EXPECT_TRUE(engine_.SetAnnotIntProperty(2, 131, 5));
  // There is no page 9, so the 5 stays. Tag 116 is refused on a link within the document and
  // accepted on link 3, which leads to another file.
  EXPECT_FALSE(engine_.SetAnnotIntProperty(2, 131, 9));
  EXPECT_FALSE(engine_.SetAnnotIntProperty(2, 116, 1));
  EXPECT_TRUE(engine_.SetAnnotIntProperty(3, 116, 7));
  EXPECT_THAT(Info("-url"), HasSubstr("https://example.org/été"));

  Reload();
  EXPECT_EQ(engine_.GetAnnotStrProperty(1, 111), u"https://example.org/été");
  EXPECT_EQ(engine_.GetAnnotIntProperty(2, 131), 5);
  EXPECT_EQ(engine_.GetAnnotStrProperty(3, 130), u"/C/Docs/Ж.pdf");
  EXPECT_EQ(engine_.GetAnnotIntProperty(3, 116), 7);
  EXPECT_EQ(engine_.GetAnnotIntProperty(3, 133), 1);
  // The link to a file becomes a web link through its action, without a new annotation.
  EXPECT_TRUE(engine_.SetActionURL(engine_.GetAnnotActionID(3), u"https://example.org/a.pdf"));
  EXPECT_EQ(engine_.GetActionURL(engine_.GetAnnotActionID(3)), u"https://example.org/a.pdf");
}

TEST_F(Navigation, RelativeLinksStartFromTheLoadedFile) {
  const TempDir folder;
  ASSERT_TRUE(engine_.LoadFromFile(PathToWide(folder.Write("main.pdf", NumberedPagesPdf(1))), u""));
  // The path is taken relative to the folder of the loaded file, so the temporary folder does not
  // show in the link.
  engine_.AddRelativeLinkToLocalFile(0, 9, 9, 9, PathToWide(folder / "sub/x.txt"), 0);
  EXPECT_EQ(engine_.GetAnnotStrProperty(1, 114), u"sub/x.txt");
}

TEST(FileSpec, SpellsPaths) {
  // Without a base a path is only respelled. In a:b.pdf no backslash follows the colon, so it is a
  // plain name and not a drive. Between two drives the path stays absolute, and the case of the
  // drive letter does not matter. From C:\Docs\B\D it takes two steps up to reach Docs. Folders
  // are compared by whole names, so /home/ab is not inside /home/a, and a backslash in a path with
  // slashes is an ordinary character.
  const struct {
    std::u16string_view name, base, expected;
  } kCases[] = {
      {u"D:\\A\\B\\c.pdf", u"", u"/D/A/B/c.pdf"},
      {u"report.pdf", u"", u"report.pdf"},
      {u"a:b.pdf", u"", u"a:b.pdf"},
      {u"C:\\x\\a.pdf", u"D:\\y\\b.pdf", u"/C/x/a.pdf"},
      {u"c:\\Docs\\A\\c.pdf", u"C:\\Docs\\B\\D\\e.pdf", u"../../A/c.pdf"},
      {u"/home/ab/x\\y.pdf", u"/home/a/main.pdf", u"../ab/x\\y.pdf"},
      {u"/home/a/main2.pdf", u"/home/a/main.pdf", u"main2.pdf"},
  };
  for (const auto& [name, base, expected] : kCases) {
    EXPECT_EQ(WideToUtf8(ConvertToFileSpecString(name, base)), WideToUtf8(expected));
  }
}

}  // namespace

}  // namespace veldomark::test

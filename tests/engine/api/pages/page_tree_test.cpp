/*
 * Builds small PDFs by hand, edits them through the engine and lets other readers judge the saved
 * result, so that a page tree which only the engine understands is noticed. The helpers write
 * numbered pages, a nested tree with inherited attributes, and a document with links, a field and
 * a hidden layer. A test loads one or more of these into the engine that its fixture owns, and the
 * document loaded last is the one that the next call edits. The saved bytes then go to poppler,
 * qpdf or mutool, whose text, pictures and object listings are compared with what the source gave.
 */
#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kHelvetica = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";

// The number is the page's only text, so extracted text shows the order of the pages. The caller
// supplies /Type, since one test leaves it out, and must list the returned reference in the
// parent's /Kids itself.
std::string AddNumberedPage(PdfBuilder& pdf, const std::string& parent, int number, const std::string& entries) {
  const std::string content = pdf.AddStream("", "BT /F1 24 Tf 20 50 Td (" + std::to_string(number) + ") Tj ET");
  return pdf.Add("<< " + entries + " /Parent " + parent + " /Contents " + content + " >>");
}

/// Pages 1 and 2 lie two nodes deep and inherit a size and a rotation from there; 3 and 4 hang under the root.
std::string ThreeLevelPdf() {
  PdfBuilder pdf;
  // Nodes and kids name each other, so the two nodes get their object numbers before the pages are
  // written and their dictionaries afterwards.
  const std::string outer = pdf.Reserve();
  const std::string inner = pdf.Reserve();
  const std::string deep =
      AddNumberedPage(pdf, inner, 1, "/Type /Page") + " " + AddNumberedPage(pdf, inner, 2, "/Type /Page");
  const std::string shallow =
      AddNumberedPage(pdf, "2 0 R", 3, "/Type /Page") + " " + AddNumberedPage(pdf, "2 0 R", 4, "/Type /Page");
  pdf.Set(inner, "<< /Type /Pages /Parent " + outer + " /Count 2 /Rotate 90 /Kids [" + deep + "] >>");
  // This box hides the root's 200 x 200 from pages 1 and 2, which are 100 x 150 and turned by 90
  // degrees. An edit that moves such a page elsewhere without its inherited values changes its
  // picture.
  pdf.Set(outer, "<< /Type /Pages /Parent 2 0 R /Count 2 /MediaBox [0 0 100 150] /Kids [" + inner + "] >>");
  pdf.Set("2 0 R", "<< /Type /Pages /Count 4 /MediaBox [0 0 200 200] /Resources << " + std::string(kHelvetica) +
                       " >> /Kids [" + outer + " " + shallow + "] >>");
  return pdf.Build();
}

class Pages : public testing::Test {
 protected:
  // A failed load is reported without ending the test. The number returned is the one that
  // SelectDocument, MergeDocument and the copying calls take.
  int Load(const std::string& pdf) {
    EXPECT_TRUE(engine_.LoadFromString(pdf, u""));
    return engine_.SelectedDocument();
  }
  std::string Saved() {
    const std::string pdf = engine_.SaveToString();
    EXPECT_TRUE(IsSoundPdf(pdf));
    return pdf;
  }

  TZaltoPDF engine_;
};

// The dash in the notes below is the inserted blank page. The pages cross from one node to
// another, so each has to keep the size and rotation that it inherited where it was.
TEST_F(Pages, KeepTheirLooksThroughEveryEdit) {
  const std::string original = ThreeLevelPdf();
  Load(original);
  EXPECT_EQ(engine_.InsertPages(2, 1), 5);  // 1 - 2 3 4
  // The height is the outer node's 150, not the root's 200.
  EXPECT_EQ(engine_.PageHeight(), 150);
  EXPECT_TRUE(engine_.ClonePages(1, 1, 1));  // 1 - 2 3 4 1
  engine_.SelectPage(5);
  EXPECT_TRUE(engine_.MovePage(2));  // 1 4 - 2 3 1
  engine_.SelectPage(4);
  EXPECT_TRUE(engine_.MovePage(6));  // 1 4 - 3 1 2
  EXPECT_EQ(engine_.DeletePages(1, 1), 5);
  engine_.SelectPage(2);
  EXPECT_TRUE(engine_.HidePage());

  // The first pass checks the tree as the edits left it. The loop's step then balances the tree,
  // and the second pass expects the same text and pictures from it.
  for (int pass = 0; pass < 2; ++pass, engine_.BalancePageTree(0)) {
    const std::string saved = Saved();
    EXPECT_EQ(PdfText(saved), "4 3 1 2");
    int position = 0;
    for (const int page : {4, 3, 1, 2}) EXPECT_EQ(PopplerPicture(saved, ++position), PopplerPicture(original, page));
  }
}

// The calls joined by || all run only while each one fails, so a call that wrongly succeeds also
// skips those after it.
TEST_F(Pages, RangesAreChecked) {
  Load(NumberedPagesPdf(3));
  EXPECT_FALSE(engine_.SelectPage(4));
  // With three pages, position 4 would be the place after the last one, so 5 is the first that is
  // out of range at that end.
  EXPECT_FALSE(engine_.InsertPages(5, 1) || engine_.InsertPages(0, 1) || engine_.InsertPages(1, 10000));
  EXPECT_FALSE(engine_.MovePage(1) || engine_.ClonePages(2, 4, 1) || engine_.DeletePages(4, 1));
  // The count is cut so that one page stays: asking for 99 pages from the first removes pages 1
  // and 2 and leaves page 3. That last page can then be neither deleted nor hidden.
  EXPECT_EQ(engine_.DeletePages(1, 99), 1);
  EXPECT_FALSE(engine_.DeletePages(1, 1) || engine_.HidePage());
  EXPECT_EQ(PdfText(Saved()), "Page 3");
}

// The root claims two billion pages, its first kid leads back to the root, and the third has no
// type and names itself as its parent. Counting must follow the kids and not /Count, and must end
// in spite of the cycles.
TEST_F(Pages, AreFoundInMalformedTrees) {
  PdfBuilder pdf;
  const std::string empty = pdf.Add("<< /Type /Pages /Count 7 /Kids [2 0 R] >>");
  const std::string untyped = pdf.Reserve();
  pdf.Set(untyped, "<< /Kids [" + AddNumberedPage(pdf, untyped, 2, "") + " 999 0 R] /Parent " + untyped + " >>");
  pdf.Set("2 0 R", "<< /Type /Pages /Count 2000000000 /MediaBox [0 0 99 99] /Kids [" + empty + " " +
                       AddNumberedPage(pdf, "2 0 R", 1, "/Type /Page") + " " + untyped + "] >>");
  Load(pdf.Build());
  // The cyclic node gives no page, the typed leaf is page 1, the untyped leaf is page 2, and the
  // reference to the absent object 999 still counts as page 3.
  ASSERT_EQ(engine_.PageCount(), 3);
  engine_.SelectPage(2);
  EXPECT_THAT(engine_.GetPageContentToString(), HasSubstr("(2)"));
  engine_.SelectPage(3);
  // An absent object has no parent to inherit the root's 99 from, so the width is the default of
  // 612 points.
  EXPECT_EQ(engine_.PageWidth(), 612);
  EXPECT_EQ(engine_.DeletePages(2, 1), 2);
  EXPECT_THAT(engine_.GetPageContentToString(), HasSubstr("(1)"));
}

// The clones are drawn on, cropped, reworded and deleted in turn. The first page must still give
// its old picture, which fails if a clone shares a page dictionary or a content stream with it.
TEST_F(Pages, ACloneIsIndependentOfItsOriginal) {
  const std::string original = NumberedPagesPdf(1);
  Load(original);
  engine_.ClonePages(1, 1, 3);
  engine_.SelectContentStream(1);
  engine_.DrawLine(0, 0, 200, 200);
  engine_.SetPageBox(2, 0, 50, 50, 50);
  engine_.SelectPage(3);
  EXPECT_EQ(engine_.ReplaceTag(u"Page", u"Page Page"), 1);
  engine_.DeletePages(4, 1);
  const std::string saved = Saved();
  EXPECT_EQ(PopplerPicture(saved), PopplerPicture(original));
  EXPECT_EQ(PdfText(saved, 3), "Page Page 1");
}

// Objects go with the deleted page only if nothing that stays can reach them. The saved bytes are
// searched directly, so each object carries a word that occurs nowhere else.
TEST_F(Pages, DeletingRemovesWhatOnlyThosePagesUse) {
  PdfBuilder pdf;
  // Two by two samples of eight bits take four bytes, which is why the data are words of four
  // letters.
  const auto image = [&](std::string_view data) {
    return pdf.AddStream("/Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceGray", data);
  };
  // This image is used by the doomed page and also by a form in the kept page's annotation, so it
  // has to survive.
  const std::string nested = image("kept");
  const std::string form =
      pdf.AddStream("/Subtype /Form /BBox [0 0 9 9] /Resources <</XObject <</A " + nested + ">> >>", "");
  const std::string doomed =
      pdf.AddPage("% private", "/Resources <</XObject <</A " + nested + " /B " + image("gone") + ">> >>");
  // The link and the first outline entry both point at the doomed page. Neither may keep it in the
  // file: the entry's /FitH has to vanish, while /FitB, which points at the kept page, stays.
  const std::string kept = pdf.AddPage(
      "", "/Annots [<</Subtype /Link /Rect [0 0 9 9] /Dest [" + doomed + " /Fit] /AP <</N " + form + ">> >>]");
  const std::string second = pdf.Add("<< /Title (b) /Dest [" + kept + " /FitB] >>");
  const std::string first = pdf.Add("<< /Title (a) /Dest [" + doomed + " /FitH 5] /Next " + second + " >>");
  pdf.AddToCatalog("/Outlines " + pdf.Add("<< /First " + first + " /Last " + second + " >>"));
  Load(pdf.Build());
  EXPECT_EQ(engine_.DeletePages(1, 1), 1);
  const std::string saved = Saved();
  for (const char* text : {"kept", "/FitB"}) EXPECT_THAT(saved, HasSubstr(text));
  for (const char* text : {"gone", "private", "/FitH"}) EXPECT_THAT(saved, Not(HasSubstr(text)));
}

/// Five pages: the first has a field, links to pages 2 and 3, and content in a hidden layer.
std::string LinkedPdf(const std::string& field_name) {
  PdfBuilder pdf;
  // Reserved first, because the first page names its annotations before the pages that they link
  // to exist.
  const std::string annotations = pdf.Reserve();
  const std::string layer = pdf.Add("<< /Type /OCG /Name (Hidden) >>");
  const std::string first = pdf.AddPage("/OC /L BDC 0 0 99 99 re f EMC BT /F1 9 Tf 9 150 Td (1) Tj ET",
                                        "/Annots " + annotations + " /Resources << " + std::string(kHelvetica) +
                                            " /Properties << /L " + layer + " >> >>");
  std::string items;
  for (int page = 2; page <= 5; ++page) {
    const std::string target = pdf.AddPage("BT /F1 9 Tf 9 150 Td (" + std::to_string(page) + ") Tj ET");
    if (page <= 3)
      items += pdf.Add("<< /Subtype /Link /Rect [0 0 9 9] /Border [0 0 0] /Dest [" + target + " /Fit] >>") + " ";
  }
  const std::string field =
      pdf.Add("<< /Subtype /Widget /FT /Tx /T (" + field_name + ") /Rect [0 0 9 9] /P " + first + " >>");
  // The order matters to the copying test: annotation 1 links to page 2, annotation 2 to page 3,
  // and the field comes last.
  pdf.Set(annotations, "[" + items + field + "]");
  pdf.AddToCatalog("/AcroForm << /Fields [" + field + "] >> /OCProperties << /OCGs [" + layer + "] /D << /OFF [" +
                   layer + "] >> >>");
  return pdf.Build();
}

// The report gives each field's full name and the position of its page, counted from 1.
std::string FieldReport(const std::string& pdf) {
  return OutputOnPdf(pdf, {"qpdf", "--json", "--json-key=acroform", "{}"});
}

// The document loaded last receives the others. Merging it into itself is refused, and a merged
// document can no longer be selected.
TEST_F(Pages, MergingAppendsPagesAndFields) {
  const int second = Load(LinkedPdf("second"));
  const int nested = Load(ThreeLevelPdf());
  const int first = Load(LinkedPdf("first"));
  const int highest_number = engine_.GetMaxObjectNumber();
  EXPECT_FALSE(engine_.MergeDocument(first));
  EXPECT_TRUE(engine_.MergeDocument(second));
  // Incoming objects are numbered on from the highest number in use, so the source's first object,
  // its catalog, comes right after it.
  EXPECT_THAT(engine_.GetObjectToString(highest_number + 1), HasSubstr("/Catalog"));
  EXPECT_TRUE(engine_.MergeDocument(nested));
  EXPECT_FALSE(engine_.SelectDocument(second));

  const std::string saved = Saved();
  EXPECT_EQ(PdfText(saved), "1 2 3 4 5 1 2 3 4 5 1 2 3 4");
  // Page 6 is the second file's first page. It looks like page 1 only if its layer is still listed
  // as off, since the layer's square would show otherwise.
  EXPECT_EQ(PopplerPicture(saved, 6), PopplerPicture(saved, 1));
  EXPECT_EQ(PopplerPicture(saved, 11), PopplerPicture(ThreeLevelPdf(), 1));
  EXPECT_THAT(FieldReport(saved), testing::ContainsRegex("\"fullname\": \"first\".*\"fullname\": \"second\""));
}

// A merge writes a page tree that other readers walk as the engine does, whatever the files' own trees were: the
// pages hung under a root that has no array of kids, or under a page that the trailer names as the catalog, would
// be lost to them.
TEST_F(Pages, AMergeOfOddPageTreesWritesOneThatReadersWalk) {
  const std::string page = "/Type /Page /MediaBox [0 0 200 200] /Resources << " + std::string(kHelvetica) + " >>";
  // Both templates must contain LEAF wherever they are given, because replacing at a position that
  // was not found throws. That is why the case without kids still names the leaf under /Other.
  const auto with_page = [&](std::string_view root, std::string_view trailer_root) {
    PdfBuilder pdf;
    const std::string content = pdf.AddStream("", "BT /F1 24 Tf 20 50 Td (Hello) Tj ET");
    const std::string leaf = pdf.Add("<< " + page + " /Parent 2 0 R /Contents " + content + " >>");
    pdf.Set("2 0 R", std::string(root).replace(root.find("LEAF"), 4, leaf));
    if (!trailer_root.empty()) pdf.Set("1 0 R", "null");  // There is no catalog.
    std::string built = pdf.Build();
    if (!trailer_root.empty()) {
      const size_t at = built.find("/Root 1 0 R");
      built.replace(at, 11, "/Root " + std::string(trailer_root).replace(trailer_root.find("LEAF"), 4, leaf));
    }
    return built;
  };
  // The text keeps its length, so no byte offset in the file moves.
  const auto under_generation_1 = [](std::string pdf) {
    return pdf.replace(pdf.find("/Pages 2 0 R"), 12, "/Pages 2 1 R");
  };
  const struct {
    const char* name;
    std::string pdf;
    std::string text;
  } cases[] = {
      {"the trailer names the page as the catalog", with_page("<< /Type /Pages /Kids [LEAF] /Count 1 >>", "LEAF"),
       "Hello Hello"},
      {"the trailer names the root as the catalog", with_page("<< /Type /Pages /Kids [LEAF] /Count 1 >>", "2 0 R LEAF"),
       "Hello Hello"},
      {"the catalog names the root under another generation",
       under_generation_1(with_page("<< /Type /Pages /Kids [LEAF] /Count 1 >>", "")), "Hello Hello"},
      // The engine finds no page in these.
      {"a root whose kids are no array", with_page("<< /Type /Pages /Kids LEAF /Count 1 >>", ""), ""},
      {"a root without kids", with_page("<< /Type /Pages /Count 1 /Other [LEAF] >>", ""), ""},
  };
  // Each file is merged with a second copy of itself. Where the expected text is empty only the
  // page counts are compared, between the engine and qpdf.
  for (const auto& [name, pdf, text] : cases) {
    SCOPED_TRACE(name);
    const int first = Load(pdf);
    const int second = Load(pdf);
    ASSERT_TRUE(engine_.SelectDocument(first));
    ASSERT_TRUE(engine_.MergeDocument(second));
    const std::string saved = Saved();
    const std::string counted = OutputOnPdf(saved, {"qpdf", "--show-npages", "{}"});
    // The catalog is an object of its own.
    const std::string catalog = OutputOnPdf(saved, {"qpdf", "--show-object=trailer", "--filtered-stream-data", "{}"});
    // The trailer's listing gives the catalog's object number between "/Root " and the next blank:
    // for "/Root 12 0 R" that is 12.
    const std::string root = catalog.substr(catalog.find("/Root ") + 6);
    const std::string root_object =
        OutputOnPdf(saved, {"qpdf", "--show-object=" + root.substr(0, root.find(' ')), "{}"});
    // A catalog that also had kids or a page size would still be the page tree's root or a page.
    EXPECT_THAT(root_object,
                testing::AllOf(HasSubstr("/Type /Catalog"), Not(HasSubstr("/Kids")), Not(HasSubstr("/MediaBox"))));
    ASSERT_EQ(engine_.LoadFromString(saved, u""), 1);
    EXPECT_EQ(std::to_string(engine_.PageCount()) + "\n", counted);
    if (!text.empty()) {
      EXPECT_EQ(PdfText(saved), text);
    }
  }
}

TEST_F(Pages, CopyingBringsOnlyTheChosenPages) {
  const int source = Load(LinkedPdf("field"));
  Load(OnePagePdf(""));
  EXPECT_FALSE(engine_.CopyPageRanges(source, u"9"));
  EXPECT_EQ(engine_.LastErrorCode(), 412);
  // This call brings the pages in the document's order, 1 3 4 5, and selects the first of them.
  // The one below keeps the order and the repeats of its ranges, 5 4 4.
  EXPECT_TRUE(engine_.CopyPageRanges(source, u"3-5,1"));
  EXPECT_EQ(engine_.SelectedPage(), 2);
  EXPECT_TRUE(engine_.CopyPageRangesEx(source, u"5,4,4", 1));

  const std::string saved = Saved();
  EXPECT_EQ(PdfText(saved), "1 3 4 5 5 4 4");
  EXPECT_THAT(saved, Not(HasSubstr("(2)")));
  EXPECT_EQ(PopplerPicture(saved, 2), PopplerPicture(LinkedPdf("field")));
  EXPECT_THAT(FieldReport(saved), HasSubstr("\"pageposfrom1\": 2"));
  const auto show = [&](const char* path) { return OutputOnPdf(saved, {"mutool", "show", "{}", path}); };
  // Page 2 was not chosen, so the link to it leads to null instead of bringing the page along. The
  // link to page 3 leads to that page's copy, which is also the third page here.
  EXPECT_EQ(show("pages/2/Annots/1/Dest/1"), "null\n");
  EXPECT_EQ(show("pages/2/Annots/2/Dest/1"), show("pages/3"));
}

TEST_F(Pages, FieldsFollowTheirPageThroughRenumbering) {
  Load(LinkedPdf("field"));
  ASSERT_EQ(engine_.GetFormFieldPage(1), 1);
  // The edits build on each other. The field's page goes from 1 to 3, then to 5 behind two
  // inserted pages, then to 4 when one before it is deleted. Cloning page 4 leaves the field with
  // the original.
  const std::pair<std::function<void()>, int> kEdits[] = {
      {[&] { engine_.MovePage(3); }, 3},
      {[&] { engine_.InsertPages(1, 2); }, 5},
      {[&] { engine_.DeletePages(2, 1); }, 4},
      {[&] { engine_.ClonePages(4, 4, 1); }, 4},
  };
  for (const auto& [edit, page] : kEdits) {
    engine_.SelectPage(1);
    edit();
    EXPECT_EQ(engine_.GetFormFieldPage(1), page);
  }
}

TEST_F(Pages, ExtractingKeepsTheSourceUnlessItSucceeds) {
  const int source = Load(NumberedPagesPdf(3));
  EXPECT_FALSE(engine_.ExtractPages(3, 0) || engine_.ExtractPageRanges(u"9"));
  EXPECT_EQ(engine_.LastErrorCode(), 412);
  EXPECT_EQ(engine_.SelectedDocument(), source);
  // The count stops at the last page, so 99 pages from page 2 are pages 2 and 3. Only now is the
  // source given up.
  EXPECT_TRUE(engine_.ExtractPages(2, 99));
  EXPECT_EQ(engine_.DocumentCount(), 2);
  EXPECT_FALSE(engine_.SelectDocument(source));
  EXPECT_EQ(PdfText(Saved()), "Page 2 Page 3");
}

TEST_F(Pages, BoxesFollowUnitOriginAndInheritance) {
  Load(ThreeLevelPdf());
  EXPECT_EQ(engine_.HasPageBox(1), 2);
  EXPECT_EQ(engine_.PageRotation(), 90);
  EXPECT_FALSE(engine_.RotatePage(45) || engine_.RemovePageBox(1) || engine_.SetPageSize(u"A11"));
  engine_.SetOrigin(1);
  engine_.SetScale(2);
  engine_.SetCropBox(5, 10, 20, 30);
  EXPECT_EQ(engine_.GetPageBox(4, 5), 40);
  // One unit is 2 points and y runs down from the top. The crop box thus starts at 5 * 2 = 10, is
  // 40 wide, and reaches from 150 - 20 = 130 down to 130 - 60 = 70. Its lower edge, asked for
  // above in units, is (150 - 70) / 2 = 40.
  EXPECT_EQ(engine_.GetPageMetricsToString(0, 2, 2),
            "0\t0\t100\t150\t10\t70\t50\t130\t90\r\n0\t0\t100\t150\t0\t0\t100\t150\t90\r\n");
  // The range stops at page 4: two pages of nine values at eight bytes each make 144.
  EXPECT_EQ(engine_.GetPageMetricsToString(3, 9, 1).size(), 144);
  EXPECT_TRUE(engine_.SetPageSize(u"a4 Landscape"));
  EXPECT_NEAR(engine_.PageWidth() * 2, 841.89, 0.01);
  EXPECT_TRUE(engine_.SetPageSize(u"ledger landscape"));
  EXPECT_NEAR(engine_.PageWidth() * 2, 1224, 0.01);
}

// The form's resources are the dictionary that lists the form, so a walk that does not remember
// where it has been would never end.
TEST_F(Pages, ListColourSpacesThroughCyclicResources) {
  PdfBuilder pdf;
  const std::string resources = pdf.Reserve();
  const std::string form = pdf.AddStream("/Subtype /Form /Resources " + resources, "");
  const std::string image = pdf.AddStream("/Subtype /Image /ColorSpace /DeviceGray", "");
  pdf.Set(resources, "<< /ColorSpace << /CS0 [/Separation /All /DeviceCMYK << /C1 [0 0 0 1] >>] >> /XObject << /F " +
                         form + " /I " + image + " >> >>");
  pdf.AddPage("", "/Resources " + resources);
  Load(pdf.Build());
  EXPECT_EQ(WideToUtf8(engine_.GetPageColorSpaces(0)), R"(Resource,\"CS0\",Separation,\"All\",DeviceCMYK,0,0,0,1)"
                                                       "\r\n"
                                                       R"(XObject,\"I\",Image,,\"DeviceGray\",-1,-1,-1,-1)"
                                                       "\r\n");
  EXPECT_EQ(engine_.GetDocumentResourceList(), u"ColorSpace\r\nXObject\r\n");
  EXPECT_FALSE(engine_.HasFontResources());
}

}  // namespace
}  // namespace veldomark

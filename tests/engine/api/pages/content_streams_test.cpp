/*
 * Builds small PDFs as strings, loads them into an engine, edits or draws on a page, and reads the
 * result back, to show which content stream takes a change and which is left alone.
 * GetPageContentToString reads the page's streams joined, while GetContentStreamToString reads the
 * selected one, so the two together tell where bytes went. Calls act on the page and stream
 * selected at the time, so the order of SelectPage, SelectContentStream and the edit matters.
 * Several tests save and load again to check the written file, and two load the same bytes into a
 * new engine to check what is kept between loads.
 */
#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "engine/core/filters/flate.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

using namespace test;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

TEST(ContentStreams, LookingAtPagesChangesNothing) {
  TZaltoPDF engine;
  PdfBuilder pdf;
  const std::string font = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  for (int page = 1; page <= 3; ++page) pdf.AddPage("BT ET", "/Resources << /Font << /F1 " + font + " >> >>");
  engine.LoadFromString(pdf.Build(), u"");
  engine.FindFonts();
  engine.SelectDocument(engine.SelectedDocument());
  // Taken after the font search and the reselection of the document, so that a difference at the
  // end can come only from visiting the pages.
  const int object_count = engine.GetObjectCount();
  for (int page = 1; page <= 3; ++page) {
    engine.SelectPage(page);
    // Each page was built with one stream. The second is there to draw into, but must not become
    // an object of the file until something is drawn, which the unchanged object count below
    // proves.
    EXPECT_EQ(engine.ContentStreamCount(), 2);
    EXPECT_TRUE(engine.ContentStreamSafe() && engine.EditableContentStream());
    EXPECT_THAT(engine.GetPageContentToString(), EndsWith("BT ET"));
  }
  EXPECT_EQ(engine.GetObjectCount(), object_count);
  // A page rewritten to hold the second stream would appear in the appended update together with
  // its Contents.
  EXPECT_THAT(engine.AppendToString(1), Not(HasSubstr("/Contents")));
}

TEST(ContentStreams, TheSelectedFontFollowsToThePagesThatUseIt) {
  TZaltoPDF engine;
  engine.AddStandardFont(0);
  engine.NewPage();
  engine.DrawText(9, 9, u"drawn");
  const std::string content = engine.GetPageContentToString();
  engine.NewPage();
  // Page 3 gets the font by its content alone, since nothing is drawn there: the copied operators
  // name the font, so the page's resources must have it too. Page 4 stays empty and must not get
  // it.
  engine.SetPageContentFromString(content);
  engine.NewPage();
  EXPECT_TRUE(engine.PageHasFontResources(2) && engine.PageHasFontResources(3));
  EXPECT_FALSE(engine.PageHasFontResources(4));
}

TEST(ContentStreams, DrawingContinuesAForeignStreamOnlyWhenAllowed) {
  TZaltoPDF engine;
  // The comment has no line end, so an operator written straight after it would become part of the
  // comment. The line break expected before q keeps it an operator.
  engine.LoadFromString(OnePagePdf("% ends in a comment"), u"");
  engine.UseUnsafeContentStreams(1);
  engine.SaveState();
  EXPECT_EQ(engine.GetPageContentToString(), "% ends in a comment\nq\n");

  engine.UseUnsafeContentStreams(0);
  // The first pass opens a second stream because the foreign one may no longer be continued. The
  // second pass selects the page again and must go on in that same stream, hence a count of 2 and
  // both Q in it.
  for (int pass = 0; pass < 2; ++pass) {
    engine.SelectPage(1);
    engine.LoadState();
  }
  EXPECT_EQ(engine.ContentStreamCount(), 2);
  EXPECT_EQ(engine.GetContentStreamToString(), "Q\n Q\n");

  // A stream this long is not continued: selecting the page again gives a third one.
  engine.SetContentStreamFromString(std::string(500001, ' '));
  engine.SelectPage(1);
  EXPECT_EQ(engine.ContentStreamCount(), 3);
}

TEST(ContentStreams, AStreamWithOtherFiltersIsNotDrawnInto) {
  PdfBuilder pdf;
  // The hexadecimal digits 71 20 51 decode to "q Q", the text that must still be there after the
  // line is drawn.
  const std::string content = pdf.AddStream("/Filter /ASCIIHexDecode", "712051>");
  pdf.Set("2 0 R",
          "<< /Type /Pages /Count 1 /Kids [" + pdf.Add("<< /Type /Page /Contents " + content + " >>") + "] >>");
  TZaltoPDF engine;
  engine.LoadFromString(pdf.Build(), u"");
  engine.SelectContentStream(1);
  EXPECT_FALSE(engine.EditableContentStream());
  engine.DrawLine(0, 0, 9, 9);
  EXPECT_EQ(engine.GetContentStreamToString(), "q Q");
}

TEST(ContentStreams, AreRewrittenAndReordered) {
  TZaltoPDF engine;
  engine.SetContentStreamFromString("q q");
  engine.BalanceContentStream();
  engine.SaveState();
  // Two q are given and balancing adds a third with its Q, so three q meet three Q. The last q
  // comes from SaveState and opens from level zero.
  EXPECT_EQ(engine.GetContentStreamToString(), "q q q Q  Q Q q\n");
  engine.SetPageContentFromString("a");
  // The page's single stream cannot be deleted.
  EXPECT_FALSE(engine.DeleteContentStream());
  // The matrix goes into a stream of its own before "a", which makes "a" the second and the new
  // stream the third. The factors test number writing: 0.1 * 3 is slightly more than 0.3 in
  // binary, and 1e-7 must be written out because PDF numbers have no exponent.
  EXPECT_TRUE(engine.AddPageMatrix(0.1 * 3, 1e-7, 10, 20));
  EXPECT_EQ(engine.NewContentStream(), 3);
  engine.SetContentStreamFromString("b");
  engine.SelectContentStream(2);
  EXPECT_TRUE(engine.DeleteContentStream());
  EXPECT_EQ(engine.GetContentStreamToString(), "b");
  engine.CombineContentStreams();
  // "a" went with the second stream, yet the q that the matrix opened still finds its Q at the
  // end.
  EXPECT_EQ(engine.GetPageContentToString(), "q\n 0.3 0 0 0.0000001 10 20 cm \nb\nQ\n");
}

TEST(ContentStreams, ABatchIsHeldBackButNeverLost) {
  TZaltoPDF engine;
  engine.BeginPageUpdate();
  engine.SaveState();
  EXPECT_EQ(engine.GetContentStreamToString(), "");
  // Leaving the page writes out what the batch held, although the batch was never ended.
  engine.NewPage();
  engine.SelectPage(1);
  EXPECT_THAT(engine.GetPageContentToString(), HasSubstr("q\n"));
}

TEST(ContentStreams, SplittingAndCompressingKeepTheLooks) {
  // The inline image is one pixel of 8 bits, so its data is the single byte "(". Read as content,
  // it would open a string that swallows EI and the text after it.
  const std::string original = OnePagePdf(
      "1 0 0 rg 9 9 50 50 re f q 40 0 0 40 90 9 cm BI /W 1 /H 1 /BPC 8 /CS /G ID ( EI Q BT /F1 24 Tf 9 99 Td (Hi) Tj "
      "ET");
  TZaltoPDF engine;
  engine.LoadFromString(original, u"");
  engine.SplitPageText(0);
  engine.CompressContent();
  EXPECT_EQ(engine.ContentStreamCount(), 2);
  EXPECT_TRUE(IsSoundPdf(engine.SaveToString()));
  EXPECT_THAT(engine.SaveToString(), Not(HasSubstr("(Hi)")));
  EXPECT_EQ(PopplerPicture(engine.SaveToString()), PopplerPicture(original));
  // The split leaves the text in the selected stream, so deleting that one leaves no text on the
  // page.
  engine.DeleteContentStream();
  EXPECT_EQ(PdfText(engine.SaveToString()), "");
}

TEST(ContentStreams, SharedOnesAreCopiedForEachPage) {
  PdfBuilder pdf;
  // Both pages name one indirect array, so the array is shared as well as the stream in it.
  const std::string page = "<< /Type /Page /Contents " + pdf.Add("[" + pdf.AddStream("", "q Q") + "]") + " >>";
  pdf.Set("2 0 R", "<< /Type /Pages /Count 2 /Kids [" + pdf.Add(page) + " " + pdf.Add(page) + "] >>");
  TZaltoPDF engine;
  engine.LoadFromString(pdf.Build(), u"");
  EXPECT_TRUE(engine.RemoveSharedContentStreams());
  // The first call has given each page its own, so a second finds nothing to copy.
  EXPECT_FALSE(engine.RemoveSharedContentStreams());
  EXPECT_THAT(engine.GetPageContentToString(), StartsWith("q Q"));
}

// An edit of a page's content keeps the stream that holds it, with its dictionary and its compression, and writes
// nothing that the edit did not need: 16 KB of compressed content must not come back as megabytes of plain bytes.
// A stream that another page shares stays that page's.
TEST(ContentStreams, AnEditedContentKeepsItsStreamAndItsCompression) {
  struct Stream {
    std::string entries;
    std::string data;
  };
  struct Case {
    const char* name;
    std::vector<Stream> streams;
    bool shared;
    // Whether the edited content must be unreadable in the saved bytes. One compressed stream
    // among several is enough: in "two streams" the first is plain, yet the result is compressed.
    bool compressed;
  };
  const Case cases[] = {
      {"compressed", {{"/Filter /FlateDecode /Kept 1", "0 0 m 9 9 l S"}}, false, true},
      {"plain", {{"/Kept 1", "0 0 m 9 9 l S"}}, false, false},
      {"two streams", {{"/Kept 1", "0 0 m"}, {"/Filter /FlateDecode", "9 9 l S"}}, false, true},
      {"shared", {{"/Filter /FlateDecode", "0 0 m 9 9 l S"}}, true, true},
  };
  const std::string edited = "0 0 m 20 20 l S";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfBuilder pdf;
    std::string contents;
    for (const Stream& stream : c.streams) {
      const bool compress = stream.entries.find("FlateDecode") != std::string::npos;
      contents += pdf.AddStream(stream.entries, compress ? FlateCompressString(stream.data) : stream.data) + " ";
    }
    const std::string page = "<< /Type /Page /MediaBox [0 0 200 200] /Contents [" + contents + "] >>";
    const std::string other = "<< /Type /Page /MediaBox [0 0 200 200] /Contents " + pdf.AddStream("", "9 9 m") + " >>";
    // When shared, both pages are built from the same text and so name the same streams.
    const std::string first = pdf.Add(page), second = pdf.Add(c.shared ? page : other);
    pdf.Set("2 0 R", "<< /Type /Pages /Count 2 /Kids [" + first + " " + second + "] >>");
    TZaltoPDF engine;
    ASSERT_EQ(engine.LoadFromString(pdf.Build(), u""), 1);
    engine.SelectPage(2);
    const std::string unchanged = engine.GetPageContentToString();
    engine.SelectPage(1);
    ASSERT_EQ(engine.ReplacePageContent(edited), 1);

    const std::string saved = engine.SaveToString();
    ASSERT_EQ(engine.LoadFromString(saved, u""), 1);
    EXPECT_THAT(engine.GetPageContentToString(), StartsWith(edited));
    EXPECT_THAT(saved, Not(HasSubstr("/LC")));
    EXPECT_EQ(saved.find(edited) == std::string::npos, c.compressed);
    // Reads the number at the start of a reference such as "5 0 R". It is used on the saved file
    // too, so saving must keep object numbers.
    const int stream = std::stoi(contents);  // The first stream's number.
    if (c.shared) {
      EXPECT_THAT(engine.GetObjectToString(std::stoi(first)), Not(HasSubstr(std::to_string(stream) + " 0 R")));
    } else {
      // With two streams, the first takes the whole edit.
      EXPECT_EQ(engine.GetObjectAsStreamToString(stream), edited);
      EXPECT_THAT(engine.GetObjectToString(stream), HasSubstr("/Kept 1"));
    }
    engine.SelectPage(2);
    EXPECT_EQ(engine.GetPageContentToString(), unchanged);
  }
}

// Which pages share a stream decides whether an edit of page 1 may change the stream in place. The answer must hold
// however the streams are named, and again when the same bytes are loaded anew, as an undo does.
TEST(ContentStreams, AnEditWritesInPlaceOnlyWhatNoOtherPageShows) {
  struct Case {
    const char* name;
    const char* first;   // Page 1's Contents: {A} and {B} are streams, {L} an indirect array of {A}.
    const char* second;  // Page 2's.
    bool in_place;       // Whether {A} takes the edit.
  };
  const Case cases[] = {
      {"each its own", "{A}", "{B}", true},
      {"one stream for both", "{A}", "{A}", false},
      {"the second of an array shared", "[{A} {B}]", "{B}", true},
      {"the first of an array shared", "[{A} {B}]", "[{A}]", false},
      {"an indirect array", "{L}", "{B}", true},
      {"a stream of an indirect array shared", "{L}", "{A}", false},
      {"one indirect array for both", "{L}", "{L}", false},
  };
  const std::string edited = "0 0 m 20 20 l S";
  for (const Case& c : cases) {
    PdfBuilder pdf;
    // The two streams differ from each other and from the edit, so a mix-up shows in page 2's
    // content.
    const std::string a = pdf.AddStream("", "1 0 0 RG 0 0 m 9 9 l S"), b = pdf.AddStream("", "0 0 1 RG 9 0 m 0 9 l S");
    const std::string list = pdf.Add("[" + a + "]");
    const auto contents = [&](std::string text) {
      for (const auto& [name, reference] : {std::pair{"{A}", a}, {"{B}", b}, {"{L}", list}}) {
        // Each name is three characters long, and a reference holds no braces, so every
        // replacement leaves one name less and the loop ends.
        for (size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, 3, reference);
      }
      return "<< /Type /Page /MediaBox [0 0 200 200] /Contents " + text + " >>";
    };
    const std::string first = pdf.Add(contents(c.first)), second = pdf.Add(contents(c.second));
    pdf.Set("2 0 R", "<< /Type /Pages /Count 2 /Kids [" + first + " " + second + "] >>");
    const std::string file = pdf.Build();
    // The second load has a new engine but the same bytes, so it meets whatever was kept from the
    // first.
    for (const char* load : {"first load", "loaded again"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + load);
      TZaltoPDF engine;
      ASSERT_EQ(engine.LoadFromString(file, u""), 1);
      engine.SelectPage(2);
      const std::string unchanged = engine.GetPageContentToString();
      engine.SelectPage(1);
      ASSERT_EQ(engine.ReplacePageContent(edited), 1);
      EXPECT_THAT(engine.GetPageContentToString(), StartsWith(edited));
      // In "the second of an array shared" page 1 shows A and B, and page 2 shows B. A takes the
      // edit in place, while B leaves page 1 but must keep its bytes for page 2.
      EXPECT_EQ(engine.GetObjectAsStreamToString(std::stoi(a)) == edited, c.in_place);
      engine.SelectPage(2);
      EXPECT_EQ(engine.GetPageContentToString(), unchanged);
    }
  }
}

// Counts kept for a file's bytes do not outlive a change to its pages.
TEST(ContentStreams, AStreamThatACloneSharesIsCopiedBeforeAnEdit) {
  const std::string file = OnePagePdf("0 0 m 9 9 l S");
  for (const char* load : {"first load", "loaded again"}) {
    SCOPED_TRACE(load);
    TZaltoPDF engine;
    ASSERT_EQ(engine.LoadFromString(file, u""), 1);
    engine.SelectPage(1);
    if (load == std::string_view("first load")) {
      ASSERT_EQ(engine.ReplacePageContent("0 0 m 9 9 l S"), 1);  // Counts the file's uses, unchanged.
      continue;
    }
    // The file's bytes show one page using the stream, but after the clone there are two. An edit
    // that went by the count kept from the first load would write in place and change page 2 as
    // well.
    ASSERT_GT(engine.ClonePages(1, 1, 1), 0);
    engine.SelectPage(1);
    ASSERT_EQ(engine.ReplacePageContent("0 0 m 20 20 l S"), 1);
    engine.SelectPage(2);
    EXPECT_THAT(engine.GetPageContentToString(), StartsWith("0 0 m 9 9 l S"));
  }
}

TEST(ContentStreams, AFormsReplacedContentKeepsItsDictionaryAndItsCompression) {
  const struct {
    std::string_view name;
    std::string entries;
    std::string data;
    bool compressed;
  } cases[] = {
      {"plain", "/Subtype /Form /BBox [0 0 9 9] /Kept 1", "0 0 m 9 9 l S", false},
      {"compressed", "/Subtype /Form /BBox [0 0 9 9] /Kept 1 /Filter /FlateDecode",
       FlateCompressString("0 0 m 9 9 l S"), true},
      {"in another filter", "/Subtype /Form /BBox [0 0 9 9] /Kept 1 /Filter /ASCIIHexDecode", "3020302072652066>",
       true},
  };
  const std::string edited = "0 0 m 20 20 l S";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PdfBuilder pdf;
    const std::string form = pdf.AddStream(c.entries, c.data);
    pdf.AddPage("/X Do", "/Resources << /XObject << /X " + form + " >> >>");
    TZaltoPDF engine;
    ASSERT_EQ(engine.LoadFromString(pdf.Build(), u""), 1);
    // The form is named by its object number, so no page needs to be selected.
    ASSERT_EQ(engine.ReplaceFormContent(std::stoi(form), edited), 1);

    const std::string saved = engine.SaveToString();
    ASSERT_EQ(engine.LoadFromString(saved, u""), 1);
    EXPECT_EQ(engine.GetObjectAsStreamToString(std::stoi(form)), edited);
    EXPECT_THAT(engine.GetObjectToString(std::stoi(form)), HasSubstr("/Kept 1"));
    EXPECT_EQ(saved.find(edited) == std::string::npos, c.compressed);
  }
  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(OnePagePdf("0 0 m"), u""), 1);
  EXPECT_EQ(engine.ReplaceFormContent(1, edited), 0) << "The catalog is no stream";
}

}  // namespace
}  // namespace veldomark

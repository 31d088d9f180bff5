// A page whose content is cut across its streams, inside a token or between an operator's operands: the engine draws,
// lists, extracts and gives it for a write as one content, the way poppler reads it.
#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/temp_dir.h"

namespace veldomark {
namespace {

using namespace test;

struct CutPage {
  const char* name;
  std::vector<std::string> streams;
};

/// The cuts, each in a line of text that a second line follows in a stream of its own.
const CutPage kCuts[] = {
    {"a literal string", {"BT /F1 20 Tf 40 100 Td (Hello wi", "de world) Tj ET"}},
    {"a string over three streams", {"BT /F1 20 Tf 40 100 Td (Hel", "lo wi", "de world) Tj ET"}},
    {"an escape", {"BT /F1 20 Tf 40 100 Td (Hello wi\\", "144e world) Tj ET"}},
    {"nested parentheses", {"BT /F1 20 Tf 40 100 Td (Hello (wi", "de) world) Tj ET"}},
    {"a hex string", {"BT /F1 20 Tf 40 100 Td <48656C6C6F2077", "696465> Tj ET"}},
    {"a number of a Td", {"BT /F1 20 Tf 40 1", "00 Td (Hello wide world) Tj ET"}},
    {"a number in a TJ array", {"BT /F1 20 Tf 40 100 Td [(Hello wide) -1", "0 ( world)] TJ ET"}},
    {"a font's name", {"BT /F", "1 20 Tf 40 100 Td (Hello wide world) Tj ET"}},
    {"an operator", {"BT /F1 20 Tf 40 100 Td (Hello wide world) T", "j ET"}},
    {"between operands", {"BT /F1 20 Tf 40", " 100 Td (Hello wide world) Tj ET"}},
    {"a string in a dictionary", {"/Span <</Alt (wi", "de)>> BDC BT /F1 20 Tf 40 100 Td (Hello) Tj ET EMC"}},
};

std::string CutPdf(const std::vector<std::string>& streams) {
  PdfBuilder pdf;
  std::string contents;
  for (const std::string& stream : streams) contents += pdf.AddStream("", stream) + " ";
  contents += pdf.AddStream("", "BT /F1 12 Tf 40 40 Td (Other line) Tj ET");
  pdf.AddPage("", "/MediaBox [0 0 400 200] /Contents [" + contents + "]");
  return pdf.Build();
}

/// The words of a text, in alphabetical order: readers order the lines of a broken page each their own way.
std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
  std::ranges::sort(words);
  return words;
}

/// What mutool draws on the page, also where it fails at an operator that the cut broke and draws the rest.
std::vector<std::string> MutoolWords(std::string_view pdf) {
  return Words(RunOnPdf(pdf, {"mutool", "draw", "-q", "-F", "txt", "-o", "-", "{}", "1"}).output);
}

TEST(JoinedStreams, EveryReadingOfAPageCutAcrossItsStreamsIsTheOneThatPopplerDraws) {
  for (const CutPage& cut : kCuts) {
    SCOPED_TRACE(cut.name);
    const std::string pdf = CutPdf(cut.streams);
    TZaltoPDF engine;
    ASSERT_EQ(engine.LoadFromString(pdf, u""), 1);
    engine.SelectPage(1);
    // Where the cut breaks an operator, readers differ on what else they draw: the engine draws as one of them.
    const std::vector<std::string> poppler = Words(PdfText(pdf)), mutool = MutoolWords(pdf);
    const std::vector<std::string> drawn = Words(WideToUtf8(engine.GetPageText(7)));
    EXPECT_THAT(drawn, testing::AnyOf(poppler, mutool));
    EXPECT_EQ(Words(WideToUtf8(engine.GetPageText(0))), drawn);

    const std::string content = engine.GetPageContentToString();
    const PageObjectListing listing = engine.GetPageObjectListing();
    ASSERT_FALSE(listing.streams.empty());
    EXPECT_EQ(listing.streams[0].size, content.size()) << "the listing's offsets are those of the content";
    const TempDir folder;
    const int file = engine.DAOpenFileReadOnly(folder.Write("cut.pdf", pdf).u16string(), u"");
    EXPECT_EQ(engine.DAGetPageContentToString(file, engine.DAFindPage(file, 1)), content);
    engine.DACloseFile(file);

    // Written back as one stream, the content reads to poppler as it did, and to mutool, which put a blank into a
    // cut string, as it did or as the engine draws it.
    ASSERT_EQ(engine.ReplacePageContent(content), 1);
    const std::string written = engine.SaveToString();
    EXPECT_TRUE(IsSoundPdf(written));
    EXPECT_EQ(PdfText(written), PdfText(pdf));
    EXPECT_THAT(MutoolWords(written), testing::AnyOf(mutool, drawn));
  }
}

TEST(JoinedStreams, AStringCutAtTheEndOfLongContentIsDrawnWhole) {
  // Content this long is read a window at a time.
  std::string filler;
  while (filler.size() < (size_t{5} << 20)) filler += "0 0 m 1 1 l S\n";
  const std::string pdf = CutPdf({filler + "BT /F1 20 Tf 40 100 Td (Hello wi", "de world) Tj ET"});
  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(pdf, u""), 1);
  engine.SelectPage(1);
  EXPECT_EQ(Words(WideToUtf8(engine.GetPageText(7))), Words("Hello wide world Other line"));
}

}  // namespace
}  // namespace veldomark

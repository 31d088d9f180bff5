/*
 * Checks how the engine opens whole, damaged and unusual files. Sound PDFs are built in memory,
 * then harmed by a regular expression or a cut, and loaded. The engine's own answers (repaired or
 * not, pages, lost pages, error code) are checked along with the text and soundness of what it
 * saves. A file counts as repaired when its objects had to be found by scanning; lesser faults in
 * its table or streams are tolerated without that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "engine/api/zalto_pdf.h"
#include "platform/system/text.h"
#include "tests/support/judges.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark {
namespace {

using namespace test;

// Replaces every match, and reports a pattern that matches nothing, since an unharmed file would
// otherwise pass as a damaged one.
std::string Replaced(const std::string& text, const char* pattern, const char* replacement) {
  const std::string result = std::regex_replace(text, std::regex(pattern), replacement);
  EXPECT_NE(result, text) << pattern;
  return result;
}

// Cuts before the last occurrence. A keyword that is missing leaves the file whole, without a
// failure. Callers use "xref\n0" for the table because the last plain "xref\n" is the end of
// "startxref".
std::string Without(const std::string& pdf, std::string_view last_keyword) {
  return pdf.substr(0, pdf.rfind(last_keyword));
}

TEST(Loading, DamagedFilesSaveWhole) {
  const std::string pdf = NumberedPagesPdf(2);
  // The first match is the table itself, as "startxref" comes after it.
  const std::string xref_position = std::to_string(pdf.find("xref\n"));
  // Table rows are 20 bytes by the standard, so rows of 19 or 21 bytes rule out computing a row's
  // place. The huge row count puts its digits before the real ones, so a count of 7 would become
  // 2000000007. The comment that pushes the objects along is 27 bytes with its newline; adding 27
  // to startxref keeps the table reachable, and only the offsets in its rows are wrong.
  const struct {
    const char* damage;
    std::string bytes;
    bool repaired;
  } cases[] = {
      {"bytes before the header", std::string(300, 'x') + pdf, false},
      {"more bytes than the header search covers", std::string(2000, 'x') + pdf, false},
      {"a cut end marker", pdf.substr(0, pdf.rfind("F")), false},
      {"19-byte rows", Replaced(pdf, " ([nf])\\s\\s", " $1\n"), false},
      {"a free head numbered 1", Replaced(pdf, "xref\n0 ", "xref\n1 "), false},
      {"a row count in the billions", Replaced(pdf, "xref\n0 ", "xref\n0 200000000"), false},
      {"21-byte rows", Replaced(pdf, " ([nf]) \n", " $1 \r\n"), false},
      {"a Prev that loops", Replaced(pdf, "/Root", ("/Prev " + xref_position + " /Root").c_str()), false},
      {"an XRefStm that loops", Replaced(pdf, "/Root", ("/XRefStm " + xref_position + " /Root").c_str()), false},
      {"short stream lengths", Replaced(pdf, "/Length \\d", "/Length 0"), false},
      {"no stream lengths", Replaced(pdf, "/Length", "/Lxngth"), false},
      {"objects moved far from their offsets",
       Replaced(Replaced(pdf, "1 0 obj", "%pushed along by a comment\n1 0 obj"), "startxref\n\\d+",
                ("startxref\n" + std::to_string(std::stoi(xref_position) + 27)).c_str()),
       true},
      {"all offsets zero", Replaced(pdf, "\\d{10} 00000 n", "0000000000 00000 n"), true},
      {"no table or trailer", Without(pdf, "xref\n0"), true},
      {"object streams without startxref", Without(WithObjectStreams(pdf), "startxref"), true},
      {"the same, encrypted", Without(Encrypted(pdf), "startxref"), true},
      // Its offsets count from where the header was.
      {"no header", pdf.substr(pdf.find('\n') + 1), true},
  };
  for (const auto& [damage, bytes, repaired] : cases) {
    SCOPED_TRACE(damage);
    TZaltoPDF engine;
    // One password serves all cases; files without encryption load with it too.
    ASSERT_EQ(engine.LoadFromString(bytes, u"user"), 1);
    EXPECT_EQ(engine.GetDocumentRepaired(), repaired);
    // Lets the tools below read the encrypted case without a password. The result is not checked,
    // as the other cases have nothing to decrypt.
    engine.Decrypt();
    const std::string saved = engine.SaveToString();
    EXPECT_TRUE(IsSoundPdf(saved));
    EXPECT_EQ(PdfText(saved), "Page 1 Page 2");
  }
}

TEST(Loading, ARepairCountsThePagesThatItCouldNotFind) {
  // Each page's content comes just before it: objects 3 and 4 are page 1's, 5 and 6 page 2's, 7 and 8 page 3's.
  const std::string pdf = NumberedPagesPdf(3);
  // A page is lost when either its own object or its content is missing, and it counts once even
  // if both are. Cutting before object 5 takes objects 5 to 8, which are two pages. In the last
  // case object 5 is renamed to 95, so the page's reference leads nowhere although the bytes are
  // still there.
  const struct {
    const char* damage;
    std::string bytes;
    int lost;
  } cases[] = {
      {"a whole file without its table", Without(pdf, "xref\n0"), 0},
      {"cut before the last page's content", Without(pdf, "7 0 obj"), 1},
      {"cut before the last page itself", Without(pdf, "8 0 obj"), 1},
      {"cut before the second page's content", Without(pdf, "5 0 obj"), 2},
      {"the second page's content gone", Without(Replaced(pdf, "\n5 0 obj", "\n95 0 obj"), "xref\n0"), 1},
  };
  for (const auto& [damage, bytes, lost] : cases) {
    SCOPED_TRACE(damage);
    TZaltoPDF engine;
    ASSERT_EQ(engine.LoadFromString(bytes, u""), 1);
    EXPECT_EQ(engine.GetDocumentRepaired(), 1);
    // The count remains that of the undamaged document, so lost pages are told apart from a
    // shorter file.
    EXPECT_EQ(engine.PageCount(), 3);
    EXPECT_EQ(engine.GetDocumentLostPages(), lost);
  }
  TZaltoPDF intact;
  ASSERT_EQ(intact.LoadFromString(pdf, u""), 1);
  EXPECT_EQ(intact.GetDocumentLostPages(), 0);
}

TEST(Loading, AnUpdateCutShortBeforeItsSectionIsFoundByAScan) {
  TZaltoPDF writer;
  ASSERT_EQ(writer.LoadFromString(NumberedPagesPdf(1), u""), 1);
  // The answer is the new number of pages, 1 + 22.
  ASSERT_EQ(writer.NewPages(22), 23);
  const std::string updated = writer.AppendToString(0);
  // The first revision stays whole, with its own "startxref"; the update loses its section and trailer.
  const std::string cut = updated.substr(0, updated.rfind("xref\n"));

  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(cut, u""), 1);
  // Following the first revision's own startxref would succeed with a single page; 23 proves that
  // the objects after it were found.
  EXPECT_EQ(engine.PageCount(), 23);
  EXPECT_EQ(engine.GetDocumentRepaired(), 1);
  const std::string saved = engine.SaveToString();
  EXPECT_TRUE(IsSoundPdf(saved));
  EXPECT_EQ(OutputOnPdf(saved, {"qpdf", "--show-npages", "{}"}), "23\n");

  TZaltoPDF intact;  // Nothing follows the last section of a whole file.
  ASSERT_EQ(intact.LoadFromString(updated, u""), 1);
  EXPECT_EQ(intact.PageCount(), 23);
  // The complete update is read through its own section, so no scan takes place.
  EXPECT_EQ(intact.GetDocumentRepaired(), 0);
}

TEST(Loading, AnEncryptEntryThatIsNoDictionaryEnciphersNothing) {
  const std::string pdf = NumberedPagesPdf(1);
  PdfBuilder damaged_object;
  damaged_object.AddPage("BT /F1 12 Tf 20 100 Td (Page 1) Tj ET");
  // The dictionary is never closed, so this object exists but cannot be read as one.
  const std::string damaged = damaged_object.Add("<</Filter/Standard/V 2 endobj");
  // In turn, the entry is a number, a reference to an object that does not exist, and a reference
  // to the broken one.
  const std::string cases[] = {
      Replaced(pdf, "/Root", "/Encrypt 5 /Root"),
      Replaced(pdf, "/Root", "/Encrypt 99 0 R /Root"),
      Replaced(damaged_object.Build(), "/Root", ("/Encrypt " + damaged + " /Root").c_str()),
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(bytes.rfind("/Encrypt"), 20));
    // Two independent readers take these files as plain text, which backs what is expected of the
    // engine.
    EXPECT_EQ(PdfText(bytes), "Page 1");
    EXPECT_EQ(MutoolText(bytes), "Page 1");
    TZaltoPDF engine;
    ASSERT_EQ(engine.LoadFromString(bytes, u""), 1);
    EXPECT_EQ(engine.GetDocumentRepaired(), 1);
    EXPECT_EQ(engine.EncryptionStatus(), 0);
    const std::string saved = engine.SaveToString();
    EXPECT_TRUE(IsSoundPdf(saved));
    // A remaining entry would make readers of the saved file look for a cipher again.
    EXPECT_FALSE(Contains(saved, "/Encrypt"));
    EXPECT_EQ(PdfText(saved), "Page 1");
  }
  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(Replaced(pdf, "/Root", "/Encrypt null /Root"), u""), 1);
  EXPECT_EQ(engine.GetDocumentRepaired(), 0);  // A null entry is no entry.
}

TEST(Loading, AScanTakesTheLastCopyOfAnObjectButNoneFromInsideAStream) {
  PdfBuilder builder;
  builder.AddPage("");
  const int number = std::stoi(builder.Add("(first)"));
  const std::string header = "\n" + std::to_string(number) + " 0 obj ";
  // This copy lies inside a stream behind all the others, so a scan that looked into streams would
  // take it as the newest.
  const std::string embedded = header + "(embedded) endobj";
  TZaltoPDF engine;
  // Without startxref the objects have to be found by scanning. Three copies compete: "(first)" is
  // older, "(embedded)" is stream data, and "(last)" must win.
  ASSERT_TRUE(engine.LoadFromString(Without(builder.Build(), "startxref") + header +
                                        "(last) endobj\n99 0 obj <</Length " + std::to_string(embedded.size()) +
                                        ">> stream\n" + embedded + "\nendstream endobj",
                                    u""));
  EXPECT_EQ(engine.GetObjectToString(number), "(last)");
}

TEST(Loading, AHybridFileKeepsTheObjectsOfItsStream) {
  const std::string compact = WithObjectStreams(NumberedPagesPdf(1));
  std::smatch root, stream_position;
  ASSERT_TRUE(std::regex_search(compact, root, std::regex("/Root \\d+ 0 R")));
  ASSERT_TRUE(std::regex_search(compact, stream_position, std::regex("startxref\n(\\d+)")));
  TZaltoPDF engine;
  // The classic table begins right where the compact file ends, hence its size as startxref. The
  // table calls objects 1 and 2 free, and only XRefStm leads to the section that places the real
  // objects.
  ASSERT_TRUE(engine.LoadFromString(
      compact + "xref\n0 3\n0000000000 65535 f \n0000000000 00000 f \n0000000000 00000 f \ntrailer <</Size 9 " +
          root.str() + " /XRefStm " + stream_position.str(1) + ">>\nstartxref\n" + std::to_string(compact.size()) +
          "\n%%EOF",
      u""));
  // The entries of the stream must count although the table calls some of them free; falling back
  // on a scan would hide a failure to do so.
  EXPECT_EQ(engine.GetDocumentRepaired(), 0);
  const std::string saved = engine.SaveToString();
  EXPECT_FALSE(Contains(saved, "XRefStm") || Contains(saved, "ObjStm"));
  EXPECT_EQ(PdfText(saved), "Page 1");
}

TEST(Loading, AStreamWhoseLengthIsItselfIsMeasured) {
  PdfBuilder builder;
  builder.AddPage("");
  const std::string stream = builder.Reserve();
  // Looking up the length leads back to this stream, so the reader must break the circle and
  // search for endstream. The newline before that keyword is not data.
  builder.Set(stream, "<</Length " + stream + ">>\nstream\ndata\nendstream");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(builder.Build(), u""));
  EXPECT_EQ(engine.GetObjectAsStreamToString(std::stoi(stream)), "data");
}

TEST(Loading, ARefusalLeavesTheListAlone) {
  TZaltoPDF engine;
  // The third case has a header and an object but no pages to show; the last is a sound file
  // opened with a wrong password and has a code of its own.
  const std::pair<std::string, int> cases[] = {
      {"", 401}, {"no PDF", 401}, {"%PDF-1.4\n1 0 obj 5 endobj", 401}, {Encrypted(NumberedPagesPdf(1)), 404}};
  for (const auto& [bytes, code] : cases) {
    EXPECT_EQ(engine.LoadFromString(bytes, u"wrong"), 0);
    EXPECT_EQ(engine.LastErrorCode(), code);
    // Reading the code clears it, so an old failure cannot be mistaken for one of a later call.
    EXPECT_EQ(engine.LastErrorCode(), 0);
  }
  EXPECT_EQ(engine.LoadFromFile(u"/no/such/file.pdf", u""), 0);
  EXPECT_EQ(engine.LastErrorCode(), 401);
  // The one document is the engine's initial one; none of the refused loads has added to the list.
  EXPECT_EQ(engine.DocumentCount(), 1);
}

// The render workers of a window load each snapshot of a document at once: their engines read one copy of its bytes.
TEST(Loading, EnginesThatLoadOneBufferShareIt) {
  constexpr size_t kFileBytes = size_t{64} << 20;
  constexpr int kEngines = 8;
  PdfBuilder pdf;
  pdf.AddPage("BT /F1 12 Tf 20 100 Td (Shared) Tj ET");
  pdf.AddStream("", std::string(kFileBytes, ' '));  // Never read by a load.
  // With text before the header, the offsets in the file no longer count from the start of the
  // buffer. The engine must allow for that without making a shortened copy.
  for (const std::string_view before : {"", "mail headers\n"}) {
    SCOPED_TRACE(before);
    const auto bytes = std::make_shared<const std::string>(std::string(before) + pdf.Build());
    std::vector<std::unique_ptr<TZaltoPDF>> engines;
    // Taken after the buffer exists, so only the loads are measured. As a double, the difference
    // cannot wrap around if memory shrinks.
    const double resident_before = ResidentBytes();
    for (int i = 0; i < kEngines; ++i) {
      auto& engine = *engines.emplace_back(std::make_unique<TZaltoPDF>());
      ASSERT_EQ(engine.LoadFromSharedString(bytes, u""), 1);
    }
    if (kMeasuresMemory) {
      // The limit is 32 MiB for all eight engines together, so even one private copy of the 64 MiB
      // would exceed it.
      EXPECT_LT(ResidentBytes() - resident_before, kFileBytes / 2);
    }
    for (auto& engine : engines) {
      ASSERT_EQ(engine->SelectPage(1), 1);
      EXPECT_NE(engine->GetPageText(0).find(u"Shared"), std::u16string::npos);
    }
  }
}

TEST(Loading, ALinearizedFileIsSavedAsAnOrdinaryOne) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(Rewritten(NumberedPagesPdf(2), {"--linearize"}), u""));
  EXPECT_EQ(engine.IsLinearized(), 1);
  EXPECT_FALSE(Contains(engine.SaveToString(), "/Linearized"));
}

// Only a dictionary of its own is taken for the parameters of a linearization that a save drops: a page, or a
// node of the page tree, placed first and saying it is linearized is kept whole.
TEST(Loading, APageOrATreeNodeThatSaysItIsLinearizedKeepsItsPages) {
  // Builds a page whose object 1 carries the Linearized key, as the page itself or as the root of
  // the page tree. Both variants share the same page entries and differ only in which object is
  // the parent.
  const auto first_object_says_linearized = [](bool page_first) {
    PdfBuilder pdf;
    const std::string content = pdf.AddStream("", "BT /F1 24 Tf 20 100 Td (Page 1) Tj ET");
    const std::string page = "/MediaBox [0 0 200 200] /Contents " + content +
                             " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
    const std::string other = pdf.Reserve();
    if (page_first) {
      pdf.Set("1 0 R", "<< /Linearized 1 /Parent " + other + " " + page + " >>");
      pdf.Set(other, "<< /Type /Pages /Kids [1 0 R] /Count 1 >>");
    } else {
      pdf.Set("1 0 R", "<< /Linearized 1 /Kids [" + other + "] /Count 1 >>");
      pdf.Set(other, "<< /Type /Page /Parent 1 0 R " + page + " >>");
    }
    pdf.Set("2 0 R", "<< /Type /Catalog /Pages " + std::string(page_first ? other : "1 0 R") + " >>");
    // The builder names object 1 as the catalog, but that number is taken here, so the trailer
    // must point to object 2.
    return Replaced(pdf.Build(), "/Root 1 0 R", "/Root 2 0 R");
  };
  for (const bool page_first : {false, true}) {
    SCOPED_TRACE(page_first ? "a page" : "the tree's root");
    TZaltoPDF engine;
    ASSERT_EQ(engine.LoadFromString(first_object_says_linearized(page_first), u""), 1);
    EXPECT_EQ(engine.PageCount(), 1);
    // Dropping object 1 as mere linearization parameters would lose the page or the whole tree,
    // and with it the text.
    EXPECT_EQ(PdfText(engine.SaveToString()), "Page 1");
  }
}

}  // namespace
}  // namespace veldomark

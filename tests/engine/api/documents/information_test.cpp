/*
 * Checks what a document says about itself: its information dictionary and XMP packet, custom
 * entries, opening destination, viewer preferences and PDF/A mode. The tests set values through
 * the engine, save to a string, and judge the bytes by reloading them or with pdfinfo and qpdf.
 * Setters mostly answer 1 when they accept a value and 0 when they refuse it.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <regex>

#include "engine/api/zalto_pdf.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/long_pages.h"
#include "tests/support/memory_store.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace veldomark {
namespace {

using namespace test;
using testing::HasSubstr;

// Each call makes a full save, so it shows the packet as a save writes it, not as it was loaded.
std::string XMPOf(TZaltoPDF& engine) { return OutputOnPdf(engine.SaveToString(), {"pdfinfo", "-meta", "{}"}); }

TEST(Information, AnyTitleReachesTheDictionaryAndThePacket) {
  TZaltoPDF engine;
  // The emoji lies outside the basic plane and takes two UTF-16 units, so it breaks if units are
  // converted one by one.
  EXPECT_EQ(engine.SetInformation(2, u"Été Привет 😀"), 1);
  EXPECT_THAT(OutputOnPdf(engine.SaveToString(), {"pdfinfo", "-enc", "UTF-8", "{}"}), HasSubstr("Été Привет 😀"));
  EXPECT_THAT(XMPOf(engine), HasSubstr(">Été Привет 😀<"));
}

TEST(Information, TheFirstDocumentHasItsPacketHoweverItIsFirstReached) {
  // Gives the reference as text, with its object number, so equal results mean that the packet
  // sits in the same object; empty when there is none.
  const auto metadata_reference = [](const std::string& file) {
    std::smatch reference;
    return std::regex_search(file, reference, std::regex("/Metadata \\d+ 0 R")) ? reference.str() : "";
  };
  TZaltoPDF fresh;
  ASSERT_TRUE(fresh.NewDocument());
  const std::string expected_reference = metadata_reference(fresh.SaveToString());
  // Without this, files that all lack a packet would agree with each other and pass.
  ASSERT_FALSE(expected_reference.empty());

  const struct {
    const char* way;
    void (*reach)(TZaltoPDF&);
  } kWays[] = {
      {"saving", [](TZaltoPDF&) {}},
      {"reading an object", [](TZaltoPDF& engine) { engine.GetObjectToString(1); }},
      {"adding a page", [](TZaltoPDF& engine) { ASSERT_TRUE(engine.NewPage()); }},
      {"selecting it after a load",
       [](TZaltoPDF& engine) {
         // An engine has a document before anything is loaded. The load makes another one current,
         // so the first must be selected again by its ID.
         const int first = engine.GetDocumentID(1);
         ASSERT_TRUE(engine.LoadFromString(OnePagePdf(""), u""));
         ASSERT_TRUE(engine.SelectDocument(first));
       }},
  };
  for (const auto& [way, reach] : kWays) {
    TZaltoPDF engine;
    reach(engine);
    const std::string file = engine.SaveToString();
    EXPECT_EQ(metadata_reference(file), expected_reference) << way;
    EXPECT_THAT(OutputOnPdf(file, {"pdfinfo", "-meta", "{}"}), HasSubstr("Vantu Zalto PDF Library")) << way;
  }
}

TEST(Information, ASaveNeitherHidesTheTitleNorDestroysAnUnreadablePacket) {
  PdfBuilder builder;
  builder.AddPage("");
  // The title stands only in the information dictionary, so the save has to carry it into a new
  // packet; otherwise readers that prefer XMP would see no title.
  builder.AddToTrailer("/Info " + builder.Add("<</Title (Old title)>>"));
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(builder.Build(), u""));
  EXPECT_THAT(XMPOf(engine), HasSubstr(">Old title<"));

  // The file now has both the title and a packet that is not valid XML. The save must keep the
  // packet's bytes and not replace them with a fresh one.
  builder.AddToCatalog("/Metadata " + builder.AddStream("/Type /Metadata /Subtype /XML", "<broken"));
  ASSERT_TRUE(engine.LoadFromString(builder.Build(), u""));
  EXPECT_THAT(XMPOf(engine), HasSubstr("<broken"));
}

TEST(Information, APacketThatDecodesToGigabytesIsCopiedAsItIsBySavesAndMerges) {
  const std::string file = TestFile("endless_metadata.pdf");
  // Compares the packet still compressed, since decoding it would produce the gigabytes that the
  // test is about.
  const auto raw_packet = [](const std::string& pdf) {
    return OutputOnPdf(pdf, {"qpdf", "--show-object=5", "--raw-stream-data", "{}"});
  };
  // A process's peak never falls, so the difference taken later bounds what the load, save and
  // merge added.
  const size_t peak_before = PeakResidentBytes();
  const auto start = std::chrono::steady_clock::now();
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(file, u""));
  // A new title normally changes the packet too; here only the information dictionary can take it.
  ASSERT_EQ(engine.SetInformation(2, u"New title"), 1);
  const std::string saved = engine.SaveToString();
  MemoryStream first(file), second(file), merged;
  ASSERT_EQ(engine.MergeStreams(first, second, merged), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  if (kMeasuresMemory) {
    EXPECT_LT(PeakResidentBytes() - peak_before, size_t{128} << 20);
  }
  EXPECT_EQ(raw_packet(saved), raw_packet(file));
  TZaltoPDF reader;
  ASSERT_TRUE(reader.LoadFromString(saved, u""));
  EXPECT_EQ(reader.GetInformation(2), u"New title");
  EXPECT_THAT(merged.Bytes(), HasSubstr("/Metadata"));
}

TEST(Information, DatesReadBackInFullAndTheCallersModDateIsKept) {
  TZaltoPDF engine;
  EXPECT_EQ(engine.SetInformation(8, u"D:20200304"), 0);
  // A save normally stamps the modification date; one that the caller has set must win. The
  // missing time and offset are filled with zeros.
  engine.SaveToString();
  EXPECT_EQ(engine.GetInformation(8), u"D:20200304000000-00'00'");
  // Two digits do not make a year, so nothing is read back.
  engine.SetInformation(7, u"20");
  EXPECT_EQ(engine.GetInformation(7), u"");
  EXPECT_EQ(engine.LastErrorCode(), 999);
  EXPECT_EQ(engine.SetInformation(11, u""), 0);
  EXPECT_EQ(engine.LastErrorCode(), 202);
  EXPECT_EQ(engine.SetInformation(0, u"1.8"), 0);
}

TEST(Information, OnlyWholeStandardKeysAreReserved) {
  TZaltoPDF engine;
  for (const auto* key : {u"Title", u""}) EXPECT_EQ(engine.SetCustomInformation(key, u"x"), 0);
  // "Mod" is only the beginning of the standard key ModDate, so it is free for custom use.
  for (const auto* key : {u"Key", u"Mod"}) EXPECT_EQ(engine.SetCustomInformation(key, u"é"), 1);
  EXPECT_EQ(engine.SetCatalogInformation(u"Pages", u"x"), 0);
  EXPECT_EQ(engine.SetCatalogInformation(u"Page", u"x"), 1);
  // The length is given because the data starts with a zero byte, where a plain C string would
  // end.
  const std::string binary("\0\1\xFF", 3);
  // Data in place 2 goes to the catalog, where "Title" is not reserved, unlike in the information
  // dictionary.
  EXPECT_EQ(engine.StoreCustomDataFromString("Title", binary, 2, 2), 1);

  ASSERT_TRUE(engine.LoadFromString(engine.SaveToString(), u""));
  EXPECT_EQ(engine.GetCustomKeys(1), u"\"Key\",\"Mod\"");
  EXPECT_EQ(engine.GetCustomKeys(2), u"\"Page\",\"Title\",");
  EXPECT_EQ(engine.GetCustomInformation(u"Key"), u"é");
  EXPECT_EQ(engine.RetrieveCustomDataToString("Title", 2), binary);
}

TEST(Information, CustomDataIsNeitherFakedNorWrittenOverWithNothing) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(Encrypted(NumberedPagesPdf(1)), u"user"));
  EXPECT_EQ(engine.StoreCustomDataFromString("Mine", "data", 2, 1), 0);
  EXPECT_EQ(engine.RetrieveCustomDataToString("Mine", 2), "");
  const TempDir dir;
  const std::filesystem::path path = dir.Write("data.bin", "old");
  // Nothing is stored, so the target must not even be opened for writing, or its old content would
  // be lost.
  EXPECT_EQ(engine.RetrieveCustomDataToFile(u"Mine", PathToWide(path), 2), 0);
  EXPECT_EQ(ReadFile(path), "old");
}

TEST(Information, ALargeOpeningZoomStillGivesAFullDestination) {
  TZaltoPDF engine;
  for (const int zoom : {1601, 6400}) {
    ASSERT_TRUE(engine.SetOpenActionDestination(1, zoom));
    // The zoom is a percentage: 1601 / 100 gives 16, which also matches the start of 16.01, and
    // 6400 gives 64. 792 is the height of a Letter page, its top edge.
    EXPECT_THAT(engine.SaveToString(), HasSubstr("/XYZ 0 792 " + std::to_string(zoom / 100)));
  }
}

TEST(Information, TheInitialViewKeepsThePreferencesItDoesNotSet) {
  PdfBuilder builder;
  builder.AddPage("");
  builder.AddToCatalog("/ViewerPreferences " + builder.Add("<</FitWindow true>>"));
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(builder.Build(), u""));
  // The page layout TwoPageLeft came with PDF 1.5, so the save must raise the version above the
  // 1.4 asked for here.
  engine.SetInformation(0, u"1.4");
  EXPECT_EQ(engine.SetViewerPreferences(14, 2), 1);
  EXPECT_EQ(engine.SetViewerPreferences(14, 3), 0);
  EXPECT_EQ(engine.SetViewerPreferences(16, 0), 0);
  engine.SetPageLayout(4);
  engine.SetPageMode(5);

  const std::string saved = engine.SaveToString();
  EXPECT_THAT(saved, testing::AllOf(HasSubstr("%PDF-1.5"), HasSubstr("/Duplex /DuplexFlipLongEdge"),
                                    HasSubstr("/TwoPageLeft")));
  ASSERT_TRUE(engine.LoadFromString(saved, u""));
  // FitWindow came with the file and was never set here, so it must outlive the change to Duplex
  // beside it.
  EXPECT_EQ(engine.GetViewerPreferences(4), 1);
  EXPECT_EQ(engine.GetPageMode(), 5);
}

TEST(Information, ALoadedDocumentTakesOnlyTheLenientPDFAMode) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(NumberedPagesPdf(1), u""));
  // Mode 2 is refused for a document that was loaded, while 302 is accepted and marks the packet
  // as part 3.
  EXPECT_EQ(engine.SetPDFAMode(2), 0);
  EXPECT_EQ(engine.SetPDFAMode(302), 1);
  EXPECT_THAT(XMPOf(engine), HasSubstr("<pdfaid:part>3<"));
}

}  // namespace
}  // namespace veldomark

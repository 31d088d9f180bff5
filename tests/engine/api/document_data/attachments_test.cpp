/*
 * Attaches files to PDFs and sets document metadata through the engine, then reads them back with
 * outside tools or by loading the saved bytes again. Attachments are addressed by a 1-based
 * position in title order, so adding, retitling or removing one can shift the others, and the
 * order of calls in a test matters. Several cases check that a refused call leaves the document or
 * the target file as it was.
 */
#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "platform/system/file_stream.h"
#include "platform/system/files.h"
#include "tests/support/judges.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace veldomark::test {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

class Attachments : public testing::Test {
 protected:
  std::u16string File(std::string_view name, std::string_view bytes) { return PathToWide(folder_.Write(name, bytes)); }

  TZaltoPDF engine_;
  TempDir folder_;
};

TEST_F(Attachments, AreAttachedRetitledAndRemoved) {
  // A zero byte, a non-ASCII byte and a CRLF would be damaged by text handling. The s suffix keeps
  // the literal from ending at its leading zero.
  const std::string binary = "\0\xFF\r\nbytes"s;
  EXPECT_TRUE(engine_.EmbedFile(u"Жук", File("b.bin", binary), u"application/octet-stream"));
  EXPECT_TRUE(engine_.EmbedFile(u"Gone", File("g.txt", "gone"), u"text/plain"));
  EXPECT_TRUE(engine_.EmbedFile(u"A", File("a.txt", "first"), u"text/plain"));
  const int objects = engine_.GetObjectCount();
  // A title already in use and a folder in place of a file are both refused, and the object count
  // shows that neither leaves stray objects behind.
  EXPECT_FALSE(engine_.EmbedFile(u"A", File("x.txt", "x"), u""));
  EXPECT_FALSE(engine_.EmbedFile(u"B", PathToWide(folder_.Path()), u""));
  EXPECT_EQ(engine_.GetObjectCount(), objects);

  // Sorted by title the list is A, Gone, Жук, so position 1 is A and can't take the name Gone. As
  // Z it moves behind Gone, which becomes position 1 and is removed next. That leaves Z, holding
  // "first", at 1 and Жук, holding the binary bytes, at 2.
  EXPECT_FALSE(engine_.SetEmbeddedFileStrProperty(1, 5, u"Gone"));
  EXPECT_TRUE(engine_.SetEmbeddedFileStrProperty(1, 5, u"Z"));
  EXPECT_TRUE(engine_.RemoveEmbeddedFile(1));
  EXPECT_TRUE(engine_.SetEmbeddedFileStrProperty(1, 1, u"one.txt"));
  EXPECT_TRUE(engine_.SetEmbeddedFileStrProperty(2, 1, u"two.bin"));
  EXPECT_TRUE(engine_.SetEmbeddedFileStrProperty(2, 7, u"Described"));
  EXPECT_FALSE(engine_.SetEmbeddedFileStrProperty(2, 7, u"Described"));

  const std::string pdf = engine_.SaveToString();
  EXPECT_EQ(OutputOnPdf(pdf, {"pdfdetach", "-list", "{}"}), "2 embedded files\n1: one.txt\n2: two.bin\n");
  OutputOnPdf(pdf, {"pdfdetach", "-saveall", "-o", folder_.Path().string(), "{}"});
  EXPECT_EQ(ReadFile(folder_ / "two.bin"), binary);

  ASSERT_TRUE(engine_.LoadFromString(pdf, u""));
  EXPECT_EQ(engine_.GetEmbeddedFileStrProperty(2, 5), u"Жук");
  EXPECT_EQ(engine_.GetEmbeddedFileStrProperty(2, 2), u"application/octet-stream");
  EXPECT_TRUE(engine_.GetEmbeddedFileStrProperty(2, 3).starts_with(u"D:2"));
  EXPECT_EQ(engine_.GetEmbeddedFileIntProperty(2, 6), std::ssize(binary));
  const std::u16string target = File("target", "mine");
  // Position 3 is past the end, and the failed call must not truncate a file that already exists.
  // The valid call after it does overwrite that file.
  EXPECT_FALSE(engine_.GetEmbeddedFileContentToFile(3, target));
  EXPECT_EQ(ReadFile(folder_ / "target"), "mine");
  EXPECT_TRUE(engine_.GetEmbeddedFileContentToFile(1, target));
  EXPECT_EQ(ReadFile(folder_ / "target"), "first");
}

TEST_F(Attachments, KeepBytesThatOthersShare) {
  // The returned number names the embedded file object, which is not listed as an attachment until
  // a title is given to it. Two titles then point at the same object.
  const int file = engine_.AddEmbeddedFile(File("a.txt", "shared"), u"text/plain");
  EXPECT_EQ(engine_.EmbeddedFileCount(), 0);
  engine_.AddFileAttachment(u"A", file);
  engine_.AddFileAttachment(u"B", file);
  EXPECT_EQ(engine_.GetEmbeddedFileID(2), file);
  engine_.RemoveEmbeddedFile(1);
  EXPECT_EQ(engine_.GetEmbeddedFileContentToString(1), "shared");
  // The link annotation becomes another user of the bytes, so removing the last titled attachment
  // must still not delete them.
  engine_.AddLinkToEmbeddedFile(0, 9, 9, 9, file, u"", u"", 2, 0);
  engine_.RemoveEmbeddedFile(1);
  EXPECT_EQ(engine_.GetAnnotEmbeddedFileToString(1, 0), "shared");
}

TEST_F(Attachments, WithOneTitleAreToldApart) {
  PdfBuilder pdf;
  pdf.AddPage("");
  // Both entries carry the same title, so removal has to go by position: looking the title up
  // again could drop the wrong one or both.
  const auto entry = [&](std::string_view bytes) { return "(same)<</EF<</F " + pdf.AddStream("", bytes) + ">>>>"; };
  pdf.AddToCatalog("/Names<</EmbeddedFiles<</Names[" + entry("one") + entry("two") + "]>>>>");
  ASSERT_TRUE(engine_.LoadFromString(pdf.Build(), u""));
  engine_.RemoveEmbeddedFile(1);
  EXPECT_EQ(engine_.EmbeddedFileCount(), 1);
  EXPECT_EQ(engine_.GetEmbeddedFileContentToString(1), "two");
}

TEST_F(Attachments, InvoicesAreDeclaredInTheMetadata) {
  const std::u16string invoice = File("bill.xml", "<a/>");
  EXPECT_FALSE(engine_.EmbedRelatedFile(u"Bill", invoice, u"text/xml", u"Alternative", 2));
  EXPECT_TRUE(engine_.EmbedRelatedFile(u"Bill", invoice, u"text/xml", u"Alternative", 1));
  const std::string pdf = engine_.SaveToString();
  EXPECT_THAT(OutputOnPdf(pdf, {"pdfinfo", "-meta", "{}"}), HasSubstr("INVOICE"));
  // The attached bill.xml must appear under the invoice standard's file name, as the first entry
  // of the catalog's associated files.
  EXPECT_EQ(OutputOnPdf(pdf, {"mutool", "show", "{}", "Root/AF/1/F"}), "(ZUGFeRD-invoice.xml)\n");

  engine_.SetPDFAMode(2);
  // The title is new and the same file was accepted before, so the refusal comes from the PDF/A
  // mode.
  EXPECT_FALSE(engine_.EmbedFile(u"More", invoice, u"text/xml"));
  EXPECT_EQ(engine_.LastErrorCode(), 601);
}

// An attachment of a few kilobytes that decode to 64 MB is written out a piece at a time, to a file or a stream, as it
// reads whole, without ever being held whole.
TEST_F(Attachments, AreWrittenOutAPieceAtATime) {
  constexpr long kMostKilobytes = 48 << 10;  // Held whole, the bytes took 64 MB, and more while they grew.
  const std::string pdf = TestFile("attachment_of_blanks.pdf");
  const std::filesystem::path to_file = folder_.Path() / "to_file.txt", to_stream = folder_.Path() / "to_stream.txt";
  for (const std::filesystem::path& out : {to_file, to_stream}) {
    SCOPED_TRACE(out);
    // The work runs in a child process so that its peak memory is measured apart from this one,
    // which later holds the whole attachment. The exit code tells which step failed: 2 for
    // loading, 3 for writing out, 4 for creating the stream's file.
    const ChildCost cost = CostInChild([&] {
      TZaltoPDF engine;
      if (engine.LoadFromString(pdf, u"") != 1) return 2;
      if (out == to_file) return engine.GetEmbeddedFileContentToFile(1, PathToWide(out)) == 1 ? 0 : 3;
      const auto stream =
          FileStream::CreateNew(out, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
      if (!stream) return 4;
      return engine.GetEmbeddedFileContentToStream(1, *stream) == 1 ? 0 : 3;
    });
    EXPECT_EQ(cost.exit_code, 0);
    if (kMeasuresMemory) {
      EXPECT_LT(cost.peak_kilobytes, kMostKilobytes);
    }
  }
  ASSERT_EQ(engine_.LoadFromString(pdf, u""), 1);
  const std::string whole = engine_.GetEmbeddedFileContentToString(1);
  // Makes sure the attachment really exceeds the 48 MB limit; with a small one the memory check
  // would prove nothing.
  EXPECT_GT(whole.size(), size_t{60} << 20);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing tens of megabytes, as EXPECT_EQ
  // would.
  EXPECT_TRUE(ReadFile(to_file) == whole);
  EXPECT_TRUE(ReadFile(to_stream) == whole);
}

TEST(DocumentMetadata, IsTheCallersOwnOnceSet) {
  const std::u16string packet = u"<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><a>Ж</a><?xpacket end='w'?>";
  TZaltoPDF engine;
  EXPECT_TRUE(engine.SetDocumentMetadata(packet));
  // Setting the title afterwards must not rewrite the caller's packet, which has to come back
  // unchanged after saving and loading.
  engine.SetInformation(2, u"Title");
  ASSERT_TRUE(engine.LoadFromString(engine.SaveToString(), u""));
  EXPECT_EQ(engine.GetDocumentMetadata(), packet);
}

TEST(DocumentMetadata, IsRefusedInAnEncryptedDocument) {
  TZaltoPDF engine;
  engine.SetInformation(2, u"Before");
  ASSERT_TRUE(engine.Encrypt(u"owner", u"", 2, engine.EncodePermissions(1, 1, 1, 1, 1, 1, 1, 1)));
  ASSERT_TRUE(engine.LoadFromString(engine.SaveToString(), u"owner"));
  // Taken after reloading, so it is the metadata of the encrypted document. The refused call must
  // leave it alone, while ordinary document information can still be changed and saved.
  const std::u16string before = engine.GetDocumentMetadata();
  EXPECT_FALSE(engine.SetDocumentMetadata(u"<?xpacket begin=''?><mine/><?xpacket end='w'?>"));
  EXPECT_EQ(engine.GetDocumentMetadata(), before);
  engine.SetInformation(2, u"After");
  ASSERT_TRUE(engine.LoadFromString(engine.SaveToString(), u"owner"));
  EXPECT_EQ(engine.GetInformation(2), u"After");
}

}  // namespace

}  // namespace veldomark::test

/*
 * Exercises the calls that open a PDF by handle, change it in place and append the changes to the
 * same file. A test assembles bytes, writes them with File, and gets a handle from DAOpenFile and
 * page references from DAFindPage, which the later calls take together. Edits stay with the handle
 * until DAAppendFile or DASaveCopyToStream writes them, so the saved result is judged from the
 * written bytes, by reopening them or with mutool, qpdf and pdfinfo. The inputs are odd on
 * purpose: loops, shared values, a changed generation, a hand-made encryption.
 */
#include "platform/crypto/cipher.h"
#include "platform/crypto/digest.h"
#include "platform/system/stream.h"
#include "platform/system/text.h"
#include "tests/engine/api/direct/file_fixture.h"

namespace veldomark::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using DirectEdits = FileTest;

// Follows a path such as pages/2/MediaBox with mutool, so that a value can be judged without the
// engine's own reader.
std::string Show(const std::string& pdf, const std::string& path) {
  return OutputOnPdf(pdf, {"mutool", "show", "{}", path});
}

/// One page whose title is enciphered at revision 3 with a 40-bit key, under an Encrypt dictionary without Length.
std::string FortyBitFileWithoutLength() {
  // The length 32 must be given: the tenth byte is zero, and a string made from the bare literal
  // would end after nine.
  const std::string pad(
      "\x28\xBF\x4E\x5E\x4E\x75\x8A\x41\x64\x00\x4E\x56\xFF\xFA\x01\x08"
      "\x2E\x2E\x00\xB6\xD0\x68\x3E\x80\x2F\x0C\xA9\xFE\x64\x53\x69\x7A",
      32);
  // The permissions are the /P value -4 written low byte first: 0xFFFFFFFC becomes FC FF FF FF.
  // Both values enter the key, so they must agree with /P and /ID below.
  const std::string id(16, 'i'), permissions("\xFC\xFF\xFF\xFF", 4);
  constexpr size_t kKeyBytes = 5;
  // Enciphers the data 20 times, with each key byte XORed with the round number; round 0 thus uses
  // the key as it is.
  const auto rc4_rounds = [](const std::string& key, std::string data) {
    for (int round = 0; round < 20; ++round) {
      std::string round_key = key;
      for (char& c : round_key) c = static_cast<char>(c ^ round);
      data = RC4Crypt(round_key, data);
    }
    return data;
  };
  // Revision 3 hashes 50 times more, taking just the first five bytes of the digest each time, and
  // cuts the result to the key's length.
  const auto hashed = [](std::string digest) {
    for (int round = 0; round < 50; ++round) digest = MD5Digest(digest.substr(0, kKeyBytes));
    return digest.substr(0, kKeyBytes);
  };
  // ... so the padding alone stands for each password. The owner entry has to come first, as it is
  // part of what the file key is hashed from.
  const std::string owner = rc4_rounds(hashed(MD5Digest(pad)), pad);  // The passwords are empty ...
  // A reader repeats this hash from /O, /P and the first /ID string, so another order of the parts
  // would give another key.
  const std::string key = hashed(MD5Digest(pad + owner + permissions + id));
  // At revision 3 the first 16 bytes are what is compared; the zeros fill the entry up to its 32
  // bytes.
  const std::string user = rc4_rounds(key, MD5Digest(pad + id)) + std::string(16, '\0');

  PdfBuilder builder;
  builder.AddPage("");
  const std::string info = builder.Reserve();
  // stoi stops at the first space, so a reference like "5 0 R" gives 5.
  const int number = std::stoi(info);
  // The key of a string is hashed from the file key, three bytes of object number, low byte first,
  // and two of generation. One byte holds the number as long as it is below 256. The digest is cut
  // to five bytes more than the key, here 10.
  const std::string object_key =
      MD5Digest(key + std::string{static_cast<char>(number), 0, 0} + std::string(2, '\0')).substr(0, kKeyBytes + 5);
  // Written as hexadecimal, since enciphered bytes may contain parentheses or backslashes that
  // would break a literal string.
  builder.Set(info, "<</Title <" + BytesToHex(RC4Crypt(object_key, "Quarante")) + ">>>");
  builder.AddToTrailer("/Info " + info + " /ID [<" + BytesToHex(id) + "> <" + BytesToHex(id) + ">] /Encrypt " +
                       builder.Add("<</Filter /Standard /V 2 /R 3 /P -4 /O <" + BytesToHex(owner) + "> /U <" +
                                   BytesToHex(user) + ">>>"));
  return builder.Build();
}

/// Pages, fields and bookmarks that lead back to themselves, and a stream whose length is itself.
TEST_F(DirectEdits, LoopsInAFileAreWalkedOnce) {
  PdfBuilder builder;
  // The numbers are reserved first, so that the objects can name themselves and each other before
  // they have any content.
  const std::string node = builder.Reserve(), field = builder.Reserve(), first = builder.Reserve(),
                    second = builder.Reserve();
  const std::string page = builder.Add("<</Type /Page /Parent " + node + " /Contents " +
                                       builder.AddStream("", "BT /F1 20 Tf 20 50 Td (Page 1) Tj ET") + ">>");
  const std::string own_length = builder.Reserve();
  // The length can't be resolved, as it leads back to the stream itself, so a reader has to find
  // the end by the endstream keyword.
  builder.Set(own_length, "<</Length " + own_length + ">>\nstream\nq Q\nendstream");
  const std::string second_page = builder.Add("<</Type /Page /Parent " + node + " /Contents " + own_length + ">>");
  // The node lists itself between its two pages. Count 2 is right only if that entry is passed
  // over and the page behind it is still reached.
  builder.Set(node, "<</Type /Pages /Parent 2 0 R /Count 2 /Kids [" + page + " " + node + " " + second_page + "]>>");
  builder.Set("2 0 R", "<</Type /Pages /Count 2 /MediaBox [0 0 200 200] /Kids [" + node +
                           "] /Resources <</Font <</F1 <</Type /Font /Subtype /Type1 /BaseFont /Helvetica>> >> >> >>");
  builder.Set(field, "<</T (loop) /FT /Tx /Parent " + field + " /Kids [" + field + "]>>");
  builder.Set(first, "<</Title (a) /Next " + second + ">>");
  builder.Set(second, "<</Title (b) /Next " + first + ">>");
  builder.AddToCatalog("/AcroForm <</Fields [" + field + "]>> /Outlines <</First " + first + " /Count 2>>");
  const std::string pdf = builder.Build();
  // The second page draws no text, so the first "Page 1" is from the looped file and the other
  // from the plain one.
  EXPECT_EQ(engine_.MergeFiles(File(pdf), File(NumberedPagesPdf(1)), out_), 1);
  EXPECT_EQ(PdfText(Bytes(out_)), "Page 1 Page 1");
  const int file = engine_.DAOpenFile(File(pdf), u"");
  ASSERT_NE(file, 0);
  EXPECT_NE(engine_.DAFindPage(file, 1), 0);
  const int last = engine_.DAFindPage(file, 2);
  // A third page would mean that the node had been entered again through its own Kids.
  EXPECT_EQ(engine_.DAFindPage(file, 3), 0);
  EXPECT_EQ(engine_.DAGetPageContentToString(file, last), "q Q");
  EXPECT_EQ(engine_.DAGetFormFieldCount(file), 1);
  EXPECT_TRUE(engine_.DASetInformation(file, u"Title", u"t"));
  EXPECT_EQ(engine_.DAAppendFile(file), 1);
}

TEST_F(DirectEdits, APageGetsItsOwnValues) {
  PdfBuilder builder;
  // Both pages refer to the same box and the same rotation object. An edit that wrote into these
  // objects would change page 2 as well.
  const std::string box = builder.Add("[0 0 200 200]"), turn = builder.Add("90");
  for (int i = 0; i < 2; ++i) builder.AddPage("", "/MediaBox " + box + " /Rotate " + turn);
  const std::string pdf = builder.Build();
  const std::u16string path = File(pdf);
  const int file = engine_.DAOpenFile(path, u"");
  const int first = engine_.DAFindPage(file, 1);
  EXPECT_TRUE(engine_.DARotatePage(file, first, 180, 0));
  EXPECT_TRUE(engine_.DASetPageSize(file, first, 100, 50));
  // This box is set after the size of 100 by 50, so the width read back is 30.
  EXPECT_TRUE(engine_.DASetPageBox(file, first, 1, 0, 0, 30, 40));
  ASSERT_EQ(engine_.DAAppendFile(file), 1);
  const std::string saved = Bytes(path);
  EXPECT_TRUE(IsSoundPdf(saved));
  // A second handle reads what was written to disk, not what the first one still holds in memory.
  const int again = engine_.DAOpenFileReadOnly(path, u"");
  EXPECT_EQ(engine_.DAPageRotation(again, engine_.DAFindPage(again, 1)), 180);
  EXPECT_EQ(engine_.DAPageRotation(again, engine_.DAFindPage(again, 2)), 90);
  EXPECT_EQ(engine_.DAGetPageWidth(again, engine_.DAFindPage(again, 1)), 30);
  EXPECT_EQ(engine_.DAGetPageWidth(again, engine_.DAFindPage(again, 2)), 200);
  EXPECT_THAT(Show(saved, "pages/2/MediaBox"), HasSubstr("200 200"));
}

TEST_F(DirectEdits, SequentialLookupsFollowHiddenAndMovedPages) {
  const std::u16string path = File(NumberedPagesPdf(4));
  const int file = engine_.DAOpenFile(path, u"");
  // A reference belongs to a page and not to its position, so both stay usable after the pages
  // around them are hidden or moved.
  const int second = engine_.DAFindPage(file, 2), third = engine_.DAFindPage(file, 3);
  EXPECT_TRUE(engine_.DAHidePage(file, second));
  EXPECT_EQ(engine_.DAFindPage(file, 2), third);
  // The same position is asked for twice, because a lookup that goes on from the last one found
  // must not move ahead when repeated.
  EXPECT_EQ(engine_.DAFindPage(file, 3), engine_.DAFindPage(file, 3));
  // With 0 as last argument the page goes in front of the target. Pages 1, 3, 4 become 3, 1, 4.
  EXPECT_TRUE(engine_.DAMovePage(file, third, engine_.DAFindPage(file, 1), 0));
  EXPECT_EQ(engine_.DAFindPage(file, 1), third);
  ASSERT_EQ(engine_.DAAppendFile(file), 1);
  EXPECT_EQ(PdfText(Bytes(path)), "Page 3 Page 1 Page 4");
}

TEST_F(DirectEdits, ContentStreamsStayApart) {
  PdfBuilder builder;
  builder.Add("<</Type /Page /Parent 2 0 R /MediaBox [0 0 9 9] /Contents [" + builder.AddStream("", "q") + " " +
              builder.AddStream("", "Q") + "]>>");
  builder.Set("2 0 R", "<</Type /Pages /Count 1 /Kids [3 0 R]>>");
  const int file = engine_.DAOpenFileReadOnly(File(builder.Build()), u"");
  // Joined with nothing between them, the two streams would read qQ, which is one unknown operator
  // instead of two.
  EXPECT_THAT(engine_.DAGetPageContentToString(file, engine_.DAFindPage(file, 1)), Not(HasSubstr("qQ")));
}

TEST_F(DirectEdits, ADictionaryWithALengthIsNoStream) {
  PdfBuilder builder;
  builder.AddPage("");
  // The text ends its object itself and goes on with a stream under number 99. A search for the
  // stream keyword that ran past endobj would give these bytes to the plain dictionary.
  const std::string plain =
      builder.Add("<</Length 3 /Kind (plain)>>\nendobj\n99 0 obj\n<</Length 3>>\nstream\nabc\nendstream");
  const int file = engine_.DAOpenFileReadOnly(File(builder.Build()), u"");
  const std::string text = engine_.DAGetObjectToString(file, std::stoi(plain));
  EXPECT_THAT(text, HasSubstr("plain"));
  EXPECT_THAT(text, Not(HasSubstr("stream")));
}

/// The information dictionary has generation 3 and takes its author from an object of its own.
TEST_F(DirectEdits, ObjectsKeepTheirGenerationAndKey) {
  PdfBuilder builder;
  builder.AddPage("BT /F1 20 Tf 20 50 Td (Page 1) Tj ET");
  // The octal escape 351 is the é of PDFDocEncoding, so the author must be decoded as well as
  // looked up through its reference.
  const std::string info = builder.Add("<</Title (old) /Author " + builder.Add("(Zo\\351)") + ">>");
  builder.AddToTrailer("/Info " + info);
  std::string pdf = builder.Build();
  const std::string number = info.substr(0, info.find(' '));
  // Old and new text have the same length, so the offsets in the table stay right. The number must
  // not be the tail of another: 5 would also match in "15 0 obj".
  pdf = ReplaceAll(pdf, number + " 0 obj", number + " 3 obj");
  pdf = ReplaceAll(pdf, info, number + " 3 R");
  // Rows are 20 bytes long and object 0 has the first one, so the generation of object 5 is found
  // 100 bytes after that of object 0.
  const size_t entry = pdf.find("65535 f", pdf.rfind("\nxref")) + 20 * std::stoi(number);
  pdf.replace(entry, 5, "00003");
  // The key of an object depends on its generation, which qpdf would not keep.
  ASSERT_TRUE(
      engine_.EncryptFile(File(pdf), out_, u"owner", u"user", 1, engine_.EncodePermissions(1, 1, 1, 1, 1, 1, 1, 1)));
  // These two checks make sure that encrypting kept the generation and the separate author object;
  // without them the loop below would test something simpler.
  ASSERT_THAT(OutputOnPdf(Bytes(out_), {"qpdf", "--password=user", "--show-xref", "{}"}), HasSubstr(number + "/3"));
  ASSERT_THAT(OutputOnPdf(Bytes(out_), {"qpdf", "--password=user", "--show-object=" + number + ",3", "{}"}),
              testing::ContainsRegex("/Author [0-9]+ 0 R"));
  for (const std::string& original : {pdf, Bytes(out_)}) {
    const std::u16string path = File(original);
    const int file = engine_.DAOpenFile(path, u"user");
    ASSERT_NE(file, 0);
    EXPECT_EQ(engine_.DAGetInformation(file, u"Title"), u"old");
    EXPECT_EQ(engine_.DAGetInformation(file, u"Author"), u"Zoé");
    EXPECT_TRUE(engine_.DASetInformation(file, u"Title", u"Révisé"));
    ASSERT_EQ(engine_.DAAppendFile(file), 1);
    EXPECT_TRUE(IsSoundPdf(Bytes(path), "user"));
    EXPECT_THAT(OutputOnPdf(Bytes(path), {"pdfinfo", "-upw", "user", "-enc", "UTF-8", "{}"}), HasSubstr("Révisé"));
  }
}

/// Page 1 is drawn on page 2, which inherits its fonts; page 2, so changed, is then drawn on a new page.
TEST_F(DirectEdits, ACapturedPageKeepsWhatWasDrawnOnItAndTheFontsOfItsHost) {
  const std::u16string path = File(NestedPagesPdf());
  const int file = engine_.DAOpenFile(path, u"");
  // Taken before page 1 is captured, because a captured page leaves the document and the positions
  // behind it change.
  const int second = engine_.DAFindPage(file, 2);
  EXPECT_TRUE(engine_.DADrawCapturedPage(file, engine_.DACapturePage(file, engine_.DAFindPage(file, 1)), second, 0, 200,
                                         100, 100));
  const int sheet = engine_.DANewPage(file);
  // Page 2 has its font from its parent node. Once drawn as a form it has no parent to inherit
  // from, so the font must come along or both texts are lost.
  EXPECT_TRUE(engine_.DADrawCapturedPage(file, engine_.DACapturePage(file, second), sheet, 0, 0, 300, 300));
  ASSERT_EQ(engine_.DAAppendFile(file), 1);
  EXPECT_TRUE(IsSoundPdf(Bytes(path)));
  // Pages 1 and 2 were captured, which leaves page 3 and the new sheet.
  EXPECT_EQ(PdfText(Bytes(path), 1), "Page 3");
  EXPECT_EQ(PdfText(Bytes(path), 2), "Page 1 Page 2");
}

TEST_F(DirectEdits, NewFilesTakeTheHighestVersionAndFailuresTheirCodes) {
  const struct {
    std::string version, merged, extracted;
  } cases[] = {{"1.3", "1.7", "1.4"}, {"1.7", "1.7", "1.7"}, {"2.0", "2.0", "2.0"}};
  for (const auto& [version, merged, extracted] : cases) {
    std::string pdf = NumberedPagesPdf(1);
    // The first "1.7" is the one in the header, and the replacement is as long, so no offset
    // moves.
    pdf.replace(pdf.find("1.7"), 3, version);
    // The other input is a 1.7 file, so 1.3 is raised to 1.7 here, while extraction alone raises
    // it to 1.4.
    EXPECT_EQ(engine_.MergeFiles(File(NumberedPagesPdf(1)), File(pdf), out_), 1);
    EXPECT_EQ(Bytes(out_).substr(0, 8), "%PDF-" + merged);
    EXPECT_EQ(engine_.ExtractFilePagesEx(File(pdf), u"", out_, u"1", 0), 1);
    EXPECT_EQ(Bytes(out_).substr(0, 8), "%PDF-" + extracted);
  }

  const std::u16string locked = File(Encrypted(NumberedPagesPdf(1)));
  EXPECT_EQ(engine_.ExtractFilePagesEx(locked, u"wrong", out_, u"1", 0), 0);
  EXPECT_EQ(engine_.LastErrorCode(), 404);
  // Zero is also the answer for a file with no findings, so the error code is what tells a failure
  // apart.
  EXPECT_EQ(engine_.CheckFileCompliance(locked, u"wrong", 1, 0), 0);
  EXPECT_EQ(engine_.LastErrorCode(), 404);
  EXPECT_EQ(engine_.CheckFileCompliance(File("junk"), u"", 1, 0), 0);
  EXPECT_EQ(engine_.LastErrorCode(), 409);
}

TEST_F(DirectEdits, PagesOfOneFileAreNotTakenForAnothers) {
  const std::string pdf = NumberedPagesPdf(3);
  // The same bytes are opened twice, so page 1 has the same object number in both. A reference
  // that was just that number would be accepted by the wrong file.
  const int file = engine_.DAOpenFile(File(pdf), u""), other = engine_.DAOpenFileReadOnly(File(pdf), u"");
  const int page = engine_.DAFindPage(file, 1), foreign = engine_.DAFindPage(other, 1);
  EXPECT_EQ(engine_.DAFindPage(file, 0) + engine_.DAFindPage(file, 4), 0);
  EXPECT_EQ(engine_.DAGetPageWidth(file, foreign), 0);
  EXPECT_EQ(engine_.DARotatePage(file, foreign, 90, 0), 0);
  EXPECT_EQ(engine_.DAMovePage(file, foreign, page, 0), 0);
  EXPECT_EQ(engine_.DAGetPageBox(file, page, 4, 2), 200);  // A missing bleed box is the crop box, or the media box.
  EXPECT_EQ(engine_.DAGetPageBox(file, page, 1, 6), 0);
  // A rotation has to be a multiple of 90, so 45 is refused and 270 taken.
  EXPECT_EQ(engine_.DARotatePage(file, page, 45, 0), 0);
  EXPECT_EQ(engine_.DARotatePage(file, page, 270, 0), 1);
  // With 1 as last argument the page goes behind the target: 1, 2, 3 become 2, 3, 1.
  EXPECT_EQ(engine_.DAMovePage(file, page, engine_.DAFindPage(file, 3), 1), 1);
  // A date set by the caller must survive saving and not give way to the time of the save.
  EXPECT_EQ(engine_.DASetInformation(file, u"ModDate", u"D:20200101000000Z"), 1);

  MemoryStream first, second;
  // Saving a copy must not use up the edits, so the second copy has to show them just like the
  // first.
  EXPECT_EQ(engine_.DASaveCopyToStream(file, first) + engine_.DASaveCopyToStream(file, second), 2);
  EXPECT_EQ(engine_.DAGetPageCount(file), 3);
  for (const MemoryStream* copy : {&first, &second}) {
    EXPECT_EQ(PdfText(copy->Bytes()), "Page 2 Page 3 Page 1");
    EXPECT_THAT(OutputOnPdf(copy->Bytes(), {"pdfinfo", "-isodates", "{}"}), HasSubstr("2020-01-01T00:00:00Z"));
  }
}

TEST_F(DirectEdits, AKeyWithoutALengthHasFortyBits) {
  const std::string pdf = FortyBitFileWithoutLength();
  // Another reader has to open the hand-made file first; if this fails, the fault is in the
  // builder above and not in the engine.
  ASSERT_THAT(OutputOnPdf(pdf, {"pdfinfo", "{}"}), HasSubstr("Quarante"));
  const int file = engine_.DAOpenFileReadOnly(File(pdf), u"");
  EXPECT_EQ(engine_.DAGetInformation(file, u"Title"), u"Quarante");
  // A full load is checked apart from the direct opening above, so that both assume a key of five
  // bytes.
  ASSERT_TRUE(engine_.LoadFromString(pdf, u""));
  EXPECT_EQ(engine_.GetInformation(2), u"Quarante");
}

}  // namespace
}  // namespace veldomark::test

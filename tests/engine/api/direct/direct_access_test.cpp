/*
 * Edits and reads PDF files through the engine's DA functions, which work on a file handle and on
 * page references instead of a loaded document. A test opens a file from the fixture, changes or
 * queries it, then appends or saves, and judges the outcome with outside tools such as Poppler,
 * pdfinfo and qpdf, or by loading the result again. Failures show as return values, with a code
 * from LastErrorCode. Image lists and text blocks are handles of their own, which the caller
 * releases.
 */
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/system/unicode.h"
#include "tests/engine/api/direct/file_fixture.h"
#include "tests/support/rendering.h"

namespace veldomark::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using DirectAccess = FileTest;

TEST_F(DirectAccess, EditsAreAppendedToEveryKindOfFile) {
  const std::string classic = NestedPagesPdf();
  // The same edits run on a plain file, one with object streams and an encrypted one. The password
  // is given each time and does no harm where none is needed.
  for (const std::string& original : {classic, WithObjectStreams(classic), Encrypted(classic)}) {
    const std::u16string path = File(original);
    const int file = engine_.DAOpenFile(path, u"user");
    // A page reference stays with its page: after the move below it still means the former page 1,
    // and that is the page hidden.
    const int first = engine_.DAFindPage(file, 1);
    EXPECT_TRUE(engine_.DASetInformation(file, u"Title", u"Révisé"));
    // A page can't be moved before itself.
    EXPECT_FALSE(engine_.DAMovePage(file, first, first, 0));
    // The order goes from 1, 2, 3 to 3, 1, 2, and hiding page 1 leaves 3, 2. With two new pages
    // that makes 4.
    EXPECT_TRUE(engine_.DAMovePage(file, engine_.DAFindPage(file, 3), first, 0));
    EXPECT_TRUE(engine_.DAHidePage(file, first));
    EXPECT_EQ(engine_.DANewPages(file, 2), 4);
    ASSERT_EQ(engine_.DAAppendFile(file), 1);
    // A successful append also closes the file, so the handle no longer has pages.
    EXPECT_EQ(engine_.DAGetPageCount(file), 0);

    // The old bytes must stay untouched at the front, with the changes written behind them.
    EXPECT_THAT(Bytes(path), testing::StartsWith(original));
    EXPECT_TRUE(IsSoundPdf(Bytes(path), "user"));
    const std::string plain = Decrypted(Bytes(path));
    EXPECT_EQ(PdfText(plain), "Page 3 Page 2");
    EXPECT_EQ(PopplerPicture(plain, 1), PopplerPicture(classic, 3));
    EXPECT_THAT(OutputOnPdf(plain, {"pdfinfo", "-enc", "UTF-8", "{}"}), HasSubstr("Révisé"));
  }
}

TEST_F(DirectAccess, CapturedPagesAreDrawnTwoUp) {
  const int file = engine_.DAOpenFileReadOnly(File(Encrypted(NestedPagesPdf())), u"owner");
  const int sheet = engine_.DANewPage(file);
  // Capturing takes the page out of the document. So the second call for page 2 gets the former
  // page 3, and the sheet, fourth at first, ends up as page 2.
  EXPECT_TRUE(engine_.DADrawCapturedPage(file, engine_.DACapturePage(file, engine_.DAFindPage(file, 2)), sheet, 0, 400,
                                         300, 300));
  EXPECT_TRUE(engine_.DADrawRotatedCapturedPage(file, engine_.DACapturePageEx(file, engine_.DAFindPage(file, 2), 3),
                                                sheet, 300, 0, 150, 150, 90));
  // The first page fills its 300 by 300 box unscaled and is only moved. The second is turned by 90
  // degrees about (300, 0) and halved, 150 / 300 = 0.5.
  EXPECT_EQ(engine_.DAGetPageContentToString(file, sheet),
            "q 1 0 0 1 0 400 cm /ZaltoPDFCap1 Do Q \nq 0 1 -1 0 300 0 cm 0.5 0 0 0.5 0 0 cm /ZaltoPDFCap2 Do Q ");
  ASSERT_TRUE(engine_.DASaveAsFile(file, out_));
  EXPECT_THAT(PdfText(Decrypted(Bytes(out_)), 2), testing::AllOf(HasSubstr("Page 2"), HasSubstr("Page 3")));
}

TEST_F(DirectAccess, ANormalizedPageLooksAsBefore) {
  for (const std::string rotation : {"0", "90", "180", "-90"}) {
    const std::string original =
        OnePagePdf("0 0 1 rg 30 40 50 20 re f", "/CropBox [10 20 190 120] /Rotate " + rotation);
    const int file = engine_.DAOpenFileReadOnly(File(original), u"");
    const int page = engine_.DAFindPage(file, 1);
    // This value is the top edge of the crop box, 120, and not its height, which is 100.
    EXPECT_EQ(engine_.DAGetPageBox(file, page, 3, 1), 120);
    ASSERT_TRUE(engine_.DANormalizePage(file, page, 0));
    EXPECT_EQ(engine_.DAPageRotation(file, page), 0);
    MemoryStream saved;
    ASSERT_TRUE(engine_.DASaveToStream(file, saved));
    // The rotation is now 0 and yet the page must look the same, so the turn has gone into the
    // content. The small allowance covers edges that are smoothed differently.
    EXPECT_LT(InkDifference(PopplerPicture(saved.Bytes()), PopplerPicture(original)), 0.01) << rotation;
  }
}

TEST_F(DirectAccess, RefusalsHaveTheirCodes) {
  const std::string pdf = NumberedPagesPdf(1);
  // A path where nothing has been written yet, bytes that are no PDF, and an encrypted file opened
  // with an empty password.
  const std::pair<std::u16string, int> failures[] = {{out_, 411}, {File("no PDF"), 409}, {File(Encrypted(pdf)), 404}};
  for (const auto& [path, code] : failures) {
    EXPECT_EQ(engine_.DAOpenFile(path, u""), 0);
    EXPECT_EQ(engine_.LastErrorCode(), code);
  }
  const std::u16string path = File(pdf);
  const int read_only = engine_.DAOpenFileReadOnly(path, u"");
  const int shifted = engine_.DAOpenFile(File("junk" + pdf), u"");
  // An append answers with a number: 1 is success, as in the first test, 2 a file opened for
  // reading and 3 a file whose header does not stand at the start. The 4 below is the length of
  // "junk".
  EXPECT_EQ(engine_.DAAppendFile(read_only), 2);
  EXPECT_EQ(engine_.DAAppendFile(shifted), 3);
  EXPECT_EQ(engine_.DAShiftedHeader(shifted), 4);
  // The page reference comes from another file, so it finds no page in this one.
  EXPECT_EQ(engine_.DARotatePage(shifted, engine_.DAFindPage(read_only, 1), 90, 0), 0);
  // Saving over the file that is still open as the source is refused, and its bytes are compared
  // at the end.
  EXPECT_EQ(engine_.DASaveAsFile(read_only, path), 0);
  EXPECT_EQ(engine_.LastErrorCode(), 402);
  EXPECT_EQ(engine_.DASaveAsFile(0, out_), 0);
  EXPECT_EQ(engine_.LastErrorCode(), 501);
  EXPECT_EQ(Bytes(path), pdf);
}

TEST_F(DirectAccess, OnlyFilesBelowTheRootAreEmbedded) {
  std::filesystem::create_directory(dir_ / "root");
  // Hexadecimal text for "AB". The stream names its filter under /FFilter, so the external data
  // has to be decoded with it.
  dir_.Write("root/inside", "4142>");
  dir_.Write("outside", "secret");
  // The link's own path lies below the root but its target does not, so comparing names alone
  // would let it through.
  std::filesystem::create_symlink(dir_ / "outside", dir_ / "root/link");
  PdfBuilder builder;
  builder.AddPage("");
  // AddStream gives a reference that begins with the object's number, which is all that stoi
  // reads. The number must still fit after saving, as the stream is fetched by it at the end.
  const int inside = std::stoi(builder.AddStream("/F (inside) /FFilter /ASCIIHexDecode", ""));
  for (const std::string name : {"../outside", "link"}) builder.AddStream("/F (" + name + ")", "");

  const int file = engine_.DAOpenFile(File(builder.Build()), u"");
  ASSERT_TRUE(engine_.DAEmbedFileStreams(file, PathToWide(dir_ / "root")));
  ASSERT_TRUE(engine_.DASaveAsFile(file, out_));
  EXPECT_THAT(Bytes(out_), testing::Not(HasSubstr("secret")));
  ASSERT_TRUE(engine_.LoadFromFile(out_, u""));
  EXPECT_EQ(engine_.GetObjectAsStreamToString(inside), "AB");
}

TEST_F(DirectAccess, PagesOfAnEncryptedFileRenderAndGiveTheirTextAndImages) {
  PdfBuilder builder;
  // Two pixels of the same red. The parts are 1 and not 0 because a zero byte would end the string
  // literal early.
  const std::string image = builder.AddStream(
      "/Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB", "\xFF\1\1\xFF\1\1");
  builder.AddPage("q 80 0 0 40 10 100 cm /I Do Q BT /F 20 Tf 20 50 Td (Hello) Tj ET",
                  "/Resources <</XObject <</I " + image +
                      ">> /Font <</F <</Type /Font /Subtype /Type1 /BaseFont /Helvetica>> >> >>");
  const std::u16string path = File(Encrypted(builder.Build()));
  const int file = engine_.DAOpenFileReadOnly(path, u"user");
  const int page = engine_.DAFindPage(file, 1);
  UseExternalRenderer(engine_);
  // Left, top, width and height of exactly the place where the image is drawn, from 10 to 90
  // across and 100 to 140 up. So the picture shows the image and nothing else.
  EXPECT_EQ(engine_.DASetRenderArea(10, 140, 80, 40), 1);
  const Picture picture = Picture::FromImageFile(engine_.DARenderPageToString(file, page, 0, 72));
  EXPECT_NEAR(picture.width, 80, 1);
  EXPECT_TRUE(picture.At(40, 20).Near(kRed));

  const int images = engine_.DAGetPageImageList(file, page);
  EXPECT_EQ(engine_.DAGetImageIntProperty(file, images, 1, 401), 2);
  // The right edge of the image on the page: 10 + 80 = 90.
  EXPECT_EQ(engine_.DAGetImageDblProperty(file, images, 1, 505), 90);
  const std::string kept = engine_.DAGetImageDataToString(file, images, 1);
  const Picture pixels = Picture::FromImageFile(kept);
  // Checks both sides at once: 2 * 10 + 1 = 21.
  EXPECT_EQ(pixels.width * 10 + pixels.height, 21);
  EXPECT_TRUE(pixels.At(1, 0).Near(kRed));
  // The list has one image, so item 2 gives an empty string here and 0 when saving to a file.
  EXPECT_EQ(engine_.DAGetImageDataToString(file, images, 2), "");
  EXPECT_EQ(engine_.DASaveImageDataToFile(file, images, 2, PathToWide(dir_ / "none")), 0);
  ASSERT_EQ(engine_.DASaveImageDataToFile(file, images, 1, PathToWide(dir_ / "image")), 1);
  EXPECT_EQ(Bytes(PathToWide(dir_ / "image")), kept);
  EXPECT_EQ(engine_.DAReleaseImageList(file, images), 1);
  EXPECT_EQ(engine_.DAReleaseImageList(file, images) + engine_.DAGetImageListCount(file, images), 0);

  Bitmap bitmap(40, 20, PixelFormat::k24Bit);
  BitmapDeviceContext dc(bitmap);
  // 36 dpi is half of 72, so the area of 80 by 40 points just fills the 40 by 20 bitmap.
  ASSERT_EQ(engine_.DARenderPageToDC(file, page, 36, dc), 1) << "the render area at half size";
  EXPECT_EQ(bitmap.Pixel(20, 10), MakeColor(255, 1, 1));
  EXPECT_EQ(engine_.DARenderPageToDC(file, page + 99, 36, dc), 0);
  // Taken before the file is closed and read afterwards: text blocks outlive their file until they
  // are released.
  const int blocks = engine_.DAExtractPageTextBlocks(file, page, 3);
  engine_.DACloseFile(file);
  EXPECT_EQ(engine_.DAGetImageListCount(file, images), 0);
  EXPECT_EQ(engine_.DAGetTextBlockText(blocks, 1), u"Hello");
  EXPECT_EQ(engine_.DAReleaseTextBlocks(blocks), 1);
  EXPECT_EQ(engine_.DAGetTextBlockCount(blocks), 0);
  EXPECT_NE(engine_.ExtractFilePageText(path, u"user", 1, 7).find(u"Hello"), std::u16string::npos);
}

TEST_F(DirectAccess, TextBlocksFromAStreamKeepTheirLook) {
  // The second Td counts from the first, so "World" stands at a height of 50 + 40 = 90.
  const std::string pdf = OnePagePdf("BT /F1 20 Tf 0 0 1 rg 20 50 Td (Hello) Tj 0 1 0 0 k 0 40 Td (World) Tj ET");
  MemoryStream input(Encrypted(pdf));
  const int file = engine_.DAOpenFromStream(input, u"user");
  const int page = engine_.DAFindPage(file, 1);
  EXPECT_EQ(engine_.DASetTextExtractionOptions(4, 1), 1);  // CMYK stays CMYK.
  EXPECT_EQ(engine_.DASetTextExtractionScaling(0, 0.5, 2), 0);
  // The same checks run on blocks from the open stream and on blocks from a file read by path
  // alone, so the options set above must hold for both.
  for (const int blocks :
       {engine_.DAExtractPageTextBlocks(file, page, 3), engine_.ExtractFilePageTextBlocks(File(pdf), u"", 1, 3)}) {
    ASSERT_EQ(engine_.DAGetTextBlockCount(blocks), 2);
    EXPECT_EQ(engine_.DAGetTextBlockFontName(blocks, 2), u"Helvetica");
    EXPECT_EQ(engine_.DAGetTextBlockFontSize(blocks, 2), 20);
    // The lower edge of the block: the baseline at 90 less Helvetica's descent, 0.207 * 20 = 4.14.
    EXPECT_NEAR(engine_.DAGetTextBlockBound(blocks, 2, 2), 85.86, 0.01);
    // The W of Helvetica is 0.944 of the font size: 0.944 * 20 = 18.88.
    EXPECT_NEAR(engine_.DAGetTextBlockCharWidth(blocks, 2, 1), 18.88, 0.01);
    // The type is the number of colour components, 3 for RGB and 4 for CMYK, and the components
    // count from 1. A block that does not exist gives -1.
    EXPECT_EQ(engine_.DAGetTextBlockColorType(blocks, 1), 3);
    EXPECT_EQ(engine_.DAGetTextBlockColor(blocks, 1, 3), 1);
    EXPECT_EQ(engine_.DAGetTextBlockColorType(blocks, 2), 4);
    EXPECT_EQ(engine_.DAGetTextBlockColor(blocks, 2, 2), 1);
    EXPECT_EQ(engine_.DAGetTextBlockColorType(blocks, 3), -1);
    EXPECT_THAT(WideToUtf8(engine_.DAGetTextBlockAsString(blocks, 1)), HasSubstr("CLR:#0000FF"));
  }
  // The area reaches from 80 down to 40, so it takes in "Hello" at 50 and leaves out "World" at
  // 90.
  EXPECT_EQ(engine_.DASetTextExtractionArea(0, 80, 200, 40), 1);
  EXPECT_EQ(engine_.DAExtractPageText(file, page, 8), u"Hello\r\n");
  // A width of 0 takes the area away and is answered with 2, after which the whole page is read
  // again.
  EXPECT_EQ(engine_.DASetTextExtractionArea(0, 80, 0, 40), 2);
  EXPECT_EQ(engine_.DAExtractPageText(file, page, 8), u"Hello\r\nWorld\r\n");
}

TEST_F(DirectAccess, CatalogEntriesChangeInPlace) {
  // /Perms stands either in the catalog itself or in an object of its own, with or without a
  // certifying signature beside the usage rights. Each mix takes its own path through the removal.
  for (const bool indirect : {true, false}) {
    for (const bool certified : {false, true}) {
      PdfBuilder builder;
      builder.AddPage("");
      const std::string rights =
          "<</UR3 <</Type /Sig>>" + (certified ? " /DocMDP " + builder.Add("<</Type /Sig>>") : "") + ">>";
      const std::string perms = indirect ? builder.Add(rights) : rights;
      builder.AddToCatalog("/Perms " + perms);
      const int file = engine_.DAOpenFile(File(builder.Build()), u"");
      EXPECT_EQ(engine_.DAGetPageLayout(file), 0);
      EXPECT_EQ(engine_.DASetPageLayout(file, 4), 1);
      EXPECT_EQ(engine_.DASetPageMode(file, 3), 1);
      EXPECT_EQ(engine_.DARemoveUsageRights(file), 1);
      EXPECT_EQ(engine_.DAGetPageLayout(file), 4);
      EXPECT_EQ(engine_.DAGetPageMode(file), 3);
      MemoryStream saved;
      ASSERT_TRUE(engine_.DASaveToStream(file, saved));
      const auto object = [&](const std::string& number) {
        return OutputOnPdf(saved.Bytes(), {"qpdf", "--show-object=" + number, "{}"});
      };
      const std::string catalog = object("1");
      EXPECT_THAT(catalog, HasSubstr("/PageLayout /TwoPageLeft"));
      // /Perms goes altogether when the usage rights were its one entry, and stays when /DocMDP
      // needs it.
      EXPECT_EQ(catalog.find("/Perms") != std::string::npos, certified) << catalog;
      // For an indirect /Perms the object is looked at too, because dropping the catalog's
      // reference would not remove UR3 from it. The number is cut from the reference at its first
      // blank.
      EXPECT_THAT(catalog + (indirect ? object(perms.substr(0, perms.find(' '))) : ""), Not(HasSubstr("UR3")));
      ASSERT_TRUE(engine_.LoadFromString(saved.Bytes(), u""));
      EXPECT_EQ(engine_.GetPageMode(), 3);
      // A second removal after loading returns 1 where /Perms is still there for the certification
      // and 0 where it has gone.
      EXPECT_EQ(engine_.RemoveUsageRights(), certified);
    }
  }
}

}  // namespace
}  // namespace veldomark::test

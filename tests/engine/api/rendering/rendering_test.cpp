// Sizes, formats, files and device contexts.
#include "tests/support/rendering.h"

#include <gmock/gmock.h>

#include <functional>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/system/byte_order.h"
#include "platform/system/files.h"
#include "platform/system/stream.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/temp_dir.h"

namespace veldomark::test {
namespace {

// Gives each test its own engine and temporary folder, so a scale, crop type or error set by one
// test never reaches the next. The tests load a small generated PDF, render it through one of the
// engine's outputs (string, stream, file or device context) and check the pixels or the file
// bytes. Expected pictures come from Poppler, from the same page written in another format, or
// from coordinates worked out by hand. Two tests also build an engine of their own, which skips
// Load and the renderer it sets up.
class Rendering : public testing::Test {
 protected:
  void Load(const std::string& pdf) {
    UseExternalRenderer(engine_);
    // A failed ASSERT_EQ leaves only this function, so the calling test still runs on after a load
    // that did not work.
    ASSERT_EQ(engine_.LoadFromString(pdf, u""), 1);
  }

  TZaltoPDF engine_;
  TempDir folder_;
};

TEST_F(Rendering, EveryBitmapFormatShowsThePage) {
  const std::string pdf = OnePagePdf("20 30 100 50 re f BT /F1 40 Tf 20 120 Td (Hi)Tj ET");
  Load(pdf);
  // The scale multiplies the resolution of each later call: 72 becomes 144 dpi, which turns the
  // 200 point page into 400 pixels and is why Poppler is asked for 144.
  engine_.SetRenderScale(2);
  const Picture expected = PopplerPicture(pdf, 1, 144);
  for (const int format : {0, 1, 5, 6, 7, 10}) {
    const std::string file = engine_.RenderPageToString(72, 1, format);
    const Picture picture = Picture::FromImageFile(file);
    EXPECT_EQ(picture.width, 400) << format;
    EXPECT_LT(InkDifference(picture, expected), 0.03) << format;
    if (format != 6) {  // GIF has no resolution; BMP and PNG give theirs per metre.
      const std::string dpi = OutputOf({"identify", "-units", "PixelsPerInch", "-format", "%x", "-"}, file);
      // Whole pixels per metre cannot hold 144 dpi exactly: 5669 per metre reads back as about
      // 143.993, hence the tolerance.
      EXPECT_NEAR(std::stod(dpi), 144, 0.02) << format;
    }
  }
  // Byte 38 of a BMP is the horizontal resolution, 24 bytes into the info header that follows the
  // 14 byte file header. Here 48 dpi doubled is 96, and 96 / 0.0254 = 3779.5 rounds to 3780.
  EXPECT_EQ(ReadLittleEndian<uint32_t>(engine_.RenderPageToString(48, 1, 0), 38), 3780U);
  MemoryStream stream;
  EXPECT_EQ(engine_.RenderPageToStream(72, 1, 11, stream), 0);
}

/// Takes the first `room` bytes written, and fails from then on, as a full disk does.
class ShortStream final : public Stream {
 public:
  explicit ShortStream(size_t room) : room_(room) {}

  int64_t Size() const override { return std::ssize(bytes_); }
  bool SetSize(int64_t) override { return false; }
  // Counts refused writes after the first refusal, so a writer that stops at its first failure
  // leaves this at 0.
  size_t written_after_failing = 0;

 private:
  size_t ReadBytes(int64_t, std::span<char>) override { return 0; }
  bool WriteBytes(int64_t, std::string_view bytes) override {
    // A write that would pass the limit is refused whole, and none of its bytes are kept.
    if (bytes_.size() + bytes.size() > room_) {
      // Added before the flag is set, so the first refusal counts 0 and each later one counts 1.
      written_after_failing += failed_;
      failed_ = true;
      return false;
    }
    bytes_ += bytes;
    return true;
  }

  size_t room_;
  std::string bytes_;
  bool failed_ = false;
};

TEST_F(Rendering, ABmpFileHoldsThePageAsOtherFormatsDo) {
  // An odd width pads every row, and the page is taller than the rows that go out at once.
  Load(
      OnePagePdf("0 0 1 rg 0 0 100 200 re f 1 0 0 rg 0 190 200 10 re f 0 1 0 rg 190 0 10 10 re f "
                 "0.5 g 0 100 m 200 20 l 200 190 l f"));
  constexpr int kPng = 5;
  constexpr double kDpi = 201;
  // 200 points at 201 dpi are 558.3 pixels, rounded up to 559. A row then has 1677 bytes of
  // colour, and 3 more bring it to 1680, the next multiple of four that BMP asks for.
  constexpr size_t kStride = 559 * 3 + 3;
  const std::string file = engine_.RenderPageToString(kDpi, 1, 0);
  const Picture picture = Picture::FromImageFile(file);
  // PNG serves as the reference: both files must decode to identical pixels, so a shifted row or
  // swapped colour in the BMP shows up.
  EXPECT_TRUE(picture == Picture::FromImageFile(engine_.RenderPageToString(kDpi, 1, kPng)));
  EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(559, 559));
  EXPECT_EQ(picture.At(1, 1), kRed);
  EXPECT_EQ(picture.At(557, 557), (Rgb{0, 255, 0}));
  ASSERT_EQ(file.size(), 54 + kStride * 559);
  // Looks at the last padding byte of each row, which must be zero and not whatever the row buffer
  // held. The 54 skipped bytes are the two headers.
  for (size_t end = 54 + kStride; end <= file.size(); end += kStride) ASSERT_EQ(file[end - 1], 0) << end;

  // Half the file's size lets the headers and many rows through, so the failure comes in the
  // middle of the picture.
  ShortStream full(file.size() / 2);
  EXPECT_EQ(engine_.RenderPageToStream(kDpi, 1, 0, full), 0);
  EXPECT_EQ(engine_.LastRenderError(), u"The picture cannot be written");
  EXPECT_EQ(full.written_after_failing, 0U);
}

TEST_F(Rendering, ABmpFileOwesNothingToThePagesWrittenBeforeIt) {
  // Pages of the same width and of others, each with ink where the one before it had none, or the other way round.
  constexpr int kPng = 5;
  constexpr double kDpi = 150;
  // The order matters. A fully black page comes first, so ink left in a reused buffer would show
  // on the nearly empty second page. At 150 dpi the widths are 1275, 1275, 1273 and 1275 pixels,
  // which also covers a change of row length and back.
  const std::string pages[] = {
      OnePagePdf("0 g 0 0 612 792 re f"),
      OnePagePdf("1 0 0 rg 300 400 10 10 re f 0 0 1 rg 0 0 5 792 re f"),
      OnePagePdf("0 0 1 rg 100 100 400 600 re f", "/MediaBox [0 0 611 792]"),
      OnePagePdf("0 1 0 rg 600 0 12 12 re f"),
  };
  for (const std::string& pdf : pages) {
    Load(pdf);
    const Picture picture = Picture::FromImageFile(engine_.RenderPageToString(kDpi, 1, 0));
    EXPECT_TRUE(picture == Picture::FromImageFile(engine_.RenderPageToString(kDpi, 1, kPng))) << pdf;
  }
}

TEST_F(Rendering, APageTooLargeToHoldIsDrawnInBandsThatJoinUp) {
  // 4500 by 4500 pixels are more than one band holds; the slanted edges and the stroke cross from band to band.
  const std::string pdf = OnePagePdf(
      "0 0 1 rg 0 0 450 450 re f 1 0 0 rg 0 440 450 10 re f 0 1 0 rg 0 0 450 10 re f "
      "0.5 g 0 10 m 450 440 l 450 225 l f 0 0 0 RG 3 w 5 5 m 445 445 l S",
      "/MediaBox [0 0 450 450]");
  Load(pdf);
  constexpr int kPng = 5;
  constexpr double kDpi = 720;
  const Picture picture = Picture::FromImageFile(engine_.RenderPageToString(kDpi, 1, 0));
  EXPECT_TRUE(picture == Picture::FromImageFile(engine_.RenderPageToString(kDpi, 1, kPng)));
  ASSERT_EQ(std::pair(picture.width, picture.height), std::pair(4500, 4500));
  EXPECT_EQ(picture.At(2000, 20), kRed);
  EXPECT_EQ(picture.At(2000, 4480), (Rgb{0, 255, 0}));
  // Agreement between BMP and PNG would not reveal a seam that both share, so an independent
  // renderer is compared as well.
  EXPECT_LT(InkDifference(picture, PopplerPicture(pdf, 1, kDpi)), 0.01);
}

TEST_F(Rendering, BoxesAndTheRenderArea) {
  Load(OnePagePdf("1 0 0 rg 60 60 10 10 re f", "/CropBox[10 10 160.5 999]/TrimBox[500 500 600 600]/ArtBox[1 2 3]"));
  // The crop box is cut to the page, leaving 10 to 160.5, or 150.5 points, rounded up to 151
  // pixels. The trim box lies wholly off the page and the art box has only three numbers, so
  // neither can give a size, and types 4 and 5 are expected at the full 200.
  for (const auto& [type, width] : {std::pair{1, 200}, {2, 151}, {3, 151}, {4, 200}, {5, 200}}) {
    ASSERT_EQ(engine_.SetRenderCropType(type), 1);
    EXPECT_EQ(EnginePicture(engine_).width, width) << type;
  }
  // The loop ends on type 5, so the whole page is chosen again before the area is measured.
  engine_.SetRenderCropType(1);
  EXPECT_EQ(engine_.SetRenderArea(60, 70, 100, 50), 1);
  const Picture area = EnginePicture(engine_);
  // The picture has one pixel more each way than the 100 by 50 asked for.
  EXPECT_EQ(std::pair(area.width, area.height), std::pair(101, 51));
  // The area's top is counted from the bottom of the page: row 1 covers y 69 to 70, the top of the
  // square, and row 0 is the blank row above. The 10 by 10 square gives the 100 pixels of ink.
  EXPECT_EQ(area.At(0, 1), kRed);
  EXPECT_EQ(area.Ink(), 100);
  EXPECT_EQ(engine_.SetRenderArea(0, 0, 0, 0), 2);
}

TEST_F(Rendering, ADeviceContextTakesAnyPartOfAnyEnlargement) {
  Load(OnePagePdf("1 0 0 rg 100 0 100 100 re f"));
  Bitmap bitmap(40, 40, PixelFormat::k24Bit);
  BitmapDeviceContext dc(bitmap);
  // At 72,000 dpi a point is 1000 pixels, so the square's top left corner falls at 100,000 both
  // across and down. Moved by -99,980 it lands on pixel 20, and pixel 19 is still white page.
  engine_.SetRenderDCOffset(-99'980, -99'980);
  // The document has a single page, yet asking for page 7 is expected to succeed and draw it.
  ASSERT_EQ(engine_.RenderPageToDC(72'000, 7, dc), 1);
  EXPECT_EQ(bitmap.Pixel(19, 20), kWhiteColor);
  EXPECT_EQ(bitmap.Pixel(20, 20), MakeColor(255, 0, 0));

  // Black differs from both the white page and the red square, so untouched pixels can be told
  // apart. At 9 dpi the page is 25 pixels wide and, moved by 5, fills 5 to 29; pixels 4 and 30
  // must stay black.
  bitmap.Fill(kBlackColor);
  engine_.SetRenderDCOffset(5, 5);
  ASSERT_EQ(engine_.RenderPageToDC(9, 1, dc), 1);
  EXPECT_EQ(bitmap.Pixel(29, 29), MakeColor(255, 0, 0));
  EXPECT_EQ(bitmap.Pixel(30, 29), kBlackColor);
  EXPECT_EQ(bitmap.Pixel(4, 5), kBlackColor);
}

TEST_F(Rendering, AKeptRendererSeesChanges) {
  PdfBuilder pdf;
  const std::string image =
      pdf.AddStream("/Subtype/Image/Width 1/Height 1/BitsPerComponent 8/ColorSpace/DeviceGray", "A");
  pdf.AddPage("200 0 0 200 0 0 cm /I Do", "/Resources<</XObject<</I " + image + ">>>>");
  Load(pdf.Build());
  Bitmap bitmap(4, 4, PixelFormat::k24Bit);
  BitmapDeviceContext dc(bitmap);
  engine_.CreateRenderer();
  engine_.RenderPageToDC(72, 1, dc);
  EXPECT_EQ(bitmap.Pixel(1, 1), MakeGray('A'));
  // The reference starts with the object number, and stoi stops at the first character after it.
  // The image changes while the renderer is kept, so a stale cached copy would still show 'A'.
  engine_.SetObjectAsStreamFromString(std::stoi(image), "z", 0);
  engine_.RenderPageToDC(72, 1, dc);
  EXPECT_EQ(bitmap.Pixel(1, 1), MakeGray('z'));
}

TEST_F(Rendering, FilesAreNumberedAndTiffPagesJoined) {
  Load(NumberedPagesPdf(3));
  std::filesystem::create_directory(folder_ / "a.png.d");
  // The range is given backwards and past the end: 9 is held to the last page, 3, and pages 2 to 3
  // are written. The folder's name contains ".png" too, so the number must go before the extension
  // of the file name itself.
  EXPECT_EQ(engine_.RenderDocumentToFile(20, 9, 2, 5, PathToWide(folder_ / "a.png.d/out.png")), 1);
  // Page 0 is raised to 1, both %p are replaced, and no extension is added to the name.
  EXPECT_EQ(engine_.RenderDocumentToFile(20, 0, 1, 5, PathToWide(folder_ / "a.png.d/%p-%p")), 1);
  for (const char* name : {"out2.png", "out3.png", "1-1"}) EXPECT_TRUE(FileExists(folder_ / "a.png.d" / name)) << name;
  EXPECT_EQ(engine_.RenderPageToFile(20, 1, 5, PathToWide(folder_ / "missing/x.png")), 2);

  const std::filesystem::path tiff = folder_ / "pages.tif";
  EXPECT_EQ(engine_.RenderAsMultipageTIFFToFile(20, u"2,2,9,1", 1, 0, PathToWide(tiff)), 1);
  // The word after the script becomes $0 for sh, which is how tiffinfo gets the file. Each image
  // in the TIFF prints one matching line, so the count is the number of images.
  EXPECT_EQ(OutputOnPdf(*ReadFile(tiff), {"sh", "-c", "tiffinfo \"$0\" | grep -c 'Group 4$'", "{}"}), "3\n");
  MemoryStream stream;
  EXPECT_EQ(engine_.RenderAsMultipageTIFFToStream(20, u"2,2,9,1", 1, 0, stream), 1);
  EXPECT_EQ(stream.Bytes(), *ReadFile(tiff));
}

TEST_F(Rendering, PicturesKeepTheirQualityAndTransparentColour) {
  Load(OnePagePdf("1 0 0 rg 20 20 100 100 re f"));
  constexpr int kJpeg = 1, kPng = 5;
  const auto quality = [&](int asked) {
    EXPECT_EQ(engine_.SetJPEGQuality(asked), 1);
    return OutputOnPdf(engine_.RenderPageToString(72, 1, kJpeg), {"identify", "-format", "%Q", "{}"});
  };
  EXPECT_EQ(quality(75), "75");
  // Values out of range are accepted with 1 and held to the limits: 0 becomes 1 and 500 becomes
  // 100.
  EXPECT_EQ(quality(0), "1");
  EXPECT_EQ(quality(500), "100");
  // Only the files of whole documents take the transparent colour.
  const auto opaque = [&] {
    EXPECT_EQ(engine_.RenderDocumentToFile(72, 1, 1, kPng, PathToWide(folder_ / "page%p.png")), 1);
    return OutputOnPdf(*ReadFile(folder_ / "page1.png"), {"identify", "-format", "%[opaque]", "{}"});
  };
  EXPECT_EQ(opaque(), "true");
  EXPECT_EQ(engine_.SetPNGTransparencyColor(255, 255, 255), 1);
  EXPECT_EQ(opaque(), "false");
  EXPECT_EQ(Picture::FromImageFile(*ReadFile(folder_ / "page1.png")).At(60, 100), kRed);
  EXPECT_EQ(OutputOnPdf(engine_.RenderPageToString(72, 1, kPng), {"identify", "-format", "%[opaque]", "{}"}), "true");
}

TEST_F(Rendering, FailuresAreReportedAndLeaveFilesAlone) {
  Load(OnePagePdf(""));
  const std::filesystem::path file = folder_.Write("kept.bmp", "old");
  // Covers sizes too big to draw, a negative one and one that is no number. Each must fail before
  // the existing file is touched, as the check for "old" after the loop shows.
  for (const double dpi : {1e6, 1e300, -72.0, std::nan("")}) {
    EXPECT_EQ(engine_.RenderPageToFile(dpi, 1, 0, PathToWide(file)), 0) << dpi;
    EXPECT_NE(engine_.LastRenderError(), u"");
    EXPECT_EQ(engine_.RenderAsMultipageTIFFToFile(dpi, u"1", 0, 0, PathToWide(file)), 0);
  }
  EXPECT_EQ(ReadFile(file), "old");

  TZaltoPDF without_library;
  EXPECT_EQ(without_library.SetKemRFileName(u"Missing.dll"), 0);
  // This names a real library, zlib, so finding and opening a file is not enough to be accepted.
  EXPECT_EQ(without_library.SetKemRFileName(u"libz.so.1"), 0);
  without_library.SelectRenderer(3);
  EXPECT_EQ(without_library.RenderPageToString(72, 1, 0), "");
  EXPECT_NE(without_library.LastRenderError(), u"");
}

TEST_F(Rendering, ABackEndWhoseLibraryIsMissingGivesItsOwnErrorCode) {
  constexpr int kRendererUnavailable = 701, kKemR = 3, kPageLibrary = 4;
  Bitmap bitmap(20, 20, PixelFormat::k24Bit);
  BitmapDeviceContext dc(bitmap);
  // Each entry turns its call's own sign of success into a bool: a non-empty string, a result of
  // 1, or any non-zero result. The engine is a parameter because these run on the local one, not
  // on engine_.
  const std::pair<const char*, std::function<bool(TZaltoPDF&)>> calls[] = {
      {"stream", [](TZaltoPDF& engine) { return !engine.RenderPageToString(72, 1, 0).empty(); }},
      {"png", [](TZaltoPDF& engine) { return !engine.RenderPageToString(72, 1, 5).empty(); }},
      {"device", [&](TZaltoPDF& engine) { return engine.RenderPageToDC(72, 1, dc) == 1; }},
      {"files",
       [&](TZaltoPDF& engine) { return engine.RenderDocumentToFile(72, 1, 1, 0, PathToWide(folder_ / "p.bmp")); }},
  };
  TZaltoPDF without_library;
  for (const int renderer : {kKemR, kPageLibrary}) {
    without_library.SelectRenderer(renderer);
    for (const auto& [name, render] : calls) {
      EXPECT_FALSE(render(without_library)) << renderer << " " << name;
      EXPECT_THAT(WideToUtf8(without_library.LastRenderError()), testing::HasSubstr("library cannot be loaded"))
          << name;
      EXPECT_EQ(without_library.LastErrorCode(), kRendererUnavailable) << renderer << " " << name;
    }
  }
  // The code is the last rendering's: the next one forgets it.
  EXPECT_FALSE(calls[0].second(without_library));
  without_library.SelectRenderer(1);
  // The same call that has just failed now succeeds, so only the change of renderer can account
  // for the cleared code.
  EXPECT_TRUE(calls[0].second(without_library));
  EXPECT_EQ(without_library.LastErrorCode(), 0);
}

TEST_F(Rendering, ProgressGoesToTheChosenWindow) {
  Load(OnePagePdf("0 0 9 9 re f"));
  std::vector<int> values;
  // The handler writes to a local vector, while engine_ lives until the fixture is destroyed, so
  // nothing may be rendered once this test body has ended.
  engine_.SetMessageHandler([&](int window, int message, int, int value) {
    EXPECT_EQ(std::pair(window, message), std::pair(7, 1024));
    values.push_back(value);
  });
  // Option 6 takes the window and option 7 the message number, the pair the handler expects back;
  // the unknown options below are refused with 0.
  engine_.SetRenderOptions(6, 7);
  engine_.SetRenderOptions(7, 1024);
  EXPECT_EQ(engine_.SetRenderOptions(11, 0), 0);
  EXPECT_EQ(engine_.SetGDIPlusOptions(9, 11), 0);
  engine_.RenderPageToString(9, 1, 0);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), 2100);
}

}  // namespace
}  // namespace veldomark::test

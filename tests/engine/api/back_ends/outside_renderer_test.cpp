#include <gtest/gtest.h>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"
#include "tests/support/temp_dir.h"

namespace veldomark::test {
namespace {

class OutsideRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(engine_.SetPDFiumFileName(u"stand_in_renderer.module"), 1);
    ASSERT_EQ(engine_.SetTempPath(PathToWide(temp_.Path())), 1);
    engine_.SelectRenderer(4);
  }
  // Runs while the engine is still alive, so a private copy has to be deleted by the engine's
  // calls themselves, not by its destructor. This also holds for tests where the renderer refuses
  // the document.
  void TearDown() override { EXPECT_TRUE(std::filesystem::is_empty(temp_.Path())); }

  void LoadEncrypted(const std::string& password) {
    const std::string pdf =
        OutputOnPdf(NumberedPagesPdf(2), {"qpdf", "--encrypt", password, "owner", "256", "--", "{}", "-"});
    ASSERT_EQ(engine_.LoadFromString(pdf, Utf8ToWide(password)), 1);
  }

  TempDir temp_;
  // Declared after temp_ and so destroyed before it, which keeps the folder in place for as long
  // as the engine exists.
  TZaltoPDF engine_;
};

TEST_F(OutsideRendererTest, ALibraryMustBeThereAndComplete) {
  // The fixture's engine already has a working library, so the failures need an engine of their
  // own.
  TZaltoPDF engine;
  for (const auto* name : {u"", u"absent.dll", u"incomplete_renderer.module"})
    EXPECT_EQ(engine.SetPDFiumFileName(name), 0);
  engine.SelectRenderer(4);
  EXPECT_EQ(engine.RenderPageToString(72, 1, 0), "");
  EXPECT_EQ(engine.GetPageText(10), u"");
}

TEST_F(OutsideRendererTest, DrawsIntoPicturesAndDevices) {
  ASSERT_EQ(engine_.LoadFromString(OnePagePdf("", "/MediaBox [0 0 100 200] /Rotate 90"), u""), 1);
  engine_.SetRenderScale(2);
  const Picture picture = Picture::FromImageFile(engine_.RenderPageToString(72, 1, 5));
  // Rotation turns 100 by 200 into 200 by 100, and the scale of 2 makes it 400 by 200. Red ends at
  // x = 200.
  EXPECT_EQ(std::tuple(picture.width, picture.height, picture.At(9, 9), picture.At(300, 9)),
            std::tuple(400, 200, kRed, kWhite));
  EXPECT_EQ(engine_.RenderPageToString(72, 1, 3), "");

  Bitmap bitmap(60, 40, PixelFormat::k24Bit);
  BitmapDeviceContext device(bitmap);
  engine_.SetRenderDCOffset(10, 10);
  EXPECT_EQ(engine_.RenderPageToDC(7.2, 1, device), 1);
  // 20 by 10 pixels at 7.2 dpi, doubled to 40 by 20 and moved by 10, fill x from 10 to 49 and y
  // from 10 to 29. The pixels just outside keep the bitmap's black.
  EXPECT_EQ(std::tuple(bitmap.Pixel(9, 9), bitmap.Pixel(10, 10), bitmap.Pixel(49, 29), bitmap.Pixel(50, 30)),
            std::tuple(kBlackColor, MakeColor(255, 0, 0), kWhiteColor, kBlackColor));
}

TEST_F(OutsideRendererTest, GetsTheLoadedBytesUntilTheDocumentChangesAndThenAPrivateCopy) {
  LoadEncrypted("clé");
  engine_.SelectPage(2);
  // Page 2 is passed as index 1, and the area, given as left, top, right, bottom, is by default
  // the whole page.
  EXPECT_EQ(WideLowBytes(engine_.GetPageText(10)), "memory password=clé index=1 area=0,200,200,0");
  engine_.NewPage();
  engine_.SetTextExtractionArea(10, 50, 20, 30);
  // The added page makes the loaded bytes out of date, so a file is written for the renderer. The
  // extraction area is given as left, top, width and height: 10 + 20 = 30 for the right edge and
  // 50 - 30 = 20 for the bottom.
  EXPECT_EQ(WideLowBytes(engine_.GetPageText(10)), "private file password=clé index=2 area=10,50,30,20");
}

TEST_F(OutsideRendererTest, ADocumentThatItRefusesGivesNothing) {
  LoadEncrypted("refuse");
  engine_.NewPage();
  EXPECT_EQ(engine_.RenderPageToString(72, 1, 0), "");
  EXPECT_NE(engine_.LastRenderError(), u"");
}

TEST_F(OutsideRendererTest, DirectAccessUsesItForFilesOnly) {
  const TempDir folder;
  const int file = engine_.DAOpenFileReadOnly(PathToWide(folder.Write("in.pdf", OnePagePdf(""))), u"");
  const int page = engine_.DAFindPage(file, 1);
  EXPECT_EQ(Picture::FromImageFile(engine_.DARenderPageToString(file, page, 0, 72)).At(5, 5), kWhite);
  ASSERT_EQ(engine_.DARenderPageToFile(file, page, 0, 72, PathToWide(folder / "out.bmp")), 1);
  EXPECT_EQ(Picture::FromImageFile(*ReadFile(folder / "out.bmp")).At(5, 5), kRed);
}

}  // namespace
}  // namespace veldomark::test

/*
 * Exports pages to picture, metafile, EPS and HTML formats and judges the results with outside
 * tools, since a writer and a reader in one engine could share a mistake. Format tests mostly
 * build a small PDF, pass it through Export and compare pixels or text with another program's view
 * of it. The canvas tests go the other way: DrawOn records on a device context, which the engine
 * turns into a page, a document or an image. PDF measures y from the bottom and pictures from the
 * top, so a probe at y = 140 on a 200-point page looks at PDF y = 60.
 */
#include <gmock/gmock.h>

#include "platform/gdi/device_path.h"
#include "platform/gdi/recording/emf_device_context.h"
#include "platform/system/files.h"
#include "platform/system/stream.h"
#include "tests/engine/api/back_ends/sample_pages.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"
#include "tests/support/temp_dir.h"

namespace veldomark::test {
namespace {

using testing::HasSubstr;

// The values are the format numbers RenderPageToString takes and index kStarts below: kEmf is 3,
// kEps 4, kHtml5 9 and kGroup4Tiff 10.
enum Format { kWmf = 2, kEmf, kEps, kEmfPlus = 8, kHtml5, kGroup4Tiff };

// A new engine for each call keeps settings from leaking between exports. At the default 72 dpi
// one pixel is one point, so probe coordinates follow directly from the page content.
std::string Export(std::string pdf, int format, double dpi = 72) {
  TZaltoPDF engine;
  UseExternalRenderer(engine);
  EXPECT_EQ(engine.LoadFromString(std::move(pdf), u""), 1);
  return engine.RenderPageToString(dpi, 1, format);
}

TEST(FormatsTest, EveryRendererWritesEveryFormat) {
  // The position in this list is the format number, so the order must not change. The two "II*"
  // entries are both TIFF, which is why the compression of the last one is checked separately
  // below.
  constexpr std::string_view kStarts[] = {"BM",  "\xFF\xD8", "\xD7\xCD", "\x01",      "%!PS", "\x89PNG",
                                          "GIF", "II*",      "\x01",     "<!DOCTYPE", "II*"};
  TZaltoPDF engine;
  UseExternalRenderer(engine);
  engine.SetCairoFileName(u"libcairo.so.2");
  for (const int renderer : {1, 2, 3}) {
    engine.SelectRenderer(renderer);
    for (int format = 0; format < std::ssize(kStarts); ++format) {
      EXPECT_TRUE(engine.RenderPageToString(10, 1, format).starts_with(kStarts[format])) << renderer << ' ' << format;
    }
  }
  engine.SelectRenderer(1);
  EXPECT_THAT(OutputOnPdf(engine.RenderPageToString(72, 1, kGroup4Tiff), {"tiffinfo", "-D", "{}"}),
              HasSubstr("CCITT Group 4"));
}

TEST(FormatsTest, APageShowsNothingOfTheOneBeforeItOfItsSize) {
  PdfBuilder pdf;
  // The blue square fills the whole first page, so a drawing surface reused for the equally large
  // second page without clearing would show up as ink there.
  pdf.AddPage("0 0 1 rg 0 0 200 200 re f");
  pdf.AddPage("");
  TZaltoPDF engine;
  UseExternalRenderer(engine);
  engine.SetCairoFileName(u"libcairo.so.2");
  ASSERT_EQ(engine.LoadFromString(pdf.Build(), u""), 1);
  for (const int renderer : {1, 2, 3}) {
    engine.SelectRenderer(renderer);
    EXPECT_EQ(EnginePicture(engine, 1).At(100, 100), kBlue) << renderer;
    const Picture blank = EnginePicture(engine, 2);
    EXPECT_EQ(blank.Ink(), 0) << renderer;
    EXPECT_EQ(blank.At(100, 100), kWhite) << renderer;
  }
}

TEST(FormatsTest, GhostscriptDrawsTheEpsLikeThePage) {
  const std::string pdf = OpaqueSamplePdf(), eps = Export(pdf, kEps);
  // The spot colour's name ends in a bracket, written #29 in the PDF. It has to be escaped in a
  // PostScript string, or it would close the string early.
  EXPECT_THAT(eps, HasSubstr("%%BoundingBox: 0 0 200 200\r\n"));
  EXPECT_THAT(eps,
              HasSubstr("%%DocumentCustomColors: (Ink\\))\r\n%%CMYKCustomColor: 0 0 1 0 (Ink\\))\r\n%%EndComments"));
  const std::string drawn =
      OutputOnPdf(eps, {"gs", "-q", "-dEPSCrop", "-r144", "-dGraphicsAlphaBits=4", "-sDEVICE=png16m", "-o", "-", "{}"});
  EXPECT_LT(InkDifference(Picture::FromImageFile(drawn), MutoolPicture(pdf, 1, 144)), 0.02);
}

TEST(FormatsTest, TheHtmlScriptRunsAndDrawsThePaths) {
  const std::string html =
      Export(OnePagePdf("1 0 0 rg 10 180 m 110.5 180 l 12.3456 130 l b 0 0.2 1 RG 0 0 m 1 1 2 2 3 3 c S"), kHtml5);
  EXPECT_THAT(html,
              testing::EndsWith("<canvas id=\"ZovCanvas\" width=\"200\" height=\"200\"></canvas>\r\n</body></html>"));
  // Cuts the bare script out of the page so that node can run it. The proxy stands in for the
  // canvas context: a method call logs its name and arguments, and an assignment logs the name and
  // value.
  const size_t start = html.find("function");
  const std::string script = html.substr(start, html.find("</script>") - start) + R"(
    const log = text => process.stdout.write(text + ' ');
    const context = new Proxy({}, {get: (_, name) => (...numbers) => log(name + numbers),
                                   set: (_, name, value) => log(name + value) || true});
    var document = {getElementById: () => ({getContext: () => context})};
    HalvikPDFLibraryDraw();)";
  // y is flipped on the 200-point page, so 180 becomes 20 and 130 becomes 70. Numbers keep three
  // decimals, 12.3456 giving 12.346, and the blue stroke's 0.2 becomes 51, or 33 in hex.
  EXPECT_EQ(OutputOf({"node"}, script),
            "beginPath moveTo10,20 lineTo110.5,20 lineTo12.346,70 closePath fillStyle#FF0000 fill "
            "beginPath moveTo0,200 bezierCurveTo1,199,2,198,3,197 strokeStyle#0033FF stroke ");
}

TEST(FormatsTest, MetafilesComeBackAsTheyWentOut) {
  for (const std::string& pdf : {OpaqueSamplePdf(), PatternedSamplePdf()}) {
    for (const int format : {kWmf, kEmf}) {
      TZaltoPDF engine;
      ASSERT_NE(engine.AddImageFromString(Export(pdf, format, 144), 0), 0);
      // Page and picture are both 200 points square, so the reimported metafile covers the page
      // exactly and can be compared with the original pixel for pixel.
      engine.SetPageDimensions(200, 200);
      engine.DrawImage(0, 200, 200, 200);
      EXPECT_LT(InkDifference(MutoolPicture(engine.SaveToString(), 1, 144), MutoolPicture(pdf, 1, 144)), 0.05)
          << format;
    }
  }
}

TEST(FormatsTest, AnotherReaderDrawsTheWmf) {
  const TempDir folder;
  const std::string wmf = Export(OnePagePdf("1 0 0 rg 0 0 1 RG 20 w 20 20 80 80 re B"), kWmf);
  OutputOf({"wmf2gd", "--maxwidth=200", "--maxheight=200", "--maxpect", "-o", folder / "out.png",
            folder.Write("in.wmf", wmf)});
  const Picture picture = Picture::FromImageFile(ReadFile(folder / "out.png").value_or(""));
  // The 20-point stroke is centred on the edge, so it covers x from 90 to 110 on the right. (100,
  // 140) therefore hits blue, (60, 140) the red inside and (150, 50) bare paper.
  EXPECT_EQ(std::tuple(picture.At(60, 140), picture.At(100, 140), picture.At(150, 50)),
            std::tuple(kRed, kBlue, kWhite));
}

TEST(FormatsTest, AnotherReaderDrawsTheEmfAndReadsEveryEmfPlusRecord) {
  const TempDir folder;
  const std::string pdf = OnePagePdf(
      "1 0 0 rg 20 20 60 60 re f q 40 0 0 40 120 20 cm BI /W 2 /H 2 /CS /RGB /BPC 8 /F /AHx ID 00FF00 0000FF "
      "FFFF00 FF00FF> EI Q 0 g 20 160 20 20 re f 0 0 1 RG 4 w [10 10] 0 d 100 180 m 190 180 l S");
  // Returns the tool's messages together with the SVG, so one search covers both. Each call
  // overwrites out.svg, so the first result must be turned into a PNG before the second call.
  const auto convert = [&](int format, std::vector<std::string> options) {
    options.insert(options.end(), {"-i", folder.Write("in.emf", Export(pdf, format)), "-o", folder / "out.svg"});
    options.insert(options.begin(), "emf2svg-conv");
    return OutputOf(options) + ReadFile(folder / "out.svg").value_or("");
  };
  EXPECT_THAT(convert(kEmf, {"-v"}), testing::Not(HasSubstr("corruption")));
  OutputOf({"rsvg-convert", "-b", "white", "-o", folder / "out.png", folder / "out.svg"});
  const Picture picture = Picture::FromImageFile(ReadFile(folder / "out.png").value_or(""));
  // The image covers 120 to 160 across, with 20-point cells, so the four probes at 130 and 150 hit
  // one cell each. The dashed line has no probe; it is there to produce the U_PMR_DrawPath record
  // checked below.
  const std::tuple<int, int, Rgb> probes[] = {{50, 150, kRed},           {130, 150, kGreen},        {150, 150, kBlue},
                                              {130, 170, {255, 255, 0}}, {150, 170, {255, 0, 255}}, {100, 100, kWhite},
                                              {30, 30, kBlack}};
  for (const auto& [x, y, color] : probes) EXPECT_TRUE(picture.At(x, y).Near(color)) << x << ", " << y;

  // That reader only lists the records of the newer kind, and checks them.
  const std::string emf_plus = convert(kEmfPlus, {"-v", "-p"});
  EXPECT_THAT(emf_plus, testing::Not(HasSubstr("corruption")));
  for (const char* record :
       {"U_PMR_Header", "U_PMR_FillPath", "U_PMR_DrawPath", "U_PMR_DrawImagePoints", "U_PMR_EndOfFile"})
    EXPECT_THAT(emf_plus, HasSubstr(record));
}

// Marks two opposite corners of an 850 by 1100 canvas, so that a wrong scale or a flipped axis
// moves a colour away from its probe.
void DrawOn(EmfDeviceContext& canvas) {
  canvas.FillPath(DevicePath::Rectangle({0, 0, 100, 100}), SolidColor{MakeColor(255, 0, 0)});
  canvas.FillPath(DevicePath::Rectangle({750, 1000, 850, 1100}), SolidColor{MakeColor(0, 0, 255), 0.5});
  canvas.TextOut({200, 500}, u"Canvas", {u"Liberation Sans", 60}, kBlackColor);
}

TEST(CanvasTest, BecomesAPageOrADocument) {
  TZaltoPDF engine;
  for (const int options : {0, 3, -1}) {
    for (const bool as_document : {false, true}) {
      DrawOn(*engine.GetCanvasDC(850, 1100));
      // 100e6 for a page and 100 for a document are both expected to mean 100 dots per inch: 850 /
      // 100 * 72 = 612 points and 1100 / 100 * 72 = 792.
      ASSERT_EQ(as_document ? engine.LoadFromCanvasDC(100, options) : engine.NewPageFromCanvasDC(100e6, options), 1);
      const std::string pdf = engine.SaveToString();
      EXPECT_TRUE(IsSoundPdf(pdf));
      // A new page follows the one already there. The document made in the second pass has a
      // single page, so the next round's new page is again number 2.
      const int page = as_document ? 1 : 2;
      const Picture picture = MutoolPicture(pdf, page);
      ASSERT_EQ(std::pair(picture.width, picture.height), std::pair(612, 792));
      // Half-transparent blue over white gives (128, 128, 255). With options at -1 the colours
      // must still match, but no text can be extracted.
      EXPECT_TRUE(picture.At(3, 3).Near(kRed) && picture.At(608, 788).Near({128, 128, 255})) << options;
      EXPECT_EQ(PdfText(pdf, page), options == -1 ? "" : "Canvas");
    }
  }
}

TEST(CanvasTest, NeedsAnOpenCanvasAndAResolution) {
  TZaltoPDF engine;
  EXPECT_EQ(engine.LoadFromCanvasDC(96, 0), 0);
  engine.GetCanvasDC(10, 10);
  // A canvas is open here, so it is the zero and negative resolutions that make these calls fail.
  EXPECT_EQ(engine.NewPageFromCanvasDC(0, 0) + engine.LoadFromCanvasDC(-1, 0), 0);
  EXPECT_EQ(engine.GetCanvasDC(0, 100), nullptr);
  EXPECT_EQ(engine.NewPageFromCanvasDC(96, 0), 0);
  // A new engine already holds one document with one page, and the failed calls must add to
  // neither.
  EXPECT_EQ(std::pair(engine.PageCount(), engine.DocumentCount()), std::pair(1, 1));
}

TEST(CanvasTest, AMetafileIsImportedAsPixelsOnRequest) {
  EmfDeviceContext canvas(850, 1100, 96);
  DrawOn(canvas);
  MemoryStream file(canvas.Finish());
  TZaltoPDF engine;
  ASSERT_NE(engine.ImportEMFFromStream(file, 0, 1), 0);
  const Picture picture = Picture::FromImageFile(engine.SaveImageToString());
  // One canvas unit becomes one pixel, and (50, 50) lies inside the red 100-pixel corner.
  EXPECT_EQ(std::tuple(picture.width, picture.height, picture.At(50, 50)), std::tuple(850, 1100, kRed));
}

}  // namespace
}  // namespace veldomark::test

/*
 * Checks how lines, text and boxes are painted: with shaders, spot and CMYK colours, tiling
 * patterns, transparency, blend modes and overprint, and how PostScript objects are named and
 * drawn. Colours are judged on a rendering of the saved page, where one pixel stands for one point
 * and y counts from the top. What a rendering can't show, such as resource names, batching and
 * dictionary entries, is looked for in the content stream or in the saved file.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "engine/api/zalto_pdf.h"
#include "platform/crypto/digest.h"
#include "tests/engine/api/drawing/square_page.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::Not;

class Paints : public SquarePage {};

/// Whether some pixel of the box, `y` from the top, is mostly of one channel: 0 red, 1 green, 2 blue.
bool HasChannel(const Picture& picture, int x0, int y0, int x1, int y1, int channel) {
  // The two other channels have unequal limits: the next one in the order red, green, blue, red
  // must stay below 90, the one after it below 170. So magenta, with full red, no green and some
  // blue, passes as red but not as blue, whose next channel is red. The right and lower bounds are
  // exclusive.
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgb pixel = picture.At(x, y);
      const int values[] = {pixel.red, pixel.green, pixel.blue};
      if (values[channel] > 140 && values[(channel + 1) % 3] < 90 && values[(channel + 2) % 3] < 170) return true;
    }
  }
  return false;
}

TEST_F(Paints, StrokesAndTextTakeShadersAndSpotColours) {
  ASSERT_TRUE(engine_.NewRGBAxialShader(u"Across", 0, 0, 1, 0, 0, 300, 0, 0, 0, 1, 0));
  EXPECT_FALSE(engine_.SetLineShader(u"Missing") || engine_.SetTextShader(u"Missing"));
  EXPECT_TRUE(engine_.SetLineShader(u"Across"));
  engine_.SetLineWidth(20);
  engine_.DrawLine(0, 20, 300, 20);

  engine_.AddStandardFont(5);  // Helvetica-Bold
  engine_.SetTextSize(60);
  EXPECT_TRUE(engine_.SetTextShader(u"Across"));
  // A Helvetica-Bold M is 0.833 of the text size wide, about 50 points at 60, so six of them span
  // the page and the shader's whole run from red to blue.
  engine_.DrawText(0, 100, u"MMMMMM");

  ASSERT_TRUE(engine_.AddSeparationColor(u"Spot", 0, 1, 0, 0, 0));
  EXPECT_FALSE(engine_.SetLineColorSep(u"Unknown", 1));
  EXPECT_TRUE(engine_.SetLineColorSep(u"Spot", 1));
  engine_.DrawLine(0, 140, 140, 140);
  EXPECT_TRUE(engine_.SetTextColorCMYK(1, 0, 1, 0));
  engine_.DrawText(0, 200, u"MMM");
  EXPECT_TRUE(engine_.SetTextColorSep(u"Spot", 1));
  // Drawn in the right half, where the shader has at most half its red left, about 127 of 255.
  // HasChannel asks for more than 140, so red found there comes from the spot colour.
  engine_.DrawText(150, 200, u"MMM");

  const Picture page = PopplerPicture(Saved());
  struct Case {
    const char* what;
    int x0, y0, x1, y1, channel;
    bool expected;
  };
  const Case cases[] = {
      {"the stroke begins red", 0, 15, 30, 25, 0, true},
      {"and ends blue", 270, 15, 300, 25, 2, true},
      {"the text begins red", 0, 50, 60, 100, 0, true},
      {"and ends blue", 200, 50, 300, 100, 2, true},
      {"the text is not blue at first", 0, 50, 60, 100, 2, false},
      {"the spot stroke is magenta", 10, 135, 130, 145, 0, true},
      {"and not blue", 10, 135, 130, 145, 2, false},
      {"CMYK text is green", 0, 150, 140, 200, 1, true},
      {"spot text is magenta", 150, 150, 300, 200, 0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(HasChannel(page, c.x0, c.y0, c.x1, c.y1, c.channel), c.expected) << c.what;
}

TEST_F(Paints, ATilingPatternFollowsItsMatrix) {
  // The new page is page 2 and becomes the one drawn on. It is captured as the tile, so page 1
  // must be selected again before the box is filled.
  engine_.NewPage();
  engine_.SetPageDimensions(20, 20);
  engine_.SetFillColor(1, 0, 0);
  engine_.DrawBox(0, 10, 10, 10, 1);
  ASSERT_TRUE(engine_.NewTilingPatternFromCapturedPage(u"Tiles", engine_.CapturePage(2)));
  EXPECT_FALSE(engine_.SetTilingPatternMatrix(u"Unknown", 2, 0, 0, 2, 0, 0));
  EXPECT_FALSE(engine_.SetTilingPatternMatrix(u"Tiles", 2, 0, 0, 2, 0, std::nan("")));
  EXPECT_TRUE(engine_.SetTilingPatternMatrix(u"Tiles", 2, 0, 0, 2, 0, 0));
  engine_.SelectPage(1);
  ASSERT_TRUE(engine_.SetFillTilingPattern(u"Tiles"));
  engine_.DrawBox(0, 200, 100, 100, 1);

  const Picture picture = PopplerPicture(Saved());
  // Tiles of 40 points from the page's bottom-left corner, each red in its bottom-left quarter.
  const std::tuple<int, int, Rgb> probes[] = {{10, 290, kRed},   {30, 290, kWhite}, {50, 290, kRed},
                                              {10, 270, kWhite}, {90, 250, kRed},   {90, 230, kWhite}};
  // The matrix doubles the 20-point tile. The probe (90, 250) is 50 points above the bottom, so 10
  // into the second tile up and 10 into the third across: red. At (90, 230) it is 30 into that
  // tile, in its upper half: white.
  for (const auto& [x, y, color] : probes) EXPECT_TRUE(picture.At(x, y).Near(color)) << x << " " << picture.At(x, y);
}

TEST(PaintStates, AStateHoldsWhenThePageIsSelectedAgainBeforeDrawing) {
  struct Case {
    const char* what;
    std::function<int(TZaltoPDF&)> set;
    Rgb lower, upper;
  };
  // At 50 percent, cyan over white gives (128, 255, 255), and red over that (191, 128, 128); red
  // over bare white gives (255, 128, 128). Multiplied, red and cyan make black, while red on white
  // stays red. A state lost in SelectPage would leave the lower half plain red in both cases.
  const Case cases[] = {
      {"half transparent", [](TZaltoPDF& engine) { return engine.SetTransparency(50); }, Rgb{191, 128, 128},
       Rgb{255, 128, 128}},
      {"multiplied", [](TZaltoPDF& engine) { return engine.SetBlendMode(1); }, kBlack, kRed},
  };
  for (const Case& c : cases) {
    TZaltoPDF engine;
    engine.SetPageDimensions(100, 100);
    engine.SetOrigin(1);
    ASSERT_TRUE(c.set(engine)) << c.what;
    engine.SelectPage(1);
    engine.SetFillColor(0, 1, 1);
    engine.DrawBox(0, 50, 100, 50, 1);  // the lower half, in cyan
    engine.SetFillColor(1, 0, 0);
    engine.DrawBox(0, 0, 100, 100, 1);
    const Picture page = PopplerPicture(engine.SaveToString());
    EXPECT_TRUE(page.At(50, 75).Near(c.lower, 4)) << c.what << " " << page.At(50, 75);
    EXPECT_TRUE(page.At(50, 25).Near(c.upper, 4)) << c.what << " " << page.At(50, 25);
  }
}

TEST_F(Paints, OverprintBatchesAndPostScriptReachTheContent) {
  EXPECT_FALSE(engine_.SetOverprint(2, 0, 1) || engine_.SetOverprint(0, 0, -1));
  EXPECT_TRUE(engine_.SetOverprint(1, 0, 1));
  EXPECT_TRUE(engine_.SetOverprint(1, 0, 1));
  const std::string content = engine_.GetPageContentToString();
  const size_t first = content.find(" gs");
  ASSERT_NE(first, std::string::npos) << content;
  EXPECT_EQ(content.find(content.substr(content.rfind('/', first), first - content.rfind('/', first))),
            content.rfind('/', first))
      << "one state, written twice";
  // Setting the values that already hold still writes the operator again.
  EXPECT_NE(content.find(" gs", first + 1), std::string::npos) << content;

  // Between these two calls the drawing is held back: the box's "re" operator may reach the
  // content stream only once the update ends.
  engine_.BeginPageUpdate();
  engine_.DrawBox(10, 10, 20, 20, 1);
  EXPECT_THAT(engine_.GetContentStreamToString(), Not(HasSubstr(" re")));
  EXPECT_EQ(engine_.EndPageUpdate(), 1);
  EXPECT_THAT(engine_.GetContentStreamToString(), HasSubstr(" re"));

  const int postscript = engine_.NewPostScriptXObject(u" \t0 0 moveto \n");
  ASSERT_NE(postscript, 0);
  EXPECT_TRUE(engine_.DrawPostScriptXObject(postscript) && engine_.DrawPostScriptXObject(postscript));
  const std::string after = engine_.GetPageContentToString();
  const size_t draw = after.find(" Do");
  ASSERT_NE(draw, std::string::npos);
  const std::string name = after.substr(after.rfind('/', draw), draw - after.rfind('/', draw));
  EXPECT_NE(after.find(name + " Do", draw + 1), std::string::npos) << "drawn twice under one name";

  const std::string saved = Saved();
  for (const char* entry : {"/OP true", "/op false", "/OPM 1", "/Subtype /PS"}) EXPECT_THAT(saved, HasSubstr(entry));
  // The qdf form holds streams uncompressed, so the PostScript can be searched for as text.
  EXPECT_THAT(OutputOnPdf(saved, {"qpdf", "--qdf", "--object-streams=disable", "{}", "-"}),
              HasSubstr("stream\n0 0 moveto\nendstream"))
      << "trimmed, with a line feed";
}

TEST(PostScriptXObjects, ANameThatAFileSavedBeforeGivesToAnotherObjectKeepsIt) {
  // Each engine numbers its handles afresh: the one that an engine gives its first PostScript object, an earlier
  // one gave too, and the file that it saved names its own form by what that handle named.
  const auto first_handle = [](const std::string& file) {
    // Takes the same steps as the engine under test below: load a one-page file, select the page,
    // make the object. A further step that used up a handle would make the two numbers differ.
    TZaltoPDF engine;
    EXPECT_TRUE(engine.LoadFromString(file, u""));
    EXPECT_EQ(engine.SelectPage(1), 1);
    return engine.NewPostScriptXObject(u"0 0 moveto");
  };
  // The resource name is the MD5 digest, in hex, of the handle written in decimal.
  const std::string taken = MD5DigestToHex(MD5Digest(std::to_string(first_handle(OnePagePdf("")))));
  PdfBuilder pdf;
  const std::string form = pdf.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 10 10 re f");
  const int page =
      std::stoi(pdf.AddPage("/" + taken + " Do", "/Resources << /XObject << /" + taken + " " + form + " >> >>"));
  const std::string file = pdf.Build();
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(file, u""));
  ASSERT_EQ(engine.SelectPage(1), 1);
  const int postscript = engine.NewPostScriptXObject(u"0 0 moveto");
  // Makes sure that the clash really arises; without it the checks below would pass and prove
  // nothing.
  ASSERT_EQ(MD5DigestToHex(MD5Digest(std::to_string(postscript))), taken);
  ASSERT_TRUE(engine.DrawPostScriptXObject(postscript));

  EXPECT_THAT(engine.GetObjectToString(page), HasSubstr("/" + taken + " " + form))
      << "the page's own form keeps its name";
  const std::string drawn = engine.GetPageContentToString();
  // The page's own form is drawn first, so the last Do is the PostScript object's. Its name, cut
  // out without the slash, must be another than the taken one.
  const std::size_t draw = drawn.rfind(" Do");
  ASSERT_NE(draw, std::string::npos);
  EXPECT_NE(drawn.substr(drawn.rfind('/', draw) + 1, draw - drawn.rfind('/', draw) - 1), taken);
  const std::string saved = engine.SaveToString();
  EXPECT_TRUE(IsSoundPdf(saved));
  EXPECT_THAT(OutputOnPdf(saved, {"qpdf", "--qdf", "--object-streams=disable", "{}", "-"}), HasSubstr("/Subtype /PS"));
}

}  // namespace
}  // namespace veldomark

// What pages look like: against poppler where it is a fair judge, and by probing pixels elsewhere.
#include <gmock/gmock.h>

#include <chrono>
#include <random>

#include "engine/graphics/color/icc_profiles.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"

namespace veldomark::test {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

// A function of type 2 with N 1 runs straight from red at 0 to blue at 1, so that 0.5 gives half
// red and half blue. The shadings take it as their colours, and the separation None as its tint
// transform.
const std::string kRamp = "<</FunctionType 2/Domain[0 1]/C0[1 0 0]/C1[0 0 1]/N 1>>";

/// One page of 200 by 200 points, whose resources the test adds by kind.
class TestPage {
 public:
  // The stream goes into the builder at once, and what comes back is the reference that other
  // entries name it by. It shows on the page only once Use or another object refers to it.
  std::string Stream(const std::string& entries, std::string_view data) { return pdf.AddStream(entries, data); }
  // The box covers the whole page, so a form cuts nothing off by itself. The entries are added
  // behind it and must not give a second BBox.
  std::string Form(std::string_view content, const std::string& entries = {}) {
    return Stream("/Subtype/Form/BBox[0 0 200 200]" + entries, content);
  }
  // PaintType, BBox and the steps are left to the caller, since the tests vary them.
  std::string Tile(std::string_view content, const std::string& entries) {
    return Stream("/PatternType 1/TilingType 1" + entries, content);
  }
  // Entries of one kind are strung together without a look at the names already there, so a test
  // gives each name only once within its kind. The same name under two kinds is allowed, and one
  // test relies on it.
  void Use(const std::string& kind, const std::string& name, const std::string& value) {
    resources_[kind] += "/" + name + " " + value;
  }
  // The page is added to a copy of the builder, so one TestPage can be built several times, with
  // other content each time, and each file still has a single page. Objects that a caller adds
  // within the arguments of this call are in the copy too, as arguments are evaluated before the
  // body runs.
  std::string Build(std::string_view content, const std::string& entries = {}) const {
    std::string text = "/Resources<<";
    for (const auto& [kind, names] : resources_) text += "/" + kind + "<<" + names + ">>";
    PdfBuilder copy = pdf;
    copy.AddPage(content, text + ">>" + entries);
    return copy.Build();
  }

  // Open to the tests, which add bare objects and catalog entries to it. They must do so before
  // Build takes its copy.
  PdfBuilder pdf;

 private:
  // Keyed by the kind of resource, each value being the inside of that kind's dictionary. Each
  // page starts with F1, so tests can set text without adding a font.
  std::map<std::string, std::string> resources_{{"Font", "/F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica-Bold>>"}};
};

// The first page as the engine drew it, together with what the engine then reported as its last
// render error, which is empty where nothing went wrong.
struct Drawn {
  Picture picture;
  std::string error;

  /// In the page's own coordinates.
  Rgb At(int x, int y) const { return picture.At(x, picture.height - 1 - y); }
};

// A failed load is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The hook runs after the file is loaded and before the page is drawn, which is where
// render options have to be set.
Drawn Draw(const std::string& pdf, int dpi = 72, const std::function<void(TZaltoPDF&)>& prepare = {}) {
  TZaltoPDF engine;
  UseExternalRenderer(engine);
  EXPECT_EQ(engine.LoadFromString(pdf, u""), 1);
  if (prepare) prepare(engine);
  Picture picture = EnginePicture(engine, 1, dpi);
  const std::u16string error = engine.LastRenderError();
  // Each UTF-16 unit is narrowed to one char, which is enough for the plain ASCII phrases that the
  // tests look for.
  return {std::move(picture), std::string(error.begin(), error.end())};
}

// The check on the ink makes a page that comes out blank fail on its own account, whatever the
// comparison says of it. The error must be empty as well, so a page drawn only in part does not
// pass by looking close enough.
void ExpectLikePoppler(const std::string& pdf, int dpi = 144) {
  const Drawn drawn = Draw(pdf, dpi);
  EXPECT_EQ(drawn.error, "");
  EXPECT_GT(drawn.picture.Ink(), 100);
  EXPECT_LT(InkDifference(drawn.picture, PopplerPicture(pdf, 1, dpi)), 0.02);
}

/// mutool draws a page whose content it finds broken, but then fails.
Picture MutoolPictureDespiteErrors(const std::string& pdf) {
  // Only the output is taken from the run, so a picture that was written before the failure still
  // counts. The 72 dpi match the default of Draw.
  return Picture::FromPpm(
      RunOnPdf(pdf, {"mutool", "draw", "-q", "-r", "72", "-F", "ppm", "-o", "-", "{}", "1"}).output);
}

/// Where mutool and poppler agree with each other, at 72 dpi.
void ExpectLikeBothJudges(const std::string& pdf) {
  const Drawn drawn = Draw(pdf);
  const Picture poppler = PopplerPicture(pdf);
  const Picture mutool = MutoolPictureDespiteErrors(pdf);
  // The judges are compared first, in both orders, because a page on which they disagree proves
  // nothing about the engine. A failed ASSERT leaves only this helper; the test that called it
  // goes on.
  ASSERT_LT(InkDifference(poppler, mutool) + InkDifference(mutool, poppler), 0.02);
  EXPECT_LT(InkDifference(drawn.picture, poppler), 0.02);
  EXPECT_LT(InkDifference(poppler, drawn.picture), 0.02);
}

TEST(PageContent, PathsAndPageBoxes) {
  // The star is filled by the even-odd rule and keeps a hole, while the two green squares run the
  // same way round and fill solidly by the nonzero rule. Then come dashes with a phase on two
  // kinds of curve, a blue fill inside two clips that narrow each other, and an inline image of 2
  // by 2 samples.
  const std::string content =
      "1 0 0 rg 20 20 m 100 20 l 30 90 l 60 5 l 95 90 l f* 0 1 0 rg 110 20 60 60 re 120 30 20 20 re f "
      "q 6 w 1 J 1 j [12 10] 3 d 20 110 m 60 150 100 90 140 130 c 170 140 150 100 v s Q "
      "q 30 150 100 40 re W n 20 140 m 120 140 l 70 199 l W* n 0 0 1 rg 0 0 200 200 re f Q "
      "q 30 0 0 30 150 150 cm BI /W 2/H 2/BPC 8/CS/G/F/AHx ID 00 60 a0 40> EI Q";
  // The last case crops and turns at once: the crop box is 175 by 160 points, so the picture comes
  // out 160 wide and 175 high.
  for (const char* entries : {"", "/Rotate 90", "/Rotate 180", "/Rotate -90/CropBox[15 10 190 170]"}) {
    SCOPED_TRACE(entries);
    for (const int dpi : {72, 144}) ExpectLikePoppler(OnePagePdf(content, entries), dpi);
  }
}

TEST(PageContent, Text) {
  TestPage page;
  // The operator d1 declares a glyph without colours of its own, so the red set inside it must
  // have no effect and the square takes the fill colour of the text.
  const std::string glyph = page.Stream("", "900 0 0 0 700 700 d1 1 0 0 rg 0 0 700 700 re f");
  // In a name, #20 stands for a space, so this font is called "T 3". The resource dictionary and
  // the Tf operator must both decode it alike for the font to be found.
  page.Use("Font", "T#203",
           "<</Type/Font/Subtype/Type3/FontBBox[0 0 700 700]/FontMatrix[.001 0 0 .001 0 0]/FirstChar 97/LastChar 97"
           "/Widths[900]/Encoding<</Differences[97/a]>>/CharProcs<</a " +
               glyph + ">>>>");
  // The double quote operator sets word spacing 6 and character spacing 2, which outlast its
  // string and are therefore reset. Text in mode 3 paints nothing but still moves the position on.
  // In the last block the glyphs of modes 7 and 5 gather into one clip that takes hold at ET, so
  // the green fill shows only inside the letters.
  ExpectLikePoppler(
      page.Build("BT /F1 16 Tf 10 180 Td 20 TL (One)Tj ( two)Tj 60 Tz [(A) -900 (B) 200 (C)] TJ (D)Tj 100 Tz "
                 "6 2 (sp a ced) \" 0 Tw 0 Tc 5 Ts (up)Tj 0 Ts /T#203 12 Tf (aa)' 3 Ts (a)Tj 0 Ts "
                 "/F1 30 Tf 1 0 0 RG 0 -35 Td 1 Tr (S)Tj 2 Tr (B)Tj 3 Tr (I)Tj 0 Tr (F)Tj ET "
                 "q BT /F1 70 Tf 10 20 Td 7 Tr (Cl)Tj 5 Tr (ip)Tj ET 0 1 0 rg 0 0 200 50 re f Q"));
}

// A line of text that is filled and also clips keeps its fill on quarter pixels down, as close to the clip, which
// takes the glyphs where they lie; filled alone it goes to the nearest whole pixel. At 72 dpi the baselines lie at
// 99.4 and 99.6 pixels from the top: 99.5 both on quarters, 99 and 100 on whole pixels.
TEST(PageContent, TextThatClipsIsFilledOnQuarterPixels) {
  const TestPage page;
  const auto draw = [&](const std::string& mode, const std::string& y) {
    return Draw(page.Build("BT /F1 20 Tf " + mode + " Tr 20 " + y + " Td (Tag)Tj ET")).picture;
  };
  // Mode 4 fills the text and adds it to the clip. Nothing is painted after ET, so the clip leaves
  // no mark of its own and the two pictures can differ only in where the fill lies.
  EXPECT_EQ(draw("4", "100.6"), draw("4", "100.4"));
  // This shows that the 0.2 points between the two baselines can be seen at all; without it the
  // check above would also pass if such a shift never changed a pixel.
  EXPECT_NE(draw("0", "100.6"), draw("0", "100.4"));
}

TEST(PageContent, ImageMasksInsideUncolouredGlyphsTakeTheTextColour) {
  // Eight rows of one byte each, as the masks are 8 samples wide at one bit a sample. The closing
  // bracket ends the hexadecimal data, both inline and in the stream.
  const std::string rows = "F0F0F0F00F0F3C3C>";
  const struct {
    const char* name;
    // The second procedure swaps the painted and the unpainted bits with its decode array and
    // slants the mask; the third draws it upside down, from 750 down to 50, by a negative height.
    std::string procedure;
  } kGlyphs[] = {
      {"inline", "q 800 0 0 800 0 0 cm BI /IM true /W 8 /H 8 /F /AHx ID " + rows + " EI Q"},
      {"inline, inverted and slanted",
       "q 600 0 200 700 0 100 cm BI /IM true /W 8 /H 8 /D [1 0] /F /AHx ID " + rows + " EI Q"},
      {"object", "q 700 0 0 -700 50 750 cm /M Do Q"},
  };
  for (const auto& [name, procedure] : kGlyphs) {
    SCOPED_TRACE(name);
    TestPage page;
    const std::string mask = page.Stream(
        "/Type/XObject/Subtype/Image/ImageMask true/Width 8/Height 8/BitsPerComponent 1/Filter/ASCIIHexDecode", rows);
    const std::string glyph = page.Stream("", "1000 0 0 0 800 800 d1 " + procedure);
    // The mask is named in the font's own resources and nowhere on the page, so the third
    // procedure works only if a glyph looks its names up in its font.
    page.Use("Font", "T",
             "<</Type/Font/Subtype/Type3/FontBBox[0 0 800 800]/FontMatrix[.001 0 0 .001 0 0]/FirstChar 97"
             "/LastChar 97/Widths[1000]/Encoding<</Differences[97/a]>>/CharProcs<</a " +
                 glyph + ">>/Resources<</XObject<</M " + mask + ">>>>>>");
    // The mask covers 700 or so of the 1000 units of a glyph. At 14 points a sample is little more
    // than a point wide, and at 90 points it is about eight, so masks are both shrunk and
    // enlarged.
    for (const int dpi : {72, 144})
      ExpectLikePoppler(page.Build("BT 0 .5 1 rg /T 14 Tf 10 170 Td (aaa)Tj /T 90 Tf -5 -150 Td (aa)Tj ET"), dpi);
  }
}

TEST(PageContent, TinyUnitsTurnedAppearancesAndNamesThatMeanTwoThings) {
  // Both functions are constant, so the colour on the page tells which of the two shadings was
  // taken.
  const std::string red_fill = "<</FunctionType 2/Domain[0 1]/C0[1 0 0]/C1[1 0 0]/N 1>>";
  const std::string blue_fill = "<</FunctionType 2/Domain[0 1]/C0[0 0 1]/C1[0 0 1]/N 1>>";
  const std::function<std::string(TestPage&)> cases[] = {
      [](TestPage& page) { return page.Build("q .01 0 0 .01 0 0 cm 2000 w 3000 10000 m 17000 10000 l S Q"); },
      [](TestPage& page) {
        // The matrix turns the box by 45 degrees, which makes its bounds 14.14 units wide. These
        // are fitted to the 100 points of Rect, a scale of about 7.07, so the square appears as a
        // diamond whose corners touch the middles of the sides.
        const std::string turned =
            page.Stream("/BBox[0 0 10 10]/Matrix[.7071 .7071 -.7071 .7071 0 0]", "1 0 0 rg 0 0 10 10 re f");
        return page.Build(
            "", "/Annots[" + page.pdf.Add("<</Subtype/Square/Rect[50 50 150 150]/AP<</N " + turned + ">>>>") + "]");
      },
      [&](TestPage& page) {
        // Shading and pattern share all but their function, and both are called S. The operator sh
        // has to look among the shadings and paint red; blue would mean that it found the pattern.
        const std::string axial = "<</ShadingType 2/ColorSpace/DeviceRGB/Coords[0 0 200 0]/Function";
        page.Use("Shading", "S", axial + red_fill + ">>");
        page.Use("Pattern", "S", "<</PatternType 2/Shading" + axial + blue_fill + ">>>>");
        return page.Build("q 20 20 160 160 re W n /S sh Q");
      },
      [](TestPage& page) {
        // The box cuts the painted height of 200 down to 20. What is left is a row of white
        // squares, 20 wide and 40 apart in the pattern's units, and these become the places where
        // the mask lets the form's fill through.
        const std::string stripes = page.Tile("1 g 0 0 20 200 re f", "/PaintType 1/BBox[0 0 20 20]/XStep 40/YStep 200");
        const std::string mask =
            page.Form("/Pattern cs /P scn 0 0 200 200 re f",
                      "/Group<</S/Transparency/CS/DeviceGray>>/Resources<</Pattern<</P " + stripes + ">>>>");
        page.Use("XObject", "X",
                 page.Form("/M gs 0 0 200 200 re f",
                           "/Matrix[.5 0 0 .5 50 50]/Resources<</ExtGState<</M<</SMask"
                           "<</S/Luminosity/G " +
                               mask + ">>>>>>>>"));
        return page.Build("/X Do");
      },
      [](TestPage& page) {
        // Two glyphs of a Type 3 font, the first in the invisible mode 3. Each advances by 900
        // thousandths of 50, that is 45 points, so they lie apart and poppler's picture settles
        // for each whether it shows.
        page.Use("Font", "T",
                 "<</Type/Font/Subtype/Type3/FontBBox[0 0 700 700]/FontMatrix[.001 0 0 .001 0 0]"
                 "/FirstChar 97/LastChar 97/Widths[900]/Encoding<</Differences[97/a]>>/CharProcs<</a " +
                     page.Stream("", "900 0 0 0 700 700 d1 0 0 700 700 re f") + ">>>>");
        return page.Build("BT /T 50 Tf 20 20 Td 3 Tr (a)Tj 0 Tr (a)Tj ET");
      },
  };
  // Each case gets a page of its own, so resources of the same name cannot meet. The cases have no
  // names, hence the index in the trace.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    TestPage page;
    ExpectLikePoppler(cases[i](page));
  }
}

TEST(PageContent, APageTreeThatIsItsOwnParentStillDraws) {
  PdfBuilder pdf;
  // Null resources count as absent, so they are looked for in the parent, and from there up a
  // chain that never reaches a root.
  const std::string page = pdf.AddPage("1 0 0 rg 100 100 50 50 re f", "/Resources null");
  // This replaces the page tree node with one that names itself as its parent. The search for
  // inherited entries has to notice the loop and give up without an error.
  pdf.Set("2 0 R", "<</Type/Pages/Kids[" + page + "]/Count 1/Parent 2 0 R>>");
  const Drawn drawn = Draw(pdf.Build());
  EXPECT_EQ(drawn.At(125, 125), kRed);
  EXPECT_EQ(drawn.error, "");
}

TEST(PageContent, VerticalTextAdvancesDownwards) {
  TestPage page;
  page.Use(
      "Font", "V",
      "<</Type/Font/Subtype/Type0/BaseFont/Mincho/Encoding/UniJIS-UCS2-V/DescendantFonts[<</Type/Font"
      "/Subtype/CIDFontType0/BaseFont/Mincho/CIDSystemInfo<</Registry(Adobe)/Ordering(Japan1)/Supplement 2>>>>]>>");
  // Each glyph moves the position down by its 40 points, and the 500 in the array by another 20,
  // as vertical writing applies the adjustment downwards. The first square thus fills about 180 to
  // 140 and the second about 120 to 80, with a gap between. The scaling of 50 percent narrows the
  // glyphs and must leave the downward steps alone.
  const Drawn drawn = Draw(page.Build("BT /V 40 Tf 50 Tz 100 180 Td <25A0>Tj [500 <25A0>]TJ ET"));  // Black squares.
  EXPECT_EQ(drawn.At(100, 160), kBlack);
  EXPECT_EQ(drawn.At(100, 130), kWhite);
  EXPECT_EQ(drawn.At(100, 100), kBlack);
}

// Other readers keep a clip that a form leaves pending and apply it at the next painting after the form, even past a
// restore: the red fill then shows only in the square painted blue before it.
TEST(PageContent, AClipAFormLeavesPendingAppliesAtTheNextPainting) {
  const std::string after = " 0 0 1 rg 0 0 100 100 re f 1 0 0 rg 0 0 200 200 re f";
  // Both clip rules, a call between a save and a restore, and a form that is a transparency group:
  // the pending clip has to survive each of these.
  const std::pair<std::string, std::string> cases[] = {
      {"0 0 50 50 re W", "/X Do"},
      {"0 0 50 50 re W*", "q /X Do Q"},
      {"0 0 50 50 re W", "/G Do"},
  };
  for (const auto& [form, call] : cases) {
    SCOPED_TRACE(form + " " + call);
    TestPage page;
    page.Use("XObject", "X", page.Form(form));
    page.Use("XObject", "G", page.Form(form, "/Group<</S/Transparency>>"));
    const Drawn drawn = Draw(page.Build(call + after));
    // The clip is the path of the next painting, the blue square of 100 points. The form's own
    // rectangle ends at 50, so a clip to that alone would leave this pixel without red.
    EXPECT_EQ(drawn.At(50, 50), kRed);
    EXPECT_EQ(drawn.At(150, 150), kWhite);
    EXPECT_EQ(drawn.At(150, 50), kWhite);
    ExpectLikePoppler(page.Build(call + after));
  }
}

TEST(PageContent, ShadingsAsOperatorAndAsFillInsideAScaledForm) {
  // The decode array maps a byte of coordinate to the same number of points and a byte of colour
  // to 0 to 1, the domain of the ramp.
  const std::string mesh =
      "/BitsPerCoordinate 8/BitsPerComponent 8/BitsPerFlag 8/Filter/ASCIIHexDecode"
      "/Decode[0 255 0 255 0 1]/Function" +
      kRamp;
  // One flag and the twelve control points around the edge of a patch. A patch of type 6 follows
  // it with its corner colours, one of type 7 first with four inner points.
  const std::string boundary = "00 1010 0840 1870 10a0 40b0 7090 a0a0 b070 9040 a010 7008 4018";
  const std::pair<std::string, std::string> shadings[] = {
      {"/ShadingType 1/Matrix[150 0 0 150 10 10]/Function<</FunctionType 2/Domain[0 1 0 1]>>", ""},
      {"/ShadingType 2/Coords[30 0 150 40]/Extend[true false]/Function" + kRamp, ""},
      {"/ShadingType 3/Coords[60 60 10 90 80 70]/Extend[true false]/Function" + kRamp, ""},
      {"/ShadingType 4" + mesh, "00101000 00a010ff 0010a080 01b0b000>"},
      {"/ShadingType 5/VerticesPerRow 2" + mesh, "101000 a010ff 10a080 b0b000>"},
      {"/ShadingType 6" + mesh, boundary + " 0080ff80>"},
      {"/ShadingType 7" + mesh, boundary + " 4040 4070 7070 7040 0080ff80>"},
  };
  // Bound by value, because the entries are altered below.
  for (auto [entries, data] : shadings) {
    SCOPED_TRACE(entries.substr(0, 14));
    TestPage page;
    // The function in the first row only holds a place, as a function of type 4 must be a stream
    // and so needs the page. From its opening brackets on the text is cut off and a reference put
    // in. The program pushes a 0 behind x and y, so red grows with x, green with y, and blue stays
    // 0.
    if (const size_t function = entries.find("<</FunctionType 2/Domain[0 1 0 1]"); function != entries.npos) {
      entries.resize(function);
      entries += " " + page.Stream("/FunctionType 4/Domain[0 1 0 1]/Range[0 1 0 1 0 1]", "{0}");
    }
    entries += "/ColorSpace/DeviceRGB";
    // Meshes carry their points as data and must be streams; the shadings without data are plain
    // dictionaries.
    const std::string shading = data.empty() ? page.pdf.Add("<<" + entries + ">>") : page.Stream(entries, data);
    page.Use("Shading", "S", shading);
    // The same shading now fills a path as a pattern. The pattern's matrix applies within the
    // form's, so its shift of 10 becomes 5 points on the page, and the fill of 150 points covers
    // 100 to 175.
    page.Use("XObject", "X",
             page.Form("/Pattern cs /P scn 0 0 150 150 re f",
                       "/Matrix[.5 0 0 .5 100 100]/Resources<</Pattern<</P"
                       "<</PatternType 2/Matrix[1 0 0 1 10 0]/Shading " +
                           shading + ">>>>>>"));
    // The green rectangle is painted after the shading and over it, which shows that sh leaves the
    // current fill colour as it was.
    ExpectLikePoppler(page.Build("0 1 0 rg q .5 0 0 .5 0 0 cm 0 0 190 190 re W n /S sh 0 150 40 40 re f Q /X Do"));
  }
}

TEST(PageContent, ShadingsTakeTheirColoursThroughTheirSpace) {
  const auto ramp = [](const std::string& from, const std::string& to) {
    return "<</FunctionType 2/Domain[0 1]/C0[" + from + "]/C1[" + to + "]/N 1>>";
  };
  // The first space takes an array of three functions, one for each component, and runs from green
  // to magenta. The others use one function with three results, which have to pass through Lab or
  // through the profile to reach the screen.
  const std::function<std::string(TestPage&)> spaces[] = {
      [&](TestPage&) { return "/DeviceRGB/Function[" + ramp("0", "1") + ramp("1", "0") + ramp("0", "1") + "]"; },
      [&](TestPage&) { return "[/Lab<</WhitePoint[.9505 1 1.089]>>]/Function" + ramp("50 -60 40", "70 60 -40"); },
      [&](TestPage& page) {
        return "[/ICCBased " + page.Stream("/N 3", LoadSRGBProfile()) + "]/Function" + ramp("1 0 0", "0 0 1");
      },
  };
  for (const auto& space : spaces) {
    TestPage page;
    page.Use("Shading", "S", "<</ShadingType 2/Coords[0 0 200 0]/ColorSpace" + space(page) + ">>");
    SCOPED_TRACE(page.Build("/S sh"));
    ExpectLikePoppler(page.Build("/S sh"));
  }

  TestPage page;
  page.Use("Shading", "S",
           "<</ShadingType 2/Coords[0 0 200 0]/ColorSpace[/CalGray<</WhitePoint[.9505 1 1.089]>>]"
           "/Function" +
               ramp("0", "1") + ">>");
  // Probed by pixel, with the gray values expected to pass unchanged: 25 of 200 points is 0.125,
  // and 0.125 of 255 is about 32; 175 points give 0.875, about 223.
  const Drawn drawn = Draw(page.Build("/S sh"));
  EXPECT_TRUE(drawn.At(25, 100).Near({32, 32, 32})) << drawn.At(25, 100);
  EXPECT_TRUE(drawn.At(175, 100).Near({223, 223, 223})) << drawn.At(175, 100);
}

TEST(PageContent, Tilings) {
  for (const char* entries : {"/PaintType 1/XStep 20/YStep 20", "/PaintType 2/XStep 30/YStep 25",
                              "/PaintType 1/XStep 150/YStep 150/Matrix[1 0 0 1 25 25]"}) {
    SCOPED_TRACE(entries);
    TestPage page;
    page.Use("ColorSpace", "U", "[/Pattern/DeviceRGB]");
    // A cell of PaintType 1 brings its own colour. One of PaintType 2 must set none and takes the
    // blue that stands before the pattern's name in scn.
    const std::string color = std::string_view(entries).starts_with("/PaintType 1") ? "1 0 0 rg " : "";
    page.Use("Pattern", "P",
             page.Tile(color + "0 0 10 10 re 10 10 30 30 re f", "/BBox[0 0 20 20]/Resources<<>>"s + entries));
    // The matrix doubles the filled square, which covers 20 to 180, but not the tiles: a pattern
    // is laid out in the space of the page, whatever matrix is in force when it is used.
    ExpectLikePoppler(page.Build("2 0 0 2 0 0 cm /U cs 0 0 1 /P scn 10 10 80 80 re f"));
  }
}

TEST(PageContent, TilingsThatAreTurnedHugeOrMinute) {
  // In the first row the centre lies 7 points above the pattern's origin, which turned back is (5,
  // 5) in the cell, inside its black square of 10. In the second it lies 25 above, about (18, 18),
  // outside the square. In the last a cell is 0.0144 points wide and a quarter black, so a pixel
  // shows the average: three quarters of 255, or 191.
  const struct {
    const char* entries;
    Rgb at_centre;
  } cases[] = {
      {"/BBox[0 0 20 20]/XStep 40/YStep 40/Matrix[.7 .7 -.7 .7 100 93]", kBlack},
      {"/BBox[0 0 20 20]/XStep 40/YStep 40/Matrix[.7 .7 -.7 .7 100 75]", kWhite},
      {"/BBox[0 0 99999 99999]/XStep 99999/YStep 99999/Matrix[1 0 0 1 95 95]", kBlack},
      {"/BBox[0 0 20 20]/XStep 20/YStep 20/Matrix[.00072 0 0 .00072 0 0]", {191, 191, 191}},
  };
  for (const auto& [entries, at_centre] : cases) {
    TestPage page;
    page.Use("Pattern", "P", page.Tile("0 0 10 10 re f", "/PaintType 1"s + entries));
    const Drawn drawn = Draw(page.Build("/Pattern cs /P scn 0 0 200 200 re f"));
    EXPECT_TRUE(drawn.At(100, 100).Near(at_centre)) << entries << drawn.At(100, 100);
  }
}

TEST(PageContent, ACellAsLargeAsThePageIsPaintedABandOfRowsAtATimeAsIfWhole) {
  // Four repeats of the cell lie on the page, and are drawn in place: a fill or a stroke paints them a band of rows at
  // a time, a fill with a stroke in one go. Either way the same pixels come out.
  const struct {
    const char* in_bands;
    const char* whole;
    int y;  ///< Of a pixel painted with the cell's backdrop, above the middle of the bottom edge.
  } cases[] = {
      {"/P scn 0 0 1 RG 4 w {path} f {path} S", "/P scn 0 0 1 RG 4 w {path} B", 333},
      {"/P scn 0 0 1 RG 4 w {path} f* {path} S", "/P scn 0 0 1 RG 4 w {path} B*", 333},
      {"1 0 0 rg /P SCN 9 w 1 j {path} f {path} S", "1 0 0 rg /P SCN 9 w 1 j {path} B", 167},
  };
  // Two triangles that run the same way round, so the inner one is filled by the nonzero rule and
  // left open by the even-odd rule.
  const std::string path = "10 10 m 190 30.5 l 100.3 190 l h 50 50 m 150 60 l 100 150 l h";
  TestPage page;
  page.Use("Pattern", "P",
           page.Tile("0.9 0.8 0.3 rg 0 0 180 190 re f 0.2 0.3 0.8 rg 20.3 30.7 m 170 60 l 90 185.2 l h f "
                     "BT /F1 30 Tf 0.1 0.5 0.2 rg 10 100 Td (Rows) Tj ET",
                     "/PaintType 1/BBox[0 0 180 190]/XStep 185/YStep 195/Resources<</Font<</F1"
                     "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>>>>>"));
  const auto content = [&](std::string text) {
    // The loop ends because the path put in holds no braces itself.
    for (size_t at; (at = text.find("{path}")) != std::string::npos;) text.replace(at, 6, path);
    return page.Build("/Pattern cs /Pattern CS " + text);
  };
  for (const auto& [in_bands, whole, y] : cases) {
    constexpr int kDpi = 600;  // A cell of 11 MB.
    const Drawn banded = Draw(content(in_bands), kDpi);
    EXPECT_TRUE(banded.picture == Draw(content(whole), kDpi).picture) << in_bands;
    // At 600 dpi, pixel 833 is 100 points from the left, and rows 333 and 167 are 40 and 20 points
    // up. The first is inside the path and below the cell's blue triangle, the second on the 9
    // point stroke along the bottom edge. Without this probe two pictures that both lack the
    // pattern would agree.
    EXPECT_EQ(banded.At(833, y), (Rgb{230, 204, 76})) << in_bands;
  }
}

TEST(PageContent, ObjectsTakingTurnsBetweenLargeCellsAndTheirBandsPaintAsInAnyOrder) {
  // Four cells as large as the page, drawn in place a band of rows at a time; small rectangles that do not overlap
  // take turns between the cells and between distant bands, some across the edge of two bands, more bands than are
  // kept from object to object, so that the cells end up drawn whole. However the bands kept fall, and whether a
  // fill with a stroke has drawn a cell whole, the pixels agree.
  TestPage page;
  const std::string names[] = {"P", "Q", "R", "S"};
  const std::string backdrops[] = {"0.9 0.8 0.3", "0.3 0.8 0.9", "0.8 0.3 0.9", "0.9 0.3 0.3"};
  for (int cell = 0; cell < 4; ++cell) {
    page.Use("Pattern", names[cell],
             page.Tile(backdrops[cell] + " rg 0 0 180 190 re f 0.2 0.3 0.8 rg 20.3 30.7 m 170 60 l 90 185.2 l h f",
                       "/PaintType 1/BBox[0 0 180 190]/XStep 185/YStep 195/Resources<<>>"));
  }
  std::vector<std::string> boxes;
  for (int i = 0; i < 40; ++i) {
    // Odd rectangles lie between 8 and 55 points up and even ones from 130 on, so each step from
    // one to the next jumps to a distant band.
    const int x = 5 + (i * 23) % 180, y = i % 2 ? 8 + (i * 5) % 40 : 130 + (i * 3) % 60;
    boxes.push_back(std::to_string(x) + " " + std::to_string(y) + " 9 7 re f ");
  }
  // A fill with a stroke between the rows of the rectangles, painted first or last.
  const std::string drawn_whole = "/P scn /P SCN 100 90 10 10 re B ";
  const auto content = [&](bool grouped, bool whole_first) {
    std::string text = "/Pattern cs /Pattern CS " + (whole_first ? drawn_whole : "");
    for (int turn = 0; turn < (grouped ? 4 : 1); ++turn) {
      for (size_t i = 0; i < boxes.size(); ++i) {
        // Two rectangles in a row, one high and one low, share a cell before the next cell takes
        // its turn. Grouped, the same rectangles are painted cell by cell in four passes.
        const size_t cell = i / 2 % 4;
        if (grouped && cell != static_cast<size_t>(turn)) continue;
        text += "/" + names[cell] + " scn " + boxes[i];
      }
    }
    return page.Build(text + (whole_first ? "" : drawn_whole));
  };
  constexpr int kDpi = 300;  // Cells of 2.4 MB, in bands of 0.8 MB.
  const Drawn alternating = Draw(content(false, false), kDpi);
  EXPECT_TRUE(alternating.picture == Draw(content(true, false), kDpi).picture);
  EXPECT_TRUE(alternating.picture == Draw(content(false, true), kDpi).picture);
  // The pixel lies just inside the lower left corner of the first rectangle, at (5, 130), where
  // its cell P shows its backdrop.
  EXPECT_EQ(alternating.At(5 * 300 / 72 + 4, 130 * 300 / 72 + 4), (Rgb{230, 204, 76}));
}

TEST(PageContent, SoftMasksCoverPathsImagesAndGroupsUntilRestored) {
  const std::string inverse = "/TR<</FunctionType 2/Domain[0 1]/C0[1]/C1[0]/N 1>>";
  // The mask group paints white on the left half only. By luminosity the right half is black and
  // hides, unless BC makes the backdrop white and so lets both halves through. By alpha the left
  // is 1 and the right 0, and the transfer function turns these round.
  for (const auto& [kind, left, right] : {std::tuple{"/S/Luminosity"s, kBlack, kWhite},
                                          {"/S/Luminosity/BC[1]"s, kBlack, kBlack},
                                          {"/S/Alpha" + inverse, kWhite, kBlack}}) {
    TestPage page;
    const std::string mask = page.Form("1 g 0 0 100 200 re f", "/Group<</S/Transparency/CS/DeviceGray>>");
    page.Use("ExtGState", "M", "<</SMask<<" + kind + "/G " + mask + ">>>>");
    page.Use("XObject", "G", page.Form("0 100 200 50 re f", "/Group<</S/Transparency>>"));
    // Under the mask, from the bottom up, lie a path, an image and a group, each 50 points high,
    // which the loop probes at 25, 75 and 125. The last rectangle comes after the restore and must
    // show in full.
    const Drawn drawn =
        Draw(page.Build("q /M gs 0 0 200 50 re f /G Do 200 0 0 50 0 50 cm "
                        "BI /W 1/H 1/BPC 8/CS/G/F/AHx ID 00> EI Q 0 150 200 50 re f"));
    for (const int y : {25, 75, 125}) {
      EXPECT_EQ(drawn.At(50, y), left) << kind << y;
      EXPECT_EQ(drawn.At(150, y), right) << kind << y;
    }
    EXPECT_EQ(drawn.At(50, 175), kBlack);
    EXPECT_EQ(drawn.At(150, 175), kBlack);
  }
}

TEST(PageContent, AnImagesOwnSoftMaskStandsInForTheGraphicsStatesOne) {
  TestPage page;
  page.Use("ExtGState", "M",
           "<</SMask<</S/Luminosity/G " + page.Form("0 g 0 0 200 200 re f", "/Group<</S/Transparency/CS/DeviceGray>>") +
               ">>>>");
  // Shared by the image and its mask, so both have 2 samples in one row: the mask keeps the left
  // one and hides the right one.
  const std::string image = "/Subtype/Image/Width 2/Height 1/BitsPerComponent 8/Filter/ASCIIHexDecode";
  page.Use("XObject", "I",
           page.Stream(image + "/ColorSpace/DeviceRGB/SMask " + page.Stream(image + "/ColorSpace/DeviceGray", "FF00>"),
                       "FF0000FF0000>"));
  const std::string pdf = page.Build("q /M gs 0 0 1 rg 0 0 200 100 re f 200 0 0 100 0 100 cm /I Do Q");
  ExpectLikeBothJudges(pdf);
  const Drawn drawn = Draw(pdf);
  EXPECT_EQ(drawn.At(50, 150), kRed);  // Masked by its own mask only,
  EXPECT_EQ(drawn.At(150, 150), kWhite);
  EXPECT_EQ(drawn.At(50, 50), kWhite);  // while the path is hidden by the graphics state's.
}

TEST(PageContent, ABlendModeArrayAppliesTheFirstModeThatIsKnown) {
  for (const char* modes : {"[/Multiply/Screen]", "[/Unknown/Multiply]", "/Multiply"}) {
    TestPage page;
    page.Use("ExtGState", "B", "<</BM " + std::string(modes) + ">>");
    // Green multiplied with red is black. Painted normally the square would be green, and under
    // Screen yellow, so black proves that Multiply was chosen in each of the three forms.
    const std::string pdf = page.Build("1 0 0 rg 0 0 200 200 re f /B gs 0 1 0 rg 50 50 100 100 re f");
    EXPECT_EQ(Draw(pdf).At(100, 100), kBlack) << modes;
    EXPECT_EQ(PopplerPicture(pdf).At(100, 100), kBlack) << modes;  // mutool reads only the first name.
  }
}

TEST(PageContent, ANumberWithAnExponentIsNoNumber) {
  // Other readers take "1e2" for an unknown operator, which drops the operands before it; the operator after it
  // then takes its missing last operands as zeros.
  for (const char* content : {"0 0 1 rg 20 20 m 1e2 0 50 50 re f", "1e2 0 0 100 100 re f", "10 10 1e2 50 re f",
                              "1E1 0 0 50 10 10 cm 0 0 1 1 re f 20 20 50 50 re f", "20 20 m 1e1 150 150 l S",
                              "BT /F1 12 Tf 20 80 Td (Shown) Tj /F1 1e1 Tf 0 20 Td (Hidden) Tj ET"}) {
    SCOPED_TRACE(content);
    ExpectLikeBothJudges(OnePagePdf("1 0 0 rg 10 10 100 50 re f " + std::string(content)));
  }
}

TEST(PageContent, GroupAlphaAppliesOnceAndTheColorantNonePaintsNothing) {
  TestPage page;
  page.Use("ExtGState", "A", "<</ca .5>>");
  // The ramp would turn the tint 1 into blue, so a page that stays white shows that None is
  // honoured before the tint transform is used.
  page.Use("ColorSpace", "N", "[/Separation/None/DeviceRGB" + kRamp + "]");
  page.Use("XObject", "G", page.Form("0 0 60 60 re f 30 30 60 60 re f", "/Group<</S/Transparency>>"));
  const Drawn drawn = Draw(page.Build("q /A gs /G Do Q /N cs 1 scn 0 0 200 200 re f"));
  // Both squares of the group cover this point. Half alpha applied once to the finished group
  // gives 127; applied to each square it would give about 64.
  EXPECT_TRUE(drawn.At(45, 45).Near({127, 127, 127}));
  EXPECT_EQ(drawn.At(150, 150), kWhite);
}

TEST(PageContent, APlainGroupIsOneObjectOfAKnockoutGroup) {
  TestPage page;
  page.Use("ExtGState", "A", "<</ca .5>>");
  page.Use("XObject", "Plain", page.Form("/A gs 0 0 60 60 re f 30 30 60 60 re f", "/Group<</S/Transparency>>"));
  page.Use("XObject", "Knockout",
           page.Form("1 0 0 rg 0 0 99 99 re f 0 g /Plain Do", "/Group<</S/Transparency/K true>>"));
  // Inside the plain group the half alpha does apply to each square, and the two together cover
  // three quarters. The knockout group sets this result against the white page and not against the
  // red drawn before it, which leaves a quarter of white, 64 in each channel. Were the red still
  // below, green and blue would be 0.
  EXPECT_TRUE(Draw(page.Build("/Knockout Do")).At(45, 45).Near({64, 64, 64}));
}

TEST(PageContent, HiddenLayers) {
  TestPage page;
  const std::string off = page.pdf.Add("<</Type/OCG/Name(Off)>>");
  const std::string on = page.pdf.Add("<</Type/OCG/Name(On)>>");
  page.pdf.AddToCatalog("/OCProperties<</OCGs[" + off + " " + on + "]/D<</OFF[" + off + "]>>>>");
  page.Use("Properties", "Off", off);
  // Without a policy, one layer that is on is enough, so this content shows. The next one asks for
  // all to be on and stays hidden.
  page.Use("Properties", "Any", page.pdf.Add("<</Type/OCMD/OCGs[" + off + " " + on + "]>>"));
  page.Use("Properties", "All", page.pdf.Add("<</Type/OCMD/P/AllOn/OCGs[" + off + " " + on + "]>>"));
  page.Use("XObject", "X", page.Form("0 0 200 200 re f", "/OC " + off));
  // Only the last square of 10 by 10 may show. Within the hidden layer the span, whose dictionary
  // holds closing brackets in a string, must pair with its own EMC, and the content marked Any
  // stays hidden because what encloses it is off.
  const Drawn drawn = Draw(
      page.Build("/X Do /OC/Off BDC /Span<</ActualText<FEFF0041>/A<</B(>>)>>>>BDC EMC /OC/Any BDC 0 0 99 99 re f EMC "
                 "BI /W 1/H 1/BPC 8/CS/G/F/AHx ID 00> EI BT /F1 90 Tf (W)Tj ET EMC "
                 "/OC/All BDC 0 100 99 99 re f EMC /OC/Any BDC 150 150 10 10 re f EMC",
                 "/Annots[" + page.pdf.Add("<</Subtype/Stamp/Rect[0 0 120 33]/OC " + off + ">>") + "]"));
  EXPECT_EQ(drawn.picture.Ink(), 100);
}

TEST(PageContent, Annotations) {
  TestPage page;
  // The matrix is a quarter turn to the left, which brings the lower half of the box, the red one,
  // to the right. Each annotation that uses it is thus red on its right half.
  const std::string red = page.Stream("/BBox[0 0 10 10]/Matrix[0 1 -1 0 0 0]", "1 0 0 rg 0 0 10 5 re f");
  std::string annotations;
  // The first rectangle gives its corners in reverse, the widget picks its appearance by its
  // state, and flag 2 hides the third. The last three have no appearance stream and are drawn from
  // their entries.
  for (const std::string& entries : {
           "/Subtype/Square/Rect[40 40 0 0]/AP<</N " + red + ">>",
           "/Subtype/Widget/Rect[50 0 90 40]/AS/Yes/AP<</N<</Yes " + red + ">>>>",
           "/Subtype/Square/F 2/Rect[100 0 140 40]/AP<</N " + red + ">>",
           "/Subtype/Link/Rect[10 60 50 90]/C[0 0 1]/Border[0 0 4]"s,
           "/Subtype/Highlight/Rect[100 60 180 90]/C[1 1 0]/QuadPoints[100 90 180 90 100 60 180 60]"s,
           "/Subtype/Stamp/Name/Approved/Rect[10 150 130 183]"s,
       }) {
    annotations += page.pdf.Add("<<" + entries + ">>") + " ";
  }
  // The content ends with a clip and a matrix in force, which must not reach the annotations.
  const std::string pdf = page.Build("150 60 20 30 re f 0 0 1 1 re W n 3 0 0 3 0 0 cm", "/Annots[" + annotations + "]");
  const Drawn all = Draw(pdf);
  EXPECT_EQ(all.At(30, 20), kRed);
  EXPECT_EQ(all.At(10, 20), kWhite);
  EXPECT_EQ(all.At(80, 20), kRed);
  EXPECT_EQ(all.At(130, 20), kWhite);
  EXPECT_EQ(all.At(10, 75), kBlue);
  EXPECT_EQ(all.At(8, 75), kWhite);  // A link's border stays inside its rectangle.
  EXPECT_EQ(all.At(120, 75), (Rgb{255, 255, 0}));
  // The content's black rectangle lies under the highlight here and must stay black, as a
  // highlight multiplies with what is below it.
  EXPECT_EQ(all.At(160, 75), kBlack);
  EXPECT_TRUE(all.At(70, 181).Near({64, 242, 0}));

  const Drawn fields = Draw(pdf, 72, [](TZaltoPDF& engine) { engine.SetRenderOptions(3, 1); });
  EXPECT_EQ(fields.At(80, 20), kRed);
  // With these options only the form field is left: the red half of its 40 points square, and
  // nothing of the page's content or of the other annotations.
  EXPECT_EQ(fields.picture.Ink(), 20 * 40);
}

TEST(PageContent, HostileContentEndsPromptlyAndTheRestIsDrawn) {
  TestPage page;
  page.Use("XObject", "Self", page.Form("/Self Do /Self Do"));
  // It restores more than it saved and leaves a clip of one point and two saves open. None of this
  // may reach the page, or the red square after it would be cut away.
  page.Use("XObject", "Open", page.Form("Q Q q 0 0 1 1 re W n q"));
  page.Use("XObject", "Bad", page.Stream("/Subtype/Image/Width 9/Height 9/Filter/DCTDecode", "no JPEG"));
  page.Use("Pattern", "Self", page.Tile("/Pattern cs /Self scn 0 0 9 9 re f", "/PaintType 1/BBox[0 0 9 9]"));
  page.Use("Pattern", "Huge", page.Tile("", "/PaintType 1/BBox[0 0 9999999 9999999]/XStep 1/YStep 1"));
  page.Use("ExtGState", "Self", "<</SMask<</S/Alpha/G " + page.Form("/Self gs") + ">>>>");
  // The second string must occur in the error. An empty one stands for no error at all; as every
  // text contains it, the check on emptiness below is what decides such a case.
  const std::pair<std::string, std::string> cases[] = {
      {"/Self Do", "Rendering exception: "},
      {"/Pattern cs /Self scn 0 0 50 50 re f", "Rendering exception: "},
      {"/Self gs", "Rendering exception: "},
      {"/Pattern cs /Huge scn 0 0 50 50 re f", "too large"},
      {"/Bad Do /Open Do", "Error rendering image"},
      {"/Open Do Tj (no font)Tj TJ d cm /Missing Do /Missing sh /Missing gs EMC ] >> ) q", ""},
  };
  for (const auto& [content, error] : cases) {
    // The content is followed by more restores than there are saves, which must do no harm to what
    // comes after.
    const Drawn drawn = Draw(page.Build("q " + content + " Q Q Q 1 0 0 rg 100 100 50 50 re f"));
    EXPECT_EQ(drawn.At(125, 125), kRed) << content;
    EXPECT_THAT(drawn.error, HasSubstr(error)) << content;
    EXPECT_EQ(drawn.error.empty(), error.empty()) << content;
  }
}

TEST(PageContent, FormsThatMultiplyTheirWorkStopThePageWithWhatWasDrawnSoFar) {
  // Twelve levels of forms, each drawing the next ten times: a trillion squares from a few kilobytes.
  TestPage page;
  std::string next = page.Form("0 0 1 rg 60 60 80 80 re f");
  for (int level = 0; level < 12; ++level) {
    std::string content;
    // The matrix leaves the point (100, 100) where it is, since 0.99 times 100 plus 1 is 100.
    // However deep the forms go, their squares close in on that point, so it is blue as soon as
    // one has been drawn.
    for (int i = 0; i < 10; ++i) content += "q .99 0 0 .99 1 1 cm /X Do Q ";
    next = page.Form(content, "/Resources<</XObject<</X " + next + ">>>>");
  }
  page.Use("XObject", "Forms", next);
  const auto start = std::chrono::steady_clock::now();
  const Drawn drawn = Draw(page.Build("1 0 0 rg 0 0 50 50 re f /Forms Do 0 1 0 rg 150 150 50 50 re f"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(drawn.At(25, 25), kRed);
  EXPECT_EQ(drawn.At(100, 100), (Rgb{0, 0, 255}));
  EXPECT_EQ(drawn.At(175, 175), kWhite);  // The page stopped before its last square.
  EXPECT_THAT(drawn.error, HasSubstr("too much work"));
}

TEST(PageContent, ContentTooLargeToBeHeldWholeDrawsAsIfItWere) {
  // Squares and text in a grid, and between them blanks, comments, strings left on the stack, long dictionaries and
  // inline images, so that tokens of every kind lie across every place where a window on the content may end.
  using Filler = std::string (*)(size_t);
  // Each filler may add no mark and must leave the state as it found it. The images are drawn
  // under a matrix of zeros, the comment ends with its carriage return, and strings and numbers
  // stay behind as operands that the next operator does not use.
  const Filler kFillers[] = {
      [](size_t n) { return std::string(n, ' '); },
      [](size_t n) { return "%" + std::string(n, '%') + "\r"; },
      [](size_t n) { return "(" + std::string(n, 's') + ") <" + std::string(n, 'a') + "> "; },
      [](size_t n) { return "/P<</S(" + std::string(n, '>') + ")/Q<<>>>>BDC EMC "; },
      [](size_t n) { return "q 0 0 0 0 cm BI/W 4/H 1/BPC 8/CS/G ID abcd" + std::string(n % 3, '\n') + " EI Q "; },
      [](size_t n) { return std::to_string(n) + " " + std::string(n % 700, '0') + "1 "; },
      [](size_t n) {  // Data that would paint the page if it were taken for content.
        std::string data;
        for (size_t i = 0; i < 4 * n; ++i) data += "0 0 400 200 re f ";
        // The width is the exact length of the data, so a reader that trusts the entries passes
        // over it whole.
        return "q 0 0 0 0 cm BI/W " + std::to_string(data.size()) + "/H 1/BPC 8/CS/G ID " + data + " EI Q ";
      },
  };
  // A fixed seed gives the same content on each run.
  std::mt19937 random(7);
  std::string plain = "BT ET ", padded = plain;
  // The limit counts the padded content only. The plain one receives the same text and squares in
  // the same order, and none of the padding.
  for (int i = 0; padded.size() < (size_t{15} << 20); ++i) {
    // Text, whose array holds blanks and adjustments of nothing between its strings where it is padded.
    const std::string place = std::to_string(i % 60 * 3 + 10) + " " + std::to_string(i / 60 % 60 * 3 + 10);
    const std::string text = "BT /F1 3 Tf 200 0 Td " + place + " Td [(A)";
    const std::string text_end = "(B)] TJ ET\n";
    const std::string square =
        std::to_string(i % 5 * .2) + " " + std::to_string(i * 7 % 11 * .1) + " 0 rg " + place + " 2 2 re f\n";
    // The blanks and the adjustments of 0 stand inside the array of TJ, so one operand may be
    // spread over as much as 300,000 bytes without moving a glyph.
    padded += text + std::string(random() % (i % 10 == 0 ? 300'000 : 9000), ' ') + "0 -0 " + text_end + square;
    plain += text + text_end + square;
    const size_t filler = random() % 6000;
    padded += kFillers[i % std::size(kFillers)](filler);
    if (i == 100) padded += "(" + std::string(size_t{3} << 20, 'l') + ") ";  // Longer than a window.
    if (i == 200) padded += "%" + std::string(size_t{3} << 20, 'c') + "\n";  // So is this comment.
  }
  const Drawn whole = Draw(OnePagePdf(plain, "/MediaBox[0 0 400 200]"));
  const Drawn read_on = Draw(OnePagePdf(padded, "/MediaBox[0 0 400 200]"));
  EXPECT_GT(whole.picture.Ink(), 2000);
  EXPECT_TRUE(read_on.picture == whole.picture);
  EXPECT_EQ(read_on.error, "");
}

TEST(PageContent, PageBoxesKeepToTheBoundsOfTheStandardAndTheMediaBox) {
  // A width is held to 14,400 points at most and 3 at least. A crop box is cut to the media box,
  // so the third case leaves 100 by 50, and one that lies wholly outside it is ignored. At 72 dpi
  // a point is a pixel.
  const struct {
    const char* entries;
    int width, height;
  } kCases[] = {
      {"/MediaBox[0 0 65536 100]", 14'400, 100},
      {"/MediaBox[0 0 0 0]", 3, 3},
      {"/MediaBox[0 0 100 100]/CropBox[-50 -50 1000000000 50]", 100, 50},
      {"/MediaBox[0 0 100 100]/CropBox[99.5 20 300 21]", 3, 3},
      {"/MediaBox[0 0 100 100]/CropBox[500 500 600 600]", 100, 100},
  };
  for (const auto& [entries, width, height] : kCases) {
    const Drawn drawn = Draw(OnePagePdf("", entries));
    EXPECT_EQ(drawn.picture.width, width) << entries;
    EXPECT_EQ(drawn.picture.height, height) << entries;
  }
}

// A path whose points lie outside the page or the clip still shows what its pen reaches into them: a wide line, a
// round or square cap, the spike of a miter join, under a matrix that shrinks the pen.
TEST(PageContent, APenReachesInFromPointsOutsideThePageAndTheClip) {
  struct Pixel {
    int x, y;
  };
  struct Case {
    const char* content;
    Pixel inked;  ///< A pixel that the pen darkens, in the page's coordinates at 72 dpi,
    Pixel blank;  ///< and one that nothing reaches.
  };
  const Case cases[] = {
      {"20 w 0 -8 m 200 -8 l S", {100, 0}, {100, 30}},
      {"20 w 1 J 100 -20 m 100 -6 l S", {100, 2}, {100, 30}},
      {"20 w 2 J 100 -20 m 100 -8 l S", {100, 0}, {100, 30}},
      {"10 w 30 M 95 -130 m 100 -30 l 105 -130 l S", {100, 30}, {150, 30}},  // The spike reaches up to 70.
      {"q 0.1 0 0 0.1 0 0 cm 200 w 0 -80 m 2000 -80 l S Q", {100, 0}, {100, 30}},
      {"q 0 100 200 100 re W n 20 w 0 92 m 200 92 l S Q", {100, 100}, {100, 130}},
      {"q 0 100 200 100 re W n 0 0 200 95 re f 20 w 0 0 200 92 re S Q", {150, 101}, {150, 130}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.content);
    const Drawn drawn = Draw(OnePagePdf(test.content));
    EXPECT_EQ(drawn.error, "");
    const auto at = [&](Pixel p) { return drawn.At(p.x, p.y); };
    // The wide tolerance allows for a pixel that the pen covers only in part; the blank one gets
    // no such allowance.
    EXPECT_TRUE(at(test.inked).Near({0, 0, 0}, 100)) << at(test.inked).red;
    EXPECT_TRUE(at(test.blank).Near({255, 255, 255}));
  }
}

}  // namespace
}  // namespace veldomark::test

// A free text's appearance follows what the annotation says it shows.
#include <gmock/gmock.h>

#include <cstring>
#include <functional>

#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"

namespace veldomark::test {
namespace {

constexpr int kContents = 102, kLeft = 105, kWidth = 107;

/// A note on a page of 200 points square whose appearance still shows "Stale picture", though its Contents say
/// "Old words". `form` goes into the catalog's AcroForm when given.
std::string StaleNote(std::string_view form = {}, std::string_view rect = "20 100 180 180") {
  PdfBuilder pdf;
  const std::string font = pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>");
  const std::string symbol = pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Symbol>>");
  const std::string stale = pdf.AddStream(
      "/Type/XObject/Subtype/Form/BBox[0 0 160 80]/Resources<</Font<</Helv " + font + "/Sym " + symbol + ">>>>",
      "BT /Helv 12 Tf 4 60 Td (Stale picture) Tj ET");
  const std::string note = pdf.Add("<</Type/Annot/Subtype/FreeText/Rect[" + std::string(rect) +
                                   "]/Contents(Old words)"
                                   "/DA(/Helv 12 Tf 0 0 0 rg)/C[1 1 .8]/BS<</W 1>>/AP<</N " +
                                   stale + ">>>>");
  if (!form.empty()) pdf.AddToCatalog("/AcroForm<<" + std::string(form) + ">>");
  pdf.AddPage("", "/Annots[" + note + "]");
  return pdf.Build();
}

/// y counts up from the bottom of the page, as in the file.
Rgb At(const Picture& picture, int x, int y) { return picture.At(x, picture.height - 1 - y); }

TEST(FreeTextRedraw, EveryChangeToWhatItShowsRedrawsIt) {
  struct Case {
    const char* what;
    std::function<int(TZaltoPDF&)> change;
    const char* shows;
    std::optional<Rgb> background;  ///< Near the box's lower left corner.
  };
  const Case kCases[] = {
      {"contents", [](TZaltoPDF& e) { return e.SetAnnotContents(1, u"Fresh (words) \\ here"); },
       "Fresh (words) \\ here", Rgb{255, 255, 204}},
      // Too long for the box, which grows down until the last line shows.
      {"long contents",
       [](TZaltoPDF& e) {
         return e.SetAnnotContents(1,
                                   u"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
                                   u"omicron pi rho sigma tau upsilon phi chi psi omega");
       },
       "chi psi omega", Rgb{255, 255, 204}},
      {"contents by tag", [](TZaltoPDF& e) { return e.SetAnnotStrProperty(1, kContents, u"Tagged words"); },
       "Tagged words", std::nullopt},
      {"background", [](TZaltoPDF& e) { return e.SetAnnotBorderColor(1, 0, 0, 1); }, "Old words", kBlue},
      {"markup style", [](TZaltoPDF& e) { return e.SetMarkupAnnotStyle(1, 0, 1, 0, 100); }, "Old words", kGreen},
      {"translucent", [](TZaltoPDF& e) { return e.SetMarkupAnnotStyle(1, 0, 1, 0, 50); }, "Old words",
       Rgb{128, 255, 128}},
      {"border", [](TZaltoPDF& e) { return e.SetAnnotBorderStyle(1, 6, 0, 0, 0); }, "Old words", kBlack},
      {"width", [](TZaltoPDF& e) { return e.SetAnnotDblProperty(1, kWidth, 120); }, "Old words", std::nullopt},
      // A move keeps the picture as it is.
      {"move", [](TZaltoPDF& e) { return e.SetAnnotDblProperty(1, kLeft, 10); }, "Stale picture", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TZaltoPDF engine;
    ASSERT_EQ(engine.LoadFromString(StaleNote(), u""), 1);
    ASSERT_EQ(c.change(engine), 1);
    const std::string saved = engine.SaveToString();
    EXPECT_TRUE(IsSoundPdf(saved));
    const std::string text = PdfText(saved);
    EXPECT_THAT(text, testing::HasSubstr(c.shows));
    EXPECT_EQ(text.find(std::string(c.shows) == "Stale picture" ? "Old" : "Stale"), text.npos) << text;
    const Picture poppler = PopplerPicture(saved), mutool = MutoolPicture(saved);
    EXPECT_GT(poppler.Ink(), 100);
    if (c.background) {
      EXPECT_TRUE(At(poppler, 22, 102).Near(*c.background, 40)) << At(poppler, 22, 102);
      EXPECT_TRUE(At(mutool, 22, 102).Near(*c.background, 40)) << At(mutool, 22, 102);
    }
  }
}

TEST(FreeTextRedraw, AMoveByAFractionKeepsThePicture) {
  // The moved box's width comes back from its new corners a little off in binary, but it is no resize.
  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(StaleNote({}, "10.1 100 120.7 180"), u""), 1);
  ASSERT_EQ(engine.SetAnnotDblProperty(1, kLeft, 19.1), 1);
  EXPECT_THAT(PdfText(engine.SaveToString()), testing::HasSubstr("Stale picture"));
}

TEST(FreeTextRedraw, FontsComeFromTheNoteOrTheForm) {
  // The note's own resources name Helv; the form's default resources a Courier as Cour; a text that neither has
  // takes a font of the form that has its characters.
  struct Case {
    const char* form;
    const char* default_appearance;
    std::u16string contents;
    const char* shows;
    bool installed;  ///< Drawn by an installed font, embedded.
  };
  const Case kCases[] = {
      {"", "/Helv 12 Tf 0 g", u"Own font", "Own font", false},
      {"/Fields[]/DR<</Font<</Cour<</Type/Font/Subtype/Type1/BaseFont/Courier>>>>>>", "/Cour 10 Tf 0 g", u"Form font",
       "Form font", false},
      {"/Fields[]/DR<</Font<<>>>>", "/Helv 12 Tf 0 g", u"Привет мир", "Привет мир", true},
      // Without a form, an installed font all the same.
      {"", "/Helv 12 Tf 0 g", u"Привет мир", "Привет мир", true},
      // The old appearance's other font has the characters that the one DA names lacks.
      {"", "/Helv 12 Tf 0 g", u"αβγ", "αβγ", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.shows);
    std::string pdf = StaleNote(c.form);
    pdf.replace(pdf.find("/Helv 12 Tf 0 0 0 rg"), 20, c.default_appearance);
    TZaltoPDF engine;
    ASSERT_EQ(engine.LoadFromString(pdf, u""), 1);
    EXPECT_EQ(engine.GetFreeTextMissingCharacters(1, c.contents), u"");
    ASSERT_EQ(engine.SetAnnotContents(1, c.contents), 1);
    const std::string saved = engine.SaveToString();
    EXPECT_TRUE(IsSoundPdf(saved));
    EXPECT_THAT(PdfText(saved), testing::HasSubstr(c.shows));
    EXPECT_THAT(MutoolText(saved), testing::HasSubstr(c.shows));
    EXPECT_EQ(saved.find("/FontFile") != saved.npos, c.installed);
  }
}

TEST(FreeTextRedraw, ItKeepsTheFontThatItsAppearanceShowedWhereDANamesAnother) {
  // As some writers make them: DA names a Courier, while the appearance draws a form that shows the text in
  // Helvetica.
  PdfBuilder pdf;
  const std::string helvetica = pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>");
  const std::string courier = pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Courier/Encoding/WinAnsiEncoding>>");
  const std::string inner =
      pdf.AddStream("/Type/XObject/Subtype/Form/BBox[0 0 160 80]/Resources<</Font<</Helv " + helvetica + ">>>>",
                    "BT /Helv 12 Tf 4 60 Td (text comment) Tj ET");
  const std::string outer = pdf.AddStream(
      "/Type/XObject/Subtype/Form/BBox[0 0 160 80]/Resources<</XObject<</Inner " + inner + ">>>>", "/Inner Do");
  const std::string note =
      pdf.Add("<</Type/Annot/Subtype/FreeText/Rect[20 100 180 180]/Contents(text comment)/DA(/Cour 12 Tf)/AP<</N " +
              outer + ">>>>");
  pdf.AddToCatalog("/AcroForm<</Fields[]/DR<</Font<</Cour " + courier + "/Helv " + helvetica + ">>>>>>");
  pdf.AddPage("", "/Annots[" + note + "]");
  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(pdf.Build(), u""), 1);
  ASSERT_EQ(engine.SetAnnotContents(1, u"comment text"), 1);
  const std::string saved = engine.SaveToString();
  EXPECT_THAT(PdfText(saved), testing::HasSubstr("comment text"));
  const std::string fonts = OutputOnPdf(saved, {"pdffonts", "{}"});
  EXPECT_THAT(fonts, testing::HasSubstr("Helvetica"));
  EXPECT_THAT(fonts, testing::Not(testing::HasSubstr("Courier"))) << "DA's font would be wider";
}

TEST(FreeTextRedraw, WhatItsFontLacksIsDrawnInAFaceLikeIt) {
  // The note shows Times; "Ő" is not in its encoding.
  std::string pdf = StaleNote();
  pdf.replace(pdf.find("/BaseFont/Helvetica"), 19, "/BaseFont/Times-Italic");
  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(pdf, u""), 1);
  ASSERT_EQ(engine.SetAnnotContents(1, u"Ősz"), 1);
  const std::string saved = engine.SaveToString();
  EXPECT_THAT(PdfText(saved), testing::HasSubstr("Ősz"));
  const std::string fonts = OutputOnPdf(saved, {"pdffonts", "{}"});
  EXPECT_THAT(fonts, testing::HasSubstr("Roman-Italic")) << "a serif italic, as the note's own font";
  EXPECT_THAT(fonts, testing::Not(testing::HasSubstr("Sans")));
}

TEST(FreeTextRedraw, ItNamesTheCharactersThatNoFontCanDraw) {
  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(StaleNote(), u""), 1);
  EXPECT_EQ(engine.GetFreeTextMissingCharacters(1, u"Plain words"), u"");
  EXPECT_EQ(engine.GetFreeTextMissingCharacters(1, u"Private \U0010FFFD use"), u"\U0010FFFD");
  EXPECT_EQ(engine.GetAnnotStrProperty(1, kContents), u"Old words") << "asking changes nothing";
  EXPECT_THAT(PdfText(engine.SaveToString()), testing::HasSubstr("Stale picture"));
}

TEST(FreeTextRedraw, BoxesGrowRatherThanLoseText) {
  constexpr int kHeight = 108;
  // A typewriter's text, which does not wrap, widens the box; another's wraps and deepens it.
  struct Case {
    bool typewriter;
    const char* text;
  };
  for (const Case& c : {Case{true, "words too long for it"},
                        Case{false, "words too long for it, words too long for it, and more of them"}}) {
    SCOPED_TRACE(c.text);
    std::string pdf = StaleNote();
    if (c.typewriter) pdf.replace(pdf.find("/Subtype/FreeText"), 17, "/Subtype/FreeText/IT/FreeTextTypewriter");
    TZaltoPDF engine;
    ASSERT_EQ(engine.LoadFromString(pdf, u""), 1);
    ASSERT_EQ(engine.SetAnnotDblProperty(1, kWidth, 60), 1);
    ASSERT_EQ(engine.SetAnnotContents(1, std::u16string(c.text, c.text + std::strlen(c.text))), 1);
    EXPECT_EQ(engine.GetAnnotDblProperty(1, kWidth) > 60, c.typewriter);
    EXPECT_EQ(engine.GetAnnotDblProperty(1, kHeight) > 80, !c.typewriter);
    EXPECT_NEAR(engine.GetAnnotDblProperty(1, kLeft), 20, 1e-9);
    const std::string saved = engine.SaveToString();
    EXPECT_TRUE(IsSoundPdf(saved));
    EXPECT_THAT(PdfText(saved), testing::HasSubstr(c.text));
  }
}

TEST(FreeTextRedraw, ALineThatFitsWithinTheBorderStaysOneLine) {
  // "World Hello" in 12-point Helvetica is 62 points wide: 67 points less a border of 1 on each side hold it, though
  // not with a padding too. A line wider than that still wraps.
  struct Case {
    const char16_t* text;
    const char* shows;
  };
  for (const Case& c : {Case{u"World Hello", "World Hello"}, Case{u"World Hello World", "World Hello\nWorld"}}) {
    SCOPED_TRACE(c.shows);
    TZaltoPDF engine;
    ASSERT_EQ(engine.LoadFromString(StaleNote({}, "20 100 87 180"), u""), 1);
    ASSERT_EQ(engine.SetAnnotContents(1, c.text), 1);
    EXPECT_NEAR(engine.GetAnnotDblProperty(1, kWidth), 67, 1e-9);
    const std::string saved = engine.SaveToString();
    EXPECT_TRUE(IsSoundPdf(saved));
    EXPECT_THAT(OutputOnPdf(saved, {"pdftotext", "-enc", "UTF-8", "{}", "-"}), testing::HasSubstr(c.shows));
  }
}

TEST(FreeTextRedraw, OwnNotesKeepTheirTurnedText) {
  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(OnePagePdf(""), u""), 1);
  ASSERT_GT(engine.AddFreeTextAnnotation(20, 190, 60, 160, u"Turned words", 90, 0), 0);
  ASSERT_EQ(engine.SetAnnotContents(1, u"Other words"), 1);
  const std::string saved = engine.SaveToString();
  EXPECT_TRUE(IsSoundPdf(saved));
  const std::string bbox = OutputOnPdf(saved, {"pdftotext", "-bbox", "{}", "-"});
  EXPECT_THAT(bbox, testing::HasSubstr(">Other<"));
  // Turned a quarter, the word is higher than wide.
  const size_t at = bbox.find(">Other<");
  const std::string line = bbox.substr(bbox.rfind("<word", at), at - bbox.rfind("<word", at));
  double x0, y0, x1, y1;
  ASSERT_EQ(std::sscanf(line.c_str(), "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0, &x1, &y1),
            4);
  EXPECT_GT(y1 - y0, x1 - x0);
}

// An old appearance whose few kilobytes decode to a gigabyte is read no further than a page reads of its content to
// learn its look.
TEST(FreeTextRedraw, ReadsNoMoreOfTheOldAppearanceThanAPageOfItsContent) {
  constexpr long kMostKilobytes = 320 << 10;  // Read whole, the appearance took over 1 GB.
  constexpr double kMostSeconds = 3;
  const std::string file = TestFile("free_text_appearance_of_a_gigabyte.pdf");
  const ChildCost cost = CostInChild([&] {
    TZaltoPDF engine;
    if (engine.LoadFromString(file, u"") != 1 || engine.SelectPage(1) != 1) return 2;
    if (engine.SetAnnotContents(1, u"Eton") != 1) return 3;
    return engine.SaveToString().find("(Eton)") != std::string::npos ? 0 : 4;
  });
  EXPECT_EQ(cost.exit_code, 0);
  if (kMeasuresMemory) {
    EXPECT_LT(cost.peak_kilobytes, kMostKilobytes);
  }
  EXPECT_LT(cost.seconds, kMostSeconds * kSanitizerSlowdown);
}

}  // namespace
}  // namespace veldomark::test

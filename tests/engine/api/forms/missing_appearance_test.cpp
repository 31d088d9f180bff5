// Fields that leave their appearance to the viewer are drawn and read as if it had been written, and yet the file
// stays as it was.
#include <gmock/gmock.h>

#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"

namespace veldomark::test {
namespace {

/// A page of 200 points square whose form holds the widgets, given as the inside of their dictionaries.
std::string FormPdf(const std::vector<std::string>& widgets, std::string_view form_entries = {},
                    std::string_view content = {}) {
  PdfBuilder pdf;
  const std::string helvetica = pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>");
  const std::string dingbats = pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/ZapfDingbats>>");
  std::string list;
  for (const std::string& entries : widgets) list += pdf.Add("<</Type/Annot/Subtype/Widget" + entries + ">>") + " ";
  pdf.AddToCatalog("/AcroForm<</Fields[" + list + "]/DA(/Helv 0 Tf 0 g)/DR<</Font<</Helv " + helvetica + "/ZaDb " +
                   dingbats + ">>>>" + std::string(form_entries) + ">>");
  pdf.AddPage(content, "/Annots[" + list + "]");
  return pdf.Build();
}

int Count(std::string_view text, std::string_view part) {
  int count = 0;
  for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
  return count;
}

struct Loaded {
  TZaltoPDF engine;

  explicit Loaded(const std::string& pdf) {
    UseExternalRenderer(engine);
    EXPECT_EQ(engine.LoadFromString(pdf, u""), 1);
  }
  std::string Text() {
    const std::u16string text = engine.GetPageText(7);
    std::string utf8;
    for (const char16_t unit : text) utf8 += unit < 0x80 ? static_cast<char>(unit) : '?';
    return utf8;
  }
};

TEST(MissingAppearance, FieldsAreDrawnFromTheirValuesAndLooks) {
  // The share of the ink that may differ from the nearer judge. The judges size a check mark each their own way.
  const std::pair<const char*, double> kWidgets[] = {
      {"/FT/Tx/T(name)/V(Hello form)/DA(/Helv 12 Tf 0 0 1 rg)/Rect[20 150 180 175]/MK<</BC[1 0 0]/BG[1 1 .8]>>"
       "/BS<</W 2>>",
       0.1},
      {"/FT/Tx/T(comb)/Ff 16777216/MaxLen 5/V(ABCDE)/DA(/Helv 12 Tf 0 g)/Q 1/Rect[20 110 180 135]"
       "/MK<</BC[0 0 1]>>/BS<</W 1>>",
       0.1},
      {"/FT/Tx/T(right)/V(Right side)/DA(/Helv 10 Tf 0 .5 0 rg)/Q 2/Rect[20 70 180 95]/MK<</BG[.9 .9 .9]>>"
       "/BS<</W 0>>",
       0.1},
      {"/FT/Ch/Ff 131072/T(combo)/V(Two)/Opt[(One)(Two)]/DA(/Helv 11 Tf 0 g)/Rect[60 20 180 45]", 0.1},
      {"/FT/Btn/T(check)/V/Yes/AS/Yes/DA(/ZaDb 0 Tf 0 g)/Rect[20 20 40 40]/MK<</CA(4)>>", 0.4},
  };
  for (const auto& [widget, tolerance] : kWidgets) {
    SCOPED_TRACE(widget);
    const std::string pdf = FormPdf({widget});
    Loaded loaded(pdf);
    const Picture ours = EnginePicture(loaded.engine, 1, 144);
    EXPECT_GT(ours.Ink(), 100);
    const double to_judges =
        std::min(InkDifference(ours, MutoolPicture(pdf, 1, 144)), InkDifference(ours, PopplerPicture(pdf, 1, 144)));
    EXPECT_LT(to_judges, tolerance);
  }
}

TEST(MissingAppearance, ACheckBoxWhoseStateHasNoAppearanceIsDrawnFromItsColoursOnOrOff) {
  // As a file that names its on state by an empty dictionary and draws neither state.
  const std::string look = "/FT/Btn/DA(/ZaDb 10 Tf 0 g)/Rect[20 20 60 60]/MK<</BC[1 0 0]/BG[1 1 .6]/CA(4)>>/BS<</W 2>>";
  const std::pair<const char*, std::string> kWidgets[] = {
      {"off, no appearance", "/T(a)/V/Off/AS/Off" + look},
      {"off, states without streams", "/T(b)/V/Off/AS/Off/AP<</N<</Yes<<>>>>>>" + look},
      {"on, states without streams", "/T(c)/V/Yes/AS/Yes/AP<</N<</Yes<<>>>>>>" + look},
  };
  for (const auto& [name, widget] : kWidgets) {
    SCOPED_TRACE(name);
    // With the flag on, as in the files that leave their fields to viewers, the judges draw what the file lacks.
    const std::string pdf = FormPdf({widget}, "/NeedAppearances true");
    Loaded loaded(pdf);
    const Picture ours = EnginePicture(loaded.engine, 1, 144);
    EXPECT_GT(ours.Ink(), 1000);
    const double to_judges =
        std::min(InkDifference(ours, MutoolPicture(pdf, 1, 144)), InkDifference(ours, PopplerPicture(pdf, 1, 144)));
    EXPECT_LT(to_judges, 0.4);
  }
}

TEST(MissingAppearance, ACheckBoxTurnedOnOrOffGetsTheAppearancesThatItsStatesLacked) {
  // Its states are named by empty dictionaries: a reader that keeps to the file's appearances would show it empty.
  const std::string widget =
      "/FT/Btn/T(c)/V/Off/AS/Off/AP<</N<</Yes<<>>>>>>/DA(/ZaDb 10 Tf 0 g)/Rect[20 20 60 60]/MK<</BC[1 0 0]/CA(4)>>";
  for (const auto& [value, checked] : {std::pair{u"Yes", true}, std::pair{u"Off", false}}) {
    SCOPED_TRACE(checked);
    Loaded loaded(FormPdf({widget}, "/NeedAppearances true"));
    ASSERT_EQ(loaded.engine.SetFormFieldValue(1, value), 1);
    const std::string saved = loaded.engine.SaveToString();
    EXPECT_TRUE(IsSoundPdf(saved));
    const Picture ours = EnginePicture(loaded.engine, 1, 144), judge = MutoolPicture(saved, 1, 144);
    EXPECT_GT(judge.Ink(), checked ? 1000 : 100) << "the saved box is drawn, its border and any mark";
    EXPECT_LT(InkDifference(ours, judge), 0.4);
  }
}

TEST(MissingAppearance, TheValueIsReadAndTheFileIsLeftAlone) {
  const std::string pdf = FormPdf({"/FT/Tx/T(a)/V(Typed value)/DA(/Helv 12 Tf 0 g)/Rect[20 150 180 175]",
                                   "/FT/Tx/T(b)/V(Stale)/DA(/Missing 12 Tf 0 g)/Rect[20 100 180 125]"
                                   "/AP<</N 7 0 R>>"},
                                  "/NeedAppearances true");
  Loaded loaded(pdf);
  EXPECT_GT(EnginePicture(loaded.engine).Ink(), 100);
  EXPECT_THAT(loaded.Text(), testing::AllOf(testing::HasSubstr("Typed value"), testing::HasSubstr("Stale")));
  // Neither an appearance, nor a font, nor any other object has been added; the old appearance stays.
  const std::string saved = loaded.engine.SaveToString();
  EXPECT_THAT(saved, testing::HasSubstr("/Size 11\n"));
  EXPECT_EQ(Count(saved, "/AP"), 1);
  EXPECT_EQ(Count(saved, "/BaseFont"), 3);
  EXPECT_EQ(Count(saved, "/TI"), 0);
}

// A list box shows its options whether or not one of them is chosen, and the page's own text stays beside them.
TEST(MissingAppearance, ListAndComboBoxesShowTheirOptionsBesideThePageText) {
  const std::string heading = "BT /F1 14 Tf 20 180 Td (Test Form) Tj ET";
  const std::string list = "/FT/Ch/T(list)/Opt[(Apple)(Banana)(Cherry)]/DA(/Helv 0 Tf 0 g)/Rect[20 90 120 170]";
  const std::string combo =
      "/FT/Ch/Ff 131072/T(combo)/Opt[(Red)(Green)]/V(Green)/DA(/Helv 0 Tf 0 g)/Rect[20 40 120 60]";
  const std::pair<const char*, std::string> cases[] = {
      {"nothing chosen", list},
      {"one chosen", list + "/V(Cherry)"},
      {"options as pairs",
       "/FT/Ch/T(list)/Opt[[(a)(Apple)][(b)(Banana)][(c)(Cherry)]]/DA(/Helv 12 Tf 0 g)"
       "/Rect[20 90 120 170]"},
  };
  for (const auto& [name, list_box] : cases) {
    SCOPED_TRACE(name);
    const std::string pdf = FormPdf({list_box, combo}, {}, heading);
    Loaded loaded(pdf);
    const std::string text = loaded.Text();
    for (const char* word : {"Test Form", "Apple", "Banana", "Cherry", "Green"}) {
      EXPECT_THAT(text, testing::HasSubstr(word));
      EXPECT_THAT(PdfText(pdf), testing::HasSubstr(word));
    }
  }
}

TEST(MissingAppearance, AnEmptyFieldWithoutAppearanceShowsNothing) {
  Loaded loaded(FormPdf({"/FT/Tx/T(a)/DA(/Helv 12 Tf 0 g)/Rect[20 150 180 175]/MK<</BC[1 0 0]>>"}));
  EXPECT_EQ(EnginePicture(loaded.engine).Ink(), 0);
}

}  // namespace
}  // namespace veldomark::test

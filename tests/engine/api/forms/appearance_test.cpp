/*
 * Checks what fields look like once drawn, by saving the document, rendering it or extracting its
 * text with outside tools, and comparing pixels and strings. Settings such as alignment or text
 * size stay on the field, so later steps of a test build on earlier ones. InkBox turns a picture
 * into limits measured from the bottom left, which lets expectations use the coordinates of the
 * field bounds. Fields made by Add start at x 10 and take their top from its third argument, and
 * the expected positions follow from that.
 */
#include "tests/engine/api/forms/form_fixture.h"

namespace veldomark::test {
namespace {

/// The first and last column, and the lowest and highest row, that are not white.
struct InkBox {
  int left = INT_MAX, right = -1, bottom = INT_MAX, top = -1;

  explicit InkBox(const Picture& page) {
    for (int y = 0; y < page.height; ++y) {
      for (int x = 0; x < page.width; ++x) {
        // Picture rows run downwards while y runs upwards: in a picture 200 rows high, y 0 reads
        // row 199. The tolerance keeps the faintest edge smoothing from widening the box.
        if (page.At(x, page.height - 1 - y).Near(kWhite, 60)) continue;
        left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
      }
    }
  }
};

TEST_F(FormTest, ShowsValuesInAnyScript) {
  const int text = Add(u"text", kText, 190, 180);
  const std::pair<std::u16string, std::string> values[] = {
      {u"Œuvre à 5 €", "Œuvre à 5 €"}, {u"Привет Łódź", "Привет Łódź"}, {u"日本語", "日本語"}, {u"Ещё", "Ещё"}};
  for (const auto& [wide, utf8] : values) {
    pdf_.SetFormFieldValue(text, wide);
    EXPECT_EQ(PdfText(Saved()), utf8);
    EXPECT_NEAR(InkBox(Page()).bottom, 175, 2) << utf8;
  }
  EXPECT_EQ(pdf_.GetFormFieldFontName(text), u"Helvetica");
}

TEST_F(FormTest, ShowsWhatItsFontLacksInAFaceOfItsKind) {
  constexpr int kCourier = 0, kHelvetica = 4, kTimes = 8;
  const struct {
    int font;
    const char* kind;
  } cases[] = {{kTimes, "Serif|Roman"}, {kCourier, "Mono"}, {kHelvetica, "Sans"}};
  for (const auto& [font, kind] : cases) {
    Load(OnePagePdf(""));
    const int text = Add(u"text", kText, 190, 180);
    ASSERT_EQ(pdf_.SetFormFieldStandardFont(text, font), 1);
    pdf_.SetFormFieldValue(text, u"Привет");
    const std::string saved = Saved();
    EXPECT_EQ(PdfText(saved), "Привет");
    const std::string fonts = OutputOnPdf(saved, {"pdffonts", "{}"});
    EXPECT_THAT(fonts, testing::ContainsRegex(kind)) << fonts;
    if (font != kHelvetica) {
      EXPECT_THAT(fonts, Not(HasSubstr("Sans"))) << fonts;
    }
  }
}

TEST_F(FormTest, HidesAPasswordAndShowsAFormattedValue) {
  const int text = Add(u"text", kText, 190);
  // In this mode the part after the bar is shown and the part before it is stored, so 12.5 is read
  // back while the page has 12,50 €.
  pdf_.SetFormFieldFormatMode(15);
  pdf_.SetFormFieldValue(text, u"12.5|12,50 €");
  EXPECT_EQ(pdf_.GetFormFieldValue(text), u"12.5");
  EXPECT_EQ(PdfText(Saved()), "12,50 €");

  pdf_.SetFormFieldTextFlags(text, 0, 1, 0, 0, 0);
  pdf_.SetFormFieldValue(text, u"sésame");
  // One asterisk stands for each character, not each byte: sésame has six characters but seven
  // bytes in UTF-8.
  EXPECT_EQ(PdfText(Saved()), "******");
  EXPECT_EQ(pdf_.GetFormFieldValue(text), u"sésame");
}

TEST_F(FormTest, OnlyTheCallersValueHasADisplayPart) {
  const int text = Add(u"text", kText, 190);
  pdf_.SetFormFieldValue(text, u"A|B|C");
  EXPECT_EQ(pdf_.GetFormFieldValue(text), u"A|B|C");
  pdf_.SetFormFieldFormatMode(15);
  // Cutting the stored value to its length keeps its characters, bars included.
  pdf_.SetFormFieldMaxLen(text, 4);
  EXPECT_EQ(pdf_.GetFormFieldValue(text), u"A|B|");
  EXPECT_EQ(PdfText(Saved()), "A|B|");
}

TEST_F(FormTest, AlignsTurnsAndFitsText) {
  const int text = Add(u"text", kText, 190, 100, 20);
  pdf_.SetFormFieldValue(text, u"HHH");
  EXPECT_NEAR(InkBox(Page()).left, 12, 1);
  pdf_.SetFormFieldAlignment(text, 1);
  // The field spans x 10 to 110, so centred ink has limits that add up to twice 60, whatever the
  // width of the text.
  EXPECT_NEAR(InkBox(Page()).left + InkBox(Page()).right, 120, 2);
  pdf_.SetFormFieldAlignment(text, 2);
  EXPECT_NEAR(InkBox(Page()).right, 107, 1);

  pdf_.SetFormFieldBounds(text, 10, 190, 20, 100);
  EXPECT_EQ(pdf_.SetFormFieldRotation(text, 45), 0);
  pdf_.SetFormFieldRotation(text, -270);
  EXPECT_EQ(pdf_.GetFormFieldRotation(text), 90);
  // The right alignment set above still holds and the turned text runs upwards, so its end lies
  // just under the top edge at 190.
  EXPECT_NEAR(InkBox(Page()).top, 187, 1);

  // Size 0 fits the text to the field: twenty letters must go into the length of 100, from y 90 to
  // 190. As they end at the top, they begin near 92.
  pdf_.SetFormFieldTextSize(text, 0);
  pdf_.SetFormFieldValue(text, u"HHHHHHHHHHHHHHHHHHHH");
  EXPECT_NEAR(InkBox(Page()).bottom, 92, 1);

  pdf_.SetFormFieldRotation(text, 0);
  pdf_.SetFormFieldBounds(text, 10, 190, 60, 40);
  pdf_.SetFormFieldTextFlags(text, 1, 0, 0, 0, 0);
  pdf_.SetFormFieldValue(text, u"one two three four five six seven eight\nnine");
  EXPECT_EQ(PdfText(Saved()), "one two three four five six seven eight nine");
  // The size is still 0, so the wrapped lines must shrink until the last one stays above the lower
  // edge at 190 - 40 = 150.
  EXPECT_GT(InkBox(Page()).bottom, 150);
}

TEST_F(FormTest, CentresAPushButtonsCaptionWhateverItsAlignment) {
  const int button = Add(u"button", kPushButton, 190, 120, 40);  // Spans x 10 to 130 and y 150 to 190.
  for (const double size : {12.0, 0.0}) {
    pdf_.SetFormFieldTextSize(button, size);
    for (const std::u16string caption : {u"OK", u"ENVOYER"}) {
      pdf_.SetFormFieldCaption(button, caption);
      for (const int alignment : {0, 2}) {
        pdf_.SetFormFieldAlignment(button, alignment);
        // Capitals stand on the baseline, so their ink is centred as the caption's cap height is.
        const InkBox ink(MutoolPicture(Saved(), 1));
        // The centre is x 70 and y 170, and comparing sums with 140 and 340 avoids halving. Both
        // alignments must give it, because a push button's caption ignores that setting.
        EXPECT_NEAR(ink.left + ink.right, 140, 3) << size << " " << alignment;
        EXPECT_NEAR(ink.bottom + ink.top, 340, 3) << size << " " << alignment;
      }
    }
  }
}

TEST_F(FormTest, DrawsCombCellsButNotAbsurdlyMany) {
  const int text = Add(u"text", kText, 190, 100, 20);
  pdf_.SetFormFieldBorderStyle(text, 2, 0, 0, 0);
  pdf_.SetFormFieldBorderColor(text, 1, 0, 0);
  pdf_.SetFormFieldMaxLen(text, 4);
  pdf_.SetFormFieldComb(text, 1);
  pdf_.SetFormFieldValue(text, u"ab");
  EXPECT_EQ(PdfText(Saved()), "a b");
  // Four cells of 25 put dividers at x 35, 60 and 85, drawn in the border colour.
  EXPECT_EQ(ColorAt(Page(), 85, 180), kRed);

  pdf_.SetFormFieldMaxLen(text, INT_MAX);
  // With INT_MAX as the length no divider may be drawn here, so the spot of the third one is white
  // once the appearance is rebuilt.
  pdf_.UpdateAppearanceStream(text);
  EXPECT_EQ(ColorAt(Page(), 85, 180), kWhite);
}

TEST_F(FormTest, ShowsTheChosenOptions) {
  const int choice = Add(u"choice", kChoice, 190, 100, 40);
  const std::pair<std::u16string, std::u16string> options[] = {
      {u"1", u"un"}, {u"11", u"onze"}, {u"3", u"trois"}, {u"4", u"quatre"}, {u"5", u"cinq"}};
  for (const auto& [value, text] : options) pdf_.AddFormFieldChoiceSub(choice, value, text);
  pdf_.SetFormFieldValue(choice, u"11");
  EXPECT_EQ(PdfText(Saved()), "onze");
  pdf_.SetFormFieldChoiceType(choice, 4);
  pdf_.SetFormFieldValue(choice, u"typed");
  EXPECT_EQ(PdfText(Saved()), "typed");

  pdf_.SetFormFieldChoiceType(choice, 3);
  pdf_.SetFormFieldValue(choice, u"11\r5");
  // 11 and 5 are the options at 1 and 4, counted from 0. The list is scrolled to put the first
  // chosen one on top, hence TI 1, and three rows fit into the height of 40, so cinq is out of
  // sight.
  EXPECT_EQ(PdfText(Saved()), "onze trois quatre");
  EXPECT_THAT(Source(choice), HasSubstr("/TI1"));
  EXPECT_TRUE(ColorAt(Page(), 100, 184).Near({153, 193, 218}));
  EXPECT_EQ(ColorAt(Page(), 100, 172), kWhite);
}

TEST_F(FormTest, EditsTheDefaultAppearanceByWholeOperators) {
  Load(ForeignForm());
  EXPECT_EQ(pdf_.GetFormFieldFontName(kName), u"Times-Roman");
  EXPECT_EQ(pdf_.GetFormFieldColor(kName, 1), 1);
  EXPECT_EQ(pdf_.SetFormFieldColor(kName, 1.5, 0, 0), 0);
  EXPECT_EQ(pdf_.SetFormFieldColorSep(kName, u"Spot", 0.5), 0);
  pdf_.AddSeparationColor(u"Spot", 1, 0, 0, 0, 0);
  EXPECT_EQ(pdf_.SetFormFieldColorSep(kName, u"Spot", 0.5), 1);
  EXPECT_EQ(pdf_.GetFormFieldColor(kName, 3), 0.5);
  pdf_.SetFormFieldColor(kName, 0, 0.25, 1);
  pdf_.SetFormFieldTextSize(kName, 8.5);
  // Source gives the text without spaces, so this is 8.5 Tf followed by 0 0.25 1 rg. The tint set
  // before is replaced as a whole operator, and the resource name Georgia stays.
  EXPECT_THAT(Source(kName), HasSubstr("/DA(/Georgia8.5Tf00.251rg)"));
  pdf_.SetFormFieldStandardFont(kName, 1);
  EXPECT_EQ(pdf_.GetFormFieldFontName(kName), u"Courier-Bold");
  EXPECT_EQ(pdf_.GetFormFieldTextSize(kTurned), 10);

  EXPECT_EQ(pdf_.SetFormFieldBackgroundColorSep(kName, u"Spot", 1), 1);
  EXPECT_LT(ColorAt(Page(), 60, 170).red, 60);
  pdf_.SetFormFieldBackgroundColorGray(kName, 0);
  EXPECT_EQ(ColorAt(Page(), 60, 170), kBlack);
}

TEST_F(FormTest, DrawsEachBorderStyle) {
  const int text = Add(u"text", kText, 190, 100, 40);
  pdf_.SetFormFieldBorderColor(text, 1, 0, 0);
  pdf_.SetFormFieldBackgroundColor(text, 0, 0, 1);
  // Along the middle: the top edge, just inside it, just inside the bottom edge, and that edge.
  const std::vector<Rgb> expected[] = {{kRed, kBlue, kBlue, kRed},
                                       {kBlue, kBlue, kBlue, kRed},
                                       {kRed, kWhite, {0, 0, 178}, kRed},
                                       {kRed, {127, 127, 127}, {178, 178, 178}, kRed},
                                       {kBlue, kBlue, kBlue, kRed}};
  for (int style = 0; style < 5; ++style) {
    // For style 1 a dash of 100 lies over the middle of the bottom edge and a gap of 100 over that
    // of the top edge, so the samples differ: red below, background above.
    pdf_.SetFormFieldBorderStyle(text, 2, style, 100, 100);
    EXPECT_EQ(pdf_.GetFormFieldBorderStyle(text), style);
    EXPECT_EQ(pdf_.GetFormFieldBorderProperty(text, 3), style == 1 ? 100 : 0);
    const Picture page = Page();
    int row = 0;
    for (const int y : {189, 186, 153, 150}) {
      EXPECT_TRUE(ColorAt(page, 60, y).Near(expected[style][row++])) << style << " at " << y << ColorAt(page, 60, y);
    }
  }
}

TEST_F(FormTest, LeavesAppearancesToViewersWhenTheFormSaysSo) {
  EXPECT_EQ(pdf_.GetNeedAppearances(), 0);
  const int text = Add(u"text", kText, 190);
  EXPECT_EQ(pdf_.GetNeedAppearances(), 103);
  pdf_.SetFormFieldValue(text, u"old");
  pdf_.SetNeedAppearances(1);
  EXPECT_EQ(pdf_.GetNeedAppearances(), 101);
  // While viewers are told to draw, a new value is stored without touching the appearance, and
  // withdrawing the flag does not redraw either. The old text therefore stays until the explicit
  // update.
  pdf_.SetFormFieldValue(text, u"new");
  pdf_.SetNeedAppearances(0);
  EXPECT_EQ(PdfText(Saved()), "old");
  pdf_.UpdateAppearanceStream(text);
  EXPECT_EQ(PdfText(Saved()), "new");
}

TEST_F(FormTest, ChecksThatAreStyledBeforeTheyAreSizedShowTheirMarks) {
  // The field has no bounds yet when it gets its style, value and colour, so these must outlast
  // saving and take effect when the bounds arrive.
  const int box = pdf_.NewFormField(u"box", kCheckbox);
  pdf_.SetFormFieldCheckStyle(box, 6, 2);
  pdf_.SetFormFieldValue(box, u"Yes");
  pdf_.SetFormFieldColor(box, 1, 0, 0);
  Load(Saved());
  pdf_.SetFormFieldBounds(box, 10, 190, 100, 20);
  EXPECT_EQ(ColorAt(Page(), 100, 180), kRed);

  std::vector<Picture> seen;
  for (int style = 0; style <= 8; ++style) {
    EXPECT_EQ(pdf_.SetFormFieldCheckStyle(box, style, 1), 1);
    EXPECT_EQ(pdf_.GetFormFieldCheckStyle(box), style);
    const Picture on = Page();
    EXPECT_THAT(seen, Not(testing::Contains(on))) << style;
    EXPECT_EQ(on.Ink() == 0, style == 8);
    seen.push_back(on);
  }
  EXPECT_EQ(pdf_.SetFormFieldCheckStyle(Add(u"text", kText, 100), 1, 1), 0);
}

TEST_F(FormTest, AWidgetWithoutCaptionHasTheMarkOfItsKind) {
  struct Case {
    std::string field;  ///< The inside of the field's dictionary, which is also its widget unless it has a kid.
    // An absent value merges field and widget into one dictionary; an empty string still makes a
    // separate kid, with no mark entries of its own.
    std::optional<std::string> kid;  ///< The inside of its one widget's.
    int style;
  };
  // 49152 is 32768 + 16384, the flags of a radio button that cannot be switched off by a click,
  // and 65536 marks a push button.
  const Case cases[] = {
      {"/FT/Btn", {}, 1},
      {"/FT/Btn/MK<</BC[0 0 0]>>", {}, 1},
      {"/FT/Btn/MK<</CA(8)>>", {}, 0},
      {"/FT/Btn/MK<</CA()>>", {}, 8},
      {"/FT/Btn/Ff 49152", "", 2},
      {"/FT/Btn/Ff 49152", "/MK<</CA(u)>>", 5},
      {"/FT/Btn/Ff 65536", {}, 8},  // A push button shows no mark.
  };
  PdfBuilder pdf;
  std::string fields;
  const std::string widget = "/Subtype/Widget/Rect[0 0 20 20]";
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "/T(f" + std::to_string(i) + ")";
    if (!cases[i].kid) {
      fields += pdf.Add("<<" + name + widget + cases[i].field + ">>") + " ";
      continue;
    }
    // Field and kid refer to each other, so the field's number must be reserved before the kid is
    // written.
    const std::string field = pdf.Reserve();
    const std::string kid = pdf.Add("<<" + widget + "/Parent " + field + *cases[i].kid + ">>");
    pdf.Set(field, "<<" + name + cases[i].field + "/Kids[" + kid + "]>>");
    fields += field + " ";
  }
  pdf.AddPage("");
  pdf.AddToCatalog("/AcroForm<</Fields[" + fields + "]>>");
  const std::string file = pdf.Build();
  ASSERT_TRUE(IsSoundPdf(file));
  Load(file);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(pdf_.GetFormFieldCheckStyle(static_cast<int>(i) + 1), cases[i].style) << cases[i].field;
  }
}

TEST_F(FormTest, RestylingOneRadioButtonKeepsItsStateAndItsNeighbours) {
  Load(ForeignForm());
  const Picture before = Page();
  const int red = pdf_.GetFormFieldKidTempIndex(kColour, 1);
  pdf_.SetFormFieldCheckStyle(red, 2, 1);
  EXPECT_EQ(pdf_.GetFormFieldTitle(red), u"rouge");
  EXPECT_EQ(ColorAt(Page(), 20, 70), kBlack);
  EXPECT_EQ(ColorAt(Page(), 50, 70), ColorAt(before, 50, 70));
}

TEST_F(FormTest, ASignatureFieldShowsAnImageOrGivenContent) {
  const int signature = Add(u"signature", kSignature, 190);
  const int image = pdf_.AddImageFromString(OutputOf({"convert", "xc:red", "png24:-"}), 0);
  EXPECT_EQ(pdf_.SetFormFieldSignatureImage(signature, image, 0), 1);
  EXPECT_EQ(ColorAt(PopplerPicture(Saved()), 120, 180), kRed);
  pdf_.SetFormFieldAppearanceFromString(signature, "BT /F 9 Tf 2 5 Td (Signed) Tj ET", pdf_.AddStandardFont(0), u"F");
  EXPECT_EQ(PdfText(Saved()), "Signed");
  pdf_.RemoveAppearanceStream(signature);
  EXPECT_THAT(Source(signature), Not(HasSubstr("/AP")));
}

}  // namespace
}  // namespace veldomark::test

/*
 * Checks how fields are listed, made, changed, moved and deleted, and how their properties read
 * back. Fields have indexes from 1 in tree order, parent before kids, while the buttons of a radio
 * group are reached by temporary kid indexes made from the field's index and the kid's number.
 * Both kinds depend on the present tree, so deleting or flattening a field shifts those that
 * follow. Many tests load ForeignForm(), whose indexes have names such as kName, and confirm
 * results through Source, Json, pixels or a saved and reloaded copy.
 */
#include "tests/engine/api/forms/form_fixture.h"

namespace veldomark::test {
namespace {

TEST_F(FormTest, ListsAForeignFormsFieldsWithTheirTypesAndPages) {
  Load(ForeignForm());
  // The two nameless widgets of one field each get an index, with a title that ends in the bare
  // dot; the radio group's buttons get none.
  EXPECT_THAT(Titles(),
              ElementsAre(u"group", u"group.name", u"twice", u"twice.", u"twice.", u"colour", u"turned", u"hidden"));
  std::vector<int> types, pages;
  for (int index = 1; index <= kHidden; ++index) {
    types.push_back(pdf_.GetFormFieldType(index));
    pages.push_back(pdf_.GetFormFieldPage(index));
  }
  EXPECT_THAT(types, ElementsAre(kParent, kText, kParent, kText, kText, kRadio, kText, kText));
  // Page 0 means that the entry has no single widget of its own: the two parents and the radio
  // group.
  EXPECT_THAT(pages, ElementsAre(0, 1, 0, 1, 2, 0, 2, 2));
  EXPECT_EQ(pdf_.FindFormFieldByTitle(u"group.name"), kName);
  EXPECT_EQ(pdf_.FindFormFieldByTitle(u"name"), 0);

  const int gold = pdf_.GetFormFieldKidTempIndex(kColour, 2);
  // For field 6 and kid 2 this is 0x55000000 + 0x600 + 2 = 0x55000602. The kid's number has the
  // low byte to itself.
  EXPECT_EQ(gold, 0x55000000 + kColour * 256 + 2);
  EXPECT_EQ(pdf_.GetFormFieldTitle(gold), u"doré");
  EXPECT_EQ(pdf_.GetFormFieldPage(gold), 1);
  EXPECT_EQ(pdf_.GetFormFieldSubCount(kColour), 3);
  EXPECT_EQ(pdf_.GetFormFieldSubName(kColour, 1), u"Off");

  pdf_.SetOrigin(1);
  pdf_.SetScale(2);
  EXPECT_EQ(pdf_.GetFormFieldBound(gold, 0), 20);
  EXPECT_EQ(pdf_.GetFormFieldBound(gold, 1), 60);

  pdf_.SelectPage(2);
  pdf_.MovePage(1);
  // The button's page went from first to second place; the answer follows the page itself, not a
  // number noted earlier.
  EXPECT_EQ(pdf_.GetFormFieldPage(gold), 2);
}

TEST_F(FormTest, NewFieldsOfEveryTypeAreUnderstoodByOthers) {
  // A dot separates parent from child in a full name, so it is dropped from the name of a new
  // field: Pré.nom becomes Prénom.
  pdf_.SetFormFieldValue(Add(u"Pré.nom", kText, 190), u"Bérangère-Marie");
  Add(u"bouton", kPushButton, 165);
  pdf_.SetFormFieldValue(Add(u"case", kCheckbox, 140), u"Yes");
  const int radio = pdf_.NewFormField(u"radio", kRadio);
  for (const auto* state : {u"été", u"hiver"}) pdf_.SetFormFieldBounds(pdf_.AddFormFieldSub(radio, state), 9, 99, 9, 9);
  pdf_.SetFormFieldValue(radio, u"été");
  const int choice = Add(u"liste", kChoice, 80);
  pdf_.AddFormFieldChoiceSub(choice, u"œufs au plat", u"Œuf");
  pdf_.SetFormFieldValue(choice, u"œufs au plat");
  Add(u"signature", kSignature, 50);
  const int child = pdf_.NewChildFormField(pdf_.NewFormField(u"père", kParent), u"fils", kText);
  pdf_.SetFormFieldBounds(child, 10, 25, 50, 20);
  EXPECT_EQ(pdf_.NewFormField(u"none", 8), 0);

  const std::string json = Json();
  for (const auto* part : {R"("fullname":"Prénom")", R"("value":"u:Bérangère-Marie")", R"("appearancestate":"/Yes")",
                           R"("appearancestate":"/été")", R"("isradiobutton":true)", R"("value":"u:œufsauplat")",
                           R"("fieldtype":"/Sig")", R"("fullname":"père.fils")"}) {
    EXPECT_THAT(json, HasSubstr(part));
  }
  const std::vector<std::u16string> titles = Titles();
  Load(Saved());
  EXPECT_EQ(Titles(), titles);
  EXPECT_EQ(pdf_.GetFormFieldValue(radio), u"été");
  EXPECT_EQ(pdf_.GetFormFontName(1), u"Helvetica");
  EXPECT_EQ(pdf_.GetFormFieldTextSize(1), 10);
}

TEST_F(FormTest, ChangesReachASeparateWidgetAndKeepWhatIsInherited) {
  Load(ForeignForm());
  pdf_.SetFormFieldReadOnly(kName, 1);
  // 4097 is the parent's multiline bit, 4096, plus read-only, 1. Flags on a field hide those of
  // its parent, so the inherited bit has to be copied along or the field would lose it.
  EXPECT_EQ(pdf_.GetFormFieldFlags(kName), 4097);
  EXPECT_EQ(pdf_.GetFormFieldReadOnly(kGroup), 0);
  pdf_.SetFormFieldValue(kName, u"un\r\ndeux");
  pdf_.SetFormFieldBounds(kName, 100, 100, 90, 40);
  EXPECT_THAT(Source(kName), Not(HasSubstr("Rect")));
  EXPECT_EQ(ColorAt(Page(), 100, 80), kBlue);
  EXPECT_EQ(ColorAt(Page(), 10, 170), kWhite);

  EXPECT_EQ(pdf_.SetFormFieldPage(kName, 3), 0);
  EXPECT_EQ(pdf_.GetFormFieldPage(kName), 1);
  EXPECT_EQ(pdf_.SetFormFieldPage(kName, 2), 1);
  EXPECT_EQ(PdfText(Saved(), 1), "");
  EXPECT_EQ(PdfText(Saved(), 2), "un deux");

  pdf_.SetFormFieldVisible(kName, 0);
  // 36 is no-view, 32, plus print, 4. Once printing goes too, 34 is 32 plus hidden, 2, since the
  // widget now shows nowhere.
  EXPECT_EQ(pdf_.GetFormFieldAnnotFlags(kName), 36);
  pdf_.SetFormFieldPrintable(kName, 0);
  EXPECT_EQ(pdf_.GetFormFieldAnnotFlags(kName), 34);
  EXPECT_EQ(PdfText(Saved(), 2), "");
}

TEST_F(FormTest, AWidgetsValueAndFlagsAreThoseOfItsField) {
  Load(ForeignForm());
  pdf_.SetFormFieldValue(kTwiceSecond, u"écho");
  EXPECT_EQ(pdf_.GetFormFieldValue(kTwice), u"écho");
  EXPECT_EQ(PdfText(Saved()), "écho écho");
  // The two had one appearance, though they differ in size.
  const auto box = [&](const std::string& page) {
    return OutputOnPdf(Saved(), {"mutool", "show", "{}", "pages/" + page + "/AP/N/BBox"});
  };
  EXPECT_THAT(box("1/Annots/2"), HasSubstr("60 20"));
  EXPECT_THAT(box("2/Annots/1"), HasSubstr("180 30"));

  // A radio button's kid index stands for its widget, and for its group where the field's flags are meant.
  const int red = pdf_.GetFormFieldKidTempIndex(kColour, 1), gold = pdf_.GetFormFieldKidTempIndex(kColour, 2);
  EXPECT_EQ(pdf_.SetFormFieldRequired(red, 1), 1);
  // The group's 49152 gains required, 2, and then read-only, 1, and no-export, 4, which makes
  // 49159. Visibility and printing belong to a single widget instead, so red and gold end up with
  // different annotation flags below.
  EXPECT_EQ(pdf_.GetFormFieldFlags(kColour), 49154);
  EXPECT_EQ(pdf_.SetFormFieldReadOnly(gold, 1) + pdf_.SetFormFieldNoExport(gold, 1), 2);
  EXPECT_EQ(pdf_.GetFormFieldFlags(kColour), 49159);
  EXPECT_EQ(pdf_.SetFormFieldVisible(red, 0) + pdf_.SetFormFieldPrintable(gold, 0), 2);
  EXPECT_EQ(pdf_.GetFormFieldAnnotFlags(red), 36);
  EXPECT_EQ(pdf_.GetFormFieldAnnotFlags(gold), 0);
  EXPECT_NE(ColorAt(Page(), 20, 70), kRed);
}

TEST_F(FormTest, RadioButtonsFollowTheValueInTheirOwnSpelling) {
  Load(ForeignForm());
  pdf_.SetFormFieldValue(kColour, u"doré");
  pdf_.SetFormFieldDefaultValue(kColour, u"rouge");
  // The value must be written byte for byte as the buttons name their states, here with E9 for é,
  // or no button would match it.
  EXPECT_THAT(Source(kColour), HasSubstr("/V/dor#E9"));
  EXPECT_EQ(pdf_.GetFormFieldValue(kColour), u"doré");
  EXPECT_EQ(pdf_.GetFormFieldDefaultValue(kColour), u"rouge");
  EXPECT_EQ(ColorAt(Page(), 50, 70), kGreen);
  EXPECT_NE(ColorAt(Page(), 20, 70), kRed);
}

TEST_F(FormTest, ChoiceValuesDependOnTheKindOfField) {
  const int list = Add(u"list", kChoice, 190);
  // The result is 0 although the option is added, since an option has no widget that a kid index
  // could stand for.
  for (const auto* option : {u"x", u"X", u"é"}) EXPECT_EQ(pdf_.AddFormFieldSub(list, option), 0);
  const struct {
    int kind;
    std::u16string given, kept;
    std::string indexes;
  } cases[] = {
      {3, u"é\r\nx\né", u"x\ré", "/I[02]"}, {1, u"é\rX", u"X", "/I[1]"}, {2, u"other", u""}, {4, u"other", u"other"}};
  // In kind 3 duplicates drop out and the order becomes that of the options: é, x, é is kept as x,
  // é at indexes 0 and 2. Kind 2 refuses an unknown value, while kind 4 keeps it and writes no
  // indexes.
  for (const auto& [kind, given, kept, indexes] : cases) {
    EXPECT_EQ(pdf_.SetFormFieldChoiceType(list, kind), 1);
    EXPECT_EQ(pdf_.GetFormFieldChoiceType(list), kind);
    pdf_.SetFormFieldValue(list, given);
    EXPECT_EQ(pdf_.GetFormFieldValue(list), kept);
    EXPECT_EQ(Contains(Source(list), indexes.empty() ? "/I[" : indexes), !indexes.empty()) << kind;
  }

  // Positions count from 1, so 3 replaces é and 4 is past the end. Removing x then moves è up to
  // 2.
  EXPECT_EQ(pdf_.SetFormFieldChoiceSub(list, 3, u"è", u"grave"), 1);
  EXPECT_EQ(pdf_.SetFormFieldChoiceSub(list, 4, u"no", u""), 0);
  EXPECT_EQ(pdf_.RemoveFormFieldChoiceSub(list, u"x"), 1);
  EXPECT_EQ(pdf_.RemoveFormFieldChoiceSub(list, u"x"), 0);
  EXPECT_EQ(pdf_.GetFormFieldSubName(list, 2), u"è");
  EXPECT_EQ(pdf_.GetFormFieldSubDisplayName(list, 2), u"grave");
}

TEST_F(FormTest, ALimitCutsTheValueUnlessItIsZero) {
  const int text = Add(u"text", kText, 190);
  pdf_.SetFormFieldValue(text, u"ab😀cd");
  pdf_.SetFormFieldMaxLen(text, 0);
  EXPECT_EQ(pdf_.GetFormFieldValue(text), u"ab😀cd");
  pdf_.SetFormFieldMaxLen(text, 3);
  // The limit counts characters, not UTF-16 units: the emoji is one of the three though it takes
  // two units, and it must not be cut in half.
  EXPECT_EQ(pdf_.GetFormFieldValue(text), u"ab😀");
}

TEST_F(FormTest, WritesCustomEntriesAndTheCalculationOrder) {
  const int first = Add(u"first", kText, 190), second = Add(u"second", kText, 150);
  pdf_.SetFormFieldCustomDict(first, u"/Own/Count", u"7", 4, 0);
  EXPECT_THAT(Source(first), HasSubstr("/Own<</Count7>>"));
  EXPECT_EQ(pdf_.SetFormFieldRichTextString(first, u"DS", u"é"), 1);
  EXPECT_EQ(pdf_.GetFormFieldRichTextString(first, u"DS"), u"é");

  pdf_.SetFormFieldCalcOrder(first, -1);
  pdf_.SetFormFieldCalcOrder(second, 9);
  // Position 9 is past the end and appends. Setting second again at 0 moves it instead of adding
  // it twice, so the order is second, first, and the third place is empty.
  pdf_.SetFormFieldCalcOrder(second, 0);
  const auto at = [&](const std::string& position) {
    return OutputOnPdf(Saved(), {"mutool", "show", "{}", "Root/AcroForm/CO/" + position + "/T"});
  };
  EXPECT_THAT(at("1") + at("2") + at("3"), testing::MatchesRegex(".second.\\s*.first.\\s*null\\s*"));
}

TEST_F(FormTest, DeletingLeavesNoWidgetOnAnyPage) {
  Load(ForeignForm());
  // A kid index removes that button although the result is 0, the same as for a wrong index, so
  // the kid count has to tell.
  EXPECT_EQ(pdf_.DeleteFormField(pdf_.GetFormFieldKidTempIndex(kColour, 1)), 0);
  EXPECT_EQ(pdf_.GetFormFieldKidCount(kColour), 1);
  EXPECT_EQ(AnnotationCount(1), 3);
  // The indexes go down, 6, 3, 1, because each deletion shifts the fields after it.
  for (const int index : {kColour, kTwice, kGroup}) EXPECT_EQ(pdf_.DeleteFormField(index), 1);
  EXPECT_EQ(AnnotationCount(1), 0);
  EXPECT_EQ(AnnotationCount(2), 2);
  EXPECT_THAT(Titles(), ElementsAre(u"turned", u"hidden"));
  Load(Saved());
  EXPECT_THAT(Titles(), ElementsAre(u"turned", u"hidden"));
}

TEST_F(FormTest, AWrongIndexGivesZeroAndChangesNothing) {
  Load(ForeignForm());
  const int kid = pdf_.GetFormFieldKidTempIndex(kColour, 1);
  const std::string before = Json();
  // Field 9 is one past the last. 0x55000001 names field 0 and 0x55000901 field 9, while kid - 1
  // and kid + 2 are kids 0 and 3 of a group that has two.
  for (const int index : {0, -1, 9, INT_MIN, INT_MAX, 0x55000001, kid - 1, kid + 2, 0x55000901}) {
    EXPECT_EQ(pdf_.GetFormFieldType(index), 0);
    EXPECT_EQ(pdf_.SetFormFieldValue(index, u"x") + pdf_.SetFormFieldBounds(index, 1, 2, 3, 4) +
                  pdf_.DeleteFormField(index) + pdf_.NewChildFormField(index, u"x", kText),
              0);
  }
  EXPECT_EQ(pdf_.SetFormFieldValue(kid, u"doré"), 0);
  EXPECT_EQ(pdf_.AddFormFieldSub(kid, u"x"), 0);
  EXPECT_EQ(Json(), before);

  // The loop ends when the low byte of a kid index is used up, at 255 kids.
  while (pdf_.AddFormFieldSub(kColour, u"more") != 0) {
  }
  EXPECT_EQ(pdf_.GetFormFieldKidCount(kColour), 255);
}

TEST_F(FormTest, ReadsDamagedTrees) {
  PdfBuilder file;
  const std::string loop = file.Reserve(), kid = file.Reserve(), unlisted = file.Reserve();
  // loop and kid are each other's parent and kid, so a walk that kept no record of visited fields
  // would not end. The absent object 99 and the number 5 must be passed over.
  file.Set(loop, "<</T(loop)/FT/Tx/Parent " + kid + "/Kids[" + kid + " 99 0 R 5]>>");
  file.Set(kid, "<</T(kid)/Parent " + loop + "/Kids[" + loop + " " + kid + "]>>");
  const std::string listed = file.Add("<</T(only)/Subtype/Widget/Parent " + unlisted + ">>");
  file.Set(unlisted, "<</T(top)/FT/Tx/V(inherited)/Kids[" + listed + "]>>");
  const std::string disowned = file.Add("<</Subtype/Widget/Parent " + file.Add("<</T(bare)/FT/Tx>>") + ">>");
  file.AddPage("");
  // listed stands here in place of its parent, and twice. Reading climbs to top, which then comes
  // before it, and each appears once. disowned leads to bare, though bare has no Kids.
  file.AddToCatalog("/AcroForm<</Fields[" + loop + " (junk) " + listed + " " + listed + " " + disowned + "]>>");
  Load(file.Build());

  EXPECT_THAT(Titles(), ElementsAre(u"loop", u"loop.kid", u"top", u"top.only", u"bare"));
  EXPECT_EQ(pdf_.GetFormFieldValueByTitle(u"top.only"), u"inherited");
  EXPECT_EQ(pdf_.SetFormFieldValue(1, u"x"), 1);
  EXPECT_EQ(pdf_.DeleteFormField(2), 1);
  EXPECT_THAT(Titles(), ElementsAre(u"loop", u"top", u"top.only", u"bare"));
}

TEST_F(FormTest, SeesTheFieldsOfAMergedDocument) {
  Add(u"own", kText, 190);
  const int own = pdf_.SelectedDocument();
  EXPECT_EQ(pdf_.GetFormFieldPage(1), 1);
  Load(ForeignForm());
  const int foreign = pdf_.SelectedDocument();
  pdf_.SelectDocument(own);
  ASSERT_EQ(pdf_.MergeDocument(foreign), 1);
  // turned is on page 2 of its own file, and the one page before it makes that 3.
  EXPECT_EQ(pdf_.GetFormFieldPage(pdf_.FindFormFieldByTitle(u"turned")), 3);
}

TEST_F(FormTest, PropertiesReadBackAsTheyWereSet) {
  Load(ForeignForm());
  struct Case {
    const char* name;
    std::function<int()> get, set;
    int before, after;
  };
  const Case cases[] = {
      {"flags", [&] { return pdf_.GetFormFieldFlags(kHidden); }, [&] { return pdf_.SetFormFieldFlags(kHidden, 6); }, 0,
       6},
      {"required", [&] { return pdf_.GetFormFieldRequired(kTurned); },
       [&] { return pdf_.SetFormFieldRequired(kTurned, 1); }, 0, 1},
      {"no export", [&] { return pdf_.GetFormFieldNoExport(kTurned); },
       [&] { return pdf_.SetFormFieldNoExport(kTurned, 1); }, 0, 1},
      {"annotation flags", [&] { return pdf_.GetFormFieldAnnotFlags(kHidden); },
       [&] { return pdf_.SetFormFieldAnnotFlags(kHidden, 4); }, 2, 4},
      {"visible", [&] { return pdf_.GetFormFieldVisible(kHidden); },
       [&] { return pdf_.SetFormFieldVisible(kHidden, 0); }, 1, 0},
      {"printable", [&] { return pdf_.GetFormFieldPrintable(kHidden); },
       [&] { return pdf_.SetFormFieldPrintable(kHidden, 0); }, 1, 0},
      {"maximum length", [&] { return pdf_.GetFormFieldMaxLen(kTurned); },
       [&] { return pdf_.SetFormFieldMaxLen(kTurned, 5); }, 0, 5},
      {"alignment", [&] { return pdf_.GetFormFieldAlignment(kTurned); },
       [&] { return pdf_.SetFormFieldAlignment(kTurned, 2); }, 0, 2},
      {"password", [&] { return pdf_.GetFormFieldTextFlags(kTurned, 2); },
       [&] { return pdf_.SetFormFieldTextFlags(kTurned, 0, 1, 0, 0, 0); }, 0, 1},
      {"multiline of a parent", [&] { return pdf_.GetFormFieldTextFlags(kGroup, 1); }, [] { return 1; }, 1, 1},
  };
  // The order of the cases matters: setting the annotation flags to 4 is what lets visible and
  // printable start from 1. The last case has nothing to set and returns 1 to fit the loop.
  for (const Case& c : cases) {
    EXPECT_EQ(c.get(), c.before) << c.name;
    EXPECT_EQ(c.set(), 1) << c.name;
    EXPECT_EQ(c.get(), c.after) << c.name;
  }

  EXPECT_EQ(pdf_.FormFieldHasParent(kName) + pdf_.FormFieldHasParent(kTurned), 1);
  EXPECT_EQ(pdf_.GetFormFieldChildTitle(kName), u"name");
  EXPECT_EQ(pdf_.SetFormFieldChildTitle(kName, u"nom"), 1);
  EXPECT_EQ(pdf_.SetFormFieldTitle(kTwice, u"deux fois"), 1);
  EXPECT_EQ(pdf_.SetFormFieldDescription(kTurned, u"Tourné ↻"), 1);
  EXPECT_EQ(pdf_.GetFormFieldDescription(kTurned), u"Tourné ↻");
  EXPECT_EQ(pdf_.SetFormFieldValueByTitle(u"group.nom", u"Valeur"), 1);
  EXPECT_EQ(pdf_.SetFormFieldValueByTitle(u"group.name", u"Valeur"), 0);
  EXPECT_EQ(pdf_.SetFormFieldMetadata(kTurned, u"<x:xmpmeta xmlns:x='adobe:ns:meta/'/>"), 1);
  EXPECT_EQ(Titles()[kName - 1], u"group.nom");
  EXPECT_EQ(Titles()[kTwice - 1], u"deux fois");
  EXPECT_EQ(PdfText(Saved(), 1), "Valeur");
  EXPECT_THAT(Json(),
              testing::AllOf(HasSubstr("\"fullname\":\"group.nom\""), HasSubstr("\"alternativename\":\"Tourné↻\""),
                             HasSubstr("\"fullname\":\"deuxfois\"")));
  EXPECT_THAT(OutputOnPdf(Saved(), {"mutool", "show", "{}", "pages/2/Annots/2/Metadata"}), HasSubstr("xmpmeta"));
}

TEST_F(FormTest, ColoursOfEveryKindReadBack) {
  Load(ForeignForm());
  pdf_.AddSeparationColor(u"Or", 0, 0.2, 0.9, 0, 0);
  EXPECT_EQ(pdf_.GetFormFieldBorderColorType(kName), 3);
  EXPECT_EQ(pdf_.GetFormFieldBorderColor(kName, 3), 1);
  struct Case {
    std::function<int()> set;
    int type;
    double first;
  };
  const Case cases[] = {
      {[&] { return pdf_.SetFormFieldBorderColorGray(kName, 0.5); }, 1, 0.5},
      {[&] { return pdf_.SetFormFieldBorderColorCMYK(kName, 0.1, 0.2, 0.3, 0.4); }, 4, 0.1},
      {[&] { return pdf_.SetFormFieldBorderColorSep(kName, u"Or", 0.7); }, 1, 0.7},
      {[&] { return pdf_.RemoveFormFieldBorderColor(kName); }, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.set(), 1) << c.type;
    // The type is the number of components, so a separation tint counts as 1 like a grey, and no
    // colour is 0.
    EXPECT_EQ(pdf_.GetFormFieldBorderColorType(kName), c.type);
    EXPECT_EQ(pdf_.GetFormFieldBorderColor(kName, 1), c.first) << c.type;
  }
  EXPECT_EQ(pdf_.SetFormFieldBorderColorSep(kName, u"Argent", 0.7), 0);
  EXPECT_EQ(pdf_.SetFormFieldBackgroundColorCMYK(kName, 0, 1, 0, 0), 1);
  EXPECT_EQ(pdf_.GetFormFieldBackgroundColorType(kName), 4);
  EXPECT_EQ(pdf_.GetFormFieldBackgroundColor(kName, 2), 1);
  EXPECT_EQ(pdf_.SetFormFieldColorCMYK(kName, 0, 0, 0, 1), 1);
  EXPECT_EQ(pdf_.SetFormFieldColorCMYK(kName, 0, 0, 0, 2), 0);
  // The failed call before, with a component above 1, left the colour as it was: 0 0 0 1 k.
  EXPECT_THAT(Source(kName), HasSubstr("/DA(/Georgia10Tf0001k)"));
  // The text colour reads back in its own space: a CMYK colour with its black, a grey in every channel.
  EXPECT_EQ(pdf_.GetFormFieldColorType(kName), 4);
  EXPECT_EQ(pdf_.GetFormFieldColor(kName, 4), 1);
  pdf_.SetFormFieldColor(kName, 0.2, 0.4, 0.6);
  EXPECT_EQ(pdf_.GetFormFieldColorType(kName), 3);
  EXPECT_EQ(pdf_.GetFormFieldColor(kName, 4), 0);
  EXPECT_EQ(pdf_.GetFormFieldColorType(0), 0);
  pdf_.SetFormFieldValue(kName, u"x");
  EXPECT_EQ(ColorAt(Page(), 12, 160), (Rgb{255, 0, 255}));
  EXPECT_EQ(pdf_.RemoveFormFieldBackgroundColor(kName), 1);
  EXPECT_EQ(pdf_.GetFormFieldBackgroundColorType(kName), 0);
}

TEST_F(FormTest, SettersKeepToTheirRangesAndMakeAFormOnlyWhenAsked) {
  const int text = Add(u"t", kText, 190);
  EXPECT_EQ(pdf_.SetFormFieldFormatMode(1), 0);
  EXPECT_EQ(pdf_.SetFormFieldHighlightMode(text, 9), 1);
  EXPECT_THAT(Source(text), HasSubstr("/H/N"));
  const int button = Add(u"b", kPushButton, 150);
  EXPECT_EQ(pdf_.SetFormFieldIconStyle(button, 0, 0, 0, 250, -5), 1);
  EXPECT_THAT(Source(button), HasSubstr("/A[10]"));
  EXPECT_EQ(pdf_.GetFormFieldCheckStyle(99), 8);
  pdf_.SetFormFieldComb(text, 1);
  pdf_.SetFormFieldTextFlags(text, 0, 0, 0, 0, 0);
  EXPECT_EQ(pdf_.GetFormFieldComb(text), 0);
  const int list = Add(u"l", kChoice, 100);
  pdf_.SetFormFieldChoiceType(list, 3);
  pdf_.SetFormFieldChoiceType(list, 2);
  // Kind 2 is a combo box, so going to it from 3 must clear multi-select, bit 21, and set combo,
  // bit 17, counted from 0.
  EXPECT_EQ(pdf_.GetFormFieldFlags(list) & (1 << 21), 0);
  EXPECT_NE(pdf_.GetFormFieldFlags(list) & (1 << 17), 0);
  EXPECT_EQ(pdf_.AddFormFieldSub(list, u"o"), 0);
  EXPECT_EQ(pdf_.GetFormFieldSubCount(list), 1);
  const int zero = Add(u"z", kText, 60, 0, 20);
  pdf_.SetFormFieldValue(zero, u"hidden");
  const int box = Add(u"c", kCheckbox, 30, 20, 20);
  pdf_.SetFormFieldValue(box, u"Off");
  EXPECT_EQ(pdf_.FlattenFormField(zero), 1);
  EXPECT_EQ(pdf_.FlattenFormField(pdf_.FindFormFieldByTitle(u"c")), 1);  // Flattening shifts the later fields.
  EXPECT_EQ(PdfText(Saved()), "");
  EXPECT_EQ(pdf_.SetXFAFormFieldAccess(u"x", 5), 0);
  EXPECT_EQ(pdf_.GetXFAFormFieldName(0), u"");
  EXPECT_EQ(pdf_.GetXFAFormFieldValue(u"GETXFA:datasets"), u"");

  TZaltoPDF empty;
  // A call that fails must not leave a form behind, while setting the flag below has to make one.
  EXPECT_EQ(empty.SetXFAFromString("<x/>", 0), 0);
  EXPECT_THAT(empty.SaveToString(), Not(HasSubstr("AcroForm")));
  EXPECT_EQ(empty.SetNeedAppearances(1), 1);
  EXPECT_THAT(empty.SaveToString(), HasSubstr("AcroForm"));

  TZaltoPDF fresh;
  // Type 8 gives no field, yet the call sets the form up with its default font.
  fresh.NewFormField(u"x", 8);
  EXPECT_THAT(fresh.SaveToString(), HasSubstr("Helvetica"));
  const int parent = fresh.NewFormField(u"p", kParent);
  const int child = fresh.NewChildFormField(parent, u"c", kText);
  EXPECT_EQ(fresh.GetFormFieldTitle(child), u"p.c");
  EXPECT_EQ(fresh.GetFormFieldTitle(fresh.GetFormFieldKidTempIndex(parent, 1)), u"p.c1");
  // A kid index reaches a parent's text child for its title and default value, while setting the
  // value is refused, as for radio buttons above.
  EXPECT_EQ(fresh.SetFormFieldValue(fresh.GetFormFieldKidTempIndex(parent, 1), u"v"), 0);
  EXPECT_EQ(fresh.SetFormFieldDefaultValue(fresh.GetFormFieldKidTempIndex(parent, 1), u"v"), 1);
}

}  // namespace
}  // namespace veldomark::test

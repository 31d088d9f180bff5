/*
 * Checks layers of a PDF: hiding, printing and deleting them, the states, locks and order in their
 * configurations, and the automatic state for viewing. The first test draws its own layers and
 * compares the engine's picture with Poppler's of the saved file; the others read built files
 * through the API. Groups are handled by ID, since names may repeat. Configuration 1 is the
 * default one, and those listed under Configs follow it.
 */
#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"

namespace veldomark::test {
namespace {

TEST(OptionalContent, HidesOneOfTwoLayersWithTheSameName) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(OnePagePdf(""), u""));
  UseExternalRenderer(engine);
  std::vector<int> groups;
  // Each box gets a content stream of its own, because a layer is set for a whole stream.
  for (const double left : {0, 100}) {
    groups.push_back(engine.NewOptionalContentGroup(u"Layer"));
    engine.NewContentStream();
    engine.SetFillColor(1, 0, 0);
    // The top edge is at 200 and the height is 100, so the second box covers 100 to 200 both ways,
    // like the rectangle expected below.
    engine.DrawBox(left, 200, 100, 100, 1);
    ASSERT_TRUE(engine.SetContentStreamOptional(groups.back()));
  }
  // The stamp joins the first layer, so hiding that layer must remove an annotation as well as
  // page content.
  engine.AddStampAnnotation(10, 60, 120, 0, 0, u"", u"", 0, 0, 0, 0);
  ASSERT_TRUE(engine.SetAnnotOptional(1, groups[0]));
  const auto expect_shown = [&](const Picture& expected) {
    EXPECT_LT(InkDifference(EnginePicture(engine), expected), 0.02);
    EXPECT_LT(InkDifference(PopplerPicture(engine.SaveToString()), expected), 0.02);
  };
  // Taken while both layers show, as the reference for the state after the deletion.
  const Picture all = EnginePicture(engine);

  EXPECT_TRUE(engine.SetOptionalContentGroupVisible(groups[0], 0));
  EXPECT_FALSE(engine.GetOptionalContentGroupVisible(groups[0]));
  EXPECT_TRUE(engine.GetOptionalContentGroupVisible(groups[1]));
  expect_shown(PopplerPicture(OnePagePdf("1 0 0 rg 100 100 100 100 re f")));

  engine.SetOptionalContentGroupPrintable(groups[1], 0);
  EXPECT_FALSE(engine.GetOptionalContentGroupPrintable(groups[1]));
  engine.SetOptionalContentGroupPrintable(groups[1], 2);
  EXPECT_TRUE(engine.GetOptionalContentGroupPrintable(groups[1]));

  // Deleting a layer keeps its content: the hidden box and stamp show again, and the other group
  // moves to index 1.
  EXPECT_TRUE(engine.DeleteOptionalContentGroup(groups[0]));
  EXPECT_EQ(engine.GetOptionalContentGroupID(1), groups[1]);
  EXPECT_EQ(engine.GetOptionalContentConfigOrderCount(1), 1);
  expect_shown(all);
}

TEST(OptionalContent, ConfigurationsHaveStatesLocksAndAnOrder) {
  PdfBuilder pdf;
  pdf.AddPage("");
  const std::string a = pdf.Add("<</Type/OCG/Name(A)>>"), b = pdf.Add("<</Type/OCG/Name(B)>>"), loop = pdf.Reserve();
  // The nested array contains itself, so a reader of the order that followed it blindly would
  // never end.
  pdf.Set(loop, '[' + b + ' ' + loop + ']');
  // Group A stands in both ON and OFF, and the order ends with a 7, which is neither a label nor a
  // group.
  pdf.AddToCatalog("/OCProperties<</OCGs[" + a + ' ' + b + "]/D<</ON[" + a + "]/OFF[" + a + "]/Order[(Layers)" + a +
                   ' ' + loop + " 7]>>/Configs[<</BaseState/Unchanged>>]>>");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf.Build(), u""));
  const int group = engine.GetOptionalContentGroupID(1);
  // Writes type, label and level of each item. "1B3" is a group, B, at level 3, inside the nested
  // array; "02" is the 7, of type 0, without a label, at level 2.
  const auto order = [&] {
    std::string text;
    for (int item = 1; item <= engine.GetOptionalContentConfigOrderCount(1); ++item) {
      text += std::to_string(engine.GetOptionalContentConfigOrderItemType(1, item)) +
              WideToUtf8(engine.GetOptionalContentConfigOrderItemLabel(1, item)) +
              std::to_string(engine.GetOptionalContentConfigOrderItemLevel(1, item)) + ' ';
    }
    return text;
  };
  EXPECT_EQ(order(), "2Layers1 1A2 1B3 02 ");
  engine.SetOptionalContentGroupName(engine.GetOptionalContentConfigOrderItemID(1, 2), u"New");
  EXPECT_EQ(order(), "2Layers1 1New2 1B3 02 ");

  EXPECT_EQ(engine.GetOptionalContentConfigCount(), 2);
  // OFF is applied after ON, so a group in both is off.
  EXPECT_EQ(engine.GetOptionalContentConfigState(1, group), 2);
  EXPECT_EQ(engine.GetOptionalContentConfigState(3, group), 0);
  // State 3 is refused here but accepted in configuration 2, whose BaseState is Unchanged.
  EXPECT_FALSE(engine.SetOptionalContentConfigState(1, group, 3));
  for (const int state : {1, 2, 3}) {
    EXPECT_TRUE(engine.SetOptionalContentConfigState(2, group, state));
    EXPECT_EQ(engine.GetOptionalContentConfigState(2, group), state);
  }
  EXPECT_TRUE(engine.SetOptionalContentConfigLocked(2, group, 1));
  EXPECT_TRUE(engine.GetOptionalContentConfigLocked(2, group));
  EXPECT_FALSE(engine.GetOptionalContentConfigLocked(1, group));
}

TEST(OptionalContent, GroupsInTheViewAutoStateFollowTheirOwnViewState) {
  PdfBuilder pdf;
  pdf.AddPage("");
  const std::string groups[] = {pdf.Add("<</Type/OCG/Name(Same)/Usage<</View<</ViewState/ON>>>>>>"),
                                pdf.Add("<</Type/OCG/Name(Same)>>"), pdf.Add("<</Type/OCG/Name(Listed)>>"),
                                pdf.Add("<</Type/OCG/Name(Unlisted)/Usage<</View<</ViewState/OFF>>>>>>")};
  const std::string all = groups[0] + ' ' + groups[1] + ' ' + groups[2] + ' ' + groups[3];
  pdf.AddToCatalog("/OCProperties<</OCGs[" + all + "]/D<</OFF[" + groups[0] + ' ' + groups[1] + ' ' + groups[2] +
                   "]/AS[<</Event/View/Category[/View]/OCGs[" + groups[0] + ' ' + groups[2] + "]>>]>>>>");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf.Build(), u""));
  std::string shown;
  for (int index = 1; index <= engine.OptionalContentGroupCount(); ++index) {
    shown += std::to_string(engine.GetOptionalContentGroupVisible(engine.GetOptionalContentGroupID(index)));
  }
  // The first group is listed under AS and its view state turns it on. The second has the same
  // name but is unlisted, and the third is listed without a view state, so both stay off. The
  // fourth is unlisted, so its own OFF has no effect.
  EXPECT_EQ(shown, "1001");
}

}  // namespace

}  // namespace veldomark::test

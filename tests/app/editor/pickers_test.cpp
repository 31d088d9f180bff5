// The editor's drop-down pickers: the dash editor's list, the width in the user's unit, and the choices' text.
#include <gmock/gmock.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>

#include "app/editor/pickers/border_pickers.h"
#include "app/editor/pickers/dash_list.h"
#include "app/editor/pickers/text_pickers.h"

namespace veldomark::app {
namespace {

// Items puts the phase first, although the text has it last, so index 0 is the phase and the
// dashes and gaps start at 1. Numbers are split at spaces, which leaves the comma free to be the
// decimal separator.
TEST(DashListTest, ReadsAndWritesThePatternText) {
  const DashList list = DashList::Parse("[3 2,5] 1");
  EXPECT_THAT(list.Items(), testing::ElementsAre("1", "3", "2,5"));
  EXPECT_EQ(list.Title(), "[3 2,5] 1");
  EXPECT_EQ(DashList::Parse("").Title(), "[] 0") << "no \"] \": an empty phase, shown as 0";
  EXPECT_EQ(DashList::Parse("[] 2").Title(), "[] 2");
  EXPECT_EQ(DashList::Preset(DashPreset::kDashDotDot, Unit::kPoints, '.').Title(), "[6 2 1 2 1 2] 0");
  // One point is 25.4 / 72 = 0.3528 mm, and the dot is one point on and one off.
  EXPECT_EQ(DashList::Preset(DashPreset::kDot, Unit::kMillimetres, ',').Title(), "[0,3528 0,3528] 0");

  // Delete returns the index to choose next. Index 2 is the gap of 2, so index 1, the dash of 4,
  // is chosen after it.
  DashList edited = DashList::Parse("[4 2] 0");
  EXPECT_EQ(edited.Delete(0), 0) << "the phase stays";
  EXPECT_EQ(edited.Delete(2), 1) << "the last item goes, its predecessor takes the choice";
  EXPECT_EQ(edited.Title(), "[4] 0");
}

TEST(DashListTest, AFieldOrAnAnnotationTakesOneDashAndOneGap) {
  const DashList two = DashList::Parse("[4 2] 0");
  const DashContext annotation{.insert_mode = true, .inserted = InsertKind::kAnnotation};
  const DashContext shape{.insert_mode = true, .inserted = InsertKind::kShape};
  const DashContext image{.insert_mode = true, .inserted = InsertKind::kImage};
  const DashContext selected_field{.can_add_dash = false};
  EXPECT_FALSE(two.CanAdd(annotation));
  EXPECT_TRUE(DashList::Parse("[4] 0").CanAdd(annotation));
  EXPECT_TRUE(two.CanAdd(shape));
  // An image takes no dash even in an empty list, so the refusal comes from its kind and not from
  // the count.
  EXPECT_FALSE(DashList().CanAdd(image));
  EXPECT_FALSE(two.CanAdd(selected_field));
  EXPECT_FALSE(two.CanUpdate(0, selected_field)) << "nor its phase";
  EXPECT_TRUE(two.CanUpdate(1, selected_field));
  EXPECT_FALSE(DashList::CanUsePreset(DashPreset::kDashDotDot, {.insert_mode = true, .inserted = InsertKind::kField}));
  EXPECT_TRUE(DashList::CanUsePreset(DashPreset::kDot, {.insert_mode = true, .inserted = InsertKind::kField}));
}

TEST(PickersTest, ALengthChosenInTheDashListReachesTheSpinInAnyDecimalSeparator) {
  BorderStylePicker picker;
  picker.SetStyle(BorderStylePicker::kDashed);
  picker.SetContext({}, "[2,5 1] 0", Unit::kMillimetres, ',');
  picker.DropDown(nullptr);
  QListWidget* values = nullptr;  // Phase, dash and gap, beside the five styles.
  // The picker holds several lists. Three rows single out the values, here 0, 2,5 and 1, so
  // another list of three rows would confuse this search.
  for (auto* list : picker.findChildren<QListWidget*>()) {
    if (list->count() == 3) values = list;
  }
  ASSERT_NE(values, nullptr);
  values->setCurrentRow(1);
  EXPECT_DOUBLE_EQ(picker.findChild<QDoubleSpinBox*>()->value(), 2.5);
  picker.CloseUp(false);
}

TEST(PickersTest, TheBorderWidthIsOnePointAtFirstAndAtMostTenPoints) {
  BorderWidthPicker picker;
  picker.UpdateWidthUnit(Unit::kInches);
  EXPECT_NEAR(picker.Width(), 1.0 / 72, 1e-4);
  const auto* spin = picker.findChild<QDoubleSpinBox*>();
  EXPECT_NEAR(spin->maximum(), 10.0 / 72, 1e-4) << "as far as its four decimals go";
  // The step is a hundredth of the maximum, 0.001389, and is not rounded to the four decimals
  // shown: 0.0014 would miss the tolerance.
  EXPECT_NEAR(spin->singleStep(), 10.0 / 72 / 100, 1e-6);
  EXPECT_THAT(picker.findChild<QLabel*>()->text().toStdString(), testing::EndsWith("[in] :"));
  // The unit is already inches; converting again would give 1 / 72 / 72, about 0.0002.
  picker.UpdateWidthUnit(Unit::kInches);
  EXPECT_NEAR(picker.Width(), 1.0 / 72, 1e-4) << "converted once";
}

TEST(PickersTest, ChoicesAreJoinedAndTheFontListShowsTenAtMost) {
  ChoiceListEditor choices;
  choices.SetChoices({"A", "B", "C"});
  EXPECT_EQ(choices.GetListCommaText(), "A, B, C");
  // An empty choice is skipped along with its separator.
  choices.SetChoices({"", "B"});
  EXPECT_EQ(choices.GetListCommaText(), "B");
  choices.SetChoices({});
  EXPECT_EQ(choices.GetListCommaText(), "");

  FontPicker fonts;
  QStringList names;
  for (int i = 0; i < 25; ++i) names << QString("Font%1").arg(i);
  fonts.SetFonts(names, names);
  fonts.DropDown(nullptr);
  const int row = fonts.findChild<QListWidget*>()->sizeHintForRow(0);
  // There are 25 names, but the height is that of ten rows plus 2 pixels.
  EXPECT_EQ(fonts.height(), 10 * row + 2);
  fonts.CloseUp(false);
}

TEST(PickersTest, ClosingUpSaysWhetherToApply) {
  TextSizePicker picker;
  std::vector<bool> closed;
  // Each drop-down must end in exactly one signal. Hiding the picker without a command counts as
  // not accepted.
  QObject::connect(&picker, &DropDownPicker::ClosedUp, [&](bool accepted) { closed.push_back(accepted); });
  picker.DropDown(nullptr);
  picker.Execute(DropDownPicker::kApply);
  picker.DropDown(nullptr);
  picker.Execute(DropDownPicker::kCancel);
  picker.DropDown(nullptr);
  picker.hide();  // A click outside.
  EXPECT_THAT(closed, testing::ElementsAre(true, false, false));
}

}  // namespace
}  // namespace veldomark::app

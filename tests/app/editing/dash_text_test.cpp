/*
 * Checks that dash text converts between points and the user's unit, and that its first two
 * lengths read as numbers.
 */
#include "app/editing/properties/dash_text.h"

#include <gtest/gtest.h>

namespace veldomark::app {
namespace {

TEST(DashTextTest, ConvertsBetweenPointsAndTheUsersUnit) {
  // 3 points are 3 * 25.4 / 72 = 1.0583 mm; the comma passed last is used for writing.
  EXPECT_EQ(ConvertDashText("[3 2] 0", true, DashDirection::kToUserUnit, Unit::kMillimetres, ','), "[1,0583 0,7056] 0");
  EXPECT_EQ(ConvertDashText("[25,4 12.7] 0", false, DashDirection::kToPoints, Unit::kMillimetres, ','), "[72 36]");
  // Text without a well-formed bracket pair counts as an empty pattern, whereas a bad length gives
  // no result.
  for (const char* empty : {"[] 0", "3 2", "]3 2["}) {
    EXPECT_EQ(ConvertDashText(empty, true, DashDirection::kToUserUnit, Unit::kPoints, '.'), "[]") << empty;
  }
  EXPECT_FALSE(ConvertDashText("[3 x] 0", true, DashDirection::kToUserUnit, Unit::kPoints, '.'));
}

TEST(DashTextTest, ReadsTheFirstTwoLengths) {
  struct Case {
    const char* text;
    double on, off;
  };
  // A lone length serves as both dash and gap.
  for (const Case& c : {Case{"[3] 0", 3, 3}, Case{"[] 0", 0, 0}, Case{"[2 1 4] 0", 2, 1}, Case{"[1,5 2] 0", 1.5, 2}}) {
    const std::optional<DashLengths> lengths = ParseDashText(c.text);
    ASSERT_TRUE(lengths) << c.text;
    EXPECT_DOUBLE_EQ(lengths->on, c.on) << c.text;
    EXPECT_DOUBLE_EQ(lengths->off, c.off) << c.text;
  }
  EXPECT_FALSE(ParseDashText("[3 2]")) << "no phase: the caller keeps its lengths";
}

}  // namespace
}  // namespace veldomark::app

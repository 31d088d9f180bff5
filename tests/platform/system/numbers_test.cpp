/*
 * Runs tables of inputs through number formatting, parsing, integer conversion and clamping, and
 * compares the results. Many rows are values with no plain answer, such as NaN, infinities,
 * malformed text and numbers out of range. Depending on the function, these end as zero, a bound
 * or no value at all.
 */
#include "platform/system/numbers.h"

#include <gtest/gtest.h>

#include <tuple>

namespace veldomark {
namespace {

TEST(Numbers, AreWrittenRoundedHalfToEvenWithoutExponent) {
  // 0.125 and 0.375 are exact in binary, so they are true ties at two places and go to the even
  // digit: 0.12 and 0.38. Trailing zeros are dropped, and a negative that rounds to zero loses its
  // sign.
  const std::tuple<double, int, std::string_view> kCases[] = {
      {2, 4, "2"},           {-0.25, 4, "-0.25"},
      {0.00004, 4, "0"},     {-0.004, 2, "0"},
      {612.00001, 4, "612"}, {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},    {2.5, 0, "2"},
      {3.5, 0, "4"},         {10.05, 4, "10.05"},
      {NAN, 4, "0"},         {-INFINITY, 4, "0"},
      {99.99999, 4, "100"},  {1e20, 4, "100000000000000000000"},
  };
  for (const auto& [value, decimals, text] : kCases) EXPECT_EQ(FormatDecimalPlaces(value, decimals), text) << value;
  EXPECT_EQ(FloatToZeroPaddedStr(-1.5, 5, 1), "-01.5");
  // A negative integer comes out as all zeros, while the float above keeps its sign and counts it
  // in the width of five.
  EXPECT_EQ(IntToZeroPaddedStr(-5, 3), "000");
}

TEST(Numbers, AreReadLeniently) {
  // Reading skips the blank and the surplus minus in " --.5", and stops at the second point of
  // "1.2.3".
  const std::pair<std::string_view, double> kCases[] = {
      {"", 0},    {"12abc", 12},  {" --.5", -0.5},
      {"+7.", 7}, {"1.2.3", 1.2}, {"0.1234567890123456789", 0.1234567890123456789}};
  for (const auto& [text, value] : kCases) EXPECT_EQ(ParseDecimalNumber(text), value) << text;
  EXPECT_EQ(ExponentStrToFloat("1.5E3"), 1500);
  // An exponent beyond the range of a double gives 0, not infinity.
  EXPECT_EQ(ExponentStrToFloat("1E999"), 0);
  // The dollar sign marks hexadecimal: 1F is 16 + 15 = 31.
  EXPECT_EQ(ParseInt("-$1F"), -31);
  for (const char* bad : {"", " 1", "1x", "--1", "2147483648"}) EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
}

TEST(Numbers, ConvertToIntegersOnlyWhenTheyFit) {
  EXPECT_EQ(RoundNearest(-2.5), -2);
  EXPECT_EQ(RoundNearest(2147483647.0), 2147483647);
  for (const double bad : {2147483648.0, -1e300, double{NAN}}) EXPECT_EQ(ToInteger(bad), std::nullopt);
  // This is 2^63, one more than the largest int64_t. That largest value itself rounds to 2^63 as a
  // double, so a plain comparison with it would let this through.
  EXPECT_EQ(ToInteger<int64_t>(9223372036854775808.0), std::nullopt);
  EXPECT_EQ(ClampToInt(NAN, -3, 3), -3);
  EXPECT_EQ(ClampToInt(1e300, -3, 3), 3);
}

TEST(Numbers, ClampColourComponentsIntoTheUnitRange) {
  const std::pair<double, double> kCases[] = {{0.25, 0.25}, {-0.5, 0},       {1.5, 1},        {double{NAN}, 0},
                                              {-0.0, 0},    {INFINITY, 1.0}, {-INFINITY, 0.0}};
  for (const auto& [value, clamped] : kCases) {
    EXPECT_EQ(ClampToUnit(value), clamped) << value;
    // -0.0 equals 0 in the comparison above, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(ClampToUnit(value))) << value;
  }
}

}  // namespace
}  // namespace veldomark

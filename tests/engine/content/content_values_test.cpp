/*
 * Checks how page content is read into operand values and written back as operators. The Described
 * helpers turn values into short text, so one string comparison covers kind, nesting and order.
 * Reading is tried on a table of operators, on very deep nesting and on part of a content stream.
 * Writing is tried by a round trip through FormatContentOperator and ReadContentValues, then on
 * rounding and on numbers that cannot be written.
 */
#include "engine/content/content_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace veldomark {
namespace {

using Kind = ContentValue::Kind;

/// The values as a short text: numbers, /names, (strings) or <hex>, [arrays] and <<dictionaries>>.
std::string Described(const ContentValue& value) {
  switch (value.kind) {
    case Kind::kNumber: {
      // std::to_string gives six decimals, so 12.5 arrives as "12.500000" and is cut to "12.5",
      // while -120 ends as "-120." and loses its point too. Differences below the sixth decimal
      // vanish here.
      std::string text = std::to_string(value.number);
      text.erase(text.find_last_not_of('0') + 1);
      if (text.ends_with('.')) text.pop_back();
      return text;
    }
    case Kind::kName:
      return "/" + value.bytes;
    case Kind::kString:
      return value.hexadecimal ? "<" + value.bytes + ">" : "(" + value.bytes + ")";
    case Kind::kArray:
    case Kind::kDictionary: {
      std::string text = value.kind == Kind::kArray ? "[" : "<<";
      // A dictionary keeps keys and values in turn in the same elements list, so one loop prints
      // both kinds.
      for (size_t i = 0; i < value.elements.size(); ++i) text += (i ? " " : "") + Described(value.elements[i]);
      return text + (value.kind == Kind::kArray ? "]" : ">>");
    }
    case Kind::kBoolean:
      return value.number ? "true" : "false";
    case Kind::kNull:
      return "null";
    case Kind::kOther:
      return "?" + value.bytes;
  }
  return {};
}

std::string Described(const std::vector<ContentValue>& values) {
  std::string text;
  for (const ContentValue& value : values) text += (text.empty() ? "" : " ") + Described(value);
  return text;
}

TEST(ContentValuesTest, ReadsOperandsAsTheEngineDoes) {
  // The expected text leaves out the operator, so "q" alone gives nothing. Escapes are already
  // decoded: #20 is a space and \101 is octal for A.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/F#201 12.5 Tf", "/F 1 12.5"},
      {"(a\\(b\\)\\\\\\101) Tj", "(a(b)\\A)"},
      {"<48 69> Tj", "<Hi>"},
      {"[(A) -120.5 <42>] TJ", "[(A) -120.5 <B>]"},
      // A number the engine cannot read draws as 0, a bare minus sign too.
      {"[(A) - (B) 1e2] TJ", "[(A) 0 (B) 0]"},
      {"/Span <</ActualText (fi) /MCID 3 /K [1 2] /Sub <</A true>>>> BDC",
       "/Span <</ActualText (fi) /MCID 3 /K [1 2] /Sub <</A true>>>>"},
      {"BI /W 2 /H 1 /CS /G /D [1 0] ID \x80\x81 EI", "<</W 2 /H 1 /CS /G /D [1 0]>>"},
      {"0.5 0.25 (x) \"", "0.5 0.25 (x)"},
      {"q", ""},
  };
  for (const auto& [content, expected] : cases) EXPECT_EQ(Described(ReadContentValues(content)), expected) << content;
}

TEST(ContentValuesTest, ReadsHostileNestingWithoutGoingDeeper) {
  constexpr size_t kDeep = 100000;
  // The first content nests 100000 arrays, the second about 25000 dictionaries, as each takes two
  // brackets. A reader that recursed once per level could run out of stack.
  for (const std::string& content : {std::string(kDeep, '[') + " TJ",
                                     std::string(kDeep / 2, '<') + "<</A 1>>" + std::string(kDeep / 2, '>') + " BDC"}) {
    const std::vector<ContentValue> values = ReadContentValues(content);
    ASSERT_FALSE(values.empty());
    size_t depth = 0;
    // Follows the last element down until a value has none, which counts the levels that were
    // kept.
    for (const ContentValue* v = &values.front(); !v->elements.empty(); v = &v->elements.back()) ++depth;
    EXPECT_LE(depth, 64u);
  }
}

TEST(ContentValuesTest, SaysWhereEachOperandStands) {
  const std::string_view content = "BT [(A) 5] TJ ET";
  // The range 3 to 13 covers "[(A) 5] TJ". The offsets that come back still count from the start
  // of the whole content, so they can cut it directly.
  const std::vector<ContentValue> values = ReadContentValues(content, 3, 13);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(content.substr(values[0].start, values[0].end - values[0].start), "[(A) 5]");
  EXPECT_EQ(content.substr(values[0].elements[1].start, 1), "5");
  const std::vector<ContentValue> image = ReadContentValues("BI /W 1 ID x EI");
  ASSERT_EQ(image.size(), 1u);
  ASSERT_TRUE(image[0].Find("W"));
  EXPECT_EQ(image[0].Find("W")->number, 1);
}

TEST(ContentValuesTest, WritesOperatorsThatReadBackAsTheirValues) {
  // Delimiters, line ends, bytes outside ASCII and a zero byte, which needs the explicit length 2,
  // must all survive being written and read.
  const ContentValue awkward[] = {
      ContentValue::String("(a)\\ \r\n\t\x01\xff"),
      ContentValue::String(std::string("\x00\x7f", 2), true),
      ContentValue::Name("F 1#/(x)"),
      ContentValue::Array({ContentValue::String("A"), ContentValue::Number(-120), ContentValue::String("B")}),
      ContentValue::Number(0.1 + 0.2),
  };
  const std::optional<std::string> written = FormatContentOperator("Tx", awkward);
  ASSERT_TRUE(written);
  const std::vector<ContentValue> read = ReadContentValues(*written);
  ASSERT_EQ(read.size(), std::size(awkward)) << *written;
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(Described(read[i]), Described(awkward[i])) << *written;
    EXPECT_EQ(read[i].hexadecimal, awkward[i].hexadecimal) << *written;
  }
  // Described shows 0.1 + 0.2 as "0.3", so only this comparison of the doubles notices lost
  // digits.
  EXPECT_EQ(read[4].number, 0.1 + 0.2) << "written exactly";
}

TEST(ContentValuesTest, RoundsNumbersHalfToEvenAndRefusesWhatIsNoNumber) {
  // 0.125, 0.375 and 2.5 are exact in binary and so real ties: they go to the even digit, 0.12,
  // 0.38 and 2. A negative number that rounds to zero loses its sign, and a million is written
  // without an exponent.
  const std::pair<ContentValue, std::string_view> cases[] = {
      {ContentValue::Number(0.125, 2), "0.12 w"}, {ContentValue::Number(0.375, 2), "0.38 w"},
      {ContentValue::Number(-0.001, 2), "0 w"},   {ContentValue::Number(1e6, 2), "1000000 w"},
      {ContentValue::Number(2.5, 0), "2 w"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(FormatContentOperator("w", {&value, 1}), expected);
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    // The bad number sits inside an array, so the check has to reach nested elements and refuse
    // the whole operator.
    const ContentValue array = ContentValue::Array({ContentValue::Number(1), ContentValue::Number(bad)});
    EXPECT_FALSE(FormatContentOperator("d", {&array, 1}));
  }
}

}  // namespace
}  // namespace veldomark

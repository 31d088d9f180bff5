/*
 * Decodes literal string tokens, brackets included, in two ways: with line ends as they stand and
 * with each turned into a line feed.
 */
#include "engine/core/syntax.h"

#include <gtest/gtest.h>

namespace veldomark {
namespace {

using namespace std::string_view_literals;

TEST(Syntax, LiteralStringsDecodeTheirEscapes) {
  struct Case {
    std::string_view token;
    std::string_view kept;        ///< With its line ends as they stand.
    std::string_view normalized;  ///< With each line end a line feed.
  };
  // An octal escape takes at most three digits and gives one byte: \0053 is byte 5 and then the
  // digit 3, and \777, which is 511, keeps its low eight bits, FF.
  const Case kCases[] = {
      {"(plain text)", "plain text", "plain text"},
      {"()", "", ""},
      {R"((a\(b\)c\\d))", R"(a(b)c\d)", R"(a(b)c\d)"},
      {R"((\n\r\t\b\f\q))", "\n\r\t\b\fq", "\n\r\t\b\fq"},
      {R"((\101\7\0053\777x))", "A\a\0053\xFFx"sv, "A\a\0053\xFFx"sv},
      {"(one\\\ntwo\\\r\nthree\\\rfour)", "onetwothreefour", "onetwothreefour"},
      {"(a\r\nb\rc\nd)", "a\r\nb\rc\nd", "a\nb\nc\nd"},
      {"(ends in \\)", "ends in \\", "ends in \\"},
      {"(", "", ""},
  };
  for (const auto& [token, kept, normalized] : kCases) {
    EXPECT_EQ(DecodeString(token), kept) << token;
    EXPECT_EQ(DecodeString(token, LineEnds::kNormalize), normalized) << token;
  }
}

}  // namespace
}  // namespace veldomark

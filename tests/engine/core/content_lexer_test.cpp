#include "engine/core/content_lexer.h"

#include <gtest/gtest.h>

#include <string>

namespace veldomark {
namespace {

/// Each token as "start:text|", with "!" before an unclosed one.
std::string Tokens(std::string_view content) {
  std::string tokens;
  ContentLexer lexer(content);
  for (ContentToken token = lexer.Next(); token.kind != ContentTokenKind::kEnd; token = lexer.Next()) {
    tokens += std::to_string(token.start) + ":" + (token.complete ? "" : "!") + std::string(token.text) + "|";
  }
  return tokens;
}

TEST(ContentLexer, CutsTokensWithTheirOffsets) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"1 0 0 1 72 700 cm\n", "0:1|2:0|4:0|6:1|8:72|11:700|15:cm|"},
      {"BT/F1 12 Tf", "0:BT|2:/F1|6:12|9:Tf|"},
      {"(a(b)c\\)d)Tj", "0:(a(b)c\\)d)|10:Tj|"},
      {"[(A)-120(B)]TJ", "0:[|1:(A)|4:-120|8:(B)|11:]|12:TJ|"},
      {"<48656C6C6F>Tj", "0:<48656C6C6F>|12:Tj|"},
      {"<</A<</B(>>)>>>>BDC", "0:<</A<</B(>>)>>>>|16:BDC|"},
      // Comments end at the line's end, and a parenthesis in one opens no string.
      {"12%note (\nQ", "0:12|10:Q|"},
      // A last one-byte operator is a token like any other.
      {"(x)'", "0:(x)|3:'|"},
      {"q Q", "0:q|2:Q|"},
      {"(open", "0:!(open|"},
      {"<</A 1", "0:!<</A 1|"},
  };
  for (const auto& [content, tokens] : cases) EXPECT_EQ(Tokens(content), tokens) << content;
}

TEST(ContentLexer, TakesInlineImageDataWholeUpToAnEIThatStandsApart) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"BI /W 1 /H 1 ID xyz EI Q", "0:BI|3:/W|6:1|8:/H|11:1|13:ID|16:xyz |20:EI|23:Q|"},
      // "EI" inside the data, without a blank before it or content after it, does not end it.
      {"ID aEI bEI EI Q", "0:ID|3:aEI bEI |11:EI|14:Q|"},
      {"ID a\xff EI \x01\x02 EI Q", "0:ID|3:a\xff EI \x01\x02 |12:EI|15:Q|"},
      {"ID xyz", "0:ID|3:!xyz|"},
  };
  for (const auto& [content, tokens] : cases) EXPECT_EQ(Tokens(content), tokens) << content;
}

}  // namespace
}  // namespace veldomark

/*
 * Checks the scanning of page content at three levels: plain splitting into tokens, the splitter
 * that writes a graphics copy and a text copy, and the balancer that closes open graphics states.
 * Strings, comments and inline image data hold characters that look like operators, and the cases
 * make sure that they are not taken for any.
 */
#include "engine/document/pages/content_stream_processor.h"

#include <gmock/gmock.h>

namespace veldomark {
namespace {

/// Each token followed by "|".
std::string Tokens(std::string_view content) {
  std::string tokens;
  TPDFContentStreamProcessor processor;
  processor.SetOnProcessToken([&](std::string_view token) { tokens.append(token).append("|"); });
  processor.Process(content);
  return tokens;
}

TEST(ContentStreamProcessor, SplitsTokens) {
  // The "||" at the end of a case is one empty token after the last real one. Empty content gives
  // no token at all.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"BT/F1 12 Tf(a(b)\\))'", "BT|/F1|12|Tf|(a(b)\\))|'||"},
      {"/A/B<</C<41>>>[1 2]", "/A|/B|<</C<41>>>|[|1|2|]||"},
      {"1 0 0 1 0 0 cm % (not a string\nQ", "1|0|0|1|0|0|cm|Q||"},
      {"> (open", ">|(open||"},
      {"q BI /W 1/H 1/BPC 8/CS/G ID ( EI Q", "q|BI| /W 1/H 1/BPC 8/CS/G ID ( EI|Q||"},
  };
  for (const auto& [content, tokens] : cases) EXPECT_EQ(Tokens(content), tokens);
}

TEST(ContentStreamTextSplitter, MakesBothCopies) {
  TPDFContentStreamTextSplitter splitter;
  splitter.Process("BT /F1 12 Tf (Hi) Tj ET 0 0 9 9 re f% a comment\n/Im1 Do /Sh1 sh");
  // The graphics copy keeps the text operators but empties the string. The text copy ends the path
  // with n instead of painting it.
  EXPECT_EQ(splitter.GraphicsStream(), "BT /F1 12 Tf () Tj ET 0 0 9 9 re f /Im1 Do /Sh1 sh  ");
  EXPECT_EQ(splitter.TextStream(), "BT /F1 12 Tf (Hi) Tj ET 0 0 9 9 re n   ");

  TPDFContentStreamTextSplitter cleaner(TPDFContentStreamTextSplitter::kCleanUpGraphics);
  cleaner.Process("/CS0 cs 1 0 0 sc BT /F1 12 Tf ET");
  EXPECT_EQ(cleaner.GraphicsStream(), "1 0 0 rg BT ET  ");
}

TEST(ContentStreamStackBalancer, CountsOnlyOperators) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"q q q Q", " Q Q"}, {"Q Q", ""}, {"% q (\nq (Q) Tj", " Q"}};
  for (const auto& [content, suffix] : cases) {
    TPDFContentStreamStackBalancer balancer;
    balancer.Process(content);
    EXPECT_EQ(balancer.GetBalancingSuffix(), suffix) << content;
  }
}

}  // namespace
}  // namespace veldomark

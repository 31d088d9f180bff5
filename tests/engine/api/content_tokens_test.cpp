#include "engine/api/content_tokens.h"

#include <gtest/gtest.h>

#include <string>

namespace veldomark {
namespace {

std::string Tokens(std::string_view content) {
  std::string tokens;
  PDFContentTokenReader reader(content);
  for (PDFContentToken token = reader.Next(); token.kind != PDFContentToken::Kind::kEnd; token = reader.Next()) {
    tokens += std::string(token.complete ? "" : "!") + std::string(reader.TextOf(token)) + "|";
  }
  return tokens;
}

TEST(PDFContentTokenReader, GivesAnInlineImageAsOneTokenEndedByItsOwnLength) {
  // The data holds " EI " followed by something that looks like content: only the length finds the real end.
  const std::string image = "BI /W 8 /H 1 /BPC 8 /CS /G ID  EI 0 Q EI";
  EXPECT_EQ(Tokens("q " + image + " Q"), "q|" + image + "|Q|");
  EXPECT_EQ(Tokens("BI /W 8 /H 1 /BPC 8 /CS /G ID abc"), "!BI /W 8 /H 1 /BPC 8 /CS /G ID abc|");
}

}  // namespace
}  // namespace veldomark

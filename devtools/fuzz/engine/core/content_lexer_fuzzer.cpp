// Content cut into tokens: each token is where the lexer says it is, in order, and the reading ends.

#include <cstdlib>

#include "devtools/fuzz/fuzz_target.h"
#include "engine/core/content_lexer.h"

VELDOMARK_FUZZ_TARGET(input) {
  using namespace veldomark;
  ContentLexer lexer(input);
  size_t end = 0;
  for (ContentToken token = lexer.Next(); token.kind != ContentTokenKind::kEnd; token = lexer.Next()) {
    const bool in_place = token.start >= end && token.End() <= input.size() &&
                          token.text.data() == input.data() + token.start && lexer.Position() >= token.End();
    if (!in_place || (token.text.empty() && token.kind != ContentTokenKind::kInlineImageData)) std::abort();
    end = token.End();
  }
}

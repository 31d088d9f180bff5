// The tokens of a page's content as the editor sees them: the engine's own tokens, with their text and offsets.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/api/content_tokens.h"

namespace veldomark::app {

using ContentTokenKind = PDFContentToken::Kind;

struct ContentTokenItem {
  ContentTokenKind kind = ContentTokenKind::kEnd;
  std::string_view text;
  /// Offset of the first byte in the content.
  std::size_t start = 0;
  /// False for a string, dictionary or inline image that the content ends before closing.
  bool complete = true;

  std::size_t End() const { return start + text.size(); }
  bool IsEnd() const { return kind == ContentTokenKind::kEnd; }
  /// An operator or a keyword operand (true, false, null).
  bool IsKeyword() const { return kind == ContentTokenKind::kKeyword; }
};

/// Reads the tokens of borrowed content one after the other. Comments and blanks between tokens are passed over, a
/// dictionary is one token, and so is a whole inline image from "BI" through "EI".
class ContentTokenizer {
 public:
  explicit ContentTokenizer(std::string_view content) : reader_(content) {}

  /// An item with kind kEnd when the content is exhausted.
  ContentTokenItem Next() {
    const PDFContentToken token = reader_.Next();
    return {token.kind, reader_.TextOf(token), token.start, token.complete};
  }

 private:
  PDFContentTokenReader reader_;
};

}  // namespace veldomark::app

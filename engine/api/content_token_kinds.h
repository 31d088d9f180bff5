// The kinds of the lexer's tokens as engine/api gives them.
#pragma once

#include "engine/api/content_tokens.h"
#include "engine/core/content_lexer.h"

namespace veldomark {

// The switch has no default, so a compiler that checks enum coverage can point out a lexer kind
// added without a counterpart here.
constexpr PDFContentToken::Kind ToPDFTokenKind(ContentTokenKind kind) {
  switch (kind) {
    case ContentTokenKind::kEnd:
      return PDFContentToken::Kind::kEnd;
    case ContentTokenKind::kKeyword:
      return PDFContentToken::Kind::kKeyword;
    case ContentTokenKind::kNumber:
      return PDFContentToken::Kind::kNumber;
    case ContentTokenKind::kName:
      return PDFContentToken::Kind::kName;
    case ContentTokenKind::kLiteralString:
      return PDFContentToken::Kind::kLiteralString;
    case ContentTokenKind::kHexString:
      return PDFContentToken::Kind::kHexString;
    case ContentTokenKind::kDictionary:
      return PDFContentToken::Kind::kDictionary;
    case ContentTokenKind::kArrayOpen:
      return PDFContentToken::Kind::kArrayOpen;
    case ContentTokenKind::kArrayClose:
      return PDFContentToken::Kind::kArrayClose;
    // The one kind whose name differs between the two enums. PDFContentTokenReader does not come
    // here for an image that starts at "BI": it builds that token itself.
    case ContentTokenKind::kInlineImageData:
      return PDFContentToken::Kind::kInlineImage;
    case ContentTokenKind::kOther:
      return PDFContentToken::Kind::kOther;
  }
  // Reached only by a value outside the enumerators, which then counts as a stray byte.
  return PDFContentToken::Kind::kOther;
}

}  // namespace veldomark

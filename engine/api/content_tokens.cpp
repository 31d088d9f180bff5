#include "engine/api/content_tokens.h"

#include "engine/core/content_lexer.h"
#include "engine/images/inline_image.h"

namespace veldomark {
namespace {

using Kind = PDFContentToken::Kind;

Kind KindOf(ContentTokenKind kind) {
  switch (kind) {
    case ContentTokenKind::kEnd:
      return Kind::kEnd;
    case ContentTokenKind::kKeyword:
      return Kind::kKeyword;
    case ContentTokenKind::kNumber:
      return Kind::kNumber;
    case ContentTokenKind::kName:
      return Kind::kName;
    case ContentTokenKind::kLiteralString:
      return Kind::kLiteralString;
    case ContentTokenKind::kHexString:
      return Kind::kHexString;
    case ContentTokenKind::kDictionary:
      return Kind::kDictionary;
    case ContentTokenKind::kArrayOpen:
      return Kind::kArrayOpen;
    case ContentTokenKind::kArrayClose:
      return Kind::kArrayClose;
    case ContentTokenKind::kInlineImageData:
      return Kind::kInlineImage;
    case ContentTokenKind::kOther:
      return Kind::kOther;
  }
  return Kind::kOther;
}

}  // namespace

PDFContentToken PDFContentTokenReader::Next() {
  ContentLexer lexer(content_, position_);
  const ContentToken token = lexer.Next();
  if (token.text == "BI") {
    // As the renderer does: the image's own entries tell where its data ends.
    size_t end = token.End();
    const bool has_data = ParseInlineImage(content_, end).has_value();
    position_ = end;
    const bool closed = has_data && content_.substr(0, end).ends_with("EI");
    return {.kind = Kind::kInlineImage, .start = token.start, .end = end, .complete = closed};
  }
  position_ = lexer.Position();
  return {.kind = KindOf(token.kind), .start = token.start, .end = token.End(), .complete = token.complete};
}

}  // namespace veldomark

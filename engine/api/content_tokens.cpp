/*
 * Steps through content one token per call, with a fresh lexer started at the saved position; a
 * "BI" is widened to its whole inline image, and the position moves past it.
 */
#include "engine/api/content_tokens.h"

#include "engine/api/content_token_kinds.h"
#include "engine/core/content_lexer.h"
#include "engine/images/inline_image.h"

namespace veldomark {
namespace {

using Kind = PDFContentToken::Kind;

}  // namespace

PDFContentToken PDFContentTokenReader::Next() {
  ContentLexer lexer(content_, position_);
  const ContentToken token = lexer.Next();
  if (token.text == "BI") {
    // As the renderer does: the image's own entries tell where its data ends.
    size_t end = token.End();
    const bool has_data = ParseInlineImage(content_, end).has_value();
    position_ = end;
    // Parsed data alone is not enough: an image counts as complete only if the bytes taken also
    // end in "EI".
    const bool closed = has_data && content_.substr(0, end).ends_with("EI");
    return {.kind = Kind::kInlineImage, .start = token.start, .end = end, .complete = closed};
  }
  position_ = lexer.Position();
  return {.kind = ToPDFTokenKind(token.kind), .start = token.start, .end = token.End(), .complete = token.complete};
}

}  // namespace veldomark

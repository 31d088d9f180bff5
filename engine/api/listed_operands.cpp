#include "engine/api/listed_operands.h"

#include <algorithm>

#include "engine/core/content_lexer.h"
#include "engine/core/syntax.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {

std::string NameOperand(std::string_view token) {
  return token.starts_with('/') ? DecodeName(token.substr(1)) : std::string();
}

ReadOperands ReadOperator(std::string_view bytes) {
  ReadOperands read;
  ContentLexer lexer(bytes);
  for (ContentToken token = lexer.Next(); token.kind != ContentTokenKind::kEnd; token = lexer.Next()) {
    // A number with letters in it ("1e2") is none: the interpreter drops the operands before it, and so does this.
    if (std::string_view("+-.0123456789").find(token.text.front()) != std::string_view::npos &&
        std::ranges::any_of(token.text, [](char c) { return IsAsciiLetter(static_cast<unsigned char>(c)); })) {
      read.numbers.clear();
      read.after_malformed_number = true;
      continue;
    }
    if (token.kind == ContentTokenKind::kNumber) read.numbers.push_back(ParseDecimalNumber(token.text));
    if (token.kind == ContentTokenKind::kName && read.name.empty()) read.name = NameOperand(token.text);
    if (token.kind == ContentTokenKind::kKeyword) read.op = token.text;
  }
  return read;
}

}  // namespace veldomark

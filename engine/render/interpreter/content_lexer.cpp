/*
 * Cuts content into tokens that are views into it, so the text must outlive them. NextToken finds
 * a start and TokenEnd picks the end by the first character; for dictionaries it hands over to
 * DictionaryEnd, which calls it back for the strings inside.
 */
#include "engine/render/interpreter/content_lexer.h"

#include <algorithm>

#include "engine/core/syntax.h"

namespace veldomark {
namespace {

constexpr size_t kLongestDictionary = 1 << 16;  // Keeps the search for the ends of many unclosed ones short.

}  // namespace

std::string_view ContentLexer::NextToken() {
  const size_t start = SkipWhitespaceAndComments(content_, position_);
  if (start >= content_.size()) {
    position_ = content_.size();
    return {};
  }
  // An unclosed token can end past the content: for "<41" TokenEnd gives 3 + 1 = 4, cut back here
  // to 3.
  position_ = std::min(TokenEnd(start), content_.size());
  return {content_.data() + start, position_ - start};
}

size_t ContentLexer::TokenEnd(size_t start) const {
  switch (content_[start]) {
    case '(':
      return FindLiteralStringEnd(content_, start);
    case '<':
      if (content_.substr(start).starts_with("<<")) return DictionaryEnd(start);
      return std::min(content_.find('>', start), content_.size()) + 1;
    case '\'':
    case '[':
    case ']':
      return start + 1;
    default:
      return SkipRegular(content_, start + 1);
  }
}

size_t ContentLexer::DictionaryEnd(size_t start) const {
  int depth = 0;
  const size_t limit = std::min(content_.size(), start + kLongestDictionary);
  for (size_t i = start; i < limit;) {
    const std::string_view rest = content_.substr(i);
    if (rest.starts_with("<<") || rest.starts_with(">>")) {
      depth += rest[0] == '<' ? 1 : -1;
      i += 2;
      if (depth == 0) return i;
    } else {
      // Strings are stepped over whole, so that the >> in (a>>b) does not lower the depth.
      i = rest[0] == '(' || rest[0] == '<' ? TokenEnd(i) : i + 1;
    }
  }
  // Never closed: the first ">>" is the best guess, and saves the rest of the page.
  return std::min(content_.find(">>", start), content_.size()) + 2;
}

}  // namespace veldomark

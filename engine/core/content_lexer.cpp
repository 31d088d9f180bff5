#include "engine/core/content_lexer.h"

#include <algorithm>

#include "engine/core/syntax.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr size_t kNotFound = std::string_view::npos;
constexpr size_t kLongestDictionary = 1 << 16;  // Keeps the search for the ends of many unclosed ones short.
constexpr std::string_view kDataOperator = "ID";
constexpr std::string_view kEndOperator = "EI";

bool IsNumberStart(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

ContentTokenKind KindOf(std::string_view token) {
  switch (token.front()) {
    case '(':
      return ContentTokenKind::kLiteralString;
    case '<':
      return token.starts_with("<<") ? ContentTokenKind::kDictionary : ContentTokenKind::kHexString;
    case '[':
      return ContentTokenKind::kArrayOpen;
    case ']':
      return ContentTokenKind::kArrayClose;
    case '/':
      return ContentTokenKind::kName;
    case '\'':
    case '"':
      return ContentTokenKind::kKeyword;
    default:
      if (IsNumberStart(token.front())) return ContentTokenKind::kNumber;
      return IsAsciiLetter(token.front()) ? ContentTokenKind::kKeyword : ContentTokenKind::kOther;
  }
}

/// Whether a token other than a literal string, whose search for its end tells, is closed.
bool IsClosed(std::string_view token, ContentTokenKind kind) {
  switch (kind) {
    case ContentTokenKind::kHexString:
      return token.size() >= 2 && token.ends_with('>');
    case ContentTokenKind::kDictionary:
      return token.size() >= 4 && token.ends_with(">>");
    default:
      return true;
  }
}

/// Whether operands and then an operator follow, as they would after a real EI and hardly ever inside binary data.
bool LooksLikeContent(std::string_view text) {
  constexpr size_t kLookAhead = 128;
  constexpr size_t kLongestOperator = 3;
  text = text.substr(0, kLookAhead);
  for (size_t position = SkipWhitespaceAndComments(text, 0); position < text.size();) {
    const char first = text[position];
    if (first == '(' || first == '<' || first == '[') return true;
    const std::string_view token = text.substr(position, SkipRegular(text, position + 1) - position);
    if (std::ranges::any_of(token, [](unsigned char c) { return c < ' ' || c > '~'; })) return false;
    if (IsAsciiLetter(first)) return token.size() <= kLongestOperator;
    if (first != '/' && token.find_first_not_of("0123456789+-.") != kNotFound) return false;
    position = SkipWhitespaceAndComments(text, position + token.size());
  }
  return true;
}

}  // namespace

ContentToken ContentLexer::Next() {
  if (after_data_operator_) return InlineImageData();
  const size_t start = NextStart();
  if (start == kNotFound) return {.start = content_.size()};
  const size_t end = TokenEnd(start);
  ContentToken token{.text = Advance(start, end), .start = start};
  token.kind = KindOf(token.text);
  token.complete = token.kind == ContentTokenKind::kLiteralString ? end != kNotFound : IsClosed(token.text, token.kind);
  return token;
}

std::string_view ContentLexer::NextToken() {
  if (after_data_operator_) return InlineImageData().text;
  const size_t start = NextStart();
  return start == kNotFound ? std::string_view() : Advance(start, TokenEnd(start));
}

/// Where the next token starts, past blanks and comments; at the end of the content, kNotFound, and the position is
/// left there.
size_t ContentLexer::NextStart() {
  const size_t start = SkipWhitespaceAndComments(content_, position_);
  if (start < content_.size()) return start;
  position_ = content_.size();
  return kNotFound;
}

/// Moves past the token from `start`, which ends where `TokenEnd` says, and returns it.
std::string_view ContentLexer::Advance(size_t start, size_t end) {
  position_ = std::min(end, content_.size());
  const std::string_view text = content_.substr(start, position_ - start);
  after_data_operator_ = text == kDataOperator;
  return text;
}

ContentToken ContentLexer::InlineImageData() {
  after_data_operator_ = false;
  // One blank follows ID; the data starts after it.
  size_t start = position_;
  if (start < content_.size() && IsPdfWhitespace(content_[start])) ++start;
  const InlineImageEnd end = FindInlineImageEnd(content_, start);
  position_ = std::max(start, end.data_end);
  return {.kind = ContentTokenKind::kInlineImageData,
          .text = content_.substr(start, position_ - start),
          .start = start,
          .complete = end.data_end < content_.size()};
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
      i = rest[0] == '(' || rest[0] == '<' ? TokenEnd(i) : i + 1;
    }
  }
  // Never closed: the first ">>" is the best guess, and saves the rest of the page.
  return std::min(content_.find(">>", start), content_.size()) + 2;
}

bool IsInlineImageEndAt(std::string_view content, size_t position) {
  if (!content.substr(position).starts_with(kEndOperator)) return false;
  const std::string_view rest = content.substr(position + kEndOperator.size());
  return rest.empty() || !IsPdfRegular(rest[0]) || rest[0] == 'Q';
}

InlineImageEnd FindInlineImageEnd(std::string_view content, size_t begin) {
  for (size_t at = content.find(kEndOperator, begin); at != kNotFound; at = content.find(kEndOperator, at + 1)) {
    const size_t after = at + kEndOperator.size();
    const std::string_view rest = content.substr(after);
    if (!rest.empty() && !IsPdfWhitespace(rest[0])) continue;
    // Some writers put nothing between the data and EI; their next operator is nearly always Q.
    const bool stands_apart =
        (at > 0 && IsPdfWhitespace(content[at - 1])) || Trim(rest.substr(0, 3)).starts_with('Q') || rest.size() <= 2;
    if (stands_apart && LooksLikeContent(rest)) return {at, after};
  }
  return {content.size(), content.size()};
}

}  // namespace veldomark

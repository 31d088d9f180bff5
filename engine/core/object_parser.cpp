/*
 * Reads one PDF object from text by recursive descent, forgiving damage where it can. Parse starts
 * ReadObject, which skips blanks and lets ReadValue choose a reader by the first character; arrays
 * and dictionaries come back through ReadMember for their contents. All readers advance the shared
 * position_, and store_ makes the objects. A null result means that no value starts here, and
 * containers take it as their end.
 */
#include "engine/core/object_parser.h"

#include "engine/core/structure.h"
#include "engine/core/syntax.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr int kMaxNesting = 500;

/// Words that show that an array or dictionary was never closed.
bool EndsObject(std::string_view word) {
  // Compared as prefixes because the next token may be glued on: "endobj" directly before "12 0
  // obj" reads as "endobj12".
  constexpr std::string_view kEnds[] = {"endobj", "endstream", "stream", "obj", "xref", "trailer", "startxref"};
  return word == "ID" || std::ranges::any_of(kEnds, [&](std::string_view end) { return word.starts_with(end); });
}

}  // namespace

TPDFObject* ObjectParser::Parse() {
  // Once set, the flag makes every ReadObject return null, so all open containers unwind and the
  // whole parse fails instead of giving a truncated object.
  too_deep_ = false;
  TPDFObject* object = ReadObject(0);
  return too_deep_ ? nullptr : object;
}

void ObjectParser::SkipBlanks() { position_ = SkipWhitespaceAndComments(text_, position_); }

size_t ObjectParser::SkipDigits(size_t position) const {
  while (IsDigit(Peek(position))) ++position;
  return position;
}

// Moves only on a match, so a missing closing bracket is tolerated.
bool ObjectParser::Accept(std::string_view token) {
  const bool found = text_.substr(position_).starts_with(token);
  if (found) position_ += token.size();
  return found;
}

TPDFObject* ObjectParser::ReadObject(int depth) {
  too_deep_ |= depth > kMaxNesting;
  if (too_deep_) return nullptr;
  SkipBlanks();
  TPDFObject* object = ReadValue(depth);
  // Reading is not an edit, so the object starts out unchanged.
  if (object) object->SetChanged(false);
  return object;
}

// Puts a null in place of an unknown word so that the members around it keep their places: "[1 foo
// 2]" has three items. A closing bracket or a word that ends the object gives no member and leaves
// position_ in front of it.
TPDFObject* ObjectParser::ReadMember(int depth) {
  if (TPDFObject* object = ReadObject(depth); object || too_deep_) return object;
  const bool stray_delimiter = Peek(position_) == ')' || Peek(position_) == '{';
  const size_t end = stray_delimiter ? position_ + 1 : SkipRegular(text_, position_);
  if (end == position_ || EndsObject(text_.substr(position_, end - position_))) return nullptr;
  position_ = end;
  TPDFObject* placeholder = store_.NewNull();
  placeholder->SetChanged(false);
  return placeholder;
}

TPDFObject* ObjectParser::ReadValue(int depth) {
  const char first = Peek(position_);
  if (IsDigit(first)) return ReadNumberOrReference();
  switch (first) {
    case '/':
      return store_.NewName(ReadName());
    case '[':
      return ReadArray(depth);
    case '<':
      return Peek(position_ + 1) == '<' ? ReadDictionary(depth) : ReadHexString();
    case '(':
      return ReadLiteralString();
    case '+':
    case '-':
    case '.':
      return ReadNumberOrReference();
    default:
      return ReadKeyword();
  }
}

// Nested arrays share items_ as a stack, each owning the part from its first. In "[1 [2 3] 4]" the
// inner one starts at 1, takes two items and cuts the stack back to 1 before the outer one pushes
// it. The array must be made before that cut.
TPDFObject* ObjectParser::ReadArray(int depth) {
  Accept("[");
  const size_t first = items_.size();
  while (TPDFObject* item = ReadMember(depth + 1)) items_.push_back(item);
  Accept("]");
  TPDFArray* array = store_.NewArray(std::span(items_).subspan(first));
  items_.resize(first);
  return array;
}

TPDFObject* ObjectParser::ReadDictionary(int depth) {
  Accept("<<");
  const size_t first = entries_.size();
  while (true) {
    SkipBlanks();
    const bool has_key = Peek(position_) == '/';
    const std::string_view key = has_key ? ReadName() : "";
    // Without a key the value is still read, to get past it, and then dropped: "<< 5 /A 1 >>"
    // keeps only A. A key without a value is dropped too.
    TPDFObject* value = ReadMember(depth + 1);
    if (!value) break;
    if (has_key) entries_.push_back({key, value});
  }
  Accept(">>");
  TPDFDictionary* dictionary = store_.NewDictionary(std::span(entries_).subspan(first));
  entries_.resize(first);
  return dictionary;
}

std::string_view ObjectParser::ReadName() {
  const size_t start = position_ + 1;
  position_ = SkipRegular(text_, start);
  const std::string_view name = text_.substr(start, position_ - start);
  if (std::ranges::find(name, '#') == name.end()) return name;
  // A decoded name is no longer a piece of the text, so a name object in the store holds the bytes
  // that the view points to.
  return store_.NewName(DecodeName(name))->Name();
}

TPDFObject* ObjectParser::ReadNumberOrReference() {
  const size_t start = position_;
  const bool is_signed = Peek(start) == '-' || Peek(start) == '+';
  position_ = SkipDigits(start + is_signed);
  const bool has_point = Peek(position_) == '.';
  if (has_point) position_ = SkipDigits(position_ + 1);

  if (Peek(position_) == 'E') {
    // The search gives npos when the number runs to the end of the text, hence the minimum.
    position_ = std::min(text_.find_first_not_of("0123456789.-+E", position_), text_.size());
    return store_.NewExactNumeric(ExponentStrToFloat(text_.substr(start, position_ - start)));
  }
  const double value = ParseDecimalNumber(text_.substr(start, position_ - start));
  TPDFObject* reference = has_point ? nullptr : ReadReferenceTail(value);
  return reference ? reference : store_.NewExactNumeric(value);
}

// Looks ahead for a generation and R, and moves position_ only on success. "12 0 R" becomes one
// reference, while in "12 0 5" the 0 is left to be read as its own number.
TPDFObject* ObjectParser::ReadReferenceTail(double number) {
  const size_t start = SkipWhitespaceAndComments(text_, position_);
  if (!IsDigit(Peek(start))) return nullptr;
  size_t end = SkipDigits(start);
  if (Peek(end) == '.') end = SkipDigits(end + 1);
  const size_t mark = SkipWhitespaceAndComments(text_, end);
  if (Peek(mark) != 'R') return nullptr;
  position_ = mark + 1;
  const double generation = ParseDecimalNumber(text_.substr(start, end - start));
  return store_.NewIndirectRef({ToInteger(number).value_or(0), ToInteger(generation).value_or(0)});
}

TPDFObject* ObjectParser::ReadLiteralString() {
  const size_t end = FindLiteralStringEnd(text_, position_);
  if (end == std::string_view::npos) return nullptr;
  const std::string_view token = text_.substr(position_, end - position_);
  position_ = end;
  // Without a backslash or carriage return there is nothing to decode, so the text between the
  // parentheses is taken as it is.
  if (std::ranges::none_of(token, [](char c) { return c == '\\' || c == '\r'; })) {
    return store_.NewString(token.substr(1, token.size() - 2));
  }
  return store_.NewString(DecodeString(token, LineEnds::kNormalize));
}

TPDFObject* ObjectParser::ReadHexString() {
  const size_t start = position_;
  // Without a closing bracket the string runs to the end of the text; the minimum comes before the
  // + 1 because npos + 1 would wrap to 0.
  position_ = std::min(text_.find('>', start), text_.size() - 1) + 1;
  return store_.NewString(HexToBytes(text_.substr(start, position_ - start)), TPDFStringMode::kHex);
}

TPDFObject* ObjectParser::ReadKeyword() {
  const std::string_view word = text_.substr(position_, SkipRegular(text_, position_) - position_);
  // Leaves position_ before an unknown word, where ReadMember examines it again.
  if (word != "true" && word != "false" && word != "null") return nullptr;
  position_ += word.size();
  if (word == "null") return store_.NewNull();
  return store_.NewBoolean(word == "true");
}

}  // namespace veldomark

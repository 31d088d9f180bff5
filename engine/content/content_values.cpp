/*
 * Turns the operands of a content operator into a tree of typed values and writes such values back
 * as content. Reading runs on tokens: a reader walks them up to an end position and makes values
 * of them. An array is read on by the same reader, while a dictionary, which arrives as one token,
 * gets a reader of its own over its inner range. Writing recurses over the same tree and is all or
 * nothing, so a number that is not finite, however deep, makes the whole value or operator fail.
 */
#include "engine/content/content_values.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/content_lexer.h"
#include "engine/core/syntax.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr std::string_view kNumberStart = "+-.0123456789";

/// As the interpreter reads a number: none for one with letters in it, or without a digit.
double NumberOf(std::string_view token) {
  if (token.empty() || kNumberStart.find(token.front()) == std::string_view::npos) return 0;
  for (const char c : token) {
    if (IsAsciiLetter(static_cast<unsigned char>(c))) return 0;
  }
  if (token.find_first_of("0123456789") == std::string_view::npos) return 0;
  return ParseDecimalNumber(token);
}

/// How deep arrays and dictionaries nest before what is deeper is read as it stands: the interpreter itself ends an
/// operand array at its first "]", and a deeper nesting is a hostile file's.
constexpr int kDeepestNesting = 32;

class ValueReader {
 public:
  ValueReader(std::string_view content, size_t start, size_t end, int depth = 0)
      : lexer_(content, start), end_(end), depth_(depth) {}

  /// The values up to the first keyword that is not one (the operator's name), an array's "]" when `in_array`, or
  /// `end`.
  std::vector<ContentValue> ReadAll(bool in_array = false) {
    std::vector<ContentValue> values;
    for (ContentToken token = Next(); token.kind != ContentTokenKind::kEnd; token = Next()) {
      if (token.kind == ContentTokenKind::kArrayClose) {
        // Outside an array a stray "]" is kept as an operand instead of ending the list.
        if (in_array) return values;
        values.push_back(Other(token));
        continue;
      }
      if (token.kind == ContentTokenKind::kKeyword && !IsValueKeyword(token.text)) {
        // Outside an array such a keyword is the operator's name and ends the operands; inside one
        // it is kept as written and the reading goes on to the "]".
        if (in_array) {
          values.push_back(Other(token));
          continue;
        }
        // The entries stand after "BI", not before it like other operands, so they are fetched
        // before the reading stops.
        if (token.text == "BI") values.push_back(InlineImageEntries(token));
        break;
      }
      values.push_back(ValueOf(token));
    }
    return values;
  }

 private:
  static bool IsValueKeyword(std::string_view text) { return text == "true" || text == "false" || text == "null"; }

  ContentToken Next() {
    const ContentToken token = lexer_.Next();
    // A token counts by where it starts: with an end of 10, one that runs from 8 to 12 is still
    // returned whole, and one that starts at 10 ends the reading.
    if (token.kind == ContentTokenKind::kEnd || token.start >= end_) return {.start = token.start};
    return token;
  }

  // Keeps the token's text untouched, so that AppendContentValue writes it back as it stood.
  static ContentValue Other(const ContentToken& token) {
    return {
        .kind = ContentValue::Kind::kOther, .bytes = std::string(token.text), .start = token.start, .end = token.End()};
  }

  ContentValue ValueOf(const ContentToken& token) {
    ContentValue value{.start = token.start, .end = token.End()};
    using Kind = ContentValue::Kind;
    switch (token.kind) {
      case ContentTokenKind::kNumber:
        value.kind = Kind::kNumber;
        value.number = NumberOf(token.text);
        break;
      case ContentTokenKind::kName:
        value.kind = Kind::kName;
        value.bytes = DecodeName(token.text.substr(1));
        break;
      case ContentTokenKind::kLiteralString:
        value.kind = Kind::kString;
        value.bytes = DecodeString(token.text);
        break;
      case ContentTokenKind::kHexString:
        value.kind = Kind::kString;
        value.hexadecimal = true;
        value.bytes = DecodeHex(token.text);
        break;
      case ContentTokenKind::kArrayOpen: {
        // The bracket alone becomes the value here; the tokens after it are read by the enclosing
        // level, whose array then ends at the next "]".
        if (depth_ >= kDeepestNesting) return Other(token);
        value.kind = Kind::kArray;
        // The nested array is read by this same reader, so the depth must be put back for the
        // values that follow it.
        ++depth_;
        value.elements = ReadAll(true);
        --depth_;
        // The position is now behind the "]". For an array left open the lexer may have run past
        // end_, which then stands as the array's end.
        value.end = lexer_.Position() < end_ ? lexer_.Position() : end_;
        break;
      }
      case ContentTokenKind::kDictionary:
        // Unlike an array's bracket, this token holds the whole dictionary, so one that is too
        // deep stays in one piece.
        if (depth_ >= kDeepestNesting) return Other(token);
        value.kind = Kind::kDictionary;
        value.elements = DictionaryEntries(token);
        break;
      case ContentTokenKind::kKeyword:
        value.kind = token.text == "null" ? Kind::kNull : Kind::kBoolean;
        value.number = token.text == "true" ? 1 : 0;
        break;
      default:
        return Other(token);
    }
    return value;
  }

  /// The keys and values between "<<" and ">>", read as operands are, at their places in the content.
  std::vector<ContentValue> DictionaryEntries(const ContentToken& token) const {
    if (!token.text.starts_with("<<")) return {};
    // An unfinished dictionary has no ">>" to leave out. A complete "<</A 1>>" at 10 ends at 18,
    // so its inside runs from 12 to 16. The new reader gets the whole content with this range, not
    // a substring, which would count positions from 0 again.
    const size_t inner_end = token.End() - (token.complete ? 2 : 0);
    return ValueReader(lexer_.Content(), token.start + 2, inner_end, depth_ + 1).ReadDictionary();
  }

  /// Keys and values: what is no name where a key belongs is passed over.
  std::vector<ContentValue> ReadDictionary() {
    std::vector<ContentValue> entries;
    for (ContentToken key = Next(); key.kind != ContentTokenKind::kEnd; key = Next()) {
      if (key.kind != ContentTokenKind::kName) continue;
      // The value is fetched before the key is stored, so a last key without a value is dropped
      // and the entries stay in pairs, as Find needs them.
      const ContentToken value = Next();
      if (value.kind == ContentTokenKind::kEnd) break;
      entries.push_back(ValueOf(key));
      entries.push_back(ValueOf(value));
    }
    return entries;
  }

  /// The entries of an inline image, from its "BI" to its "ID".
  ContentValue InlineImageEntries(const ContentToken& begin) {
    ContentValue image{.kind = ContentValue::Kind::kDictionary, .start = begin.start};
    for (ContentToken key = Next(); key.kind != ContentTokenKind::kEnd; key = Next()) {
      if (key.kind == ContentTokenKind::kKeyword && key.text == "ID") break;
      if (key.kind != ContentTokenKind::kName) continue;
      const ContentToken value = Next();
      if (value.kind == ContentTokenKind::kEnd) break;
      image.elements.push_back(ValueOf(key));
      image.elements.push_back(ValueOf(value));
    }
    // When "ID" was found, this is the place just behind it, so the image's data lie outside the
    // value.
    image.end = std::min(lexer_.Position(), end_);
    return image;
  }

  ContentLexer lexer_;
  size_t end_;
  int depth_;
};

}  // namespace

ContentValue ContentValue::Number(double value, int decimals) {
  return {.kind = Kind::kNumber, .number = value, .decimals = decimals};
}

ContentValue ContentValue::Name(std::string_view name) { return {.kind = Kind::kName, .bytes = std::string(name)}; }

ContentValue ContentValue::String(std::string_view bytes, bool hexadecimal) {
  return {.kind = Kind::kString, .bytes = std::string(bytes), .hexadecimal = hexadecimal};
}

ContentValue ContentValue::Array(std::vector<ContentValue> elements) {
  return {.kind = Kind::kArray, .elements = std::move(elements)};
}

const ContentValue* ContentValue::Find(std::string_view key) const {
  if (kind != Kind::kDictionary) return nullptr;
  // Steps from key to key: the first of two equal keys wins, and an odd last element is passed
  // over.
  for (size_t i = 0; i + 1 < elements.size(); i += 2) {
    if (elements[i].bytes == key) return &elements[i + 1];
  }
  return nullptr;
}

std::vector<ContentValue> ReadContentValues(std::string_view content, size_t start, size_t end) {
  // The default end, npos, becomes the content's length here.
  return ValueReader(content, start, std::min(end, content.size())).ReadAll();
}

bool AppendContentValue(std::string& out, const ContentValue& value) {
  using Kind = ContentValue::Kind;
  switch (value.kind) {
    case Kind::kNumber: {
      if (!std::isfinite(value.number)) return false;
      const size_t at = out.size();
      if (value.decimals == ContentValue::kExact) {
        AppendExactDecimal(out, value.number);
      } else {
        AppendDecimal(out, value.number, value.decimals);
      }
      // A small negative number, such as -0.001 with two decimals, can round to "-0", which loses
      // its sign here. The comparison starts at `at` because `out` may already hold other
      // operands.
      if (std::string_view(out).substr(at) == "-0") out.erase(at, 1);
      return true;
    }
    case Kind::kName:
      AppendName(out, value.bytes);
      return true;
    case Kind::kString:
      if (value.hexadecimal) {
        AppendHexString(out, value.bytes);
      } else {
        AppendLiteralString(out, value.bytes);
      }
      return true;
    case Kind::kArray:
    case Kind::kDictionary: {
      const bool array = value.kind == Kind::kArray;
      const size_t at = out.size();
      out += array ? "[" : "<<";
      for (size_t i = 0; i < value.elements.size(); ++i) {
        if (i > 0) out += ' ';
        if (!AppendContentValue(out, value.elements[i])) {
          // Takes back the opening bracket and the elements written so far. Each level does the
          // same, so a failure deep inside leaves `out` as the outermost caller passed it.
          out.resize(at);
          return false;
        }
      }
      out += array ? "]" : ">>";
      return true;
    }
    case Kind::kBoolean:
      out += value.number != 0 ? "true" : "false";
      return true;
    case Kind::kNull:
      out += "null";
      return true;
    case Kind::kOther:
      out += value.bytes;
      return true;
  }
  // Reached only when `kind` holds a value outside the enumeration.
  return false;
}

std::optional<std::string> FormatContentOperator(std::string_view name, std::span<const ContentValue> operands) {
  std::string out;
  for (const ContentValue& operand : operands) {
    if (!AppendContentValue(out, operand)) return std::nullopt;
    // The blank after the last operand also parts it from the name: 1 and 0 with "Td" give "1 0
    // Td".
    out += ' ';
  }
  out += name;
  return out;
}

}  // namespace veldomark

// The operands of content operators as typed values: read as the engine reads them to draw, and written by the
// engine's own rules (strings and names escaped as the format needs, numbers without the locale, rounded half to
// even), so that a writer of content never handles its syntax.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

struct ContentValue {
  enum class Kind : uint8_t { kNumber, kName, kString, kArray, kDictionary, kBoolean, kNull, kOther };
  /// Written in the shortest form that reads back as exactly the number.
  static constexpr int kExact = -1;

  Kind kind = Kind::kNull;
  /// A number as the engine reads it (one that it cannot read, such as "1e2" or a bare "-", is 0); 1 or 0 for a
  /// boolean.
  double number = 0;
  /// How many decimals a number is written with, at most; kExact for as many as it takes.
  int decimals = kExact;
  /// A name's bytes without its slash, its "#" escapes read; a string's bytes; anything else as written.
  std::string bytes;
  /// A string written, or to be written, in hexadecimal.
  bool hexadecimal = false;
  /// An array's elements in order; a dictionary's keys (names), each followed by its value.
  std::vector<ContentValue> elements;
  /// Where it stands in the content that it was read from.
  size_t start = 0;
  size_t end = 0;

  static ContentValue Number(double value, int decimals = kExact);
  static ContentValue Name(std::string_view name);
  static ContentValue String(std::string_view bytes, bool hexadecimal = false);
  static ContentValue Array(std::vector<ContentValue> elements);

  bool IsNumber() const { return kind == Kind::kNumber; }
  bool IsName() const { return kind == Kind::kName; }
  bool IsString() const { return kind == Kind::kString; }
  bool IsArray() const { return kind == Kind::kArray; }
  /// The value of `key` in a dictionary; null when it has none.
  const ContentValue* Find(std::string_view key) const;
};

/// The operands of the operator that `content` holds from `start` to `end`, as the interpreter takes them: every
/// token before its name, an array up to its first "]". An inline image ("BI" through "EI") has one operand, the
/// dictionary of its entries, which its data do not belong to.
std::vector<ContentValue> ReadContentValues(std::string_view content, size_t start = 0,
                                            size_t end = std::string_view::npos);

/// The operator `name` with `operands` before it, each followed by a blank; none when a number is not finite, which
/// no content may hold.
std::optional<std::string> FormatContentOperator(std::string_view name, std::span<const ContentValue> operands);

/// One value as content writes it; false, with nothing appended, when a number in it is not finite.
bool AppendContentValue(std::string& out, const ContentValue& value);

}  // namespace veldomark

// The lexical rules of PDF: classes of characters, and strings and names to and from their written form.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace veldomark {

enum class CharClass : uint8_t { kRegular, kWhitespace, kDelimiter };

/// The six white-space bytes, for find_first_not_of and the like.
inline constexpr std::string_view kPdfWhitespace{"\0\t\n\f\r ", 6};

inline constexpr std::array<CharClass, 256> kCharClasses = [] {
  std::array<CharClass, 256> classes{};
  for (const char c : kPdfWhitespace) classes[static_cast<unsigned char>(c)] = CharClass::kWhitespace;
  for (const char c : std::string_view("%()/<>[]{")) classes[c] = CharClass::kDelimiter;
  return classes;
}();

constexpr CharClass ClassOf(char c) { return kCharClasses[static_cast<unsigned char>(c)]; }
constexpr bool IsPdfWhitespace(char c) { return ClassOf(c) == CharClass::kWhitespace; }
constexpr bool IsPdfDelimiter(char c) { return ClassOf(c) == CharClass::kDelimiter; }
constexpr bool IsPdfRegular(char c) { return ClassOf(c) == CharClass::kRegular; }

/// The first position from `position` that is neither white space nor part of a comment.
constexpr size_t SkipWhitespaceAndComments(std::string_view text, size_t position) {
  while (position < text.size()) {
    if (text[position] == '%') {
      while (position < text.size() && text[position] != '\r' && text[position] != '\n') ++position;
    } else if (IsPdfWhitespace(text[position])) {
      ++position;
    } else {
      break;
    }
  }
  return position;
}

/// The end of the run of regular characters at `position`: of a keyword, a number, or a name after its slash.
constexpr size_t SkipRegular(std::string_view text, size_t position) {
  while (position < text.size() && IsPdfRegular(text[position])) ++position;
  return position;
}

/// The position after the ")" that closes the literal string opening at `position`; npos when it is never closed.
size_t FindLiteralStringEnd(std::string_view text, size_t position);

enum class LineEnds {
  kKeep,       ///< As content streams are read.
  kNormalize,  ///< An unescaped CR or CR LF becomes LF.
};

/// The bytes of a literal string, given with its parentheses.
std::string DecodeString(std::string_view token, LineEnds line_ends = LineEnds::kKeep);
/// The same into `bytes`, whose memory is reused.
void DecodeStringInto(std::string_view token, std::string& bytes, LineEnds line_ends = LineEnds::kKeep);
/// The bytes of a hexadecimal string, given with its angle brackets.
std::string DecodeHex(std::string_view token);
/// The bytes of a name, given without its slash.
std::string DecodeName(std::string_view text);

/// These write the delimiters too.
void AppendLiteralString(std::string& out, std::string_view bytes);
void AppendHexString(std::string& out, std::string_view bytes);
void AppendName(std::string& out, std::string_view name);

}  // namespace veldomark

/*
 * Works on byte strings and UTF-16 strings through one set of templates, which the public
 * overloads use for char and char16_t. Trimming and splitting return views into the caller's text,
 * so that text must outlive them, while case mapping, replacing and hexadecimal conversion build
 * new strings. Nothing here consults the locale or decodes UTF-8.
 */
#include "platform/system/text.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace veldomark {
namespace {

template <typename Char>
using View = std::basic_string_view<Char>;

template <typename Char>
Char ToUpper(Char c) {
  return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <typename Char>
Char ToLower(Char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <typename Char>
bool IsBlankOrControl(Char c) {
  // Compared unsigned, since a plain char may be signed and the bytes from 0x80 up would then be
  // negative and pass for blanks.
  return static_cast<std::make_unsigned_t<Char>>(c) <= ' ';
}

template <typename Char, typename Predicate>
View<Char> TrimIf(View<Char> text, Predicate dropped) {
  while (!text.empty() && dropped(text.front())) text.remove_prefix(1);
  while (!text.empty() && dropped(text.back())) text.remove_suffix(1);
  return text;
}

template <typename Char>
std::basic_string<Char> Mapped(View<Char> text, Char (*map)(Char)) {
  std::basic_string<Char> result(text);
  for (Char& c : result) c = map(c);
  return result;
}

template <typename Char>
std::basic_string<Char> Replaced(View<Char> text, View<Char> pattern, View<Char> replacement) {
  std::basic_string<Char> result;
  // An empty pattern would be found at once every time without shortening the text, so it is ruled
  // out first and the text comes back unchanged.
  for (size_t found; !pattern.empty() && (found = text.find(pattern)) != text.npos;) {
    result.append(text.substr(0, found)).append(replacement);
    text.remove_prefix(found + pattern.size());
  }
  result.append(text);
  return result;
}

template <typename Char>
std::vector<View<Char>> Fields(View<Char> text, Char delimiter) {
  std::vector<View<Char>> fields;
  // Each pass cuts off one field with its delimiter: "a,,b" split at commas gives "a", "" and "b",
  // and an empty text gives one empty field.
  for (size_t found; (found = text.find(delimiter)) != text.npos; text.remove_prefix(found + 1)) {
    fields.push_back(text.substr(0, found));
  }
  fields.push_back(text);
  return fields;
}

}  // namespace

void AppendHex(std::string& out, std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  // Unsigned, so that the shift yields 0 to 15: 0xAF gives the values 10 and 15, written AF.
  for (const unsigned char byte : bytes) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
}

std::string BytesToHex(std::string_view bytes) {
  std::string hex;
  AppendHex(hex, bytes);
  return hex;
}

std::string HexToBytes(std::string_view hex) {
  // Built at compile time, one entry for each byte value, with -1 for those that are no digit.
  static constexpr auto kDigitValues = [] {
    std::array<int8_t, 256> values{};
    for (size_t c = 0; c < values.size(); ++c) values[c] = static_cast<int8_t>(HexDigitValue(static_cast<char32_t>(c)));
    return values;
  }();
  // Room for the most bytes the text can give; skipped characters leave some unused, and the
  // resize at the end cuts them off.
  std::string bytes((hex.size() + 1) / 2, '\0');
  size_t count = 0;
  int high = -1;  // The digit that waits for its partner.
  for (const char c : hex) {
    const int digit = kDigitValues[static_cast<uint8_t>(c)];
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      bytes[count++] = static_cast<char>(high << 4 | digit);
      high = -1;
    }
  }
  // "4A7" ends with 7 still waiting, which becomes 0x70, so the result is 0x4A 0x70.
  if (high >= 0) bytes[count++] = static_cast<char>(high << 4);
  bytes.resize(count);
  return bytes;
}

std::string_view Trim(std::string_view text) { return TrimIf(text, IsBlankOrControl<char>); }
std::u16string_view Trim(std::u16string_view text) { return TrimIf(text, IsBlankOrControl<char16_t>); }

std::u16string_view TrimSpaces(std::u16string_view text) {
  return TrimIf(text, [](char16_t c) { return c == u' '; });
}

std::string UpperCase(std::string_view text) { return Mapped(text, ToUpper<char>); }
std::string LowerCase(std::string_view text) { return Mapped(text, ToLower<char>); }
std::u16string UpperCase(std::u16string_view text) { return Mapped(text, ToUpper<char16_t>); }
std::u16string LowerCase(std::u16string_view text) { return Mapped(text, ToLower<char16_t>); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, ToUpper<char>, ToUpper<char>);
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, {}, ToUpper<char16_t>, ToUpper<char16_t>);
}

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
  return Replaced(text, pattern, replacement);
}

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view pattern, std::u16string_view replacement) {
  return Replaced(text, pattern, replacement);
}

std::vector<std::string_view> Split(std::string_view text, char delimiter) { return Fields(text, delimiter); }
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t delimiter) { return Fields(text, delimiter); }

}  // namespace veldomark

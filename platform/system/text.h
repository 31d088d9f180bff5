// Helpers for byte strings and wide strings. Case is folded for ASCII letters only, whatever the locale.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace veldomark {

constexpr bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// The value of a hexadecimal digit of either case, or -1.
constexpr int HexDigitValue(char32_t c) {
  if (IsDigit(c)) return static_cast<int>(c - '0');
  c |= 0x20;
  return c >= 'a' && c <= 'f' ? static_cast<int>(c - 'a') + 10 : -1;
}

/// Two upper-case hexadecimal digits for each byte.
std::string BytesToHex(std::string_view bytes);
void AppendHex(std::string& out, std::string_view bytes);
/// Skips whatever is no hexadecimal digit; an odd last digit is followed by 0.
std::string HexToBytes(std::string_view hex);

/// Without the leading and trailing characters up to U+0020.
std::string_view Trim(std::string_view text);
std::u16string_view Trim(std::u16string_view text);
/// Without leading and trailing U+0020 only.
std::u16string_view TrimSpaces(std::u16string_view text);

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
std::u16string UpperCase(std::u16string_view text);
std::u16string LowerCase(std::u16string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
inline bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != text.npos; }

/// Replaces from left to right; inserted text is never searched again.
std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view pattern, std::u16string_view replacement);

/// The fields between delimiters, empty ones included: always one more than there are delimiters.
std::vector<std::string_view> Split(std::string_view text, char delimiter);
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t delimiter);

/// Lets containers keyed by std::string be searched with a view.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};
template <typename Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;
using StringSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

}  // namespace veldomark

// Conversions between UTF-16 and UTF-8, UTF-16BE, Latin-1 and the "ANSI" code page, which is always Windows-1252.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veldomark {

constexpr char16_t kReplacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

/// Reads the code point at `position` and moves past it. A lone surrogate is returned as it is.
char32_t NextCodePoint(std::u16string_view text, size_t& position);
void AppendCodePoint(std::u16string& text, char32_t code_point);

/// What cannot be converted becomes U+FFFD.
std::string WideToUtf8(std::u16string_view text);
std::u16string Utf8ToWide(std::string_view bytes);

/// Neither adds nor removes a byte-order mark. An odd last byte is dropped.
std::string WideToUtf16BE(std::u16string_view text);
std::u16string Utf16BEToWide(std::string_view bytes);
std::string WideToUtf16LE(std::u16string_view text);
std::u16string Utf16LEToWide(std::string_view bytes);

/// Each byte becomes the character with that code.
std::u16string Latin1ToWide(std::string_view bytes);
/// Each character becomes its low byte.
std::string WideLowBytes(std::u16string_view text);

/// Windows-1252, with its five unused bytes standing for themselves, so that all 256 bytes make the round trip.
char16_t AnsiToWideChar(unsigned char byte);
std::optional<unsigned char> WideCharToAnsi(char16_t character);
std::u16string AnsiToWide(std::string_view bytes);
/// A character outside the code page becomes "?".
std::string WideToAnsi(std::u16string_view text);
/// Whether WideToAnsi loses nothing.
bool FitsAnsi(std::u16string_view text);

}  // namespace veldomark

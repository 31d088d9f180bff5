/*
 * Converts text between UTF-16 and byte encodings, replacing malformed input instead of reporting
 * it. UTF-8 goes through code points: NextUtf8CodePoint and NextCodePoint take one from the input
 * and move a position past it, so a caller loops until the position reaches the end and must not
 * call them there. The UTF-16 byte forms and the single-byte encodings are mapped unit by unit,
 * without regard to surrogate pairs.
 */
#include "platform/system/unicode.h"

#include <algorithm>
#include <array>
#include <bit>

namespace veldomark {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

/// Windows-1252 differs from Latin-1 only in these 32 bytes.
constexpr unsigned kAnsiSpecialsStart = 0x80;
constexpr std::array<char16_t, 32> kAnsiSpecials = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// One comparison checks both ends, because a code below 0x80 wraps round to a huge unsigned value.
bool IsAnsiSpecial(unsigned code) { return code - kAnsiSpecialsStart < kAnsiSpecials.size(); }
bool IsSurrogate(char32_t c) { return IsHighSurrogate(c) || IsLowSurrogate(c); }

char32_t NextUtf8CodePoint(std::string_view bytes, size_t& position) {
  // A sequence longer than its code point needs is refused: C0 80 decodes to 0, below the 0x80
  // that two-byte sequences start at.
  constexpr std::array<char32_t, 5> kSmallestOfLength = {0, 0, 0x80, 0x800, kFirstSupplementary};
  const auto lead = static_cast<unsigned char>(bytes[position++]);
  // The leading one bits give the length: none for ASCII, two to four for a lead byte; a single
  // one marks a continuation byte out of place.
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacementCharacter;
  char32_t c = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    // The byte that breaks the sequence is not consumed, so it is read next as a lead: E2 41 gives
    // U+FFFD and then A.
    if (position == bytes.size() || (bytes[position] & 0xC0) != 0x80) return kReplacementCharacter;
    c = c << 6 | (bytes[position++] & 0x3F);
  }
  return c < kSmallestOfLength[length] || c > kLastCodePoint || IsSurrogate(c) ? kReplacementCharacter : c;
}

std::string ToUtf16Bytes(std::u16string_view text, std::endian order) {
  const size_t high = order == std::endian::big ? 0 : 1;
  std::string bytes(text.size() * 2, '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i + high] = static_cast<char>(text[i] >> 8);
    bytes[2 * i + 1 - high] = static_cast<char>(text[i]);
  }
  return bytes;
}

std::u16string FromUtf16Bytes(std::string_view bytes, std::endian order) {
  const size_t high = order == std::endian::big ? 0 : 1;
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>((bytes[2 * i + high] & 0xFF) << 8 | (bytes[2 * i + 1 - high] & 0xFF));
  }
  return text;
}

}  // namespace

char32_t NextCodePoint(std::u16string_view text, size_t& position) {
  const char32_t unit = text[position++];
  if (!IsHighSurrogate(unit) || position == text.size() || !IsLowSurrogate(text[position])) return unit;
  return kFirstSupplementary + ((unit & 0x3FF) << 10 | (text[position++] & 0x3FF));
}

void AppendCodePoint(std::u16string& text, char32_t code_point) {
  if (code_point < kFirstSupplementary) {
    text += static_cast<char16_t>(code_point);
  } else if (code_point <= kLastCodePoint) {
    // U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D; the subtraction leaves the
    // low ten bits alone, so 0x200 gives DE00.
    text += static_cast<char16_t>(0xD800 | (code_point - kFirstSupplementary) >> 10);
    text += static_cast<char16_t>(0xDC00 | (code_point & 0x3FF));
  } else {
    text += kReplacementCharacter;
  }
}

std::string WideToUtf8(std::u16string_view text) {
  const auto code_points = [text](auto visit) {
    for (size_t position = 0; position < text.size();) {
      const char32_t c = text[position] < 0x80 ? text[position++] : NextCodePoint(text, position);
      visit(IsSurrogate(c) ? kReplacementCharacter : c);
    }
  };
  // Sized first, so that the bytes are written in place.
  size_t length = 0;
  // These length limits must match those of the second pass, or it would write past the string or
  // leave zeros in it.
  code_points([&](char32_t c) { length += c < 0x80 ? 1 : c < 0x800 ? 2 : c < kFirstSupplementary ? 3 : 4; });
  std::string bytes(length, '\0');
  char* out = bytes.data();
  code_points([&](char32_t c) {
    if (c < 0x80) {
      *out++ = static_cast<char>(c);
      return;
    }
    // The shifted 0xFF80 leaves as many leading ones in the low byte as the sequence has bytes:
    // U+20AC has two trailing bytes, so E0 | 2 gives E2, then 82 and AC follow.
    int trailing = c < 0x800 ? 1 : c < kFirstSupplementary ? 2 : 3;
    *out++ = static_cast<char>(0xFF80 >> trailing | c >> 6 * trailing);
    while (trailing-- > 0) *out++ = static_cast<char>(0x80 | (c >> 6 * trailing & 0x3F));
  });
  return bytes;
}

std::u16string Utf8ToWide(std::string_view bytes) {
  std::u16string text;
  // Enough for any input, as no sequence gives more UTF-16 units than it has bytes; four bytes
  // give two.
  text.reserve(bytes.size());
  for (size_t position = 0; position < bytes.size();) AppendCodePoint(text, NextUtf8CodePoint(bytes, position));
  return text;
}

std::string WideToUtf16BE(std::u16string_view text) { return ToUtf16Bytes(text, std::endian::big); }
std::u16string Utf16BEToWide(std::string_view bytes) { return FromUtf16Bytes(bytes, std::endian::big); }
std::string WideToUtf16LE(std::u16string_view text) { return ToUtf16Bytes(text, std::endian::little); }
std::u16string Utf16LEToWide(std::string_view bytes) { return FromUtf16Bytes(bytes, std::endian::little); }

std::u16string Latin1ToWide(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  std::ranges::transform(bytes, text.begin(), [](unsigned char byte) { return byte; });
  return text;
}

std::string WideLowBytes(std::u16string_view text) { return {text.begin(), text.end()}; }

char16_t AnsiToWideChar(unsigned char byte) {
  return IsAnsiSpecial(byte) ? kAnsiSpecials[byte - kAnsiSpecialsStart] : byte;
}

std::optional<unsigned char> WideCharToAnsi(char16_t character) {
  if (character <= 0xFF && !IsAnsiSpecial(character)) return character;
  // The table also holds the unused codes, so U+0081 is found as 0x81, while U+0080 is not in it
  // and has no byte.
  const auto found = std::ranges::find(kAnsiSpecials, character);
  if (found == kAnsiSpecials.end()) return std::nullopt;
  return kAnsiSpecialsStart + (found - kAnsiSpecials.begin());
}

std::u16string AnsiToWide(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  std::ranges::transform(bytes, text.begin(), AnsiToWideChar);
  return text;
}

std::string WideToAnsi(std::u16string_view text) {
  std::string bytes(text.size(), '\0');
  // Works on single units, so a surrogate pair becomes two question marks.
  std::ranges::transform(text, bytes.begin(), [](char16_t c) { return WideCharToAnsi(c).value_or('?'); });
  return bytes;
}

bool FitsAnsi(std::u16string_view text) {
  return std::ranges::all_of(text, [](char16_t c) { return WideCharToAnsi(c).has_value(); });
}

}  // namespace veldomark

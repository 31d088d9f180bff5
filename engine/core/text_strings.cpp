#include "engine/core/text_strings.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr std::string_view kBigEndianMark = "\xFE\xFF";
constexpr std::string_view kLittleEndianMark = "\xFF\xFE";

constexpr std::array<char16_t, 256> kPDFDocEncoding = [] {
  std::array<char16_t, 256> table{};
  for (size_t code = 0; code < table.size(); ++code) table[code] = static_cast<char16_t>(code);
  table[0x16] = 0x17;
  std::ranges::copy(std::u16string_view(u"˘ˇˆ˙˝˛˚˜"), &table[0x18]);
  std::ranges::copy(std::u16string_view(u"\uFFFD•†‡…—–ƒ⁄‹›−‰„“”‘’‚™ﬁﬂŁŒŠŸŽıłœšž\uFFFD€"), &table[0x7F]);
  table[0xAD] = kReplacementCharacter;
  return table;
}();

std::optional<char> PDFDocCode(char16_t character) {
  if (kPDFDocEncoding[character & 0xFF] == character) return static_cast<char>(character);
  const auto found = std::ranges::find(kPDFDocEncoding, character);
  if (found == kPDFDocEncoding.end()) return std::nullopt;
  return static_cast<char>(found - kPDFDocEncoding.begin());
}

bool IsAllowed(char32_t c) {
  const bool noncharacter = (c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF);
  return !noncharacter && !IsHighSurrogate(c) && !IsLowSurrogate(c) && c != kReplacementCharacter;
}

std::u16string Sanitized(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (size_t position = 0; position < text.size();) {
    const char32_t c = NextCodePoint(text, position);
    AppendCodePoint(result, IsAllowed(c) ? c : kReplacementCharacter);
  }
  return result;
}

std::u16string_view WithoutByteOrderMark(std::u16string_view text) {
  return text.substr(std::min(text.find_first_not_of(kByteOrderMark), text.size()));
}

std::u16string DecodeBigEndian(std::string_view bytes) {
  std::u16string units = Utf16BEToWide(bytes);
  if (bytes.size() % 2 != 0) units += static_cast<char16_t>((bytes.back() & 0xFF) << 8);
  return Sanitized(WithoutByteOrderMark(units));
}

/// Whether the bytes start with the lead of a three-byte sequence that a second byte does not continue.
bool StartsWithLatin1Letter(std::string_view bytes) {
  return bytes.size() >= 3 && (bytes[0] & 0xF0) == 0xE0 && (bytes[1] & 0xC0) != 0x80;
}

}  // namespace

std::string EncodePDFTextString(std::u16string_view text, bool force_unicode) {
  text = StripLengthPrefix(text);
  if (text.empty()) return {};
  if (!force_unicode && std::ranges::all_of(text, [](char16_t c) { return PDFDocCode(c).has_value(); })) {
    std::string bytes = WideToPDFDocEncoding(text);
    const bool looks_like_unicode = bytes.starts_with(kBigEndianMark) || bytes.starts_with(kLittleEndianMark);
    if (!looks_like_unicode) return bytes;
  }
  return std::string(kBigEndianMark) + WideToUtf16BE(Sanitized(text));
}

std::u16string DecodePDFTextString(std::string_view bytes) {
  if (bytes.starts_with(kBigEndianMark)) return DecodeBigEndian(bytes);
  if (bytes.starts_with(kLittleEndianMark)) return Utf16LEToWide(bytes.substr(kLittleEndianMark.size()));
  std::u16string text(bytes.size(), u'\0');
  std::ranges::transform(bytes, text.begin(), PDFDocEncodingToWide);
  return text;
}

std::string PDFTextStringToUTF8(std::string_view bytes) { return WideToUTF8(DecodePDFTextString(bytes)); }

std::string WideToPDFDocEncoding(std::u16string_view text) {
  std::string bytes(text.size(), '\0');
  std::ranges::transform(text, bytes.begin(), [](char16_t c) { return PDFDocCode(c).value_or('?'); });
  return bytes;
}

char16_t PDFDocEncodingToWide(unsigned char code) { return kPDFDocEncoding[code]; }

std::u16string UTF8ToWide(std::string_view bytes) { return Sanitized(WithoutByteOrderMark(Utf8ToWide(bytes))); }

std::string WideToUTF8(std::u16string_view text) {
  return WideToUtf8(Sanitized(WithoutByteOrderMark(StripLengthPrefix(text))));
}

std::u16string UTF8ToWideSkipInvalid(std::string_view bytes) {
  std::string mended;
  for (; !bytes.empty(); bytes.remove_prefix(1)) {
    const std::string_view byte = bytes.substr(0, 1);
    mended += StartsWithLatin1Letter(bytes) ? WideToUtf8(Latin1ToWide(byte)) : byte;
  }
  std::u16string text = UTF8ToWide(mended);
  std::erase(text, kReplacementCharacter);
  return text;
}

bool IsValidUTF8(std::string_view bytes) {
  return UTF8ToWide(bytes).find(kReplacementCharacter) == std::u16string::npos;
}

std::u16string DecodeUTF16BEOrUTF8(std::string_view bytes) {
  return bytes.starts_with(kBigEndianMark) ? DecodeBigEndian(bytes) : UTF8ToWide(bytes);
}

std::u16string AsciiToWide(std::string_view bytes) {
  std::u16string text = Latin1ToWide(bytes);
  std::ranges::replace_if(
      text, [](char16_t c) { return c > u'~'; }, kReplacementCharacter);
  return text;
}

std::string WideToLatin1(std::u16string_view text) {
  std::string bytes;
  for (const char16_t c : text) {
    if (c <= 0xFF) bytes += static_cast<char>(c);
  }
  return bytes;
}

std::vector<char32_t> UTF16ToCodePoints(std::u16string_view text) {
  std::vector<char32_t> code_points;
  for (size_t position = 0; position < text.size();) {
    if (const char32_t c = NextCodePoint(text, position); !IsHighSurrogate(c)) code_points.push_back(c);
  }
  return code_points;
}

std::u16string CodePointToUTF16(char32_t code_point) {
  std::u16string text;
  AppendCodePoint(text, code_point);
  return text;
}

std::u16string DecodeXMPPacket(std::string_view bytes) {
  if (Contains(bytes, "<?xpacket")) return UTF8ToWide(bytes);
  // Without its last zero, the little-endian header is found in both orders; its position tells which.
  std::string header = WideToUtf16LE(u"<?xpacket");
  header.pop_back();
  const size_t position = bytes.find(header);
  if (position == std::string_view::npos) return {};
  return position % 2 == 0 ? Utf16LEToWide(bytes) : DecodeBigEndian(bytes.substr(0, bytes.size() / 2 * 2));
}

std::u16string_view StripLengthPrefix(std::u16string_view text) {
  if (text.size() < 2 || text[0] >> 8 != 0xE7 || text[1] >> 8 != 0xF8) return text;
  return text.substr(2, (text[1] & 0xFF) << 8 | (text[0] & 0xFF));
}

}  // namespace veldomark

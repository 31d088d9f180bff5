#include "engine/core/encodings/glyph_names.h"

#include <charconv>
#include <optional>

#include "engine/core/encodings/encoding_vectors.h"
#include "engine/core/encodings/font_data.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// The value of a text that is nothing but digits of the base and fits 31 bits.
std::optional<uint32_t> ParseDigits(std::string_view digits, int base) {
  uint32_t value = 0;
  const char* const end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
  if (error != std::errc() || stop != end || value > INT32_MAX) return std::nullopt;
  return value;
}

/// Searches the packed glyph list: a three-byte offset for each initial from "A" to "z", then the sorted entries, each
/// a length byte, the name and its 16-bit character.
char16_t FindInGlyphList(std::string_view name) {
  if (name.empty() || name[0] < 'A' || name[0] > 'z') return 0;
  if (const LatinGlyph* glyph = FindByName(LatinGlyphSet(), name)) return glyph->unicode;

  static const std::string_view list = FindPackedResource("glyph-list");
  const auto byte = [](size_t at) -> size_t { return static_cast<uint8_t>(list[at]); };
  const size_t header = static_cast<size_t>(name[0] - 'A') * 3;
  size_t entry = (byte(header) | byte(header + 1) << 8 | byte(header + 2) << 16) - 1;
  while (entry < list.size() && list[entry + 1] == name[0]) {
    const size_t value = entry + 1 + byte(entry);
    if (std::string_view(&list[entry + 1], byte(entry)) == name) {
      return static_cast<char16_t>(byte(value) | byte(value + 1) << 8);
    }
    entry = value + 2;
  }
  return 0;
}

/// The text of a name without variant suffix or ligature separator.
std::u16string ComponentText(std::string_view name) {
  constexpr size_t kUnitDigits = 4;
  std::u16string text;
  if (const char16_t listed = FindInGlyphList(name)) {
    text += listed;
  } else if (name.starts_with("uni") && name.size() % kUnitDigits == 3) {
    for (size_t at = 3; at < name.size(); at += kUnitDigits) {
      const auto unit = ParseDigits(name.substr(at, kUnitDigits), 16);
      if (!unit) return {};
      text += static_cast<char16_t>(*unit);
    }
  } else if (name.starts_with('u') && name.size() >= 5 && name.size() <= 7) {
    const auto code_point = ParseDigits(name.substr(1), 16);
    if (code_point && *code_point <= 0x10FFFF) AppendCodePoint(text, *code_point);
  }
  return text;
}

}  // namespace

char16_t GlyphNameToUnicode(std::string_view name) {
  if (name.starts_with('C')) {
    if (const auto number = ParseDigits(name.substr(1), 10)) return static_cast<char16_t>(*number);
  }
  return FindInGlyphList(name);
}

std::u16string GlyphNameToText(std::string_view name) {
  std::u16string text;
  for (const std::string_view component : Split(name.substr(0, name.find('.')), '_')) text += ComponentText(component);
  if (text.empty()) {
    if (const char16_t numbered = GlyphNameToUnicode(name)) text += numbered;
  }
  return text;
}

std::string_view UnicodeToGlyphName(char16_t unicode) {
  const auto latin = LatinGlyphSet();
  if (const auto glyph = std::ranges::find(latin, unicode, &LatinGlyph::unicode); glyph != latin.end()) {
    return glyph->name;
  }
  const auto symbols = SymbolGlyphSet();
  const auto glyph = std::ranges::find(symbols, unicode, &SymbolicGlyph::unicode);
  return glyph != symbols.end() ? glyph->name : std::string_view();
}

uint8_t UnicodeToWinAnsiCode(char16_t unicode) {
  const auto latin = LatinGlyphSet();
  const auto glyph = std::ranges::find(latin, unicode, &LatinGlyph::unicode);
  return glyph != latin.end() ? glyph->codes[static_cast<size_t>(TPDFEncodingVector::kWinAnsi)] : 0;
}

int StandardGlyphIndex(std::string_view name) {
  const LatinGlyph* glyph = FindByName(LatinGlyphSet(), name);
  return glyph ? static_cast<int>(glyph - LatinGlyphSet().data()) + 1 : 0;
}

}  // namespace veldomark

#include "engine/fonts/reading/simple_encoding.h"

#include <algorithm>
#include <optional>

#include "engine/core/encodings/font_data.h"
#include "engine/core/encodings/glyph_names.h"
#include "engine/core/objects.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

bool HasFixedEncoding(const FontDescription& description) {
  return !description.program && description.standard >= TPDFStdFont::kSymbol;
}

GlyphNameVector UsualNames(const FontDescription& description) {
  if (description.standard >= TPDFStdFont::kSymbol) return GetStandardFontEncoding(*description.standard);
  // The codes of a symbolic TrueType font have no names at all, but are mostly those of Windows.
  const bool is_windows = description.subtype == "TrueType" && !description.flags.Has(FontFlag::kNonsymbolic);
  return BuildEncodingGlyphNames(is_windows ? TPDFEncodingVector::kWinAnsi : TPDFEncodingVector::kStandard);
}

/// The tables of a symbolic TrueType font are indexed by the codes themselves, perhaps within a private-use page.
GlyphIndex FindTrueTypeGlyphByCode(FontFace& face, uint8_t code) {
  for (const CharMap map : {CharMap::kWindowsSymbol, CharMap::kMacRoman, CharMap::kUnicode, CharMap::kFirst}) {
    for (const uint32_t page : {0x0000, 0xF000, 0xF100, 0xF200}) {
      if (const GlyphIndex glyph = face.GlyphOfCode(map, page + code)) return glyph;
    }
  }
  return 0;
}

/// The number of a name that is "C" and one or two hexadecimal digits.
std::optional<int> HexNumberOfName(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'C') return std::nullopt;
  int number = 0;
  for (const char digit : name.substr(1)) {
    if (HexDigitValue(digit) < 0) return std::nullopt;
    number = number * 16 + HexDigitValue(digit);
  }
  return number;
}

/// Producers that name every glyph "C" and its code mostly write the code in decimal. A name such as "C2c" shows that
/// this font writes it in hexadecimal, which then holds for all of its numbered names.
bool NumbersNamesInHex(const GlyphNameVector& names) {
  return std::ranges::any_of(names, [](std::string_view name) {
    return name.size() == 3 && HexNumberOfName(name) &&
           std::ranges::any_of(name.substr(1), [](char c) { return !IsDigit(c); });
  });
}

}  // namespace

SimpleEncoding::SimpleEncoding(const FontDescription& description)
    : symbolic_(description.flags.Has(FontFlag::kSymbolic)), dingbats_(Contains(description.base_font, "Dingbats")) {
  TPDFObject* encoding = description.font ? description.font->Find("Encoding") : nullptr;
  const auto* dictionary = As<TPDFDictionary>(encoding);
  const auto base = EncodingVectorFromName(dictionary ? dictionary->NameValue("BaseEncoding") : NameOf(encoding));
  // Producers often give Symbol and ZapfDingbats a Latin encoding, for which they have no glyphs.
  const bool has_base = base && !HasFixedEncoding(description);
  names_ = has_base ? BuildEncodingGlyphNames(*base) : UsualNames(description);
  stated_.fill(has_base);

  if (const auto* differences = dictionary ? dictionary->Find<TPDFArray>("Differences") : nullptr) {
    GlyphNameVector changed;
    ApplyEncodingDifferences(changed, *differences);
    for (size_t code = 0; code < kSimpleFontCodes; ++code) {
      if (changed[code].empty()) continue;
      names_[code] = std::move(changed[code]);
      stated_[code] = true;
    }
  }
  hex_numbered_ = NumbersNamesInHex(names_);
}

void SimpleEncoding::AdoptBuiltIn(FontFace& face) {
  if (!face.HasCharMap(CharMap::kPostScript)) return;
  for (uint32_t code = 0; code < kSimpleFontCodes; ++code) {
    if (stated_[code]) continue;
    // A code that the program's own encoding leaves out draws its ".notdef", as other readers draw it: a subset's
    // encoding lists only the codes it kept, though it may keep a glyph that the usual name of the code finds.
    const GlyphIndex glyph = face.GlyphOfCode(CharMap::kPostScript, code);
    names_[code] = glyph ? face.NameOfGlyph(glyph) : std::string(kNotDefGlyph);
  }
  hex_numbered_ = NumbersNamesInHex(names_);
}

std::u16string SimpleEncoding::TextOfName(uint8_t code) const {
  if (const std::optional<int> number = hex_numbered_ ? HexNumberOfName(names_[code]) : std::nullopt) {
    return std::u16string(1, static_cast<char16_t>(*number));
  }
  const auto* dingbat = dingbats_ ? FindByName(DingbatGlyphSet(), names_[code]) : nullptr;
  return dingbat ? std::u16string(1, dingbat->unicode) : GlyphNameToText(names_[code]);
}

GlyphIndex SimpleEncoding::FindGlyph(FontFace& face, uint8_t code) const {
  return face.Format() == OutlineFormat::kTrueType ? FindTrueTypeGlyph(face, code) : FindPostScriptGlyph(face, code);
}

GlyphIndex SimpleEncoding::FindByCharacter(FontFace& face, uint8_t code) const {
  const std::u16string text = TextOfName(code);
  return text.size() == 1 ? face.GlyphOfCode(CharMap::kUnicode, text[0]) : 0;
}

GlyphIndex SimpleEncoding::FindPostScriptGlyph(FontFace& face, uint8_t code) const {
  if (const GlyphIndex glyph = face.GlyphOfName(names_[code])) return glyph;
  if (const GlyphIndex glyph = FindByCharacter(face, code)) return glyph;
  if (face.IsCIDKeyed()) return face.GlyphOfCID(code);
  return face.IsSfnt() ? FindTrueTypeGlyphByCode(face, code) : 0;
}

GlyphIndex SimpleEncoding::FindTrueTypeGlyphByName(FontFace& face, uint8_t code) const {
  if (const GlyphIndex glyph = FindByCharacter(face, code)) return glyph;
  if (const LatinGlyph* latin = FindByName(LatinGlyphSet(), names_[code])) {
    const uint8_t mac_code = latin->codes[static_cast<size_t>(TPDFEncodingVector::kMacRoman)];
    if (const GlyphIndex glyph = mac_code ? face.GlyphOfCode(CharMap::kMacRoman, mac_code) : 0) return glyph;
  }
  return face.GlyphOfName(names_[code]);
}

GlyphIndex SimpleEncoding::FindTrueTypeGlyph(FontFace& face, uint8_t code) const {
  if (!face.HasCharMap(CharMap::kFirst)) {
    const GlyphIndex named = stated_[code] ? face.GlyphOfName(names_[code]) : 0;
    return named ? named : code;
  }
  const bool has_code_table = face.HasCharMap(CharMap::kWindowsSymbol) || face.HasCharMap(CharMap::kMacRoman);
  const bool by_name = stated_[code] ? !symbolic_ || !has_code_table : !symbolic_ && face.HasCharMap(CharMap::kUnicode);
  const GlyphIndex glyph = by_name ? FindTrueTypeGlyphByName(face, code) : FindTrueTypeGlyphByCode(face, code);
  if (glyph) return glyph;
  return by_name ? FindTrueTypeGlyphByCode(face, code) : FindTrueTypeGlyphByName(face, code);
}

}  // namespace veldomark

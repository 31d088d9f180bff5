// The encodings of simple fonts: a glyph name for each of the 256 codes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace veldomark {

class TPDFArray;

enum class TPDFEncodingVector { kStandard, kMacRoman, kWinAnsi, kPDFDoc, kMacExpertEncoding, kSymbol, kIdentityH };

inline constexpr size_t kSimpleFontCodes = 256;
inline constexpr std::string_view kNotDefGlyph = ".notdef";

using GlyphNameVector = std::array<std::string, kSimpleFontCodes>;

/// The encoding that a font dictionary means by a name such as "WinAnsiEncoding".
std::optional<TPDFEncodingVector> EncodingVectorFromName(std::string_view name);

/// Codes without a glyph are ".notdef"; in the Symbol encoding they are empty.
GlyphNameVector BuildEncodingGlyphNames(TPDFEncodingVector encoding);

/// The built-in encoding of ZapfDingbats; codes without a glyph are empty.
GlyphNameVector BuildDingbatGlyphNames();

/// For the Symbol encoding, names of the form "U+0391"; for any other, empty names.
GlyphNameVector BuildSymbolUnicodeNames(TPDFEncodingVector encoding);

/// Applies the "Differences" array of an encoding dictionary.
void ApplyEncodingDifferences(GlyphNameVector& names, const TPDFArray& differences);

/// The character of each name, 0 for an unknown one.
std::array<char16_t, kSimpleFontCodes> GlyphNamesToUnicodeChars(const GlyphNameVector& names);

/// The WinAnsi code of each name, 0 when it has none. "CID:" and a number stands for the character of that number.
std::array<char, kSimpleFontCodes> GlyphNamesToWinAnsiChars(const GlyphNameVector& names);

/// Recodes a WinAnsi text. A UTF-16 text string (one that begins with FE FF) is returned as it is.
std::string WinAnsiToPDFDocEncoding(std::string_view text);

}  // namespace veldomark

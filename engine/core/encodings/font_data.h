// The constant character data of the engine. The tables are written at build time by scripts/pack_font_data.py.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veldomark {

/// A glyph of the Latin character set of the PDF standard.
struct LatinGlyph {
  std::string_view name;
  char16_t unicode;
  std::array<uint8_t, 4> codes;     ///< In the Standard, MacRoman, WinAnsi and PDFDoc encodings; 0 for none.
  std::array<uint16_t, 12> widths;  ///< In the twelve Latin standard fonts, in the order of `TPDFStdFont`.
};

/// A glyph of Symbol or ZapfDingbats, with its code in the font's built-in encoding.
struct SymbolicGlyph {
  std::string_view name;
  char16_t unicode;
  uint8_t code;
  uint16_t width;
};

struct PackedResource {
  std::string_view name;
  std::string_view bytes;
};

// Each table is sorted by name.
std::span<const LatinGlyph> LatinGlyphSet();
std::span<const SymbolicGlyph> SymbolGlyphSet();
std::span<const SymbolicGlyph> DingbatGlyphSet();
std::span<const PackedResource> PackedResources();

/// The row of one of these tables that has exactly this name, or null.
template <typename Row>
const Row* FindByName(std::span<const Row> table, std::string_view name) {
  const auto row = std::ranges::lower_bound(table, name, {}, &Row::name);
  return row != table.end() && row->name == name ? &*row : nullptr;
}

/// The bytes of a packed resource, which last for the program's run; empty when there is none of that name.
std::string_view FindPackedResource(std::string_view name);

}  // namespace veldomark

#include "engine/core/encodings/standard_fonts.h"

#include "engine/core/encodings/font_data.h"
#include "engine/core/zov_buffer.h"

namespace veldomark {
namespace {

constexpr StandardFontInfo kStandardFonts[kStandardFontCount] = {
    {"Courier", "Courier", "Cour", 629, -157, {-23, -250, 715, 805}, false, false},
    {"Courier-Bold", "Courier", "CoBo", 629, -157, {-113, -250, 749, 801}, true, false},
    {"Courier-BoldOblique", "Courier", "CoBO", 629, -157, {-57, -250, 869, 801}, true, true},
    {"Courier-Oblique", "Courier", "CoOb", 629, -157, {-27, -250, 849, 805}, false, true},
    {"Helvetica", "Helvetica", "Helv", 718, -207, {-166, -225, 1000, 931}, false, false},
    {"Helvetica-Bold", "Helvetica", "HeBo", 718, -207, {-170, -228, 1003, 962}, true, false},
    {"Helvetica-BoldOblique", "Helvetica", "HeBO", 718, -207, {-174, -228, 1114, 962}, true, true},
    {"Helvetica-Oblique", "Helvetica", "HeOb", 718, -207, {-170, -225, 1116, 931}, false, true},
    {"Times-Roman", "Times", "Time", 683, -217, {-168, -218, 1000, 898}, false, false},
    {"Times-Bold", "Times", "TiBo", 683, -217, {-168, -218, 1000, 935}, true, false},
    {"Times-Italic", "Times", "TiIt", 683, -217, {-169, -217, 1010, 883}, false, true},
    {"Times-BoldItalic", "Times", "TiBI", 683, -217, {-200, -218, 996, 921}, true, true},
    {"Symbol", "Symbol", "Symb", 1010, -293, {-180, -293, 1090, 1010}, false, false},
    {"ZapfDingbats", "ZapfDingbats", "ZaDb", 820, -143, {-1, -143, 981, 820}, false, false},
};

}  // namespace

const StandardFontInfo& GetStandardFontInfo(TPDFStdFont font) { return kStandardFonts[static_cast<size_t>(font)]; }

std::optional<TPDFStdFont> StandardFontFromID(int id) {
  if (id < 0 || id >= kStandardFontCount) return std::nullopt;
  return static_cast<TPDFStdFont>(id);
}

std::optional<TPDFStdFont> StandardFontFromName(std::string_view name) {
  const auto* info = std::ranges::find(kStandardFonts, name, &StandardFontInfo::name);
  return StandardFontFromID(static_cast<int>(info - kStandardFonts));
}

GlyphNameVector GetStandardFontEncoding(TPDFStdFont font) {
  if (font == TPDFStdFont::kZapfDingbats) return BuildDingbatGlyphNames();
  return BuildEncodingGlyphNames(font == TPDFStdFont::kSymbol ? TPDFEncodingVector::kSymbol
                                                              : TPDFEncodingVector::kStandard);
}

std::optional<double> GetStandardGlyphWidth(TPDFStdFont font, std::string_view name) {
  if (font < TPDFStdFont::kSymbol) {
    if (const auto* glyph = FindByName(LatinGlyphSet(), name)) return glyph->widths[static_cast<size_t>(font)];
  } else if (const auto* glyph =
                 FindByName(font == TPDFStdFont::kSymbol ? SymbolGlyphSet() : DingbatGlyphSet(), name)) {
    return glyph->width;
  }
  return std::nullopt;
}

void GetStandardFontWidths(TPDFStdFont font, const GlyphNameVector& names, WidthVector& widths) {
  if (font == TPDFStdFont::kZapfDingbats) {
    std::fill(widths.begin() + ' ', widths.end() - 1, 0);
    for (const SymbolicGlyph& glyph : DingbatGlyphSet()) widths[glyph.code] = glyph.width;
    return;
  }
  std::ranges::transform(names, widths.begin(), [font](std::string_view name) {
    return GetStandardGlyphWidth(font, name).value_or(kUnknownGlyphWidth);
  });
}

std::vector<KerningPair> GetStandardFontKerning(TPDFStdFont font) {
  TZovBuffer table;
  table.SetAnsiStringSource(std::string(FindPackedResource("kerning/" + std::to_string(static_cast<int>(font)))));
  std::vector<KerningPair> pairs;
  while (!table.AtEnd()) pairs.push_back({table.ReadWord(), table.ReadWord(), static_cast<int16_t>(table.ReadWord())});
  return pairs;
}

std::string GetDingbatsFontProgram() { return std::string(FindPackedResource("dingbats")); }

}  // namespace veldomark

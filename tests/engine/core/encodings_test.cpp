/*
 * Checks the tables and conversions between character codes, glyph names, Unicode and widths.
 * Encodings give each code a glyph name, differences replace some of them, and the names lead on
 * to characters or WinAnsi codes. Widths are looked up by code through a font's own encoding.
 */
#include <gtest/gtest.h>

#include "engine/core/encodings/font_data.h"
#include "engine/core/encodings/glyph_names.h"
#include "engine/core/encodings/standard_fonts.h"
#include "engine/core/structure.h"
#include "engine/core/text_strings.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

using enum TPDFEncodingVector;

TEST(Encodings, HaveTheirPublishedNames) {
  EXPECT_EQ(LatinGlyphSet().size(), 229u);
  EXPECT_EQ(SymbolGlyphSet().size(), 189u);
  const std::tuple<TPDFEncodingVector, int, std::string> cases[] = {
      {kWinAnsi, 31, ".notdef"},
      {kWinAnsi, 127, "bullet"},
      {kWinAnsi, 128, "Euro"},
      {kWinAnsi, 160, "space"},
      {kWinAnsi, 173, "hyphen"},
      {kMacRoman, 202, "space"},
      {kMacRoman, 219, "currency"},
      {kMacRoman, 222, "fi"},
      {kPDFDoc, 24, "breve"},
      {kPDFDoc, 138, "minus"},
      {kStandard, 39, "quoteright"},
      {kStandard, 251, "germandbls"},
      {kSymbol, 160, "Euro"},
      {kSymbol, 240, ""},
      {kMacExpertEncoding, 251, "Ringsmall"},
  };
  for (const auto& [encoding, code, name] : cases) EXPECT_EQ(BuildEncodingGlyphNames(encoding)[code], name) << code;
  // 165 codes of this encoding have a glyph, and the other 91 must hold the .notdef name.
  EXPECT_EQ(std::ranges::count(BuildEncodingGlyphNames(kMacExpertEncoding), kNotDefGlyph), 256 - 165);
  EXPECT_EQ(BuildSymbolUnicodeNames(kSymbol)['A'], "U+0391");
}

TEST(Encodings, TakeDifferences) {
  TPDFStructure store;
  GlyphNameVector names;
  // A number sets the code for the names after it, and each name moves it on by one. Names at -1
  // and 256 fall outside the table and are dropped, so /zero lands on 0. The string (x) takes no
  // code: /a is 32 and /CID:233 is 33.
  ApplyEncodingDifferences(names,
                           *As<TPDFArray>(store.Decode("[/z -1 /lost /zero 32 /a (x) /CID:233 255 /CID:x /lost]")));
  EXPECT_EQ(names[0], "zero");
  const auto codes = GlyphNamesToWinAnsiChars(names);
  // The length is given because the last character is zero: /CID:x has no number to convert.
  EXPECT_EQ(std::string({codes[32], codes[33], codes[255]}), std::string("a\xE9\0", 3));
}

TEST(Encodings, RecodeWinAnsiToPDFDoc) {
  const std::string ansi = "\x80\x85\x8C\x92\x99\x9F\xE9";
  EXPECT_TRUE(DecodePDFTextString(WinAnsiToPDFDocEncoding(ansi)) == AnsiToWide(ansi));
  // Text that starts with the UTF-16 mark FE FF is passed through, so its 0x80 is not recoded.
  EXPECT_EQ(WinAnsiToPDFDocEncoding("\xFE\xFF\x80"), "\xFE\xFF\x80");
}

TEST(GlyphNames, LeadToCharactersAndBack) {
  for (const auto& [name, character] : {std::pair{"C65", 65},
                                        {"Omega", 0x2126},
                                        {"afii10017", 0x410},
                                        {"zukatakana", 0x30BA},
                                        {"uni0041", 0},
                                        {".notdef", 0},
                                        {"C99999999999", 0},
                                        {"_x", 0}}) {
    // "C65" is read as a decimal code, and one too large gives 0. "uni0041" gives 0 here, as this
    // form is only resolved by GlyphNameToText below.
    EXPECT_EQ(GlyphNameToUnicode(name), character) << name;
  }
  for (const auto& [name, text] :
       {std::pair{"uni00410042", "AB"}, {"u1D400", "𝐀"}, {"f_f_i.alt", "ffi"}, {"g12", ""}}) {
    // A suffix after the dot is dropped and the parts between underscores are joined, so
    // "f_f_i.alt" gives "ffi".
    EXPECT_EQ(WideToUtf8(GlyphNameToText(name)), text);
  }
  EXPECT_EQ(UnicodeToGlyphName(0x3B1), "alpha");
  // WinAnsi names the bullet at 127 too, but the way back must choose 149. A character it lacks
  // gives 0.
  EXPECT_EQ(UnicodeToWinAnsiCode(0x2022), 149);
  EXPECT_EQ(UnicodeToWinAnsiCode(0x2D8), 0);
  EXPECT_EQ(StandardGlyphIndex("Euro"), 19);
}

TEST(StandardFonts, HaveTheirPublishedWidths) {
  using enum TPDFStdFont;
  const std::tuple<TPDFStdFont, int, double> cases[] = {
      {kHelvetica, 'A', 667}, {kHelvetica, 1, 750},       {kTimesRoman, ' ', 250},   {kTimesItalic, 'A', 611},
      {kCourier, 'W', 600},   {kHelveticaBold, 'b', 611}, {kZapfDingbats, '4', 846}, {TPDFStdFont::kSymbol, 'a', 631},
  };
  for (const auto& [font, code, width] : cases) {
    WidthVector widths{};
    GetStandardFontWidths(font, GetStandardFontEncoding(font), widths);
    EXPECT_EQ(widths[code], width) << GetStandardFontInfo(font).name;
  }
}

}  // namespace
}  // namespace veldomark

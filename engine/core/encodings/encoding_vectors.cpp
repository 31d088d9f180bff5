#include "engine/core/encodings/encoding_vectors.h"

#include <charconv>
#include <utility>

#include "engine/core/encodings/font_data.h"
#include "engine/core/encodings/glyph_names.h"
#include "engine/core/objects.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

/// Names, separated by blanks, of consecutive codes.
struct NameRun {
  size_t first_code;
  std::string_view names;
};

constexpr NameRun kMacExpertEncoding[] = {
    {32,
     "space exclamsmall Hungarumlautsmall centoldstyle dollaroldstyle dollarsuperior ampersandsmall Acutesmall "
     "parenleftsuperior parenrightsuperior twodotenleader onedotenleader comma hyphen period fraction zerooldstyle "
     "oneoldstyle twooldstyle threeoldstyle fouroldstyle fiveoldstyle sixoldstyle sevenoldstyle eightoldstyle "
     "nineoldstyle colon semicolon"},
    {61, "threequartersemdash"},
    {63, "questionsmall"},
    {68, "Ethsmall"},
    {71, "onequarter onehalf threequarters oneeighth threeeighths fiveeighths seveneighths onethird twothirds"},
    {86, "ff fi fl ffi ffl parenleftinferior"},
    {93,
     "parenrightinferior Circumflexsmall hypheninferior Gravesmall Asmall Bsmall Csmall Dsmall Esmall Fsmall Gsmall "
     "Hsmall Ismall Jsmall Ksmall Lsmall Msmall Nsmall Osmall Psmall Qsmall Rsmall Ssmall Tsmall Usmall Vsmall Wsmall "
     "Xsmall Ysmall Zsmall colonmonetary onefitted rupiah Tildesmall"},
    {129, "asuperior centsuperior"},
    {135,
     "Aacutesmall Agravesmall Acircumflexsmall Adieresissmall Atildesmall Aringsmall Ccedillasmall Eacutesmall "
     "Egravesmall Ecircumflexsmall Edieresissmall Iacutesmall Igravesmall Icircumflexsmall Idieresissmall Ntildesmall "
     "Oacutesmall Ogravesmall Ocircumflexsmall Odieresissmall Otildesmall Uacutesmall Ugravesmall Ucircumflexsmall "
     "Udieresissmall"},
    {161, "eightsuperior fourinferior threeinferior sixinferior eightinferior seveninferior Scaronsmall"},
    {169, "centinferior twoinferior"},
    {172, "Dieresissmall"},
    {174, "Caronsmall osuperior fiveinferior"},
    {178, "commainferior periodinferior Yacutesmall"},
    {182, "dollarinferior"},
    {185, "Thornsmall"},
    {187, "nineinferior zeroinferior Zcaronsmall AEsmall Oslashsmall questiondownsmall oneinferior Lslashsmall"},
    {201, "Cedillasmall"},
    {207, "OEsmall figuredash hyphensuperior"},
    {214, "exclamdownsmall"},
    {216, "Ydieresissmall"},
    {218,
     "onesuperior twosuperior threesuperior foursuperior fivesuperior sixsuperior sevensuperior ninesuperior "
     "zerosuperior"},
    {228, "esuperior rsuperior tsuperior"},
    {233, "isuperior ssuperior dsuperior"},
    {241,
     "lsuperior Ogoneksmall Brevesmall Macronsmall bsuperior nsuperior msuperior commasuperior periodsuperior "
     "Dotaccentsmall Ringsmall"},
};

/// The bytes that differ between WinAnsi and PDFDocEncoding, completed to a permutation so that no byte is lost.
constexpr std::pair<uint8_t, uint8_t> kWinAnsiToPDFDoc[] = {
    {26, 159},  {31, 135},  {128, 160}, {129, 138}, {130, 145}, {131, 134}, {132, 140}, {133, 131}, {134, 129},
    {135, 130}, {136, 26},  {137, 139}, {138, 151}, {139, 136}, {140, 150}, {141, 147}, {142, 153}, {143, 148},
    {144, 149}, {145, 143}, {146, 144}, {147, 141}, {148, 142}, {149, 128}, {150, 133}, {151, 132}, {152, 31},
    {153, 146}, {154, 157}, {155, 137}, {157, 173}, {159, 152}, {160, 154}, {173, 155},
};

void StoreMacExpertNames(GlyphNameVector& names) {
  for (auto [code, run] : kMacExpertEncoding) {
    for (const std::string_view name : Split(run, ' ')) names[code++] = name;
  }
}

void StoreLatinNames(GlyphNameVector& names, TPDFEncodingVector encoding) {
  if (encoding == TPDFEncodingVector::kWinAnsi) {
    std::fill(names.begin() + '!', names.end(), "bullet");
    names[160] = "space";
    names[173] = "hyphen";
  } else if (encoding == TPDFEncodingVector::kMacRoman) {
    names[202] = "space";
  }
  for (const LatinGlyph& glyph : LatinGlyphSet()) {
    if (const uint8_t code = glyph.codes[static_cast<size_t>(encoding)]) names[code] = glyph.name;
  }
}

GlyphNameVector BuiltInNames(std::span<const SymbolicGlyph> glyphs) {
  GlyphNameVector names;
  for (const SymbolicGlyph& glyph : glyphs) names[glyph.code] = glyph.name;
  return names;
}

}  // namespace

std::optional<TPDFEncodingVector> EncodingVectorFromName(std::string_view name) {
  if (name == "WinAnsiEncoding") return TPDFEncodingVector::kWinAnsi;
  if (name == "MacRomanEncoding") return TPDFEncodingVector::kMacRoman;
  if (name == "MacExpertEncoding") return TPDFEncodingVector::kMacExpertEncoding;
  if (name == "StandardEncoding") return TPDFEncodingVector::kStandard;
  if (name == "PDFDocEncoding") return TPDFEncodingVector::kPDFDoc;
  return std::nullopt;
}

GlyphNameVector BuildEncodingGlyphNames(TPDFEncodingVector encoding) {
  if (encoding == TPDFEncodingVector::kSymbol) return BuiltInNames(SymbolGlyphSet());
  GlyphNameVector names;
  names.fill(std::string(kNotDefGlyph));
  if (encoding == TPDFEncodingVector::kMacExpertEncoding) {
    StoreMacExpertNames(names);
  } else if (encoding != TPDFEncodingVector::kIdentityH) {
    StoreLatinNames(names, encoding);
  }
  return names;
}

GlyphNameVector BuildDingbatGlyphNames() { return BuiltInNames(DingbatGlyphSet()); }

GlyphNameVector BuildSymbolUnicodeNames(TPDFEncodingVector encoding) {
  GlyphNameVector names;
  if (encoding != TPDFEncodingVector::kSymbol) return names;
  for (const SymbolicGlyph& glyph : SymbolGlyphSet()) names[glyph.code] = "U+" + IntToHex(glyph.unicode, 4);
  return names;
}

void ApplyEncodingDifferences(GlyphNameVector& names, const TPDFArray& differences) {
  int64_t code = 0;
  for (int i = 0; i < differences.Count(); ++i) {
    if (const auto* number = differences.At<TPDFNumeric>(i)) {
      code = number->AsInteger();
    } else if (const auto* name = differences.At<TPDFName>(i)) {
      if (code >= 0 && code < std::ssize(names)) names[static_cast<size_t>(code)] = name->Name();
      ++code;
    }
  }
}

std::array<char16_t, kSimpleFontCodes> GlyphNamesToUnicodeChars(const GlyphNameVector& names) {
  std::array<char16_t, kSimpleFontCodes> chars;
  std::ranges::transform(names, chars.begin(), GlyphNameToUnicode);
  return chars;
}

std::array<char, kSimpleFontCodes> GlyphNamesToWinAnsiChars(const GlyphNameVector& names) {
  std::array<char, kSimpleFontCodes> chars;
  std::ranges::transform(names, chars.begin(), [](std::string_view name) {
    constexpr std::string_view kPrefix = "CID:";
    uint16_t unicode = GlyphNameToUnicode(name);
    if (name.starts_with(kPrefix)) std::from_chars(name.data() + kPrefix.size(), name.data() + name.size(), unicode);
    return static_cast<char>(UnicodeToWinAnsiCode(unicode));
  });
  return chars;
}

std::string WinAnsiToPDFDocEncoding(std::string_view text) {
  std::string result(text);
  if (text.starts_with("\xFE\xFF")) return result;
  for (char& c : result) {
    const auto* pair =
        std::ranges::find(kWinAnsiToPDFDoc, static_cast<uint8_t>(c), &std::pair<uint8_t, uint8_t>::first);
    if (pair != std::end(kWinAnsiToPDFDoc)) c = static_cast<char>(pair->second);
  }
  return result;
}

}  // namespace veldomark

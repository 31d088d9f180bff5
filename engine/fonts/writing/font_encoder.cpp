#include "engine/fonts/writing/font_encoder.h"

#include <unordered_set>

#include "engine/core/objects.h"
#include "engine/fonts/font_collection.h"
#include "engine/fonts/reading/cid_metrics.h"
#include "engine/fonts/reading/cmap_loader.h"
#include "engine/fonts/type3_rasterizer.h"
#include "engine/fonts/writing/composite_font_writer.h"
#include "platform/system/byte_order.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr char32_t kNoBreakSpace = 0xA0;
constexpr uint32_t kLastTwoByteCode = 0xFFFF;

class DictionaryEncoder final : public FontEncoder {
 public:
  explicit DictionaryEncoder(TPDFDictionary* font)
      : font_(font ? *fonts_.GetFontData(font) : *fonts_.GetDefaultFontData()) {
    // A character with several codes takes the first from the blank on: the low codes are the least likely to work.
    for (uint32_t code = ' '; code < ' ' + kSimpleFontCodes; ++code) Learn({code & 0xFF, 1});
    if (!font_.IsComposite()) return;
    for (uint32_t code = 0; code <= kLastTwoByteCode; ++code) Learn({code, 2});
  }

  bool Has(char32_t character) override { return codes_.contains(character); }

  CharCode Encode(char32_t character) override {
    if (character == kNoBreakSpace) character = ' ';
    if (const auto known = codes_.find(character); known != codes_.end()) return known->second;
    if (StandsForItsCode(character)) return {character, 1};
    for (const char32_t stand_in : {character < ' ' ? U' ' : U'?', U' '}) {
      if (const auto known = codes_.find(stand_in); known != codes_.end()) return known->second;
    }
    return CodeOf(0);
  }

  double CharWidth(char32_t character) override { return Width(Encode(character)); }
  double CodeWidth(uint16_t code) override { return Width(CodeOf(code)); }

  void SetCharWidth(char32_t character, int width) override {
    if (!font_.Description().font || (!Has(character) && !StandsForItsCode(character))) return;
    if (font_.IsComposite()) {
      SetCIDWidth(Encode(character), width);
    } else {
      SetSimpleWidth(Encode(character), width);
    }
  }

 private:
  CharCode CodeOf(uint32_t value) const { return {value, static_cast<uint8_t>(font_.IsComposite() ? 2 : 1)}; }

  void Learn(CharCode code) {
    std::string bytes;
    AppendBigEndian(bytes, code.value, code.length);
    // A one-byte code outside a composite font's code space is read as one, but shows nothing of its own.
    if (!font_.HasCode(code) || font_.ReadCode(bytes + '\0') != code) return;
    const std::u16string text(font_.GetWideMap(code));
    if (text.empty() || (!font_.IsComposite() && !IsInUse(code))) return;
    size_t end = 0;
    const char32_t character = NextCodePoint(text, end);
    if (end != text.size()) return;
    const auto [entry, is_new] = codes_.try_emplace(character, code);
    // The file's own ToUnicode map names the codes that a subset really uses; a code whose text the encoding only
    // implies may have lost its glyph.
    const bool mapped = font_.HasToUnicodeText(code);
    if (is_new || mapped != mapped_.contains(entry->first)) {
      if (mapped) {
        entry->second = code;
        mapped_.insert(character);
      }
      return;
    }
    // WinAnsiEncoding shows a bullet for every unused code; only one of them is the bullet's own.
    const bool is_ansi_code = code.length == 1 && AnsiToWideChar(static_cast<uint8_t>(code.value)) == character;
    if (is_ansi_code) entry->second = code;
  }

  /// A subset keeps its whole encoding, but gives the glyphs that it has dropped no width.
  bool IsInUse(CharCode code) { return !font_.Description().font || font_.Glyph(code).width != 0; }

  /// Callers address the glyphs of a symbol font by their codes, and may pass WinAnsi codes for the characters.
  bool StandsForItsCode(char32_t character) {
    if (font_.IsComposite() || character > 0xFF) return false;
    const FontDescription& description = font_.Description();
    const bool has_no_letters = description.flags.Has(FontFlag::kSymbolic) && !Has('e') && !Has('E');
    return (has_no_letters || (character >= 0x80 && character < kNoBreakSpace)) && IsInUse({character, 1});
  }

  /// Thousandths of the font size in one unit of glyph space.
  double WidthScale() { return font_.Type3() ? font_.Type3()->FontMatrix().a * 1000 : 1; }
  double Width(CharCode code) { return font_.Glyph(code).width * WidthScale(); }

  void SetSimpleWidth(CharCode code, int width) {
    WidthVector widths;
    for (uint32_t other = 0; other < widths.size(); ++other) widths[other] = font_.Glyph({other, 1}).width;
    widths[code.value] = width / WidthScale();
    TPDFDictionary& dictionary = *font_.Description().font;
    dictionary.AddNumber("FirstChar", 0);
    dictionary.AddNumber("LastChar", kSimpleFontCodes - 1);
    dictionary.AddNumbers("Widths", widths);
  }

  void SetCIDWidth(CharCode code, int width) {
    TPDFDictionary& cid_font = *font_.Description().descendant;
    const CIDMetrics metrics(cid_font, false);
    std::map<uint16_t, double> widths;
    for (uint32_t cid = 0; cid <= kLastTwoByteCode; ++cid) widths[cid] = metrics.Find(cid).width;
    const auto cmap = LoadCMap(font_.Description().font->Find("Encoding"));
    widths[cmap ? cmap->GetCID(code).value_or(0) : code.value] = width;
    WriteCIDWidths(cid_font, widths);
  }

  TPDFFontCollection fonts_;
  TPDFFontCollectionData& font_;
  std::unordered_map<char32_t, CharCode> codes_;
  std::unordered_set<char32_t> mapped_;  // Characters whose code the ToUnicode map gives.
};

}  // namespace

std::unique_ptr<FontEncoder> MakeDictionaryEncoder(TPDFDictionary* font) {
  return std::make_unique<DictionaryEncoder>(font);
}

}  // namespace veldomark

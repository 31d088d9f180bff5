#include "engine/fonts/writing/font_encoder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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
constexpr char32_t kBullet = 0x2022;

/// Characters that a glyph painting nothing shows.
bool IsBlank(char32_t character) {
  return character == ' ' || character == kNoBreakSpace || (character >= 0x2000 && character <= 0x200B) ||
         character == 0x3000;
}

class DictionaryEncoder final : public FontEncoder {
 public:
  explicit DictionaryEncoder(TPDFDictionary* font)
      : font_(font ? *fonts_.GetFontData(font) : *fonts_.GetDefaultFontData()) {
    // A character with several codes takes the first from the blank on: the low codes are the least likely to work.
    for (uint32_t code = ' '; code < ' ' + kSimpleFontCodes; ++code) Learn({code & 0xFF, 1});
    if (!font_.IsComposite()) return;
    for (uint32_t code = 0; code <= kLastTwoByteCode; ++code) Learn({code, 2});
  }

  bool Has(char32_t character) override { return DrawnOrBlank(character).has_value(); }

  CharCode Encode(char32_t character) override {
    if (character == kNoBreakSpace) character = ' ';
    if (const auto code = DrawnOrBlank(character)) return *code;
    if (StandsForItsCode(character)) return {character, 1};
    for (const char32_t stand_in : {character < ' ' ? U' ' : U'?', U' '}) {
      if (const auto code = Drawn(stand_in)) return *code;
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
    const bool mapped = font_.HasToUnicodeText(code);
    // Where a ToUnicode map gives the text, a code that it leaves out reads as that character only to a reader that
    // guesses it from the program's glyphs, as others do not. A blank is read from the room it leaves all the same.
    if (!mapped && !IsBlank(character) && !font_.EncodingImpliesText(code) && font_.HasToUnicodeMap()) return;
    std::vector<Candidate>& candidates = candidates_[character];
    // The file's own ToUnicode map names the codes that a subset really uses; a code whose text the encoding only
    // implies may have lost its glyph. WinAnsiEncoding shows a bullet for every unused code; only one of them is the
    // bullet's own. Otherwise the lowest code from the blank on comes first: a code of the Differences, which the
    // widths were written for, often shows a letter that the base encoding also gives a code of its own.
    const Candidate candidate{
        code, mapped,
        character == kBullet && code.length == 1 && AnsiToWideChar(static_cast<uint8_t>(code.value)) == character};
    const auto place = std::ranges::find_if(candidates, [&](const Candidate& other) {
      return std::pair(candidate.mapped, candidate.own_code) > std::pair(other.mapped, other.own_code);
    });
    if (candidates.size() < kCandidatesKept || place != candidates.end()) {
      candidates.insert(place, candidate);
      if (candidates.size() > kCandidatesKept) candidates.pop_back();
    }
  }

  /// The first of a character's codes whose glyph the font's program draws as that character, at the width that the
  /// font gives it where one does: a subset may keep a code whose glyph it dropped (drawn as ".notdef"), a code that
  /// an encoding gives a blank may draw a letter, and the widths of codes that the base encoding alone names may be
  /// those of other glyphs. Of two such codes, one that the ToUnicode map gives comes first, then the one whose glyph
  /// the program's own character map gives the character: a ToUnicode map may give one character to a glyph and to its
  /// variant (a small capital, a swash), or wrongly to another glyph.
  std::optional<CharCode> Drawn(char32_t character) {
    const auto [known, is_new] = drawn_.try_emplace(character);
    if (!is_new) return known->second;
    const auto found = candidates_.find(character);
    if (found == candidates_.end()) return std::nullopt;
    std::optional<CharCode> drawn;
    int best = 0;
    const uint32_t own_glyph = font_.ProgramGlyphOfCharacter(character);
    for (const Candidate& candidate : found->second) {
      const ProgramGlyph glyph = font_.Presence(candidate.code);
      if (!Draws(glyph.presence, character)) continue;
      const bool fits = !glyph.advance || FitsWidth(font_.Glyph(candidate.code).width, glyph.advance);
      const bool own = own_glyph == 0 || glyph.index == 0 || glyph.index == own_glyph;
      constexpr int kFits = 8, kMapped = 4, kOwn = 2, kDraws = 1;
      const int rank = (fits ? kFits : 0) + (candidate.mapped ? kMapped : 0) + (own ? kOwn : 0) + kDraws;
      if (rank > best) {
        best = rank;
        drawn = candidate.code;
      }
      if (best == kFits + kMapped + kOwn + kDraws) break;
    }
    return known->second = drawn;
  }

  /// Of a blank, also the code of the other blank: some fonts map their only blank as a no-break space. A code that
  /// the ToUnicode map gives comes before one that readers would read as nothing.
  std::optional<CharCode> DrawnOrBlank(char32_t character) {
    const std::optional<CharCode> code = Drawn(character);
    if ((character != ' ' && character != kNoBreakSpace) || (code && font_.HasToUnicodeText(*code))) return code;
    const std::optional<CharCode> other = Drawn(character == ' ' ? kNoBreakSpace : U' ');
    return other && (font_.HasToUnicodeText(*other) || !code) ? other : code;
  }

  static bool Draws(GlyphPresence presence, char32_t character) {
    switch (presence) {
      case GlyphPresence::kUnknown:
        return true;
      case GlyphPresence::kMissing:
        return false;
      case GlyphPresence::kBlank:
        return IsBlank(character);
      case GlyphPresence::kInk:
        return !IsBlank(character);
    }
    return false;
  }

  static bool FitsWidth(double width, double advance) {
    constexpr double kSlack = 2, kShare = 0.02;  // Rounding, and producers' own metrics.
    return std::abs(width - advance) <= std::max(kSlack, kShare * std::abs(advance));
  }

  /// A subset keeps its whole encoding, but gives the glyphs that it has dropped no width.
  bool IsInUse(CharCode code) { return !font_.Description().font || font_.Glyph(code).width != 0; }

  /// Callers address the glyphs of a symbol font by their codes, and may pass WinAnsi codes for the characters.
  bool StandsForItsCode(char32_t character) {
    if (font_.IsComposite() || character > 0xFF) return false;
    const FontDescription& description = font_.Description();
    const bool has_no_letters =
        description.flags.Has(FontFlag::kSymbolic) && !candidates_.contains('e') && !candidates_.contains('E');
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
  struct Candidate {
    CharCode code;
    bool mapped = false;    ///< The ToUnicode map gives its text.
    bool own_code = false;  ///< WinAnsiEncoding's own code of the bullet.
  };
  /// Enough for the blanks and bullets that an encoding repeats, in a font whose subset dropped most of them.
  static constexpr size_t kCandidatesKept = 8;

  std::unordered_map<char32_t, std::vector<Candidate>> candidates_;  ///< In order of preference.
  std::unordered_map<char32_t, std::optional<CharCode>> drawn_;
};

}  // namespace

std::unique_ptr<FontEncoder> MakeDictionaryEncoder(TPDFDictionary* font) {
  return std::make_unique<DictionaryEncoder>(font);
}

}  // namespace veldomark

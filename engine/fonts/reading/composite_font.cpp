#include "engine/fonts/reading/composite_font.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/encodings/font_data.h"
#include "engine/core/filters/filter_chain.h"
#include "engine/core/objects.h"
#include "engine/fonts/reading/cid_metrics.h"
#include "engine/fonts/reading/cmap_loader.h"
#include "engine/fonts/reading/font_substitute.h"
#include "platform/system/byte_order.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

std::shared_ptr<const THalvikPDFLibraryCMap> LoadEncoding(const TPDFDictionary& font) {
  auto cmap = LoadCMap(font.Find("Encoding"));
  const bool is_usable =
      cmap && (cmap->IsIdentity() || cmap->UseCMap() || cmap->HasCIDRanges() || !cmap->BFRanges().empty());
  return is_usable ? cmap : GetPredefinedCMap("Identity-H");
}

std::optional<CJKCodePage> CollectionOf(const TPDFDictionary& cid_font) {
  const auto* info = cid_font.Find<TPDFDictionary>("CIDSystemInfo");
  return info ? CodePageOfOrdering(info->StringValue("Ordering")) : std::nullopt;
}

constexpr bool IsPrivateUse(char32_t character) { return character >= 0xE000 && character <= 0xF8FF; }

bool HasUtf16Codes(std::string_view cmap_name) {
  return cmap_name.starts_with("Uni") && (Contains(cmap_name, "-UCS2-") || Contains(cmap_name, "-UTF16-"));
}

/// The character that a TrueType font most likely has at a glyph index: most begin with the Mac OS Roman set.
char32_t UsualCharacterOfGlyph(GlyphIndex glyph) {
  struct Stretch {
    GlyphIndex first;
    GlyphIndex last;
    uint32_t first_mac_code;
  };
  // The set without its control codes, its no-break space and its logo.
  constexpr Stretch kStretches[] = {{3, 97, 0x20}, {98, 171, 0x80}, {172, 208, 0xCB}, {209, 212, 0xF1}};
  const auto* stretch = std::ranges::lower_bound(kStretches, glyph, {}, &Stretch::last);
  if (stretch == std::end(kStretches) || glyph < stretch->first) return 0;
  const uint32_t mac_code = stretch->first_mac_code + glyph - stretch->first;
  const auto latin = LatinGlyphSet();
  const auto found = std::ranges::find(latin, mac_code, [](const LatinGlyph& candidate) {
    return candidate.codes[static_cast<size_t>(TPDFEncodingVector::kMacRoman)];
  });
  return found != latin.end() ? found->unicode : 0;
}

/// A "CIDToGIDMap" stream, decoded only as far as the CIDs asked of it reach: the map of every CID takes 128 KB,
/// while the text of most fonts uses the first few hundred.
class GlyphMap {
 public:
  explicit GlyphMap(const TPDFStream* stream) : stream_(stream) {}

  /// The glyph of a CID, as the whole decoded stream gives it; none when the stream gives nothing.
  std::optional<GlyphIndex> Find(uint16_t cid) {
    const size_t end = 2 * size_t{cid} + 2;
    if (!whole_ && decoded_.size() < end) DecodeTo(end);
    if (decoded_.empty()) return std::nullopt;
    return ReadBigEndian<uint16_t>(decoded_, end - 2);
  }
  size_t Bytes() const { return decoded_.size(); }

 private:
  // Each time more is wanted, the decoding starts again, and so takes four times as much as before at least: all of
  // it costs at most a third more than decoding the part needed once.
  static constexpr size_t kFirstPart = 4096;
  static constexpr size_t kGrowth = 4;

  void DecodeTo(size_t end) {
    // A CID beyond the first part, asked for first, is most often one of many spread over the map (of ideographs, say),
    // which is then decoded whole at once.
    const bool far = decoded_.empty() && end > kFirstPart;
    const size_t wanted = far ? kMaxDecodedSize : std::max({end, kGrowth * decoded_.size(), kFirstPart});
    decoded_ = stream_ ? DecodeFiltersUpTo(stream_->Stream(), FiltersOf(*stream_->Dictionary()), wanted) : "";
    whole_ = decoded_.size() < wanted;  // The decoding stops short of the bytes wanted only where the stream ends.
  }

  const TPDFStream* stream_;
  std::string decoded_;  ///< The first bytes of the decoded stream, or all of them.
  bool whole_ = false;
};

class CompositeFont final : public TPDFFontCollectionData {
 public:
  CompositeFont(FontDescription description, FontProgramCache& programs)
      : TPDFFontCollectionData(std::move(description)),
        programs_(programs),
        cmap_(LoadEncoding(*Description().font)),
        metrics_(*Description().descendant, cmap_->IsVertical()),
        collection_(CollectionOf(*Description().descendant)),
        has_utf16_codes_(HasUtf16Codes(cmap_->CMapName())) {}

  bool IsComposite() const override { return true; }
  bool IsVertical() const override { return cmap_->IsVertical(); }
  CharCode ReadCode(std::string_view text) const override { return cmap_->ReadCode(text); }
  bool HasCode(CharCode code) const override { return cmap_->InCodeSpace(code); }
  GlyphMetrics Glyph(CharCode code) override { return metrics_.Find(CID(code)); }
  TPDFFontRasterizer* OpenedProgram() const override { return program_ ? program_->get() : nullptr; }

  ProgramGlyph Presence(CharCode code) override {
    TPDFFontRasterizer* program = Program();
    if (!program) return {};
    const GlyphIndex glyph = FindGlyph(program->Face(), CID(code));
    if (glyph == 0 || glyph >= program->Face().GlyphCount()) return {GlyphPresence::kMissing};
    return {program->Shape(glyph) ? GlyphPresence::kInk : GlyphPresence::kBlank, program->Face().Advance(glyph), glyph};
  }

  uint32_t ProgramGlyphOfCharacter(char32_t character) override {
    TPDFFontRasterizer* program = Program();
    return program ? program->Face().GlyphOfCharacter(character) : 0;
  }

  GlyphOutline Outline(CharCode code) override {
    const auto [entry, is_new] = outlines_.try_emplace(uint64_t{code.length} << 32 | code.value);
    if (is_new) {
      TPDFFontRasterizer* program = Program();
      entry->second =
          program ? GlyphOutline{program->Shape(FindGlyph(program->Face(), CID(code))), {}} : SubstituteOutline(code);
    }
    return entry->second;
  }

 private:
  size_t OwnBytes() const override {
    constexpr size_t kMapEntryBytes = 48;
    return sizeof(*this) + metrics_.Bytes() + outlines_.size() * kMapEntryBytes +
           (glyph_map_ ? glyph_map_->Bytes() : 0) +
           (standard_characters_ ? standard_characters_->size() * kMapEntryBytes : 0);
  }

  /// The embedded program; null when there is no usable one.
  TPDFFontRasterizer* Program() {
    if (!program_) program_ = programs_.Open(Description().program);
    return program_->get();
  }

  uint16_t CID(CharCode code) const {
    if (const auto cid = cmap_->GetCID(code)) return *cid;
    return cmap_->GetText(code).value_or(CMapValue()).units[0];  // Some producers give CIDs with "bfchar".
  }

  std::u16string ImpliedText(CharCode code) override {
    char32_t character = KnownCharacter(code);
    if (!character) {
      TPDFFontRasterizer* program = Program();
      const GlyphIndex glyph = program ? FindGlyph(program->Face(), CID(code)) : 0;
      if (glyph) character = program->Face().CharacterOfGlyph(glyph);
      if (!program) character = GuessedCharacter(code);
    }
    std::u16string text;
    if (character) AppendCodePoint(text, character);
    return text;
  }

  bool EncodingImpliesText(CharCode code) const override { return KnownCharacter(code) != 0; }

  /// The character that the encoding or the character collection gives a code, else 0.
  char32_t KnownCharacter(CharCode code) const {
    const uint16_t cid = CID(code);
    if (has_utf16_codes_ && cid != 0) {
      const char16_t units[] = {static_cast<char16_t>(code.value >> 16), static_cast<char16_t>(code.value)};
      size_t position = code.length > 2 ? 0 : 1;
      return NextCodePoint({units, 2}, position);
    }
    return collection_ ? GetCodePageUnicodeTable(*collection_).CharacterOf(cid) : 0;
  }

  /// The glyph index that "CIDToGIDMap" gives, if the font has such a table.
  std::optional<GlyphIndex> MappedGlyph(uint16_t cid) {
    if (!glyph_map_) glyph_map_.emplace(Description().descendant->Find<TPDFStream>("CIDToGIDMap"));
    return glyph_map_->Find(cid);
  }

  GlyphIndex FindGlyph(FontFace& face, uint16_t cid) {
    const bool is_true_type = Description().subtype == "CIDFontType2";
    if (face.IsCIDKeyed() && !(is_true_type && face.IsSfnt())) return face.GlyphOfCID(cid);
    return MappedGlyph(cid).value_or(cid);
  }

  /// For a font that addresses the glyphs of a program which it does not embed.
  char32_t GuessedCharacter(CharCode code) {
    return collection_ ? 0 : UsualCharacterOfGlyph(MappedGlyph(CID(code)).value_or(CID(code)));
  }

  GlyphOutline SubstituteOutline(CharCode code) {
    char32_t character = KnownCharacter(code);
    if (!character) {
      const std::u16string text = ToUnicodeText(code);
      size_t position = 0;
      if (!text.empty()) character = NextCodePoint(text, position);
    }
    if (!character) character = GuessedCharacter(code);
    if (!substitute_) substitute_.emplace(Description(), collection_);
    FaceGlyph glyph = substitute_->Find({}, character);
    if (!glyph.rasterizer && IsPrivateUse(character)) {
      if (const char32_t standard = StandardCharacterOfCID(CID(code))) glyph = substitute_->Find({}, standard);
    }
    return substitute_->Fit(glyph, Glyph(code).width);
  }

  /// Some producers name a CID by the private-use code of a national extension (Hong Kong's, for one), which no
  /// installed font draws, although the same CMap also gives that CID a standard character: that one, else 0.
  char32_t StandardCharacterOfCID(uint16_t cid) {
    if (!has_utf16_codes_) return 0;
    if (!standard_characters_) {
      standard_characters_.emplace();
      for (const auto& [character, listed_cid] : cmap_->GetCIDList()) {
        if (!IsPrivateUse(character)) standard_characters_->try_emplace(listed_cid, character);
      }
    }
    const auto found = standard_characters_->find(cid);
    return found != standard_characters_->end() ? found->second : 0;
  }

  FontProgramCache& programs_;
  std::optional<std::shared_ptr<TPDFFontRasterizer>> program_;
  std::shared_ptr<const THalvikPDFLibraryCMap> cmap_;
  CIDMetrics metrics_;
  std::optional<CJKCodePage> collection_;
  bool has_utf16_codes_;
  std::optional<GlyphMap> glyph_map_;
  std::optional<FontSubstitute> substitute_;
  std::optional<std::unordered_map<uint16_t, char32_t>> standard_characters_;
  std::unordered_map<uint64_t, GlyphOutline> outlines_;
};

}  // namespace

std::unique_ptr<TPDFFontCollectionData> AnalyseCompositeFont(FontDescription description, FontProgramCache& programs) {
  return std::make_unique<CompositeFont>(std::move(description), programs);
}

}  // namespace veldomark

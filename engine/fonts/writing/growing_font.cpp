/*
 * Gives codes to characters as they are encoded, and keeps the glyph, width and text of each code
 * in one table. Encoding, recording a glyph and setting a width change that table and mark it as
 * grown, while measuring leaves it alone. Update hands the whole table to the writer, so changes
 * reach the font dictionary only when it is called after them.
 */
#include "engine/fonts/writing/growing_font.h"

#include <utility>

#include "engine/core/text_strings.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr char32_t kNoBreakSpace = 0xA0;
constexpr uint16_t kFirstSurrogate = 0xD800;
constexpr size_t kSurrogateCount = 0x800;

// Keeps the surrogates' codes free for borrowing, since no character then arrives with such a
// value of its own.
char32_t WellFormed(char32_t character) {
  return IsHighSurrogate(character) || IsLowSurrogate(character) ? kReplacementCharacter : character;
}

}  // namespace

GlyphIndex GrowingFont::GlyphOf(char32_t character) const {
  const GlyphIndex glyph = writer_.Face().GlyphOfCharacter(character);
  return !glyph && (character == kNoBreakSpace || character < ' ') ? writer_.Face().GlyphOfCharacter(' ') : glyph;
}

std::optional<uint16_t> GrowingFont::FindCode(char32_t character) const {
  if (codes_ == Codes::kGlyphIndexes) return static_cast<uint16_t>(GlyphOf(character));
  if (character <= 0xFFFF) return static_cast<uint16_t>(character);
  const auto borrowed = borrowed_codes_.find(character);
  return borrowed != borrowed_codes_.end() ? std::optional(borrowed->second) : std::nullopt;
}

// Entries are not removed, so their count gives the next free code: 0xD800 for the first, 0xD801
// for the second, 0xDFFF for the last of 2048.
uint16_t GrowingFont::BorrowCode(char32_t character) {
  const auto code = static_cast<uint16_t>(kFirstSurrogate + borrowed_codes_.size());
  borrowed_codes_[character] = code;
  return code;
}

CharCode GrowingFont::Encode(char32_t character) {
  character = WellFormed(character);
  std::optional<uint16_t> code = FindCode(character);
  // The replacement character lies below U+10000 and needs no borrowed code, so this recursion
  // ends after one step.
  if (!code && borrowed_codes_.size() == kSurrogateCount) return Encode(kReplacementCharacter);
  if (!code) code = BorrowCode(character);

  const GlyphIndex glyph = GlyphOf(character);
  if (codes_ == Codes::kUtf16Units) {
    Use(*code, glyph, CodePointToUTF16(character));
  } else {
    // Characters share the blank and the missing glyph, so neither may take the text of the first to use it.
    Use(*code, glyph, glyph == 0 ? u"" : CodePointToUTF16(glyph == GlyphOf(' ') ? U' ' : character));
  }
  return {*code, 2};
}

double GrowingFont::CharWidth(char32_t character) {
  const auto code = FindCode(WellFormed(character));
  return code ? CodeWidth(*code) : std::rint(writer_.Face().Advance(GlyphOf(character)));
}

double GrowingFont::CodeWidth(uint16_t code) {
  if (const auto used = glyphs_.find(code); used != glyphs_.end()) return used->second.width;
  return std::rint(writer_.Face().Advance(codes_ == Codes::kGlyphIndexes ? code : GlyphOf(code)));
}

// Encode makes the entry with its glyph and text first. The mark is set here because a known code
// would not count as growth. With glyph indexes, characters that share the glyph share the width.
void GrowingFont::SetCharWidth(char32_t character, int width) {
  glyphs_[static_cast<uint16_t>(Encode(character).value)].width = width;
  grown_ = true;
}

void GrowingFont::UseGlyph(uint16_t glyph, std::u16string_view text) {
  if (glyph < writer_.Face().GlyphCount()) Use(glyph, glyph, glyph == 0 ? u"" : text);
}

void GrowingFont::Use(uint16_t code, GlyphIndex glyph, std::u16string_view text) {
  const auto [entry, is_new] = glyphs_.try_emplace(code);
  if (is_new) entry->second = {glyph, std::rint(writer_.Face().Advance(glyph)), {}};
  const bool learns_text = entry->second.text.empty() && !text.empty();
  if (learns_text) entry->second.text = text;
  grown_ |= is_new || learns_text;
}

bool GrowingFont::Update() {
  // The mark starts out true, so the first call writes the font even when no character was used.
  if (!std::exchange(grown_, false)) return false;
  writer_.Write(glyphs_);
  return true;
}

}  // namespace veldomark

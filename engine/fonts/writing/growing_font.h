// A composite font that takes in the characters it is asked to show.
#pragma once

#include "engine/fonts/writing/composite_font_writer.h"
#include "engine/fonts/writing/font_encoder.h"

namespace veldomark {

/// A code, once given out, keeps its meaning: text already on a page stays right as the font grows.
class GrowingFont final : public FontEncoder {
 public:
  enum class Codes {
    kUtf16Units,  ///< A character above U+FFFF borrows the code of a surrogate.
    kGlyphIndexes,
  };

  GrowingFont(CompositeFontWriter writer, Codes codes) : writer_(std::move(writer)), codes_(codes) {}

  TPDFDictionary& Font() const { return writer_.Font(); }

  bool Has(char32_t character) override { return writer_.Face().GlyphOfCharacter(character) != 0; }
  CharCode Encode(char32_t character) override;
  double CharWidth(char32_t character) override;
  double CodeWidth(uint16_t code) override;
  void SetCharWidth(char32_t character, int width) override;

  /// For codes that are glyph indexes: records a glyph, and the text it stands for unless it has one.
  void UseGlyph(uint16_t glyph, std::u16string_view text);

  /// Writes the font if it has grown since it was last written; true when it did.
  bool Update();

 private:
  GlyphIndex GlyphOf(char32_t character) const;
  /// Empty for a character above U+FFFF that has not been given a code.
  std::optional<uint16_t> FindCode(char32_t character) const;
  uint16_t BorrowCode(char32_t character);
  void Use(uint16_t code, GlyphIndex glyph, std::u16string_view text);

  CompositeFontWriter writer_;
  Codes codes_;
  CodedGlyphs glyphs_;
  std::map<char32_t, uint16_t> borrowed_codes_;
  bool grown_ = true;
};

}  // namespace veldomark

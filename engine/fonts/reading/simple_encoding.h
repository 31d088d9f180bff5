// The encoding of a simple font, and how it leads from a code to a glyph of an embedded program.
#pragma once

#include "engine/core/encodings/encoding_vectors.h"
#include "engine/fonts/font_description.h"
#include "platform/fonts/font_face.h"

namespace veldomark {

class SimpleEncoding {
 public:
  explicit SimpleEncoding(const FontDescription& description);

  /// The glyph name of each code. Until `AdoptBuiltIn`, a code that the dictionary leaves to the program has the name
  /// that such fonts usually give it.
  const GlyphNameVector& Names() const { return names_; }
  /// Whether the name of a code is for the font program to decide.
  bool IsLeftToProgram(uint8_t code) const { return !stated_[code]; }
  /// Takes those names from a PostScript program's own encoding.
  void AdoptBuiltIn(FontFace& face);

  /// What the name of a code stands for; empty when it says nothing.
  std::u16string TextOfName(uint8_t code) const;
  GlyphIndex FindGlyph(FontFace& face, uint8_t code) const;

 private:
  GlyphIndex FindPostScriptGlyph(FontFace& face, uint8_t code) const;
  GlyphIndex FindTrueTypeGlyph(FontFace& face, uint8_t code) const;
  GlyphIndex FindByCharacter(FontFace& face, uint8_t code) const;
  GlyphIndex FindTrueTypeGlyphByName(FontFace& face, uint8_t code) const;

  GlyphNameVector names_;
  std::array<bool, kSimpleFontCodes> stated_{};
  bool symbolic_;
  bool dingbats_;
  bool hex_numbered_ = false;  ///< The names "C" and a number give it in hexadecimal.
};

}  // namespace veldomark

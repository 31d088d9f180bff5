// How a font resource of a document draws characters, for drawing them outside a page as its text would: in the
// font itself where it shows them, else in the installed face that a text written in the font takes for them.
#pragma once

#include <memory>

#include "engine/fonts/font_collection_data.h"

namespace veldomark {

class FontFace;
class TPDFFont;

/// The installed face that a text written in `font` takes for a character that the font cannot show (one of its
/// family where one is installed, else of its kind, weight and slant); null when no installed face draws it.
std::shared_ptr<FontFace> FaceLikeFont(const TPDFFont& font, char32_t character);

struct CharacterShape {
  enum class Drawer {
    kNone,      ///< Neither the font nor an installed face like it draws the character.
    kFont,      ///< The font has a code and a glyph of its own for it (`TPDFFont::UnicodeCharacterExists`).
    kLikeFace,  ///< `FaceLikeFont` draws it.
  };
  Drawer drawer = Drawer::kNone;
  /// How far it moves the pen, in thousandths of the size.
  double width = 0;
  /// Null for a glyph that paints nothing, or one of a Type 3 font, whose glyphs are procedures: `outlined` tells.
  GlyphOutline outline;
  bool outlined = false;
  /// Holds the face whose shape `outline` is.
  std::shared_ptr<FontFace> face;
};

/// How `font`, read by the rendering's analysis `data` of its dictionary, draws `character`. Records nothing as used
/// in a font that grows.
CharacterShape ShapeOfCharacter(TPDFFont& font, TPDFFontCollectionData* data, char32_t character);

}  // namespace veldomark

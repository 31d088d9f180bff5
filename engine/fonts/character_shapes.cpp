#include "engine/fonts/character_shapes.h"

#include <string>

#include "engine/fonts/pdf_font.h"
#include "engine/fonts/reading/font_rasterizer.h"
#include "engine/fonts/reading/font_substitute.h"
#include "engine/fonts/type3_rasterizer.h"
#include "platform/fonts/font_face.h"
#include "platform/fonts/installed_fonts.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// A glyph of an installed face, in thousandths of the size as its outlines are.
CharacterShape FaceShape(std::shared_ptr<FontFace> face, char32_t character, CharacterShape::Drawer drawer) {
  CharacterShape shape;
  const GlyphIndex glyph = face ? face->GlyphOfCharacter(character) : 0;
  TPDFFontRasterizer* rasterizer = glyph != 0 ? TPDFFontRasterizer::OfInstalledFont(face) : nullptr;
  if (!rasterizer) return shape;
  shape.drawer = drawer;
  shape.width = face->Advance(glyph);
  shape.outline = {rasterizer->Shape(glyph), {}};
  shape.outlined = true;
  shape.face = std::move(face);
  return shape;
}

}  // namespace

std::shared_ptr<FontFace> FaceLikeFont(const TPDFFont& font, char32_t character) {
  return FindLikeFont(LikenessOf(font.Description()), character);
}

CharacterShape ShapeOfCharacter(TPDFFont& font, TPDFFontCollectionData* data, char32_t character) {
  if (!font.UnicodeCharacterExists(character)) {
    return FaceShape(FaceLikeFont(font, character), character, CharacterShape::Drawer::kLikeFace);
  }
  // A font that grows takes in the glyphs of its face as they are used: what it has not used yet is not written.
  if (const std::shared_ptr<FontFace>& face = font.GrowingFace()) {
    return FaceShape(face, character, CharacterShape::Drawer::kFont);
  }
  CharacterShape shape{.drawer = CharacterShape::Drawer::kFont};
  std::u16string text;
  AppendCodePoint(text, character);
  const std::string codes = font.GetCharacterCodes(text);
  if (!data || codes.empty()) {
    shape.width = font.CharWidth(text.back());
    return shape;
  }
  const CharCode code = data->ReadCode(codes);
  // A Type 3 font's widths are in its glyph space.
  const double scale = data->Type3() ? data->Type3()->FontMatrix().a * 1000 : 1;
  shape.width = data->Glyph(code).width * scale;
  if (data->Type3()) return shape;
  shape.outline = data->Outline(code);
  shape.outlined = true;
  return shape;
}

}  // namespace veldomark

/*
 * Exercises font lookup, loading, subsetting, shaping and outline conversion on real fonts. The
 * expected names require the DejaVu, Liberation and Noto CJK families to be installed, so a
 * failure may come from the machine and not the code. Most tests find a face first and then ask it
 * for glyphs, where glyph 0 means that the face lacks the character.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/fonts/font_face.h"
#include "platform/fonts/installed_fonts.h"
#include "platform/fonts/shaper.h"
#include "platform/fonts/subsetter.h"
#include "platform/fonts/ttf_to_vector_converter.h"

namespace veldomark {
namespace {

using testing::Contains;
using testing::Not;

// Splits the style from the name before searching, and turns a null face into "none" so that
// failures can be compared as text.
std::string InstalledName(std::string_view styled_name) {
  const auto face = FindInstalledFont(ParseStyledFontName(styled_name));
  return face ? face->PostScriptName() : "none";
}

TEST(InstalledFonts, AreFoundByNameStyleOrMetricTwin) {
  EXPECT_EQ(InstalledName("DejaVu Sans"), "DejaVuSans");
  EXPECT_EQ(InstalledName("dejavuserif-bold"), "DejaVuSerif-Bold");
  // Arial, Times New Roman and Courier New are answered by the Liberation faces, which have the
  // same advance widths.
  EXPECT_EQ(InstalledName("Arial [BoldItalic]"), "LiberationSans-BoldItalic");
  EXPECT_EQ(InstalledName("Times New Roman,Italic"), "LiberationSerif-Italic");
  EXPECT_EQ(InstalledName("CourierNew"), "LiberationMono");
  EXPECT_EQ(InstalledName("No Such Font"), "none");
  EXPECT_NE(FindNearestFont({"No Such Font"}), nullptr);
  // The language outweighs the name here: the face found for Arial must have a Korean glyph.
  EXPECT_NE(FindNearestFont({"Arial"}, "ko")->GlyphOfCharacter(U'한'), 0u);
}

TEST(InstalledFonts, LikeFacesAreOfTheFamilyElseOfTheKindAndNeverDrawPicturesForLetters) {
  using Kind = FaceLikeness::Kind;
  struct Case {
    FaceLikeness likeness;
    char32_t character;
    std::vector<std::string_view> name_holds;  ///< Parts of the PostScript name of the face found.
    std::string_view name_lacks;
  };
  // The two flags after the kind are bold and italic. A family that is missing, or that holds
  // symbols in place of letters, falls back to a text face of the kind asked for.
  const Case cases[] = {
      {{"Liberation Serif", Kind::kSerif, false, true}, U'é', {"LiberationSerif-Italic"}, ""},
      {{"Arial", Kind::kSans, true, false}, U'ñ', {"LiberationSans-Bold"}, "Italic"},
      {{"No Such Font", Kind::kSerif, true, true}, U'é', {"Roman-BoldItalic"}, "Sans"},
      {{"No Such Font", Kind::kSans, false, true}, U'ö', {"Sans"}, "Bold"},
      {{"", Kind::kMonospaced, false, false}, U'7', {"Mono"}, "Bold"},
      {{"D050000L", Kind::kSans, false, false}, U'3', {""}, "D050000L"},
      {{"ZapfDingbats", Kind::kSans, false, false}, U'3', {"Sans"}, "D050000L"},
      {{"Standard Symbols PS", Kind::kSerif, false, false}, U'a', {"Roman"}, "Symbols"},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<FontFace> face = FindLikeFont(c.likeness, c.character);
    // Ends the test on null, since the face is dereferenced below.
    ASSERT_TRUE(face) << c.likeness.family;
    const std::string name = face->PostScriptName();
    for (const std::string_view part : c.name_holds) EXPECT_THAT(name, testing::HasSubstr(part)) << c.likeness.family;
    // Every name contains the empty string, so a case with nothing to exclude must skip this
    // check.
    if (!c.name_lacks.empty()) {
      EXPECT_THAT(name, Not(testing::HasSubstr(c.name_lacks))) << c.likeness.family;
    }
    EXPECT_NE(face->GlyphOfCharacter(c.character), 0u);
  }
  EXPECT_EQ(FindLikeFont({"Liberation Sans"}, 0xE000), nullptr) << "no face draws a private character";
}

TEST(InstalledFonts, AreListedByCharset) {
  EXPECT_THAT(ListInstalledFontsForCharset(204), Contains("Liberation Serif"));
  EXPECT_THAT(ListInstalledFontsForCharset(128), Contains("Noto Sans CJK JP"));
  EXPECT_THAT(ListInstalledFontsForCharset(128), Not(Contains("Liberation Serif")));
}

TEST(FontFace, RefusesWhatIsNoFont) {
  EXPECT_EQ(FontFace::FromMemory(""), nullptr);
  // The length is given because the literal starts with a zero byte, which would otherwise end the
  // string at once.
  EXPECT_EQ(FontFace::FromMemory(std::string("\0\1\0\0 not a font", 15)), nullptr);
  EXPECT_EQ(FontFace::FromFile("/no/such/file"), nullptr);
}

TEST(Subsetter, KeepsTheGlyphsAskedForAlsoFromACollection) {
  // The Noto face comes from a collection, a file of several fonts, from which the subsetter must
  // pick the right one.
  for (const auto& [name, character] : {std::pair{"Liberation Serif", U'é'}, {"Noto Sans CJK KR", U'한'}}) {
    const auto face = FindInstalledFont({name});
    const GlyphIndex glyph = face->GlyphOfCharacter(character);
    const auto subset = SubsetFont(*face, {glyph});
    ASSERT_TRUE(subset) << name;
    EXPECT_LT(subset->face->Program().size(), 10'000u);
    // Glyphs are renumbered in the subset; new_index leads from the old number to the new, and the
    // advance must survive.
    EXPECT_EQ(subset->face->Advance(subset->new_index.at(glyph)), face->Advance(glyph));
  }
}

TEST(Shaper, JoinsAndTurnsRightToLeftText) {
  const auto face = FindInstalledFont({"DejaVu Sans"});
  std::u16string visual;
  // Glyphs come in the order they are drawn, so joining their texts shows the visual order. The
  // two Hebrew words change places and are reversed, while 12 between them keeps its digits in
  // order.
  for (const TZovGlyphItem& glyph : UniscribeShapeText(*face, u"a אב 12 גד b")) visual += glyph.text;
  EXPECT_TRUE(visual == u"a \u05D3\u05D2 12 \u05D1\u05D0 b");

  // Lam and alef join into one glyph, which still carries both characters in reading order.
  const TZovGlyphList ligature = UniscribeShapeText(*face, u"\u0644\u0627");
  ASSERT_EQ(ligature.size(), 1u);
  EXPECT_TRUE(ligature[0].text == u"\u0644\u0627");
  EXPECT_LT(PairKerning(*face, 'A', 'V'), -20);
  EXPECT_EQ(PairKerning(*face, 'f', 'i'), 0);
}

TEST(VectorConverter, CollectsContoursUntilCleared) {
  TTTFToVectorConverter converter;
  converter.GetCharacterGlyphs(' ');
  EXPECT_TRUE(converter.CurveCollection().empty());
  // A space has a width but no contours: 0.278 times 28 is 7.784.
  EXPECT_NEAR(converter.CharWidth(), 0.278 * 28, 0.01);
  converter.GetCharacterGlyphs('O');
  // O has an outer and an inner contour. L then adds one to them, making three, as nothing is
  // dropped before Clear.
  EXPECT_EQ(converter.CurveCollection().size(), 2u);
  converter.GetCharacterGlyphs('L');
  EXPECT_EQ(converter.CurveCollection().size(), 3u);
  converter.Clear();
  EXPECT_TRUE(converter.CurveCollection().empty());
}

}  // namespace
}  // namespace veldomark

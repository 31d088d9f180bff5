/*
 * Chooses a face to draw a font's text with when its own program is not at hand, and finds and
 * scales glyphs from it. The constructor settles the face, the generic request for later loans and
 * the way of fitting. Find then takes a glyph from that face or borrows one from another installed
 * font, and Fit squeezes it into the width the document gives. Fit tells a borrowed glyph by its
 * rasterizer, so it must be given glyphs that the same object found. LikenessOf judges kind,
 * weight and slant, and the constructor relies on it for its fallbacks.
 */
#include "engine/fonts/reading/font_substitute.h"

#include <cmath>
#include <span>

#include "engine/core/objects.h"
#include "engine/core/text_strings.h"
#include "engine/fonts/font_names.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

/// Where Debian keeps the URW fonts. Most documents need no others, and so never start fontconfig.
constexpr std::string_view kUrwFolder = "/usr/share/fonts/opentype/urw-base35/";

/// In the order of `TPDFStdFont`; the dingbats are carried by the engine itself.
constexpr std::string_view kUrwFonts[] = {
    "NimbusMonoPS-Regular", "NimbusMonoPS-Bold", "NimbusMonoPS-BoldItalic", "NimbusMonoPS-Italic",
    "NimbusSans-Regular",   "NimbusSans-Bold",   "NimbusSans-BoldItalic",   "NimbusSans-Italic",
    "NimbusRoman-Regular",  "NimbusRoman-Bold",  "NimbusRoman-Italic",      "NimbusRoman-BoldItalic",
    "StandardSymbolsPS",
};

// On the usual scale of 100 to 900, so semi-bold counts as bold and a medium 500 does not.
constexpr int kLightestBoldWeight = 600;

std::shared_ptr<FontFace> StandardFace(TPDFStdFont font) {
  if (font == TPDFStdFont::kZapfDingbats) {
    // Static, so the program is opened once and each later call shares the face.
    static const auto dingbats = FontFace::FromMemory(GetDingbatsFontProgram());
    return dingbats;
  }
  // The enum value is the index. The table has no entry for the dingbats, which is why they must
  // have returned above.
  const std::string file = std::string(kUrwFolder).append(kUrwFonts[static_cast<size_t>(font)]).append(".otf");
  if (auto face = OpenInstalledFont(file)) return face;
  const StandardFontInfo& info = GetStandardFontInfo(font);
  return FindNearestFont({std::string(info.family), info.bold, info.italic});
}

FontRequest RequestFor(const FontDescription& description) {
  FontRequest request = ParseBaseFontName(description.base_font);
  // The flags and the weight can only add to the style read from the name: a name that says bold
  // stays bold whatever the descriptor holds.
  request.bold |= description.flags.Has(FontFlag::kForceBold) ||
                  (description.descriptor && description.descriptor->IntValue("FontWeight") >= kLightestBoldWeight);
  request.italic |= description.flags.Has(FontFlag::kItalic);
  return request;
}

/// Words of font names that tell their kind, looked for in the lower-case name without blanks. A monospaced or sans
/// name is looked for first: "Sans Serif" and "Century Gothic" are sans, "Courier New" monospaced.
constexpr std::string_view kMonospacedWords[] = {"mono", "courier", "consol", "typewriter", "cmtt", "fixed", "menlo"};
constexpr std::string_view kSansWords[] = {
    "sans",   "arial",  "helvetica", "verdana",   "tahoma",  "calibri", "segoe",       "frutiger", "univers",
    "myriad", "gill",   "futura",    "trebuchet", "roboto",  "lato",    "candara",     "corbel",   "franklin",
    "avenir", "gothic", "grotesk",   "cmss",      "inspira", "optima",  "lucidagrande"};
constexpr std::string_view kSerifWords[] = {
    "serif",  "times",     "roman",   "georgia", "garamond", "minion", "palatino", "cambria",    "baskerville",
    "bodoni", "century",   "caslon",  "utopia",  "charter",  "mincho", "song",     "constantia", "perpetua",
    "sabon",  "janson",    "plantin", "bembo",   "goudy",    "book",   "cmr",      "cmti",       "cmbx",
    "tinos",  "nimbusrom", "lmroman", "stix",    "cochin",   "didot",  "warnock",  "adobejenson"};

std::optional<FaceLikeness::Kind> KindOfName(std::string_view base_font) {
  std::string name = LowerCase(WithoutSubsetTag(base_font));
  // Makes "Lucida Grande" and "Lucida-Grande" both match "lucidagrande". Words in the tables must
  // therefore be in lower case, without blanks, hyphens or underscores.
  std::erase_if(name, [](char c) { return c == ' ' || c == '-' || c == '_'; });
  const auto mentions = [&name](std::span<const std::string_view> words) {
    return std::ranges::any_of(words, [&name](std::string_view word) { return Contains(name, word); });
  };
  // Words match anywhere in the name, so the order decides: "Franklin Gothic Book" holds the serif
  // word "book" but is found to be sans first, and "Lucida Sans Typewriter" is monospaced before
  // it can be sans.
  if (mentions(kMonospacedWords)) return FaceLikeness::Kind::kMonospaced;
  if (mentions(kSansWords)) return FaceLikeness::Kind::kSans;
  if (mentions(kSerifWords)) return FaceLikeness::Kind::kSerif;
  return std::nullopt;
}

FaceLikeness::Kind KindOfStandardFont(TPDFStdFont font) {
  const std::string_view family = GetStandardFontInfo(font).family;
  if (family == "Courier") return FaceLikeness::Kind::kMonospaced;
  return family == "Times" ? FaceLikeness::Kind::kSerif : FaceLikeness::Kind::kSans;
}

std::shared_ptr<FontFace> FindByName(const FontDescription& description, const FontRequest& request) {
  if (request.name.empty()) return nullptr;
  // The whole name goes first, and the parsed one is tried only when no installed font answers to
  // it.
  auto face = FindInstalledFont({std::string(WithoutSubsetTag(description.base_font)), request.bold, request.italic});
  return face ? face : FindInstalledFont(request);
}

std::string_view LanguageOf(CJKCodePage collection) {
  switch (collection) {
    case CJKCodePage::kJapan1:
      return "ja";
    case CJKCodePage::kGB1:
      return "zh-cn";
    case CJKCodePage::kKorea1:
      return "ko";
    case CJKCodePage::kCNS1:
      return "zh-tw";
  }
  return {};
}

std::string_view StandardFamilyOf(FaceLikeness::Kind kind) {
  switch (kind) {
    case FaceLikeness::Kind::kMonospaced:
      return "Courier";
    case FaceLikeness::Kind::kSerif:
      return "Times";
    case FaceLikeness::Kind::kSans:
      break;
  }
  return "Helvetica";
}

/// What fontconfig is asked for, by kind, when the substitute lacks a character.
std::string GenericFamilyOf(FaceLikeness::Kind kind) {
  switch (kind) {
    case FaceLikeness::Kind::kMonospaced:
      return "monospace";
    case FaceLikeness::Kind::kSerif:
      return "serif";
    case FaceLikeness::Kind::kSans:
      break;
  }
  return "sans-serif";
}

/// Characters that paint nothing, or whose look is private to one font.
bool IsWorthBorrowing(char32_t character) {
  // Refuses 0 too, so a search by glyph name alone never borrows. U+4E00 passes; "A" and U+E000 do
  // not. CompositeFont counts on the refusal of private-use characters: the empty result makes it
  // try a standard character of the same CID.
  return character > 0xA0 && character != 0xFFFD && (character < 0xD800 || character > 0xF8FF);
}

}  // namespace

// The descriptor only adds boldness and slant to what RequestFor found. The kind comes from the
// first source that tells one: the standard font, the base name, the family, then the flags.
FaceLikeness LikenessOf(const FontDescription& description) {
  constexpr double kLeastSlant = 1;  // Degrees: an upright face says 0.
  constexpr double kLeastBoldStem = 110;
  const FontRequest request = RequestFor(description);
  FaceLikeness likeness{.family = request.name, .bold = request.bold, .italic = request.italic};
  if (description.descriptor) {
    if (std::string family = PDFTextStringToUTF8(description.descriptor->StringValue("FontFamily")); !family.empty())
      likeness.family = std::move(family);
    // Angles of faces that lean right are negative, so -12 must count as 12.
    likeness.italic |= std::abs(description.descriptor->NumberValue("ItalicAngle")) >= kLeastSlant;
    // Text faces have stems under a tenth of the em, their bold ones wider: Times 85 and 139, Helvetica 88 and 140,
    // Computer Modern 76 to 83 and 114.
    likeness.bold |= description.descriptor->NumberValue("StemV") >= kLeastBoldStem;
  }
  if (description.standard) {
    likeness.kind = KindOfStandardFont(*description.standard);
  } else if (const std::optional<FaceLikeness::Kind> kind = KindOfName(description.base_font)) {
    likeness.kind = *kind;
  } else if (const std::optional<FaceLikeness::Kind> family_kind = KindOfName(likeness.family)) {
    // Helps where the base name says nothing: "F1" with the family "Georgia" becomes serif.
    likeness.kind = *family_kind;
  } else if (description.flags.Has(FontFlag::kFixedPitch)) {
    // Tested before the serif flag, as a typewriter face with serifs may set both and its even
    // pitch matters more to the layout.
    likeness.kind = FaceLikeness::Kind::kMonospaced;
  } else if (description.flags.Has(FontFlag::kSerif)) {
    likeness.kind = FaceLikeness::Kind::kSerif;
  }
  return likeness;
}

FontSubstitute::FontSubstitute(const FontDescription& description, std::optional<CJKCodePage> collection)
    : request_(RequestFor(description)) {
  std::shared_ptr<FontFace> face;
  if (description.standard && !collection) {
    face = StandardFace(*description.standard);
    fitting_ = Fitting::kNone;  // This is the font itself, not a likeness.
  } else {
    face = FindByName(description, request_);
  }
  // The kind of face, its weight and slant, as the editor judges them for a like face: from the name's words
  // before the descriptor's flags, which many writers leave unset.
  const FaceLikeness likeness = LikenessOf(description);
  // Only now, since FindByName needed the real name. From here on the request asks for a generic
  // family, both for the nearest font below and for the loans in Find.
  request_.name = GenericFamilyOf(likeness.kind);
  if (collection) {
    if (!face) face = FindNearestFont(request_, LanguageOf(*collection));
    // Narrow glyphs keep their shape in a wide cell; only those too wide are squeezed.
    fitting_ = Fitting::kShrink;
  }
  // The last resort, also reached when a collection's language brought no face.
  if (!face) face = StandardFace(StandardFontOfStyle(StandardFamilyOf(likeness.kind), likeness.bold, likeness.italic));
  // Rasterizers of installed fonts stay in a static map, so this plain pointer remains good
  // without being owned.
  rasterizer_ = TPDFFontRasterizer::OfInstalledFont(face);
}

FaceGlyph FontSubstitute::Find(const std::string& name, char32_t character) {
  if (!rasterizer_) return {};
  GlyphIndex index = name.empty() ? 0 : rasterizer_->Face().GlyphOfName(name);
  // Index 0 means not found, so a name that the face lacks falls through to the character.
  if (!index && character) index = rasterizer_->Face().GlyphOfCharacter(character);
  if (index) return {rasterizer_, index};

  if (!IsWorthBorrowing(character)) return {};
  // The last lender is kept, so a run of text in one script searches the installed fonts once. It
  // is replaced only when it lacks a character; glyphs already taken from it stay valid.
  if (!lender_ || !lender_->Face().GlyphOfCharacter(character)) {
    const auto face = FindFontWithCharacter(request_, character);
    if (!face) return {};
    lender_ = TPDFFontRasterizer::OfInstalledFont(face);
  }
  return {lender_, lender_->Face().GlyphOfCharacter(character)};
}

GlyphOutline FontSubstitute::Fit(const FaceGlyph& glyph, double width) const {
  GlyphOutline outline{glyph.Shape(), {}};
  // A borrowed glyph is shrunk where needed even if the chosen face itself is never fitted.
  const Fitting fitting = glyph.rasterizer == rasterizer_ ? fitting_ : Fitting::kShrink;
  if (!outline.shape || fitting == Fitting::kNone || width <= 0) return outline;
  const double advance = glyph.Advance();
  // Scales horizontally only. In a width of 500, an advance of 625 gives 0.8 with either fitting,
  // while one of 400 gives 1.25 only where stretching is allowed. A zero advance never reaches the
  // division, as the width is above 0 here.
  if (advance > width || (advance > 0 && fitting == Fitting::kShrinkOrStretch)) outline.placement.a = width / advance;
  return outline;
}

}  // namespace veldomark

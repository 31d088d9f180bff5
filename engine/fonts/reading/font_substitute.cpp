#include "engine/fonts/reading/font_substitute.h"

#include "engine/core/objects.h"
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

constexpr int kLightestBoldWeight = 600;

std::shared_ptr<FontFace> StandardFace(TPDFStdFont font) {
  if (font == TPDFStdFont::kZapfDingbats) {
    static const auto dingbats = FontFace::FromMemory(GetDingbatsFontProgram());
    return dingbats;
  }
  const std::string file = std::string(kUrwFolder).append(kUrwFonts[static_cast<size_t>(font)]).append(".otf");
  if (auto face = OpenInstalledFont(file)) return face;
  const StandardFontInfo& info = GetStandardFontInfo(font);
  return FindNearestFont({std::string(info.family), info.bold, info.italic});
}

FontRequest RequestFor(const FontDescription& description) {
  FontRequest request = ParseBaseFontName(description.base_font);
  request.bold |= description.flags.Has(FontFlag::kForceBold) ||
                  (description.descriptor && description.descriptor->IntValue("FontWeight") >= kLightestBoldWeight);
  request.italic |= description.flags.Has(FontFlag::kItalic);
  return request;
}

std::shared_ptr<FontFace> FindByName(const FontDescription& description, const FontRequest& request) {
  if (request.name.empty()) return nullptr;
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

std::string_view StandardFamilyOf(FontFlags flags) {
  if (flags.Has(FontFlag::kFixedPitch)) return "Courier";
  return flags.Has(FontFlag::kSerif) ? "Times" : "Helvetica";
}

/// Characters that paint nothing, or whose look is private to one font.
bool IsWorthBorrowing(char32_t character) {
  return character > 0xA0 && character != 0xFFFD && (character < 0xD800 || character > 0xF8FF);
}

}  // namespace

FontSubstitute::FontSubstitute(const FontDescription& description, std::optional<CJKCodePage> collection)
    : request_(RequestFor(description)) {
  std::shared_ptr<FontFace> face;
  if (description.standard && !collection) {
    face = StandardFace(*description.standard);
    fitting_ = Fitting::kNone;  // This is the font itself, not a likeness.
  } else {
    face = FindByName(description, request_);
  }
  request_.name = description.flags.Has(FontFlag::kSerif) ? "serif" : "sans-serif";
  if (collection) {
    if (!face) face = FindNearestFont(request_, LanguageOf(*collection));
    fitting_ = Fitting::kShrink;
  }
  if (!face)
    face = StandardFace(StandardFontOfStyle(StandardFamilyOf(description.flags), request_.bold, request_.italic));
  rasterizer_ = TPDFFontRasterizer::OfInstalledFont(face);
}

FaceGlyph FontSubstitute::Find(const std::string& name, char32_t character) {
  if (!rasterizer_) return {};
  GlyphIndex index = name.empty() ? 0 : rasterizer_->Face().GlyphOfName(name);
  if (!index && character) index = rasterizer_->Face().GlyphOfCharacter(character);
  if (index) return {rasterizer_, index};

  if (!IsWorthBorrowing(character)) return {};
  if (!lender_ || !lender_->Face().GlyphOfCharacter(character)) {
    const auto face = FindFontWithCharacter(request_, character);
    if (!face) return {};
    lender_ = TPDFFontRasterizer::OfInstalledFont(face);
  }
  return {lender_, lender_->Face().GlyphOfCharacter(character)};
}

GlyphOutline FontSubstitute::Fit(const FaceGlyph& glyph, double width) const {
  GlyphOutline outline{glyph.Shape(), {}};
  const Fitting fitting = glyph.rasterizer == rasterizer_ ? fitting_ : Fitting::kShrink;
  if (!outline.shape || fitting == Fitting::kNone || width <= 0) return outline;
  const double advance = glyph.Advance();
  if (advance > width || (advance > 0 && fitting == Fitting::kShrinkOrStretch)) outline.placement.a = width / advance;
  return outline;
}

}  // namespace veldomark

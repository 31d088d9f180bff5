// What stands in for a font whose program is absent or broken.
#pragma once

#include <optional>
#include <string>

#include "engine/core/cmaps/predefined_cmaps.h"
#include "engine/fonts/font_collection_data.h"
#include "engine/fonts/reading/font_rasterizer.h"
#include "platform/fonts/installed_fonts.h"

namespace veldomark {

/// A glyph of some face; none when `rasterizer` is null.
struct FaceGlyph {
  TPDFFontRasterizer* rasterizer = nullptr;
  GlyphIndex index = 0;

  double Advance() const { return rasterizer ? rasterizer->Face().Advance(index) : 0; }
  const TPDFGenericShape* Shape() const { return rasterizer ? rasterizer->Shape(index) : nullptr; }
};

/// What a font looks like, from its name, its descriptor's flags and weight, or the standard font it is: for choosing
/// an installed face like it.
FaceLikeness LikenessOf(const FontDescription& description);

/// Chooses an installed font by name, then by script, then by the descriptor's flags.
class FontSubstitute {
 public:
  explicit FontSubstitute(const FontDescription& description, std::optional<CJKCodePage> collection = std::nullopt);

  /// The glyph of that name or, failing it, of that character, if need be from yet another font. Either may be empty.
  FaceGlyph Find(const std::string& name, char32_t character);

  /// The glyph's outline, scaled across to the width that the document gives it.
  GlyphOutline Fit(const FaceGlyph& glyph, double width) const;

 private:
  enum class Fitting { kNone, kShrink, kShrinkOrStretch };

  FontRequest request_;
  TPDFFontRasterizer* rasterizer_ = nullptr;
  TPDFFontRasterizer* lender_ = nullptr;  // Had the last character that the substitute lacked, so may have the next.
  Fitting fitting_ = Fitting::kShrinkOrStretch;
};

}  // namespace veldomark

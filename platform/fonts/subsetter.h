// Cutting a TrueType or OpenType font down to some of its glyphs.
#pragma once

#include <map>
#include <optional>
#include <set>

#include "platform/fonts/font_face.h"

namespace veldomark {

struct FontSubset {
  std::shared_ptr<FontFace> face;
  std::map<GlyphIndex, GlyphIndex> new_index;  ///< Of each glyph asked for.
};

/// A font with those glyphs, their components and glyph 0, and without the tables for shaping. Empty on failure.
std::optional<FontSubset> SubsetFont(FontFace& face, const std::set<GlyphIndex>& glyphs);

}  // namespace veldomark

// Text whose advances the caller has worked out: from a metafile's records, or by shaping.
#pragma once

#include <span>
#include <string_view>

#include "engine/content/painter.h"
#include "platform/fonts/glyph_list.h"

namespace veldomark {

/// The baseline starts at `at` and runs counter-clockwise at `angle_tenths` tenths of a degree. `advances` holds the
/// distance in points from each character's start to the next one's; when it is empty the font's widths are used.
void DrawSpacedText(TPDFPainter& painter, Point at, double angle_tenths, std::u16string_view text,
                    std::span<const double> advances);

/// Draws shaped glyphs of the selected Unicode font, with neither highlight nor underline.
void DrawGlyphList(TPDFPainter& painter, Point at, std::span<const TZovGlyphItem> glyphs);

}  // namespace veldomark

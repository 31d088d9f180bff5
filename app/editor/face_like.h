// An installed face like a font of a document, for drawing its text where its own glyphs are not at hand.
#pragma once

#include <QFont>
#include <string_view>

namespace veldomark::app {

/// Faces are measured at this size, and drawn scaled to the text's: Qt's own sizes are whole pixels.
inline constexpr double kFaceMeasuredSize = 100;

/// An installed face like the one that a PDF font names ("ABCDEF+TimesNewRomanPS-BoldMT"): its family, weight and
/// slant, and serif, sans or fixed pitch where the family is unknown.
QFont FaceLike(std::string_view base_font);

}  // namespace veldomark::app

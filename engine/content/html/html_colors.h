// Colour values in HTML-formatted text.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/paint_color.h"

namespace veldomark {

/// "##RRGGBB" for a colour name, in any case and with any blanks around it; any other text unchanged.
std::string GetHTMLNamedColor(std::string_view name);

/// The eight-character form of an attribute's colour value: "##RRGGBB" for a name, "#RRGGBB" or "##RRGGBB", the eight
/// digits for CMYK, and black for anything else.
std::string ResolveHTMLColor(std::string_view value);

/// The colour that an attribute's value stands for.
PaintColor ParseHTMLColor(std::string_view value);

}  // namespace veldomark

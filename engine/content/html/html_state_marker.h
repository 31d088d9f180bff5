// The state marker: the text in front of the part of an HTML-formatted text that did not fit, which lets a later call
// go on with the same formatting. Line spacing and links are not recorded.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/html/html_style.h"

namespace veldomark {

std::u16string WriteStateMarker(const HTMLFormatting& formatting);

/// The formatting recorded at the start of `text`; empty without a marker. The text is the caller's and may be forged,
/// so a font that is not known becomes the normal font.
HTMLFormatting ReadStateMarker(std::u16string_view text, const THTMLSettings& settings);

/// `text` without a marker at its start; empty when that marker is never closed.
std::u16string_view TextAfterStateMarker(std::u16string_view text);

}  // namespace veldomark

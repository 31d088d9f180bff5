// The blocks of a text funnel as plain text that keeps the layout of the page.
#pragma once

#include <string>

#include "engine/render/extract/text_funnel.h"

namespace veldomark {

/// Links the blocks into lines, and sets the lines on a grid of rows and columns with blanks and empty lines.
std::u16string CreateTextLines(const TPDFTextFunnel& funnel, const OutputFrame& frame);

}  // namespace veldomark

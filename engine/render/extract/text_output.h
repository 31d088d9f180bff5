// The blocks of a text funnel as text, one block to a line.
#pragma once

#include <string>
#include <vector>

#include "engine/render/extract/text_funnel.h"

namespace veldomark {

/// In the order of the content or, when the funnel's options say so, by top and then left.
std::vector<const TPDFTextFunnelBlock*> BlocksInOutputOrder(const TPDFTextFunnel& funnel, double page_height);

enum class CSVColumns { kPlain, kWithCharWidths };

/// Font, colour, size, the four corners and the text; the widths follow on a line of their own.
std::u16string GetCSV(const TPDFTextFunnel& funnel, const OutputFrame& frame, CSVColumns columns);

std::u16string GetRawText(const TPDFTextFunnel& funnel, const OutputFrame& frame);

/// The texts of the blocks that have all their corners inside an area or, when `partial`, any of them.
std::vector<std::u16string> GetTextInArea(const TPDFTextFunnel& funnel, const Rect& area, bool partial);

/// The numbers with at most four decimals, separated by commas.
std::u16string JoinNumbers(std::span<const double> numbers);

}  // namespace veldomark

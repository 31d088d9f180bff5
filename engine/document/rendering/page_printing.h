// Sends the pages of a document to a print job that has begun. The caller ends the job.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/document/rendering/page_rendering.h"

namespace veldomark {

/// "All", or ranges such as "1,5-3", or "Odd" or "Even" with or without ranges. Pages come as often as they are named.
std::vector<int> ChoosePagesToPrint(std::string_view page_ranges, int page_count);

/// One page on each sheet, as it is meant to look on paper. Stops at the first page that cannot be printed at all.
RenderResult RenderPageToPrinter(TPDFDocument& document, TZovPrinter& printer, std::span<const int> pages,
                                 const TPDFPrintOptions& placement, RenderJob job);

/// Draws each page on a sheet as RenderPageToDC would, as large as fits, turning the landscape ones.
RenderResult RenderPagesToPrinterDC(TPDFDocument& document, TZovPrinter& printer, std::span<const int> pages,
                                    RenderJob job);

}  // namespace veldomark

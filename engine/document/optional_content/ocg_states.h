// Which optional-content groups show, on screen and on paper. Reading them changes nothing in the document.
#pragma once

#include "engine/render/render_settings.h"

namespace veldomark {

class TPDFDocument;

enum class OCGUsage { kView, kPrint };

/// For viewing, by the default configuration; for printing, by the group's own print state.
bool GetOCGState(TPDFDocument& document, TPDFDictionary& group, OCGUsage usage);

/// One state for each group of the document, in their order.
TZovOCGStateList GetViewOCGList(TPDFDocument& document);
TZovOCGStateList GetPrintOCGList(TPDFDocument& document);

}  // namespace veldomark

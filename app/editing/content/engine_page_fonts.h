// The fonts of a page, or of a form XObject's own resources, as the engine reads and encodes them.
#pragma once

#include <memory>

#include "app/editing/content/page_fonts.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// The fonts that the engine's selected page names, or, when `stream_object` is not 0, those of that form XObject's own
/// resources. A character that a font lacks is drawn in an installed font like it, entered in the resources that the
/// content reads.
std::unique_ptr<PageFonts> EnginePageFontsOf(TZaltoPDF& engine, int stream_object);

}  // namespace veldomark::app

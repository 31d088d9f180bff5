// Type 0 fonts, whose CMap turns codes of one to four bytes into the CIDs of a descendant font.
#pragma once

#include "engine/fonts/font_collection_data.h"

namespace veldomark {

class FontProgramCache;

/// The description must have a descendant.
std::unique_ptr<TPDFFontCollectionData> AnalyseCompositeFont(FontDescription description, FontProgramCache& programs);

}  // namespace veldomark

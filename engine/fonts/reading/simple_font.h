// Fonts with one-byte codes: Type 1, TrueType and Type 3.
#pragma once

#include "engine/fonts/font_collection_data.h"

namespace veldomark {

class FontProgramCache;

std::unique_ptr<TPDFFontCollectionData> AnalyseSimpleFont(FontDescription description, FontProgramCache& programs);

}  // namespace veldomark

// The reader of CMap text: embedded Encoding and ToUnicode CMaps, and the predefined ones.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/cmaps/cmap.h"

namespace veldomark {

class TZovBuffer;

/// The CMap that a text defines between "begincmap" and "endcmap"; an empty one when it defines none. Bad entries are
/// dropped one by one. Null when an entry holds something that is no number at all.
std::unique_ptr<THalvikPDFLibraryCMap> ParseCMapString(std::string_view text);

/// The same for the rest of a buffer.
std::unique_ptr<THalvikPDFLibraryCMap> ParseCMap(TZovBuffer& buffer);

}  // namespace veldomark

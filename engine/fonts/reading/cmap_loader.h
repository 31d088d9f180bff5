// The CMaps that font dictionaries name or embed.
#pragma once

#include <memory>

namespace veldomark {

class THalvikPDFLibraryCMap;
class TPDFObject;

/// The CMap of an "Encoding" or "ToUnicode" value, joined to its parents; null when it is unknown or unreadable.
std::shared_ptr<const THalvikPDFLibraryCMap> LoadCMap(TPDFObject* name_or_stream);

}  // namespace veldomark

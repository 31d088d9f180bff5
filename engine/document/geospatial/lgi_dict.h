// The LGIDict entry of a page, which holds one geospatial dictionary or an array of them. Indexes count from 0.
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

class TPDFDictionary;

/// False unless `text` is a dictionary in PDF syntax.
bool AddLGIDict(TPDFDictionary& page, std::string_view text);
bool DeleteLGIDict(TPDFDictionary& page, int index);
int GetLGIDictCount(const TPDFDictionary& page);
/// In PDF syntax. A lone dictionary answers to any index.
std::string GetLGIDictContent(const TPDFDictionary& page, int index);

}  // namespace veldomark

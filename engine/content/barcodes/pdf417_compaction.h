// Turns bytes into the data codewords of PDF417.
#pragma once

#include <string_view>
#include <vector>

namespace veldomark {

/// Text, numeric and byte segments with their latches; without the length descriptor.
std::vector<int> CompactForPDF417(std::string_view data);

}  // namespace veldomark

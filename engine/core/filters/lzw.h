// LZW as PDF uses it. (TIFF and GIF files are decoded by their own libraries.)
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

/// With `early_change` the code width grows one code early, which is PDF's default.
std::string LZWDecode(std::string_view data, bool early_change = true);

}  // namespace veldomark

// LZW as PDF uses it. (TIFF and GIF files are decoded by their own libraries.)
#pragma once

#include <string>
#include <string_view>

#include "engine/core/filters/size_limit.h"

namespace veldomark {

/// With `early_change` the code width grows one code early, which is PDF's default. Stops after `limit` bytes, or
/// a few more.
std::string LZWDecode(std::string_view data, bool early_change = true, size_t limit = kMaxDecodedSize);

}  // namespace veldomark

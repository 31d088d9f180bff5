// The ASCII base-85 encoding.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/filters/size_limit.h"

namespace veldomark {

/// Stops at "~" or at any other character that does not belong, and after `limit` bytes.
std::string ASCII85Decode(std::string_view text, size_t limit = kMaxDecodedSize);
/// In lines of 71 to 75 characters, ending with "~>".
std::string ASCII85EncodeString(std::string_view data);

}  // namespace veldomark

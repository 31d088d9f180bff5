// The ASCII base-85 encoding.
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

/// Stops at "~" or at any other character that does not belong.
std::string ASCII85Decode(std::string_view text);
/// In lines of 71 to 75 characters, ending with "~>".
std::string ASCII85EncodeString(std::string_view data);

}  // namespace veldomark

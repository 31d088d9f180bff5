// PDF's run-length filter.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/filters/size_limit.h"

namespace veldomark {

/// Stops after `limit` bytes, or a few more.
std::string RunLengthDecode(std::string_view data, size_t limit = kMaxDecodedSize);

}  // namespace veldomark

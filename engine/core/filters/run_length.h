// PDF's run-length filter.
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

std::string RunLengthDecode(std::string_view data);

}  // namespace veldomark

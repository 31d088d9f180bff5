// Redraws a metafile of the older, 16-bit kind as an enhanced one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veldomark::emf {

/// Takes a file with or without the "placeable" header; nothing when it is no such metafile or has no size. Malformed
/// records are dropped, and a truncated file converts as far as it goes.
std::optional<std::string> WmfToEmf(std::string_view file);

}  // namespace veldomark::emf

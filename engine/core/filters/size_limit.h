// The bound on what a filter may produce.
#pragma once

#include <cstddef>

namespace veldomark {

/// A few bytes can expand to any size; decoding stops here, with a partial result.
constexpr size_t kMaxDecodedSize = size_t{1} << 30;

}  // namespace veldomark

// Lists of texts that the facade hands out by ID.
#pragma once

#include <string>
#include <vector>

#include "engine/api/facade_state.h"

namespace veldomark {

using StringList = std::vector<std::u16string>;

/// Keeps a list until the caller releases it or the engine ends, and returns its ID.
int AddStringList(FacadeState& state, StringList list);

}  // namespace veldomark

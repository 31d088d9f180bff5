// Lists of texts that the facade hands out by ID.
#pragma once

#include <string>
#include <vector>

#include "engine/api/facade_state.h"

namespace veldomark {

using StringList = std::vector<std::u16string>;

/// Keeps a list until the caller releases it or the engine ends, and returns its ID.
int AddStringList(FacadeState& state, StringList list);

/// `position` counts from 1; empty when it is out of range or there is no list.
std::u16string ItemAt(const StringList* list, int64_t position);

}  // namespace veldomark

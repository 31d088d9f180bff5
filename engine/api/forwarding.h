// Small helpers for passing a call on to the document model. Only for the sources of this folder.
#pragma once

#include <algorithm>
#include <type_traits>

namespace veldomark {

/// The position from 0 of an item that the caller counts from 1; -1 for any number below that.
constexpr int ToOffset(int index) { return index >= 1 ? index - 1 : -1; }

/// From a transparency in percent.
constexpr double ToOpacity(int transparency) { return (100 - std::clamp(transparency, 0, 100)) / 100.0; }

/// Whether the operation succeeds, which one without a result always does.
template <class Operation, class Target>
bool Succeeds(Operation operation, Target& target) {
  if constexpr (std::is_void_v<std::invoke_result_t<Operation, Target&>>) {
    operation(target);
    return true;
  } else {
    return operation(target);
  }
}

}  // namespace veldomark

// Sorting values that are mostly in order already.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

namespace veldomark {

/// Sorts values that are mostly in order already, such as the positions of a file's objects listed by number (a few
/// written out of turn, and the end of the file listed first), by moving each back into its place: a full sort of
/// such values mispredicts most of its comparisons. Values that would take more moves than a full sort takes steps
/// are sorted in full, so that no order costs more than a few passes over them and a sort.
template <typename T>
void SortNearlySorted(std::span<T> values) {
  constexpr size_t kMovesForEach = 8;
  size_t moves_left = kMovesForEach * values.size();
  for (size_t i = 1; i < values.size(); ++i) {
    T value = values[i];
    size_t place = i;
    for (; place > 0 && value < values[place - 1]; --place) {
      if (moves_left-- == 0) {
        values[place] = value;
        std::ranges::sort(values);
        return;
      }
      values[place] = values[place - 1];
    }
    values[place] = value;
  }
}

}  // namespace veldomark

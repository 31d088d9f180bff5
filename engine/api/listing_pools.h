// Where the lister puts what its objects hold many of: the pools of PageObjectListing, which a slice points into.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/api/page_object_listing.h"

namespace veldomark {

/// Appends `items` to `pool`, and says where they went.
template <typename Pool, typename Items>
ListedSlice AppendToPool(Pool& pool, const Items& items) {
  constexpr size_t kMostPooled = std::numeric_limits<uint32_t>::max();
  if (items.size() > kMostPooled - pool.size()) throw std::length_error("Too much text on the page to list");
  const ListedSlice slice{static_cast<uint32_t>(pool.size()), static_cast<uint32_t>(items.size())};
  pool.insert(pool.end(), items.begin(), items.end());
  return slice;
}

}  // namespace veldomark

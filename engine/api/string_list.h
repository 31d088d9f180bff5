// A list of texts that the facade keeps, and hands out by ID, until the caller releases it.
#pragma once

#include <string>
#include <vector>

namespace veldomark {

struct StringList {
  std::vector<std::u16string> items;

  /// `position` counts from 1; empty when it is out of range.
  std::u16string Item(int64_t position) const { return position >= 1 && position <= std::ssize(items) ? items[position - 1] : u""; }
};

}  // namespace veldomark

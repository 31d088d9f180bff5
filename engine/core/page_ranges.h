// Lists of pages written as text, such as "1,3-5,9-7".
#pragma once

#include <string_view>
#include <vector>

namespace veldomark {

struct PageRangeOptions {
  bool sort = false;
  bool keep_duplicates = true;
  bool fail_on_duplicate = false;
  bool strict = false;  ///< Fail on any character but digits, "," and "-"; otherwise those are skipped.
  bool fail_on_out_of_range = false;
};

/// The pages named that lie within first..last, in the order of the text. Empty when an option makes it fail.
std::vector<int> ParsePageRangeList(std::string_view text, int first, int last, PageRangeOptions options = {});

}  // namespace veldomark

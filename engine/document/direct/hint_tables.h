// The hint tables of a linearized file, which tell a viewer what bytes to fetch for a page (ISO 32000-1, F.4).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veldomark {

/// Positions count as if the hint stream were not in the file.
struct HintedLayout {
  struct Page {
    int64_t object_count = 0;
    int64_t length = 0;
    int64_t content_offset = 0;  ///< From the start of the page.
    int64_t content_length = 0;
  };

  int64_t first_page_position = 0;
  std::vector<Page> pages;
  std::vector<int64_t> first_page_object_lengths;
  int64_t shared_objects_position = 0;
};

struct HintTables {
  std::string data;
  size_t shared_table_offset = 0;
};

/// No object is listed as shared, so the second table describes only the objects of the first page.
HintTables BuildHintTables(const HintedLayout& layout);

/// The most that the tables of so many pages and objects can take.
size_t LargestHintTablesSize(size_t page_count, size_t first_page_object_count);

}  // namespace veldomark

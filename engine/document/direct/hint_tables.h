// The hint tables of a linearized file, which tell a viewer what bytes to fetch for a page (ISO 32000-1, F.4).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veldomark {

/// Positions count as if the hint stream were not in the file. Each shared object is a group of its own: the first
/// page's objects, then those of the shared section.
struct HintedLayout {
  struct Page {
    int64_t object_count = 0;
    int64_t length = 0;
    int64_t content_offset = 0;  ///< From the start of the page.
    int64_t content_length = 0;
    std::vector<int64_t> shared_groups;  ///< Indexes into the shared object table; none for the first page.
  };

  /// Objects with consecutive numbers, written one after another.
  struct Run {
    int64_t first_number = 0;
    int64_t position = 0;
    int64_t count = 0;
    int64_t length = 0;
  };

  int64_t first_page_position = 0;
  std::vector<Page> pages;
  std::vector<int64_t> first_page_object_lengths;
  int64_t first_shared_number = 0;  ///< 0 when no object is shared by later pages alone.
  int64_t shared_objects_position = 0;
  std::vector<int64_t> shared_object_lengths;
  std::optional<Run> outlines;
};

struct HintTables {
  std::string data;
  size_t shared_table_offset = 0;
  std::optional<size_t> outline_table_offset;
};

HintTables BuildHintTables(const HintedLayout& layout);

/// The most that the tables can take for so many pages, references from pages to shared objects, and shared objects.
size_t LargestHintTablesSize(size_t page_count, size_t shared_reference_count, size_t shared_object_count);

}  // namespace veldomark

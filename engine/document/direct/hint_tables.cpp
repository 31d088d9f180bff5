#include "engine/document/direct/hint_tables.h"

#include <algorithm>

#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

constexpr size_t kShort = 2;
constexpr size_t kLong = 4;
constexpr int kDenominator = 100;

/// Values that are stored as their differences from the least of them, in whole bytes.
class Column {
 public:
  explicit Column(std::vector<int64_t> values) : values_(std::move(values)) {
    if (values_.empty()) return;
    const auto [least, greatest] = std::ranges::minmax(values_);
    least_ = least;
    if (greatest - least > INT16_MAX) width_ = kLong;
  }

  int64_t Least() const { return least_; }
  size_t Bits() const { return 8 * width_; }

  /// The least value, and the number of bits of each difference.
  void AppendHeader(std::string& out) const {
    AppendBigEndian(out, least_, kLong);
    AppendBigEndian(out, Bits(), kShort);
  }

  void AppendValues(std::string& out) const {
    for (const int64_t value : values_) AppendBigEndian(out, value - least_, width_);
  }

 private:
  std::vector<int64_t> values_;
  int64_t least_ = 0;
  size_t width_ = kShort;
};

Column PageColumn(const HintedLayout& layout, int64_t HintedLayout::Page::*field) {
  std::vector<int64_t> values;
  for (const HintedLayout::Page& page : layout.pages) values.push_back(page.*field);
  return Column(std::move(values));
}

void AppendPageOffsetTable(std::string& out, const HintedLayout& layout) {
  const Column object_counts = PageColumn(layout, &HintedLayout::Page::object_count);
  const Column lengths = PageColumn(layout, &HintedLayout::Page::length);
  const Column content_offsets = PageColumn(layout, &HintedLayout::Page::content_offset);
  const Column content_lengths = PageColumn(layout, &HintedLayout::Page::content_length);
  const Column shared_counts(std::vector<int64_t>(layout.pages.size()));

  AppendBigEndian(out, object_counts.Least(), kLong);
  AppendBigEndian(out, layout.first_page_position, kLong);
  AppendBigEndian(out, object_counts.Bits(), kShort);
  for (const Column* column : {&lengths, &content_offsets, &content_lengths}) column->AppendHeader(out);
  // The widths of a page's count of shared objects, of their identifiers and of their numerators.
  for (int field = 0; field < 3; ++field) AppendBigEndian(out, shared_counts.Bits(), kShort);
  AppendBigEndian(out, kDenominator, kShort);

  for (const Column* column : {&object_counts, &lengths, &shared_counts, &content_offsets, &content_lengths}) {
    column->AppendValues(out);
  }
}

void AppendSharedObjectTable(std::string& out, const HintedLayout& layout) {
  const size_t count = layout.first_page_object_lengths.size();
  const Column lengths(layout.first_page_object_lengths);
  const Column further_objects{std::vector<int64_t>(count)};  // Each group is one object.

  AppendBigEndian(out, 0, kLong);  // The number of the first shared object.
  AppendBigEndian(out, layout.shared_objects_position, kLong);
  AppendBigEndian(out, count, kLong);  // For the first page,
  AppendBigEndian(out, count, kLong);  // and in all.
  AppendBigEndian(out, further_objects.Bits(), kShort);
  lengths.AppendHeader(out);

  lengths.AppendValues(out);
  out.append((count + 7) / 8, '\0');  // One bit each: no group has a digest.
  further_objects.AppendValues(out);
}

}  // namespace

HintTables BuildHintTables(const HintedLayout& layout) {
  HintTables tables;
  AppendPageOffsetTable(tables.data, layout);
  tables.shared_table_offset = tables.data.size();
  AppendSharedObjectTable(tables.data, layout);
  return tables;
}

size_t LargestHintTablesSize(size_t page_count, size_t first_page_object_count) {
  constexpr size_t kHeadersSize = 60;
  return kHeadersSize + page_count * (4 * kLong + kShort) + first_page_object_count * (kLong + 1 + kShort);
}

}  // namespace veldomark

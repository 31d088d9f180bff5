#include "engine/document/direct/hint_tables.h"

#include <algorithm>

#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

constexpr size_t kShort = 2;
constexpr size_t kLong = 4;
constexpr int kDenominator = 100;

/// Values in whole bytes, stored as their differences from a base: the least of them unless told otherwise.
class Column {
 public:
  explicit Column(std::vector<int64_t> values, std::optional<int64_t> base = std::nullopt)
      : values_(std::move(values)) {
    if (values_.empty()) return;
    const auto [least, greatest] = std::ranges::minmax(values_);
    least_ = base.value_or(least);
    if (greatest - least_ > INT16_MAX) width_ = kLong;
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
  std::vector<int64_t> shared_counts, identifiers;
  for (const HintedLayout::Page& page : layout.pages) {
    shared_counts.push_back(std::ssize(page.shared_groups));
    identifiers.insert(identifiers.end(), page.shared_groups.begin(), page.shared_groups.end());
  }
  const size_t reference_count = identifiers.size();
  const Column shared(std::move(shared_counts), 0);
  const Column shared_identifiers(std::move(identifiers), 0);
  const Column numerators(std::vector<int64_t>(reference_count), 0);  // No shared object is needed early.

  AppendBigEndian(out, object_counts.Least(), kLong);
  AppendBigEndian(out, layout.first_page_position, kLong);
  AppendBigEndian(out, object_counts.Bits(), kShort);
  for (const Column* column : {&lengths, &content_offsets, &content_lengths}) column->AppendHeader(out);
  AppendBigEndian(out, shared.Bits(), kShort);
  AppendBigEndian(out, shared_identifiers.Bits(), kShort);
  AppendBigEndian(out, numerators.Bits(), kShort);
  AppendBigEndian(out, kDenominator, kShort);

  for (const Column* column :
       {&object_counts, &lengths, &shared, &shared_identifiers, &numerators, &content_offsets, &content_lengths}) {
    column->AppendValues(out);
  }
}

void AppendSharedObjectTable(std::string& out, const HintedLayout& layout) {
  std::vector<int64_t> group_lengths = layout.first_page_object_lengths;
  group_lengths.insert(group_lengths.end(), layout.shared_object_lengths.begin(), layout.shared_object_lengths.end());
  const size_t count = group_lengths.size();
  const Column lengths(std::move(group_lengths));
  const Column further_objects{std::vector<int64_t>(count)};  // Each group is one object.

  AppendBigEndian(out, layout.first_shared_number, kLong);
  AppendBigEndian(out, layout.shared_objects_position, kLong);
  AppendBigEndian(out, layout.first_page_object_lengths.size(), kLong);
  AppendBigEndian(out, count, kLong);
  AppendBigEndian(out, further_objects.Bits(), kShort);
  lengths.AppendHeader(out);

  lengths.AppendValues(out);
  out.append((count + 7) / 8, '\0');  // One bit each: no group has a digest.
  further_objects.AppendValues(out);
}

void AppendOutlineTable(std::string& out, const HintedLayout::Run& outlines) {
  for (const int64_t value : {outlines.first_number, outlines.position, outlines.count, outlines.length}) {
    AppendBigEndian(out, value, kLong);
  }
}

}  // namespace

HintTables BuildHintTables(const HintedLayout& layout) {
  HintTables tables;
  AppendPageOffsetTable(tables.data, layout);
  tables.shared_table_offset = tables.data.size();
  AppendSharedObjectTable(tables.data, layout);
  if (layout.outlines) {
    tables.outline_table_offset = tables.data.size();
    AppendOutlineTable(tables.data, *layout.outlines);
  }
  return tables;
}

size_t LargestHintTablesSize(size_t page_count, size_t shared_reference_count, size_t shared_object_count) {
  constexpr size_t kHeadersSize = 80;
  return kHeadersSize + page_count * 5 * kLong + shared_reference_count * (kLong + kShort) +
         shared_object_count * (2 * kLong + 1);
}

}  // namespace veldomark

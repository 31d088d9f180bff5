// A table's grid and the settings of its cells.
#include "engine/content/tables/table.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace veldomark {
namespace {

// Limits rows times columns; a cell object exists for every grid position, covered ones included.
constexpr int64_t kMostCells = 4'000'000;

// Both ends count from 1 and are inclusive, and a reversed range fails. The insert methods pass
// one position as both ends with the count plus one, so that a place just past the end is
// accepted.
bool IsWithin(int first, int last, int count) { return first >= 1 && first <= last && last <= count; }

/// Empty for an invalid index.
std::span<TPDFTableBorder> ChosenBorders(TableBorders& borders, int index) {
  if (index == 0) return borders;
  return index >= 1 && index <= kBottomSide + 1 ? std::span(borders).subspan(index - 1, 1)
                                                : std::span<TPDFTableBorder>();
}

// The span is empty just for a bad index, so its emptiness serves as the result.
template <typename Change>
bool ChangeBorders(TableBorders& borders, int index, Change change) {
  const std::span<TPDFTableBorder> chosen = ChosenBorders(borders, index);
  std::ranges::for_each(chosen, change);
  return !chosen.empty();
}

}  // namespace

std::optional<PaintColor> TableColor::ToPaintColor() const {
  const auto [first, second, third, fourth] = components;
  if (count == 0) return std::nullopt;
  return count == 3 ? PaintColor(first, second, third) : PaintColor(first, second, third, fourth);
}

bool TPDFTable::IsValidSize(int64_t row_count, int64_t column_count) {
  // Dividing the limit avoids a product that could overflow, and the column test comes first so
  // that the division never meets zero. With 3 columns, at most 1,333,333 rows pass.
  return row_count >= 1 && column_count >= 1 && row_count <= kMostCells / column_count;
}

// The columns come first because InsertRows() sizes its rows from `column_widths_` and adds none
// while that is empty. After a bad size both counts stay 0.
TPDFTable::TPDFTable(int row_count, int column_count) {
  if (!IsValidSize(row_count, column_count)) return;
  column_widths_.resize(column_count);
  InsertRows(1, row_count);
}

double TPDFTable::GetTotalWidth() const { return std::accumulate(column_widths_.begin(), column_widths_.end(), 0.0); }

int TPDFTable::InsertRows(int position, int count) {
  // The sum is made in 64 bits, as the present count plus a large `count` could overflow an int. A
  // table without columns fails the size test and stays empty.
  if (count >= 1 && IsWithin(position, position, GetRowCount() + 1) &&
      IsValidSize(int64_t{GetRowCount()} + count, GetColumnCount())) {
    rows_.insert(rows_.begin() + position - 1, count, {std::vector<TPDFTableCell>(column_widths_.size())});
    measured_ = false;
  }
  return GetRowCount();
}

int TPDFTable::InsertColumns(int position, int count) {
  if (count >= 1 && IsWithin(position, position, GetColumnCount() + 1) &&
      IsValidSize(GetRowCount(), int64_t{GetColumnCount()} + count)) {
    // Each row has to hold exactly one cell per column width, so both are extended at the same
    // place. New columns are 0 wide until SetColumnWidth() is called.
    column_widths_.insert(column_widths_.begin() + position - 1, count, 0);
    for (Row& row : rows_) row.cells.insert(row.cells.begin() + position - 1, count, TPDFTableCell());
    measured_ = false;
  }
  return GetColumnCount();
}

bool TPDFTable::SetColumnWidth(int first_column, int last_column, double width) {
  if (!IsWithin(first_column, last_column, GetColumnCount())) return false;
  // Turns inclusive numbers from 1 into a half-open range: columns 2 to 3 fill positions 1 and 2.
  std::fill(column_widths_.begin() + first_column - 1, column_widths_.begin() + last_column, width);
  measured_ = false;
  return true;
}

bool TPDFTable::SetRowHeight(int first_row, int last_row, double height) {
  if (!IsWithin(first_row, last_row, GetRowCount())) return false;
  for (int row = first_row; row <= last_row; ++row) rows_[row - 1].fixed_height = height;
  measured_ = false;
  return true;
}

bool TPDFTable::IsValidRange(const CellRange& range) const {
  return IsWithin(range.first_row, range.last_row, GetRowCount()) &&
         IsWithin(range.first_column, range.last_column, GetColumnCount());
}

// The pointer leads into a row's vector, so it must not be kept across InsertRows() or
// InsertColumns().
const TPDFTableCell* TPDFTable::FindCell(int row, int column) const {
  return IsValidRange({row, column, row, column}) ? &rows_[row - 1].cells[column - 1] : nullptr;
}

// Checks the whole range before the first change, so a failed call leaves all cells as they were.
template <typename Change>
bool TPDFTable::ChangeCells(const CellRange& range, Change change) {
  if (!IsValidRange(range)) return false;
  for (int row = range.first_row; row <= range.last_row; ++row) {
    for (int column = range.first_column; column <= range.last_column; ++column) {
      change(rows_[row - 1].cells[column - 1]);
    }
  }
  return true;
}

// The result of ChangeCells() is not needed: for a bad range the lambda never runs, and for a bad
// border index ChangeBorders() returns false, so `changed` is false in both cases.
template <typename Change>
bool TPDFTable::ChangeCellBorders(const CellRange& range, int border_index, Change change) {
  bool changed = false;
  ChangeCells(range, [&](TPDFTableCell& cell) { changed = ChangeBorders(cell.borders, border_index, change); });
  return changed;
}

bool TPDFTable::MergeCells(const CellRange& range) {
  if (!IsValidRange(range)) return false;
  TPDFTableCell& corner = rows_[range.first_row - 1].cells[range.first_column - 1];
  // Uncovers the corner's former span first, because the new range may be smaller and cells
  // outside it would stay hidden. A corner at row 2, column 2 with spans 2 and 3 frees rows 2 to 3
  // and columns 2 to 4.
  ChangeCells({range.first_row, range.first_column, range.first_row + corner.row_span - 1,
               range.first_column + corner.column_span - 1},
              [](TPDFTableCell& cell) { cell.covered = false; });
  // The corner is told from the rest by its address, and it is uncovered even when it lay under
  // another span before.
  ChangeCells(range, [&](TPDFTableCell& cell) { cell.covered = &cell != &corner; });
  corner.row_span = range.last_row - range.first_row + 1;
  corner.column_span = range.last_column - range.first_column + 1;
  return true;
}

bool TPDFTable::SetCellContent(int row, int column, std::u16string html_text) {
  return ChangeCells({row, column, row, column}, [&](TPDFTableCell& cell) {
    cell.html_text = std::move(html_text);
    measured_ = false;
  });
}

bool TPDFTable::SetCellAlignment(const CellRange& range, int alignment) {
  // An int outside the enumeration can still be cast and compared, and is turned away before a
  // cell is touched.
  const auto value = static_cast<TPDFTableCellAlignment>(alignment);
  return value >= TPDFTableCellAlignment::kTopLeft && value <= TPDFTableCellAlignment::kBottomRight &&
         ChangeCells(range, [&](TPDFTableCell& cell) { cell.alignment = value; });
}

bool TPDFTable::SetTextColor(const CellRange& range, const TableColor& color) {
  // All four components are tested even when `count` is 3. NaN fails the comparisons and is
  // refused.
  return std::ranges::all_of(color.components, [](double component) { return component >= 0 && component <= 1; }) &&
         ChangeCells(range, [&](TPDFTableCell& cell) { cell.text_color = color; });
}

bool TPDFTable::SetTextSize(const CellRange& range, double size) {
  return ChangeCells(range, [&](TPDFTableCell& cell) { cell.text_size = size; });
}

bool TPDFTable::SetBackgroundColor(const CellRange& range, const TableColor& color) {
  return ChangeCells(range, [&](TPDFTableCell& cell) { cell.background_color = color; });
}

bool TPDFTable::SetBorderColor(const CellRange& range, int border_index, const TableColor& color) {
  return ChangeCellBorders(range, border_index, [&](TPDFTableBorder& border) { border.color = color; });
}

bool TPDFTable::SetBorderWidth(const CellRange& range, int border_index, double width) {
  return ChangeCellBorders(range, border_index, [&](TPDFTableBorder& border) { border.width = width; });
}

bool TPDFTable::SetBorderPadding(const CellRange& range, int border_index, double padding) {
  return ChangeCellBorders(range, border_index, [&](TPDFTableBorder& border) { border.padding = padding; });
}

bool TPDFTable::SetTableBorderColor(int border_index, const TableColor& color) {
  return ChangeBorders(borders_, border_index, [&](TPDFTableBorder& border) { border.color = color; });
}

bool TPDFTable::SetTableBorderWidth(int border_index, double width) {
  return ChangeBorders(borders_, border_index, [&](TPDFTableBorder& border) { border.width = width; });
}

void TPDFTable::SetThinBorders(bool thin, const TableColor& color) {
  // The ordinary border settings are kept, so turning hairlines off brings them back.
  thin_borders_ = thin;
  thin_border_color_ = color;
}

double TPDFTable::GetCellDblProperty(int row, int column, int tag) const {
  const TPDFTableCell* cell = FindCell(row, column);
  // The last real tag is 137, the width of the bottom border. The tests below go from the highest
  // run down, so each needs just its lower bound.
  if (!cell || tag < kDrawnBoxTag || tag >= kBorderWidthTag + 4) return 0;
  if (tag >= kBorderWidthTag) return cell->borders[tag - kBorderWidthTag].width;
  if (tag >= kPaddingTag) return cell->borders[tag - kPaddingTag].padding;
  // Tags 114 to 129 step through the borders fastest: tag 121 gives index 7, hence border 3, the
  // bottom one, and component 1, the second.
  if (const int index = tag - kBorderColorTag; index >= 0) return cell->borders[index % 4].color.components[index / 4];
  if (tag >= kTextColorTag) return cell->text_color.components[tag - kTextColorTag];
  if (tag >= kBackgroundColorTag) return cell->background_color.components[tag - kBackgroundColorTag];
  if (tag == kTextSizeTag) return cell->text_size;
  return std::array{cell->drawn.left, cell->drawn.top, cell->drawn.width, cell->drawn.height}[tag - kDrawnBoxTag];
}

int TPDFTable::GetCellIntProperty(int row, int column, int tag) const {
  const TPDFTableCell* cell = FindCell(row, column);
  if (!cell) return 0;
  switch (tag) {
    case kAlignmentTag:
      return static_cast<int>(cell->alignment);
    case kRowSpanTag:
      return cell->row_span;
    case kColumnSpanTag:
      return cell->column_span;
    case kBackgroundComponentsTag:
      return cell->background_color.count;
    case kTextComponentsTag:
      return cell->text_color.count;
    default:
      const bool is_border = tag >= kBorderComponentsTag && tag < kBorderComponentsTag + 4;
      return is_border ? cell->borders[tag - kBorderComponentsTag].color.count : 0;
  }
}

std::u16string TPDFTable::GetCellStrProperty(int row, int column, int tag) const {
  const TPDFTableCell* cell = FindCell(row, column);
  return cell && tag == kTextTag ? cell->html_text : u"";
}

}  // namespace veldomark

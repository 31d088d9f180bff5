// A grid of cells holding HTML-formatted text, drawn a range of rows at a time so that it can run over several pages.
// Lengths are in points; rows and columns are numbered from 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/content/shapes.h"

namespace veldomark {

/// Three components for RGB, four for CMYK, none for no colour.
struct TableColor {
  std::array<double, 4> components{};
  int count = 0;

  static TableColor Rgb(double red, double green, double blue) { return {{red, green, blue}, 3}; }
  static TableColor Cmyk(double c, double m, double y, double k) { return {{c, m, y, k}, 4}; }
  static TableColor Gray(double level) { return Rgb(level, level, level); }
  std::optional<PaintColor> ToPaintColor() const;
};

struct TPDFTableBorder {
  TableColor color;
  double width = 1;
  double padding = 2;  ///< Between a cell's border and its text.
};

enum TableSide { kLeftSide, kTopSide, kRightSide, kBottomSide };
using TableBorders = std::array<TPDFTableBorder, 4>;

enum class TPDFTableCellAlignment {
  kTopLeft,
  kTopCenter,
  kTopRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kBottomLeft,
  kBottomCenter,
  kBottomRight
};

struct TPDFTableCell {
  std::u16string html_text;
  TPDFTableCellAlignment alignment = TPDFTableCellAlignment::kTopLeft;
  TableBorders borders{
      {{TableColor::Gray(0.5)}, {TableColor::Gray(0.5)}, {TableColor::Gray(0.8)}, {TableColor::Gray(0.8)}}};
  TableColor background_color;
  TableColor text_color;
  double text_size = 0;  ///< 0 for the default.
  int row_span = 1;
  int column_span = 1;
  bool covered = false;        ///< Lies under another cell's span.
  double measured_height = 0;  ///< Of the text; 0 until a cell in a row of fixed height is drawn.
  PageBox drawn;
};

/// The tag of each property of a cell, or of the first of a run of four.
enum CellTag {
  kDrawnBoxTag = 101,
  kTextSizeTag = 105,
  kBackgroundColorTag = 106,
  kTextColorTag = 110,
  kBorderColorTag = 114,  ///< Four runs: one for each component, across the borders.
  kPaddingTag = 130,
  kBorderWidthTag = 134,
  kAlignmentTag = 201,
  kRowSpanTag = 202,
  kColumnSpanTag = 203,
  kBackgroundComponentsTag = 204,
  kTextComponentsTag = 205,
  kBorderComponentsTag = 206,
  kTextTag = 301,
};

struct CellRange {
  int first_row = 0;
  int first_column = 0;
  int last_row = 0;
  int last_column = 0;
};

/// Setters return false, and change nothing, for a range outside the grid or a bad value. A border index is 1 to 4 for
/// the left, top, right or bottom border, or 0 for all four.
class TPDFTable {
 public:
  /// Whether a table of that size can be made.
  static bool IsValidSize(int64_t row_count, int64_t column_count);

  /// An empty table when the size is not valid.
  TPDFTable(int row_count, int column_count);

  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  int GetColumnCount() const { return static_cast<int>(column_widths_.size()); }
  double GetTotalWidth() const;
  /// Each returns the new count. A position one past the end appends.
  int InsertRows(int position, int count);
  int InsertColumns(int position, int count);
  bool SetColumnWidth(int first_column, int last_column, double width);
  /// A height of 0 is measured from the content.
  bool SetRowHeight(int first_row, int last_row, double height);
  /// A range of one cell undoes a merge.
  bool MergeCells(const CellRange& range);

  bool SetCellContent(int row, int column, std::u16string html_text);
  bool SetCellAlignment(const CellRange& range, int alignment);
  /// The components must lie within 0..1.
  bool SetTextColor(const CellRange& range, const TableColor& color);
  bool SetTextSize(const CellRange& range, double size);
  bool SetBackgroundColor(const CellRange& range, const TableColor& color);
  bool SetBorderColor(const CellRange& range, int border_index, const TableColor& color);
  bool SetBorderWidth(const CellRange& range, int border_index, double width);
  bool SetBorderPadding(const CellRange& range, int border_index, double padding);

  bool SetTableBorderColor(int border_index, const TableColor& color);
  bool SetTableBorderWidth(int border_index, double width);
  /// Hairlines in place of all borders.
  void SetThinBorders(bool thin, const TableColor& color);

  /// Draws as many of the rows as fit into `height` and returns the height drawn. A `last_row` below 1 is the last.
  double DrawTableRows(TPDFPainter& painter, Point top_left, double height, int first_row, int last_row);
  int GetLastDrawnRow() const { return last_drawn_row_; }

  /// A cell's property by its tag: 101 to 137 are real numbers, 201 to 209 integers, 301 the text.
  double GetCellDblProperty(int row, int column, int tag) const;
  int GetCellIntProperty(int row, int column, int tag) const;
  std::u16string GetCellStrProperty(int row, int column, int tag) const;

 private:
  struct Row {
    std::vector<TPDFTableCell> cells;
    double fixed_height = 0;
    double height = 0;  ///< Valid while `measured_`.
  };

  bool IsValidRange(const CellRange& range) const;
  const TPDFTableCell* FindCell(int row, int column) const;
  template <typename Change>
  bool ChangeCells(const CellRange& range, Change change);
  template <typename Change>
  bool ChangeCellBorders(const CellRange& range, int border_index, Change change);

  // These take positions counted from 0.
  double SpannedWidth(int column, const TPDFTableCell& cell) const;
  std::span<Row> SpannedRows(int row, const TPDFTableCell& cell);
  void MeasureRows(TPDFPainter& painter);
  void MakeRoomForSpan(int row, const TPDFTableCell& cell);
  void DrawRow(TPDFPainter& painter, int row, Point top_left);
  void DrawCellBorders(TPDFPainter& painter, const TPDFTableCell& cell) const;
  void DrawOuterBorders(TPDFPainter& painter, const PageBox& box) const;

  std::vector<Row> rows_;
  std::vector<double> column_widths_;
  bool measured_ = false;
  TableBorders borders_{
      {{TableColor::Gray(0.8)}, {TableColor::Gray(0.8)}, {TableColor::Gray(0.5)}, {TableColor::Gray(0.5)}}};
  bool thin_borders_ = false;
  TableColor thin_border_color_;
  int last_drawn_row_ = 0;
};

}  // namespace veldomark

// A table of texts with a bold heading row and column, written in the formats of the extraction commands.
#pragma once

#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

namespace veldomark::app {

struct GridCell {
  QString text;
  bool bold = false;  ///< Shown in bold by the formats that have it; the others write the text alone.
};

/// Rows are found by the text of their first cell through an index, so that filling a large table stays linear.
class TStringGrid {
 public:
  TStringGrid() : rows_(1, std::vector<GridCell>(1)) {}

  int ColCount() const { return columns_; }
  int RowCount() const { return std::ssize(rows_); }
  const GridCell& Cell(int column, int row) const { return rows_.at(row).at(column); }
  void SetCell(int column, int row, GridCell cell) { rows_.at(row).at(column) = std::move(cell); }

  /// Gives the first of the new columns.
  int AddColumns(int count);
  /// A row whose first cell is `key`, in bold.
  int AddRow(const QString& key);
  /// The first row after the heading that was added with `key`; -1 when there is none.
  int FindRow(const QString& key) const;

 private:
  int columns_ = 1;
  std::vector<std::vector<GridCell>> rows_;
  std::unordered_map<QString, int> keys_;
};

/// The numbers of the file types in the save dialog's filter, from 1.
enum class GridFormat { kCsv = 1, kDoc, kHtml, kRtf, kTxt, kXls, kXml };

/// "[CSV] Comma Separated File|*.csv|..." for all seven formats, in the order of their numbers, or for `only`.
QString GridFormatsFilter(std::optional<GridFormat> only = std::nullopt);
/// ".csv", ".doc" and so on.
QString GridFormatExtension(GridFormat format);
/// The format of a file name's extension; CSV when it has none of theirs.
GridFormat GridFormatOf(const QString& path);
/// The grid as a file of that format. `sheet` names the worksheet of an XLS file.
std::string WriteGrid(const TStringGrid& grid, GridFormat format, const QString& sheet);

}  // namespace veldomark::app

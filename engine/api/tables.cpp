// Tables of HTML-formatted cells.
#include "engine/api/drawing_support.h"
#include "engine/document/drawing/document_tables.h"

namespace veldomark {
namespace {

/// The compatibility item under which DrawTableRows returns points.
constexpr int kTableHeightInPoints = 100;

// Null when the ID finds no table. The methods below test for that before they touch the table,
// and answer with 0 or an empty text.
TPDFTable* FindTable(const FacadeState& state, int table_id) { return state.IDToDocumentObject<TPDFTable>(table_id); }

// Shared by the RGB and CMYK setters, which pass the result of FindTable straight in, so the null
// test has to stay here. Only 0 and 1 are accepted: a 2 returns 0 and leaves the borders as they
// were.
int SetThinBorders(TPDFTable* table, int thin_borders, const TableColor& color) {
  if (!table || (thin_borders != 0 && thin_borders != 1)) return 0;
  table->SetThinBorders(thin_borders == 1, color);
  return 1;
}

/// The count after an insertion, or 0 when that added nothing.
int GrownCount(int old_count, int new_count) { return new_count > old_count ? new_count : 0; }

}  // namespace

// The document's own table component makes the table, and the caller gets just an ID, which
// FindTable turns back into the table in later calls.
int TZaltoPDF::CreateTable(int row_count, int column_count) {
  return state_->ObjectToID(state_->Document().Component<DocumentTables>().CreateTable(row_count, column_count));
}

// Returns the new total and not the number of rows added: 2 rows put into a table of 3 give 5. If
// the table still has 3 rows afterwards, GrownCount turns that into 0, so a caller can read 0 as
// failure.
int TZaltoPDF::InsertTableRows(int table_id, int position, int new_row_count) {
  TPDFTable* table = FindTable(*state_, table_id);
  // This has to be read before InsertRows runs, because afterwards the old count is gone and
  // growth could not be told from no change.
  const int old_count = GetTableRowCount(table_id);
  return table ? GrownCount(old_count, table->InsertRows(position, new_row_count)) : 0;
}

// Works as InsertTableRows does, with the column count as the measure of success: 4 columns that
// become 6 return 6, and 4 that stay 4 return 0.
int TZaltoPDF::InsertTableColumns(int table_id, int position, int new_column_count) {
  TPDFTable* table = FindTable(*state_, table_id);
  const int old_count = GetTableColumnCount(table_id);
  return table ? GrownCount(old_count, table->InsertColumns(position, new_column_count)) : 0;
}

// Positions count from 1, so the end of a table of 3 rows is position 4. An ID without a table
// gives a count of 0 and so position 1, and InsertTableRows then returns 0.
int TZaltoPDF::AppendTableRows(int table_id, int new_row_count) {
  return InsertTableRows(table_id, GetTableRowCount(table_id) + 1, new_row_count);
}

// The same step past the end as for rows: with 4 columns the new ones go in at position 5.
int TZaltoPDF::AppendTableColumns(int table_id, int new_column_count) {
  return InsertTableColumns(table_id, GetTableColumnCount(table_id) + 1, new_column_count);
}

int TZaltoPDF::SetTableThinBorders(int table_id, int thin_borders, double red, double green, double blue) {
  return SetThinBorders(FindTable(*state_, table_id), thin_borders, TableColor::Rgb(red, green, blue));
}

int TZaltoPDF::SetTableThinBordersCMYK(int table_id, int thin_borders, double c, double m, double y, double k) {
  return SetThinBorders(FindTable(*state_, table_id), thin_borders, TableColor::Cmyk(c, m, y, k));
}

// Returns the height that was drawn. ChangeDocument comes before the checks, so it is called even
// when the table is missing or a measure is not finite and nothing gets drawn.
double TZaltoPDF::DrawTableRows(int table_id, double left, double top, double height, int first_row, int last_row) {
  state_->ChangeDocument();
  TPDFTable* table = FindTable(*state_, table_id);
  if (!table || !AllFinite(left, top, height)) return 0;
  // The HTMLScope is a temporary that lives until the end of this whole statement, so the painter
  // it gives stays within its scope while the rows are drawn. Keeping the painter in a variable of
  // its own would let the scope end before the drawing starts.
  const double drawn = table->DrawTableRows(HTMLScope(*state_).Painter(), state_->ToPoint(left, top),
                                            state_->ToPoints(height), first_row, last_row);
  // The table answers in points. A height of 72 points is returned as 72 when the compatibility
  // item is set, and converted to the caller's unit otherwise.
  return state_->Library().compatibility_items.contains(kTableHeightInPoints) ? drawn : state_->FromPoints(drawn);
}

// The chain stops at the first test that fails, so a width that is not finite never reaches the
// table. The result is a truth value and therefore 0 or 1, whatever SetColumnWidth itself returns.
int TZaltoPDF::SetTableColumnWidth(int table_id, int first_column, int last_column, double new_width) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && AllFinite(new_width) && table->SetColumnWidth(first_column, last_column, state_->ToPoints(new_width));
}

int TZaltoPDF::SetTableRowHeight(int table_id, int first_row, int last_row, double new_height) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && AllFinite(new_height) && table->SetRowHeight(first_row, last_row, state_->ToPoints(new_height));
}

// The braces build the cell range in the order first row, first column, last row, last column. All
// four are ints, so swapping two of them would still compile; the other range methods below use
// the same order.
int TZaltoPDF::MergeTableCells(int table_id, int first_row, int first_column, int last_row, int last_column) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && table->MergeCells({first_row, first_column, last_row, last_column});
}

// The view is copied into a string of its own before it is passed on, so the caller's buffer is
// needed only during the call.
int TZaltoPDF::SetTableCellContent(int table_id, int row_number, int column_number, std::u16string_view html_text) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && table->SetCellContent(row_number, column_number, std::u16string(html_text));
}

// The alignment number goes to the table as it is, and what the table answers decides whether the
// call returns 1 or 0.
int TZaltoPDF::SetTableCellAlignment(int table_id, int first_row, int first_column, int last_row, int last_column,
                                     int new_cell_alignment) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && table->SetCellAlignment({first_row, first_column, last_row, last_column}, new_cell_alignment);
}

int TZaltoPDF::SetTableCellTextColor(int table_id, int first_row, int first_column, int last_row, int last_column,
                                     double red, double green, double blue) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table &&
         table->SetTextColor({first_row, first_column, last_row, last_column}, TableColor::Rgb(red, green, blue));
}

int TZaltoPDF::SetTableCellTextColorCMYK(int table_id, int first_row, int first_column, int last_row, int last_column,
                                         double c, double m, double y, double k) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && table->SetTextColor({first_row, first_column, last_row, last_column}, TableColor::Cmyk(c, m, y, k));
}

// The size is passed on without ToPoints, unlike widths, heights and padding.
// GetTableCellDblProperty matches this by returning the text size unconverted, so the two have to
// change together.
int TZaltoPDF::SetTableCellTextSize(int table_id, int first_row, int first_column, int last_row, int last_column,
                                    double new_text_size) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && AllFinite(new_text_size) &&
         table->SetTextSize({first_row, first_column, last_row, last_column}, new_text_size);
}

int TZaltoPDF::SetTableCellBackgroundColor(int table_id, int first_row, int first_column, int last_row, int last_column,
                                           double red, double green, double blue) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table &&
         table->SetBackgroundColor({first_row, first_column, last_row, last_column}, TableColor::Rgb(red, green, blue));
}

int TZaltoPDF::SetTableCellBackgroundColorCMYK(int table_id, int first_row, int first_column, int last_row,
                                               int last_column, double c, double m, double y, double k) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table &&
         table->SetBackgroundColor({first_row, first_column, last_row, last_column}, TableColor::Cmyk(c, m, y, k));
}

int TZaltoPDF::SetTableCellBorderColor(int table_id, int first_row, int first_column, int last_row, int last_column,
                                       int border_index, double red, double green, double blue) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && table->SetBorderColor({first_row, first_column, last_row, last_column}, border_index,
                                        TableColor::Rgb(red, green, blue));
}

int TZaltoPDF::SetTableCellBorderColorCMYK(int table_id, int first_row, int first_column, int last_row, int last_column,
                                           int border_index, double c, double m, double y, double k) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && table->SetBorderColor({first_row, first_column, last_row, last_column}, border_index,
                                        TableColor::Cmyk(c, m, y, k));
}

// The width is converted to points here, while border_index goes to the table untouched.
int TZaltoPDF::SetTableCellBorderWidth(int table_id, int first_row, int first_column, int last_row, int last_column,
                                       int border_index, double new_width) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && AllFinite(new_width) &&
         table->SetBorderWidth({first_row, first_column, last_row, last_column}, border_index,
                               state_->ToPoints(new_width));
}

// Padding is a length in the caller's unit and is converted to points on the way in;
// GetTableCellDblProperty converts it back for the tags from kPaddingTag on.
int TZaltoPDF::SetTableCellPadding(int table_id, int first_row, int first_column, int last_row, int last_column,
                                   int border_index, double new_padding) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && AllFinite(new_padding) &&
         table->SetBorderPadding({first_row, first_column, last_row, last_column}, border_index,
                                 state_->ToPoints(new_padding));
}

// Sets the border of the table as a whole, so it takes no cell range, unlike
// SetTableCellBorderColor.
int TZaltoPDF::SetTableBorderColor(int table_id, int border_index, double red, double green, double blue) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && table->SetTableBorderColor(border_index, TableColor::Rgb(red, green, blue));
}

int TZaltoPDF::SetTableBorderColorCMYK(int table_id, int border_index, double c, double m, double y, double k) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && table->SetTableBorderColor(border_index, TableColor::Cmyk(c, m, y, k));
}

int TZaltoPDF::SetTableBorderWidth(int table_id, int border_index, double new_width) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table && AllFinite(new_width) && table->SetTableBorderWidth(border_index, state_->ToPoints(new_width));
}

int TZaltoPDF::GetTableLastDrawnRow(int table_id) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table ? table->GetLastDrawnRow() : 0;
}

int TZaltoPDF::GetTableRowCount(int table_id) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table ? table->GetRowCount() : 0;
}

int TZaltoPDF::GetTableColumnCount(int table_id) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table ? table->GetColumnCount() : 0;
}

std::u16string TZaltoPDF::GetTableCellStrProperty(int table_id, int row_number, int column_number, int tag) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table ? table->GetCellStrProperty(row_number, column_number, tag) : u"";
}

int TZaltoPDF::GetTableCellIntProperty(int table_id, int row_number, int column_number, int tag) {
  TPDFTable* table = FindTable(*state_, table_id);
  return table ? table->GetCellIntProperty(row_number, column_number, tag) : 0;
}

// The table answers with a bare number, and the tag alone tells whether it is a coordinate, a
// length or a value without a unit.
double TZaltoPDF::GetTableCellDblProperty(int table_id, int row_number, int column_number, int tag) {
  const TPDFTable* table = FindTable(*state_, table_id);
  if (!table) return 0;
  const double value = table->GetCellDblProperty(row_number, column_number, tag);
  // The first two tags of the drawn box are an x and a y, which need the conversion for their own
  // axis. They are tested ahead of the general rule below, which would treat them as plain
  // lengths.
  if (tag == kDrawnBoxTag) return state_->FromPointsX(value);
  if (tag == kDrawnBoxTag + 1) return state_->FromPointsY(value);
  // Tags from kTextSizeTag up to kPaddingTag - 1 are returned as stored; tags below or above that
  // span are lengths and are converted.
  return tag < kTextSizeTag || tag >= kPaddingTag ? state_->FromPoints(value) : value;
}

}  // namespace veldomark

/*
 * Checks tables through what they return, what their cells read back and what reaches the page.
 * Rows, columns and cells count from 1, cell setters take a block of cells from its first row and
 * column to its last, and a refused call returns 0. The first two tests stay with the table's own
 * data. The others draw it, and judge the result by the text extracted from the PDF or by the
 * pixels of its rendering, where one pixel stands for one point.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "engine/api/zalto_pdf.h"
#include "tests/engine/api/drawing/square_page.h"
#include "tests/support/judges.h"

namespace veldomark {
namespace {

using namespace test;

/// Full cyan and yellow, as poppler shows them.
constexpr Rgb kCmykGreen{0, 166, 81};

class Tables : public SquarePage {};

TEST_F(Tables, RowsAndColumnsGrowOnlyWhereTheyMay) {
  EXPECT_EQ(engine_.CreateTable(0, 3), 0);
  const int table = engine_.CreateTable(2, 2);
  engine_.SetTableCellContent(table, 1, 1, u"<b>first</b>");
  engine_.SetTableCellAlignment(table, 2, 2, 2, 2, 4);

  struct Case {
    const char* what;
    int result;
    int expected;
  };
  // The calls run in the order written, as a braced list guarantees, and each finds the table as
  // the one before left it: columns go from 2 to 3, 5 and 6, rows from 2 to 5, 6 and 7. A position
  // may be one past the last, which appends: 4 is accepted with three columns, 7 refused with
  // five. Moving an entry changes the results after it.
  const Case cases[] = {
      {"a column before the first", engine_.InsertTableColumns(table, 1, 1), 3},
      {"columns after the last", engine_.InsertTableColumns(table, 4, 2), 5},
      {"a column past the end", engine_.InsertTableColumns(table, 7, 1), 0},
      {"a column at position 0", engine_.InsertTableColumns(table, 0, 1), 0},
      {"no column", engine_.InsertTableColumns(table, 1, 0), 0},
      {"appended columns", engine_.AppendTableColumns(table, 1), 6},
      {"no appended column", engine_.AppendTableColumns(table, 0), 0},
      {"appended rows", engine_.AppendTableRows(table, 3), 5},
      {"no appended row", engine_.AppendTableRows(table, -1), 0},
      {"a row past the end", engine_.InsertTableRows(table, 7, 1), 0},
      {"a row that appends", engine_.InsertTableRows(table, 6, 1), 6},
      {"a row before the first", engine_.InsertTableRows(table, 1, 1), 7},
      {"rows of another table", engine_.AppendTableRows(table + 99, 1), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
  EXPECT_EQ(engine_.GetTableRowCount(table), 7);
  EXPECT_EQ(engine_.GetTableColumnCount(table), 6);

  // The cells moved with the insertions: one row and one column before them.
  EXPECT_EQ(engine_.GetTableCellStrProperty(table, 2, 2, 301), u"<b>first</b>");
  EXPECT_EQ(engine_.GetTableCellStrProperty(table, 1, 1, 301), u"");
  EXPECT_EQ(engine_.GetTableCellStrProperty(table, 2, 2, 302), u"");
  // The alignment was given to cell (2, 2), which the row and the column inserted before it made
  // (3, 3).
  EXPECT_EQ(engine_.GetTableCellIntProperty(table, 3, 3, 201), 4);
  EXPECT_EQ(engine_.GetTableCellIntProperty(table, 2, 2, 201), 0);
}

TEST_F(Tables, CellSettingsReadBackInTheCallersUnit) {
  engine_.SetMeasurementUnits(1);  // millimetres
  const int table = engine_.CreateTable(3, 3);
  ASSERT_TRUE(engine_.SetTableColumnWidth(table, 1, 3, 25.4));
  EXPECT_TRUE(engine_.SetTableCellTextSize(table, 1, 1, 2, 2, 14));
  EXPECT_TRUE(engine_.SetTableCellTextColor(table, 1, 1, 1, 1, 0, 0.5, 1));
  // One component out of range refuses the whole colour: tags 110 to 112 must still read 0, 0.5
  // and 1 from the call before.
  EXPECT_FALSE(engine_.SetTableCellTextColor(table, 1, 1, 1, 1, 0, 1.5, 1));
  EXPECT_TRUE(engine_.SetTableCellTextColorCMYK(table, 2, 2, 2, 2, 0.1, 0.2, 0.3, 0.4));
  EXPECT_TRUE(engine_.SetTableCellBackgroundColorCMYK(table, 1, 1, 1, 1, 0, 0, 0, 1));
  // Border index 0 means all four sides, and 1 to 4 a single one. So tags 130 and 133 both read
  // this padding below, while the width set next, for side 4 only, shows in tag 137 and leaves tag
  // 134 at its default.
  EXPECT_TRUE(engine_.SetTableCellPadding(table, 1, 1, 3, 3, 0, 2.54));
  EXPECT_TRUE(engine_.SetTableCellBorderWidth(table, 1, 1, 1, 1, 4, 25.4));
  EXPECT_TRUE(engine_.SetTableCellBorderColor(table, 1, 1, 1, 1, 2, 1, 0, 0));
  EXPECT_TRUE(engine_.SetTableCellBorderColorCMYK(table, 1, 1, 1, 1, 3, 1, 0, 0, 0));
  EXPECT_TRUE(engine_.MergeTableCells(table, 2, 2, 3, 3));
  for (const int border_index : {-1, 5}) {
    EXPECT_FALSE(engine_.SetTableCellPadding(table, 1, 1, 1, 1, border_index, 1) ||
                 engine_.SetTableCellBorderColor(table, 1, 1, 1, 1, border_index, 0, 0, 0) ||
                 engine_.SetTableBorderWidth(table, border_index, 1) ||
                 engine_.SetTableBorderColorCMYK(table, border_index, 0, 0, 0, 1))
        << border_index;
  }
  // Row 4 lies outside the table. Row 1, though inside the block, must keep its size of 14, which
  // the first entry below reads.
  EXPECT_FALSE(engine_.SetTableCellTextSize(table, 1, 1, 4, 1, 10));

  struct Case {
    int row, column, tag;
    double expected;
  };
  const Case doubles[] = {
      {1, 1, 105, 14},  // text size: points, never converted
      {3, 3, 105, 0},    {1, 1, 110, 0},    {1, 1, 111, 0.5},
      {1, 1, 112, 1},    {2, 2, 113, 0.4},  {1, 1, 109, 1},          // the black of the CMYK background
      {1, 1, 130, 2.54},                                             // paddings and border widths are lengths
      {3, 3, 133, 2.54}, {1, 1, 137, 25.4}, {1, 1, 134, 25.4 / 72},  // the default width of one point
      {1, 1, 115, 1},    {1, 1, 119, 0},    {1, 1, 116, 1},
      {1, 1, 128, 0},    {1, 1, 138, 0},    {4, 1, 105, 0},
  };
  // Lengths come back in millimetres, so the default border of one point reads 25.4 / 72, about
  // 0.353. A size never set and a cell outside the table both read 0.
  for (const Case& c : doubles) {
    EXPECT_NEAR(engine_.GetTableCellDblProperty(table, c.row, c.column, c.tag), c.expected, 1e-9)
        << c.row << "," << c.column << " tag " << c.tag;
  }
  // Tags 204 and 205 give a colour's number of components: 3 for RGB, 4 for CMYK, 0 for one never
  // set, as in cell (3, 3). Tags 202 and 203 give the rows and columns that a merged cell spans.
  const Case integers[] = {
      {2, 2, 202, 2}, {2, 2, 203, 2}, {1, 1, 202, 1}, {1, 1, 204, 4}, {1, 1, 205, 3}, {2, 2, 205, 4},
      {3, 3, 205, 0}, {1, 1, 207, 3}, {1, 1, 208, 4}, {1, 1, 209, 3}, {1, 1, 210, 0}, {0, 1, 202, 0},
  };
  for (const Case& c : integers) {
    EXPECT_EQ(engine_.GetTableCellIntProperty(table, c.row, c.column, c.tag), c.expected)
        << c.row << "," << c.column << " tag " << c.tag;
  }
}

TEST_F(Tables, AFixedRowTooLowForItsTextStillShowsTheFirstLine) {
  const struct {
    double size;
    const char* text;
    const char* shown;
  } kCases[] = {
      {20, "MM MM", "MM MM"},  // Fits.
      {40, "M MM", "M"},       // One line of two, in a box lower than that line.
      {60, "MMM", "M"},        // A word too wide for the box is split.
  };
  for (const auto& [size, text, shown] : kCases) {
    // A new engine for each case, so that PdfText returns the text of that case alone. Without
    // SetOrigin it measures from the bottom, so the table's top at 700 lies high on the page.
    TZaltoPDF engine;
    const int table = engine.CreateTable(1, 1);
    engine.SetTableColumnWidth(table, 1, 1, 100);
    engine.SetTableRowHeight(table, 1, 1, 50);
    // Widens each char to one UTF-16 unit, which is right for ASCII text only.
    engine.SetTableCellContent(table, 1, 1, std::u16string(text, text + std::strlen(text)));
    engine.SetTableCellTextSize(table, 1, 1, 1, 1, size);
    engine.DrawTableRows(table, 20, 700, 200, 1, 1);
    EXPECT_EQ(PdfText(engine.SaveToString()), shown) << size;
  }
}

TEST_F(Tables, BordersAndColoursReachThePage) {
  const int table = engine_.CreateTable(2, 2);
  engine_.SetTableColumnWidth(table, 1, 2, 100);
  engine_.SetTableRowHeight(table, 1, 2, 50);
  EXPECT_FALSE(engine_.SetTableThinBorders(table, 2, 0, 0, 1));
  engine_.SetTableCellContent(table, 1, 1, u"<font size=30pt>MM</font>");
  engine_.SetTableCellTextColor(table, 1, 1, 1, 1, 1, 0, 0);
  engine_.SetTableCellContent(table, 2, 2, u"<font size=30pt>MM</font>");
  engine_.SetTableCellTextColorCMYK(table, 2, 2, 2, 2, 1, 0, 1, 0);
  engine_.SetTableCellBorderWidth(table, 1, 2, 1, 2, 0, 10);
  engine_.SetTableCellBorderColor(table, 1, 2, 1, 2, 0, 0, 0, 1);
  engine_.SetTableBorderWidth(table, 0, 6);
  engine_.SetTableBorderColorCMYK(table, 0, 1, 0, 1, 0);
  // Returns the height drawn: two rows of 50 points.
  const double drawn = engine_.DrawTableRows(table, 20, 20, 200, 1, 2);
  EXPECT_NEAR(drawn, 100, 1);

  engine_.NewPage();
  EXPECT_TRUE(engine_.SetTableThinBordersCMYK(table, 1, 0, 1, 1, 0));
  engine_.DrawTableRows(table, 20, 20, 200, 1, 2);
  engine_.NewPage();
  EXPECT_TRUE(engine_.SetTableThinBorders(table, 0, 0, 0, 0));
  engine_.SetCompatibility(100, 1);
  engine_.SetMeasurementUnits(1);
  EXPECT_NEAR(engine_.DrawTableRows(table, 5, 5, 100, 1, 1), 50, 1) << "points while item 100 is on";
  // With the item off again the height is in the caller's millimetres: 50 points are about 17.6.
  engine_.SetCompatibility(100, 0);
  EXPECT_NEAR(engine_.DrawTableRows(table, 5, 5, 100, 2, 2), 50 * 25.4 / 72, 0.1);

  const std::string pdf = engine_.SaveToString();
  ASSERT_TRUE(IsSoundPdf(pdf));
  const Picture framed = PopplerPicture(pdf, 1);
  // The wide tolerance of 60 lets the blended edges of letters and thin lines count. The right and
  // lower bounds are exclusive.
  const auto has_ink = [&](const Picture& picture, int x0, int y0, int x1, int y1, Rgb color) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (picture.At(x, y).Near(color, 60)) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(has_ink(framed, 25, 25, 115, 65, kRed)) << "the red text of the first cell";
  EXPECT_TRUE(has_ink(framed, 125, 75, 215, 115, kCmykGreen)) << "the CMYK text of the last cell";
  // Cell (1, 2) reaches from 120 to 220 across and starts at 20 down, so this pixel is halfway
  // along its top edge and 2 points inside it.
  EXPECT_EQ(framed.At(170, 22), kBlue) << "the wide border of the top right cell";
  // Three points left of the table's edge at 20: the table's border is drawn outside the cells.
  EXPECT_TRUE(framed.At(17, 100).Near(kCmykGreen, 10)) << "the table's own border";
  EXPECT_EQ(framed.At(120, 200), kWhite);

  const Picture thin = PopplerPicture(pdf, 2);
  // On the first page the wide blue border covers the top edge of this same cell.
  EXPECT_TRUE(thin.At(170, 20).Near(kRed, 60)) << "thin borders replace the cells' own";
  EXPECT_FALSE(has_ink(thin, 10, 10, 19, 200, kCmykGreen)) << "and the table's";
}

}  // namespace
}  // namespace veldomark

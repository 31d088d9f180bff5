// Measuring a table's rows and drawing them.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/content/html/html_text.h"
#include "engine/content/tables/table.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr double kNarrowestText = 1;
constexpr int kAlignmentsPerRow = 3;

/// Heights are compared in thousandths of a point, so that a row that reaches the limit exactly is drawn.
double Thousandths(double length) { return std::rint(length * 1000); }

/// The box inside `box` by `share` of each border's measure; a negative share gives a box around it.
PageBox Inset(const PageBox& box, const TableBorders& borders, double TPDFTableBorder::*measure, double share = 1) {
  // The member pointer picks width or padding. With widths of 2 all round, a box at left 100 and
  // top 700, 200 by 50, becomes left 102 and top 698, 196 by 46.
  const auto side = [&](TableSide which) { return borders[which].*measure * share; };
  return {box.left + side(kLeftSide), box.top - side(kTopSide), box.width - side(kLeftSide) - side(kRightSide),
          box.height - side(kTopSide) - side(kBottomSide)};
}

double NeededHeight(const TPDFTableCell& cell) {
  return cell.measured_height + cell.borders[kTopSide].padding + cell.borders[kBottomSide].padding;
}

// The font tag is left open, so it applies to the cell text that follows. With the default size
// and no colour, no tag is added.
std::string CellFontPrefix(const TPDFTableCell& cell) {
  std::string attributes;
  if (cell.text_size > 0) attributes += " size=" + FormatDecimalPlaces(cell.text_size, 2) + "pt";
  if (const auto color = cell.text_color.ToPaintColor()) {
    attributes += (color->ColorModel() == PaintColor::Model::kRgb ? " color=#" : " color=") + color->HexDigits();
  }
  return attributes.empty() ? "" : "<font" + attributes + ">";
}

// Measuring and drawing both take their markup from here; otherwise a row could be sized for other
// text than it shows.
std::u16string CellMarkup(const TPDFTableCell& cell) {
  constexpr const char* kParagraphs[kAlignmentsPerRow] = {"", "<p align=center>", "<p align=right>"};
  return Latin1ToWide(kParagraphs[static_cast<int>(cell.alignment) % kAlignmentsPerRow] + CellFontPrefix(cell)) +
         cell.html_text;
}

void DrawCellBackground(TPDFPainter& painter, const TPDFTableCell& cell) {
  const auto color = cell.background_color.ToPaintColor();
  if (!color) return;
  painter.SetFillColor(*color);
  Rectangle(painter, Inset(cell.drawn, cell.borders, &TPDFTableBorder::width, 0.5), kPaintFill);
}

void DrawCellText(TPDFPainter& painter, TPDFTableCell& cell, bool fixed_height) {
  PageBox box = Inset(cell.drawn, cell.borders, &TPDFTableBorder::padding);
  if (!(box.width > kNarrowestText) || cell.html_text.empty()) return;
  const std::u16string markup = CellMarkup(cell);
  // MeasureRows() leaves 0 for rows of fixed height, so their text is measured when first drawn
  // and the result is kept until MeasureRows() clears it.
  if (cell.measured_height == 0)
    cell.measured_height = GetHTMLLimitedTextHeight(painter, box.width, box.height, markup);
  // 0 is top, 1 middle and 2 bottom. For a text 10 high in a box of 40, the middle moves the top
  // down by 30 * 1 / 2 = 15 and the bottom by 30.
  const int halves_down = static_cast<int>(cell.alignment) / kAlignmentsPerRow;
  box.top -= (box.height - cell.measured_height) * halves_down / 2;
  if (fixed_height) {
    DrawHTMLTextBox(painter, box, markup);
  } else {
    DrawHTMLText(painter, {box.left, box.top}, box.width, markup);
  }
}

struct Edge {
  Point start;
  Point end;
};

// Edges run from the top or left end to the other, so the same side of two boxes has matching
// starts and ends. DrawBands() depends on that.
Edge EdgeOf(const PageBox& box, TableSide side) {
  if (side == kLeftSide || side == kRightSide) {
    const double x = side == kLeftSide ? box.left : box.Right();
    return {{x, box.top}, {x, box.Bottom()}};
  }
  const double y = side == kTopSide ? box.top : box.Bottom();
  return {{box.left, y}, {box.Right(), y}};
}

/// Fills the frame between two boxes as four bands with mitred corners.
void DrawBands(TPDFPainter& painter, const TableBorders& borders, const PageBox& box, const PageBox& other) {
  for (const TableSide side : {kLeftSide, kTopSide, kRightSide, kBottomSide}) {
    const auto color = borders[side].color.ToPaintColor();
    if (!color || !(borders[side].width > 0)) continue;
    const Edge near = EdgeOf(box, side);
    const Edge far = EdgeOf(other, side);
    painter.SetFillColor(*color);
    painter.StartPath(near.start.x, near.start.y);
    // Goes along the near edge and back along the far one; with the far ends swapped, the outline
    // would cross itself.
    for (const Point corner : {near.end, far.end, far.start}) painter.AddLineToPath(corner.x, corner.y);
    painter.ClosePath();
    painter.DrawPath(kPaintFill);
  }
}

void DrawHairlines(TPDFPainter& painter, const TableColor& color, const PageBox& box,
                   std::initializer_list<TableSide> sides) {
  if (const auto line_color = color.ToPaintColor()) painter.SetLineColor(*line_color);
  // In PDF a width of 0 means the thinnest line the device can draw.
  painter.SetLineWidth(0);
  for (const TableSide side : sides) DrawLine(painter, EdgeOf(box, side).start, EdgeOf(box, side).end);
}

}  // namespace

double TPDFTable::SpannedWidth(int column, const TPDFTableCell& cell) const {
  const int end = std::min(column + cell.column_span, GetColumnCount());
  return std::accumulate(column_widths_.begin() + column, column_widths_.begin() + end, 0.0);
}

// A span that runs past the last row is cut there. The result refers to `rows_` itself, so
// MakeRoomForSpan() can raise heights through it.
std::span<TPDFTable::Row> TPDFTable::SpannedRows(int row, const TPDFTableCell& cell) {
  return std::span(rows_).subspan(row, std::min(cell.row_span, GetRowCount() - row));
}

// Works in two passes: cells of one row set the heights first, and then cells over several rows
// add what is still missing, which depends on those heights.
void TPDFTable::MeasureRows(TPDFPainter& painter) {
  for (Row& row : rows_) {
    row.height = row.fixed_height;
    for (int column = 0; column < GetColumnCount(); ++column) {
      TPDFTableCell& cell = row.cells[column];
      // Cleared even for the cells skipped below, so that no old measure survives a change of
      // width or text.
      cell.measured_height = 0;
      const double width = Inset({.width = SpannedWidth(column, cell)}, cell.borders, &TPDFTableBorder::padding).width;
      if (row.fixed_height != 0 || cell.covered || !(width > kNarrowestText)) continue;
      cell.measured_height = GetHTMLTextHeightWithDescent(painter, width, CellMarkup(cell));
      if (cell.row_span == 1) row.height = std::max(row.height, NeededHeight(cell));
    }
  }
  for (int row = 0; row < GetRowCount(); ++row) {
    for (const TPDFTableCell& cell : rows_[row].cells) {
      if (!cell.covered) MakeRoomForSpan(row, cell);
    }
  }
  measured_ = true;
}

void TPDFTable::MakeRoomForSpan(int row, const TPDFTableCell& cell) {
  // For 50 points needed over two rows of 10 and 20, 20 are missing and each row grows by 10. The
  // division is reached only for a row without fixed height, so `flexible_rows` is at least 1
  // there.
  double missing = NeededHeight(cell);
  int flexible_rows = 0;
  for (const Row& spanned : SpannedRows(row, cell)) {
    if (spanned.fixed_height != 0) continue;
    missing -= spanned.height;
    ++flexible_rows;
  }
  for (Row& spanned : SpannedRows(row, cell)) {
    if (missing > 0 && spanned.fixed_height == 0) spanned.height += missing / flexible_rows;
  }
}

double TPDFTable::DrawTableRows(TPDFPainter& painter, Point top_left, double height, int first_row, int last_row) {
  if (!measured_) MeasureRows(painter);
  if (last_row < 1) last_row = GetRowCount();
  if (!IsValidRange({first_row, 1, last_row, 1})) return 0;

  // y grows upwards, so the limit is the lowest y a row may reach. From 700 with a height of 100
  // it is 600; a row ending at 599.9996 rounds to it and is drawn.
  const double limit = Thousandths(top_left.y - height);
  double drawn_height = 0;
  for (int row = first_row; row <= last_row; ++row) {
    const double row_height = rows_[row - 1].height;
    if (!(row_height > 0)) continue;
    // Ends at the first row that does not fit, so the caller can go on after GetLastDrawnRow().
    // When no row is drawn, that keeps its former value and the result is 0.
    if (Thousandths(top_left.y - drawn_height - row_height) < limit) break;
    DrawRow(painter, row - 1, top_left - Point{0, drawn_height});
    drawn_height += row_height;
    last_drawn_row_ = row;
  }
  if (drawn_height > 0) DrawOuterBorders(painter, {top_left.x, top_left.y, GetTotalWidth(), drawn_height});
  return drawn_height;
}

void TPDFTable::DrawRow(TPDFPainter& painter, int row, Point top_left) {
  double x = top_left.x;
  // x moves on in the loop header, so that the `continue` for covered cells still steps over their
  // columns.
  for (int column = 0; column < GetColumnCount(); x += column_widths_[column++]) {
    TPDFTableCell& cell = rows_[row].cells[column];
    cell.drawn = {};
    if (cell.covered) continue;
    cell.drawn = {x, top_left.y, SpannedWidth(column, cell), 0};
    for (const Row& spanned : SpannedRows(row, cell)) cell.drawn.height += spanned.height;
    DrawCellBackground(painter, cell);
    DrawCellText(painter, cell, rows_[row].fixed_height != 0);
    DrawCellBorders(painter, cell);
  }
}

void TPDFTable::DrawCellBorders(TPDFPainter& painter, const TPDFTableCell& cell) const {
  // Cells draw two sides and DrawOuterBorders() the other two at the table's edge, so a line
  // between neighbours is not drawn twice.
  if (thin_borders_) return DrawHairlines(painter, thin_border_color_, cell.drawn, {kLeftSide, kTopSide});
  DrawBands(painter, cell.borders, cell.drawn, Inset(cell.drawn, cell.borders, &TPDFTableBorder::width));
}

void TPDFTable::DrawOuterBorders(TPDFPainter& painter, const PageBox& box) const {
  if (thin_borders_) return DrawHairlines(painter, thin_border_color_, box, {kRightSide, kBottomSide});
  // The share of -1 puts the frame outside the rows: with widths of 1, a box 200 wide gets an
  // outline 202 wide.
  DrawBands(painter, borders_, box, Inset(box, borders_, &TPDFTableBorder::width, -1));
}

}  // namespace veldomark

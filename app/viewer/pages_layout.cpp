/*
 * Computes where each page of a view lies at a given zoom: cells are measured at 100 %, a zoom is
 * chosen, then pages are placed row by row in whole pixels. The constructor does all of it,
 * repeating zoom and placement while scroll bars shrink the client area. ItemsIn later searches
 * the row tops that Place recorded, so a finished layout only answers questions. TableSize is
 * separate arithmetic on rows and columns.
 */
#include "app/viewer/pages_layout.h"

#include <numeric>

#include "app/model/util/units.h"
#include "app/viewer/page_transform.h"

namespace veldomark::app {
namespace {

/// In pixels at 100 %.
QSizeF NaturalSize(const PageShape& page, TPagesOrientation orientation, double dpi) {
  return Oriented(page.TurnedSize(), orientation) * (dpi / kPointsPerInch);
}

// The part of `spare` that goes before the content: none for a value of 0, half for 1, all for 2.
// The result is a whole pixel, so 15 spare pixels at 1 give 7.5, rounded to 8.
double Aligned(double spare, TPagesAlign align) { return std::rint(spare * static_cast<int>(align) / 2); }

// Needs a `count` of at least 1, which the callers clamp to: 10 pages by 3 give 9 / 3 + 1 = 4.
int DivideUp(int count, int by) { return (count - 1) / by + 1; }

}  // namespace

/// The sizes of the cells at 100 %.
struct PagesLayout::Grid {
  std::vector<double> column_widths;
  double row_height = 0;
};

PagesLayout::PagesLayout(std::span<const PageShape> pages, const ViewLayout& layout, const LayoutRoom& room)
    : zoom_(layout.zoom_value), vertical_bar_(pages.size() > 1) {
  // Done before the check for no pages, so that an empty layout still reports its client size.
  UpdateClient(room);
  if (pages.empty()) return;
  columns_ = std::clamp<int>(layout.columns, 1, std::ssize(pages));
  Grid grid{std::vector(columns_, 0.0)};
  for (size_t i = 0; i < pages.size(); ++i) {
    const QSizeF size = NaturalSize(pages[i], layout.orientation, room.dpi);
    // Pages fill the rows from left to right, so with 3 columns page index 4 widens column 1.
    grid.column_widths[i % columns_] = std::max(grid.column_widths[i % columns_], size.width());
    grid.row_height = std::max(grid.row_height, size.height());
  }

  // A scroll bar takes room, which changes what fits and may call for the other bar. Bars are only ever added.
  for (QSize before; before != client_;) {
    before = client_;
    ChooseZoom(grid, layout, room);
    Place(pages, grid, layout, room);
    horizontal_bar_ |= content_.width() > client_.width();
    vertical_bar_ |= content_.height() > client_.height();
    UpdateClient(room);
  }
}

void PagesLayout::UpdateClient(const LayoutRoom& room) {
  // The vertical bar costs width and the horizontal one height: 800 x 600 with a 17 pixel vertical
  // bar leaves 783 x 600.
  client_ = (room.size - QSize(vertical_bar_, horizontal_bar_) * room.scroll_bar_extent).expandedTo({0, 0});
}

void PagesLayout::ChooseZoom(const Grid& grid, const ViewLayout& layout, const LayoutRoom& room) {
  const double natural_width = std::reduce(grid.column_widths.begin(), grid.column_widths.end());
  // Margins stay the same at every zoom, so they come off first: 820 pixels with two columns and
  // margins of 10 leave 790, which is 50 % of a natural 1580. A room smaller than its margins
  // gives a negative zoom, which the clamp below raises to the smallest.
  const double fit_width = (client_.width() - (columns_ + 1.0) * room.margins.width()) * 100 / natural_width;
  const double fit_height = (client_.height() - 2.0 * room.margins.height()) * 100 / grid.row_height;
  // In the order of TZoomMode.
  const std::array<double, 5> zooms = {100, std::min(fit_width, fit_height), fit_width, fit_height,
                                       static_cast<double>(layout.zoom_value)};
  zoom_ = std::clamp<double>(zooms.at(static_cast<size_t>(layout.zoom_mode)), kSmallestZoom, kLargestZoom);
}

void PagesLayout::Place(std::span<const PageShape> pages, const Grid& grid, const ViewLayout& layout,
                        const LayoutRoom& room) {
  // Rounding several columns up could make a fitted row wider than the view.
  const auto scaled = [&](double natural) {
    const double pixels = natural * zoom_ / 100;
    // Two columns of 101.5 would round to 204 pixels in a room of 203. The small addition keeps a
    // product just short of a whole number from losing a pixel, and no page gets thinner than one.
    return std::max(columns_ > 1 ? std::floor(pixels + 1e-6) : std::rint(pixels), 1.0);
  };
  const int margin_h = room.margins.width(), margin_v = room.margins.height();
  double total_width = margin_h;
  for (const double width : grid.column_widths) total_width += scaled(width) + margin_h;
  // Content wider than the client starts at 0, where scrolling can reach it.
  const double row_left = Aligned(std::max(client_.width() - total_width, 0.0), layout.align);
  // In a single column of single rows each page takes its own height; otherwise all rows are as
  // tall as the tallest page.
  const bool even_rows = columns_ > 1 || layout.rows > 1;

  items_.clear();
  row_tops_.clear();
  double x = 0, y = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    const QSizeF natural = NaturalSize(pages[i], layout.orientation, room.dpi);
    const QSizeF size(scaled(natural.width()), scaled(natural.height()));
    const QSizeF cell(scaled(grid.column_widths[i % columns_]), even_rows ? scaled(grid.row_height) : size.height());
    if (i % columns_ == 0) {
      // A row's top lies above its margin, so the tops ascend without gaps between rows, as the
      // search in ItemsIn needs.
      row_tops_.push_back(y);
      x = row_left;
      y += margin_v + cell.height();
    }
    items_.emplace_back(
        QPointF(x + margin_h + Aligned(cell.width() - size.width(), layout.align),
                row_tops_.back() + margin_v + Aligned(cell.height() - size.height(), TPagesAlign::kCenter)),
        size);
    x += margin_h + cell.width();
  }
  content_ = {total_width, y + margin_v};
}

std::vector<int> PagesLayout::ItemsIn(const QRectF& area) const {
  // The last row that starts at or above the top of the area. With tops 0, 500 and 1000, an area
  // from 600 to 1100 gives rows 1 and 2.
  const auto first_row =
      std::max<ptrdiff_t>(std::ranges::upper_bound(row_tops_, area.top()) - row_tops_.begin() - 1, 0);
  const auto end_row = std::ranges::upper_bound(row_tops_, area.bottom()) - row_tops_.begin();
  std::vector<int> found;
  // The last row may be short, hence the bound by the number of items.
  for (ptrdiff_t i = first_row * columns_; i < std::min(end_row * columns_, std::ssize(items_)); ++i) {
    if (items_[i].intersects(area)) found.push_back(static_cast<int>(i));
  }
  return found;
}

TableSize TableSize::WithColumns(int columns, int page_count) {
  page_count = std::max(page_count, 1);
  columns = std::clamp(columns, 1, page_count);
  return {columns, DivideUp(page_count, columns)};
}

TableSize TableSize::WithRows(int rows, int step, int present_rows, int page_count) {
  page_count = std::max(page_count, 1);
  // `step` must not be 0, or a grid with `present_rows` would be tried forever. For 10 pages, 5
  // present rows and a step of 1, trying 6 to 9 gives 2 columns and 5 rows again, and 10 gives 10
  // rows. At the end of the range the present grid is returned.
  for (rows = std::clamp(rows, 1, page_count);; rows += step) {
    const TableSize table = WithColumns(DivideUp(page_count, rows), page_count);
    if (table.rows != present_rows || rows + step < 1 || rows + step > page_count) return table;
  }
}

}  // namespace veldomark::app

// Where the pages of a view lie. Plain arithmetic, with no widget.
#pragma once

#include <QRectF>
#include <span>
#include <vector>

#include "app/model/summaries/pages.h"

namespace veldomark::app {

struct LayoutRoom {
  QSize size;  ///< Of the whole control, scroll bars included.
  int scroll_bar_extent = 0;
  QSize margins{10, 10};
  double dpi = 96;
};

/// Positions are whole pixels held in doubles, since a long document at a high zoom outgrows 32 bits.
class PagesLayout {
 public:
  PagesLayout() = default;
  PagesLayout(std::span<const PageShape> pages, const ViewLayout& layout, const LayoutRoom& room);

  /// Percent: the one asked for, or the one that fits.
  double Zoom() const { return zoom_; }
  const QRectF& ItemRect(int index) const { return items_[index]; }
  QSizeF ContentSize() const { return content_; }
  /// What is left of the control beside its scroll bars.
  QSize ClientSize() const { return client_; }
  bool HasHorizontalBar() const { return horizontal_bar_; }
  bool HasVerticalBar() const { return vertical_bar_; }

  /// The indexes of the pages that touch `area`, in order.
  std::vector<int> ItemsIn(const QRectF& area) const;

 private:
  struct Grid;

  void ChooseZoom(const Grid& grid, const ViewLayout& layout, const LayoutRoom& room);
  void Place(std::span<const PageShape> pages, const Grid& grid, const ViewLayout& layout, const LayoutRoom& room);
  void UpdateClient(const LayoutRoom& room);

  double zoom_ = 100;
  int columns_ = 1;
  std::vector<QRectF> items_;
  std::vector<double> row_tops_;
  QSizeF content_{0, 0};
  QSize client_{0, 0};
  bool horizontal_bar_ = false;
  bool vertical_bar_ = false;
};

/// A grid that holds `page_count` pages with no empty row or column.
struct TableSize {
  static TableSize WithColumns(int columns, int page_count);
  /// Not every number of rows can be had: tries `rows`, then goes on by `step` until the grid has not `present_rows`.
  static TableSize WithRows(int rows, int step, int present_rows, int page_count);
  bool operator==(const TableSize&) const = default;

  int columns = 1;
  int rows = 1;
};

}  // namespace veldomark::app

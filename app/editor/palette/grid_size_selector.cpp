/*
 * Lets the user pick a grid size by pointing at a cell: the cell's column and row, counted from 1,
 * are the width and height. Moving the mouse only previews a size; releasing it over a cell goes
 * through Choose, which stores the size and emits Chosen.
 */
#include "app/editor/palette/grid_size_selector.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace veldomark::app {
namespace {

constexpr int kMargin = 4;
constexpr int kCaptionPixels = 18;

}  // namespace

// Without tracking, moves would arrive only while a button is held, and there would be no preview.
GridSizeSelector::GridSizeSelector(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

QSize GridSizeSelector::sizeHint() const {
  const int side = kCells * kCellPixels + 2 * kMargin;
  return {side, side + kCaptionPixels};
}

void GridSizeSelector::ShowSize(QSize size) {
  // Keeps both sides between 1 and kCells, so a stored size beyond the grid is shown as the
  // nearest one that fits.
  shown_ = size.boundedTo(QSize(kCells, kCells)).expandedTo(QSize(1, 1));
  update();
}

void GridSizeSelector::Choose(QSize size) {
  ShowSize(size);
  emit Chosen(shown_);
}

QSize GridSizeSelector::CellAt(QPoint pixel) const {
  const int column = (pixel.x() - kMargin) / kCellPixels + 1;
  const int row = (pixel.y() - kMargin) / kCellPixels + 1;
  // The margin needs its own test: division truncates toward zero, so a pixel just left of the
  // first cell would also give column 1. The empty QSize returned is invalid, which callers test
  // for.
  if (pixel.x() < kMargin || pixel.y() < kMargin || column > kCells || row > kCells) return {};
  return {column, row};
}

void GridSizeSelector::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The hovered size takes precedence over the chosen one, in the cells and the caption alike.
  const QSize marked = hovered_.isValid() ? hovered_ : shown_;
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      const QRect cell(kMargin + column * kCellPixels, kMargin + row * kCellPixels, kCellPixels - 2, kCellPixels - 2);
      const bool in = column < marked.width() && row < marked.height();
      painter.fillRect(cell, in ? palette().color(QPalette::Highlight) : palette().color(QPalette::Base));
      painter.setPen(palette().color(QPalette::Mid));
      painter.drawRect(cell);
    }
  }
  painter.setPen(palette().color(QPalette::WindowText));
  const QRect caption(0, kMargin + kCells * kCellPixels, width(), kCaptionPixels);
  painter.drawText(caption, Qt::AlignCenter, QStringLiteral("%1 x %2").arg(marked.width()).arg(marked.height()));
}

void GridSizeSelector::mouseMoveEvent(QMouseEvent* event) {
  hovered_ = CellAt(event->position().toPoint());
  update();
}

void GridSizeSelector::mouseReleaseEvent(QMouseEvent* event) {
  const QSize cell = CellAt(event->position().toPoint());
  // A release on the margin or caption chooses nothing.
  if (cell.isValid()) Choose(cell);
}

void GridSizeSelector::leaveEvent(QEvent* /*event*/) {
  hovered_ = {};
  update();
}

}  // namespace veldomark::app

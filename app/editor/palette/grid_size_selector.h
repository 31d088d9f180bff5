// A table of cells from which the user picks a number of columns and rows by pointing at the last one.
#pragma once

#include <QSize>
#include <QWidget>

namespace veldomark::app {

class GridSizeSelector : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCells = 16;
  static constexpr int kCellPixels = 13;

  explicit GridSizeSelector(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  /// Shows a size as chosen, without telling anyone.
  void ShowSize(QSize size);
  /// As a click on the cell of the last column and row.
  void Choose(QSize size);

 signals:
  void Chosen(QSize columns_rows);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QSize CellAt(QPoint pixel) const;

  QSize shown_{8, 8};
  QSize hovered_;
};

}  // namespace veldomark::app

// The bar above the layout preview: stepping through the previewed pages, the zoom, and the grid bar with the
// magnetic grid and the content's ratio.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QWidget>
#include <array>

namespace veldomark::app {

class PreviewBar : public QWidget {
 public:
  enum PageStep { kFirst, kPrior, kNext, kLast };

  explicit PreviewBar(QWidget* parent = nullptr);

  QAction* Step(PageStep step) const { return steps_[step]; }
  QComboBox* Pages() const { return pages_; }
  QAction* Fit() const { return fit_; }
  QAction* ZoomOut() const { return zoom_out_; }
  QAction* ZoomIn() const { return zoom_in_; }
  /// Whole percent, 1 to 9999.
  QSpinBox* ZoomEdit() const { return zoom_edit_; }
  QAction* Grid() const { return grid_; }
  QAction* KeepRatio() const { return keep_ratio_; }
  /// The grid and ratio buttons, shown or hidden together.
  void ShowGridBar(bool shown) { grid_bar_->setVisible(shown); }
  /// The canvas's pop-up menu, in its order.
  QList<QAction*> MenuActions(QObject* owner) const;

 private:
  std::array<QAction*, 4> steps_{};
  QComboBox* pages_;
  QAction *fit_, *zoom_out_, *zoom_in_, *grid_, *keep_ratio_;
  QSpinBox* zoom_edit_;
  QWidget* grid_bar_;
};

}  // namespace veldomark::app

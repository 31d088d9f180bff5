// The dialog of the page layout, background and page-box commands: the settings pages of its mode beside the live
// preview. It edits one set of settings, which it starts from and hands back.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QPushButton>
#include <vector>

#include "app/tools/layout/layout_pages.h"
#include "app/ui/widgets/color_swatch_button.h"

namespace veldomark::app {

class LayoutPreview;

class LayoutForm : public QDialog {
 public:
  LayoutForm(QWidget* parent, const TDocItem& document, LayoutRequest& request, int zoom_step);

 private:
  /// The spins' ranges in the user's unit.
  struct UnitRanges {
    int decimals;
    double step, size_minimum, maximum;
  };
  static UnitRanges RangesOf(Unit unit);
  static QDoubleSpinBox* Spin(double minimum, double maximum, int decimals, double step, double value);

  // The settings pages, each offered by one mode.
  QWidget* MediaPage();
  QWidget* BackgroundPage();
  ColorSwatchButton* ColorButton(QColor BackgroundSettings::*color);
  QWidget* ScalePage();
  QButtonGroup* PositionGrid(QGridLayout* grid, int column, int selected);
  QWidget* PositionPage();
  QWidget* BoxesPage();

  /// Reads the controls into the settings, enables what applies, and shows the result.
  void Update();
  /// Shows what the preview wrote into the settings, changing nothing else.
  void Reflect();
  void EnableControls();

  LayoutRequest& request_;
  LayoutSettings settings_;
  UnitRanges ranges_;
  LayoutPreview* preview_;
  QComboBox *paper_ = nullptr, *rotation_ = nullptr, *action_ = nullptr, *style_ = nullptr, *area_ = nullptr,
            *scale_ = nullptr, *box_ = nullptr;
  QCheckBox *landscape_ = nullptr, *visible_ = nullptr, *keep_ratio_ = nullptr;
  QDoubleSpinBox *width_ = nullptr, *height_ = nullptr, *scale_x_ = nullptr, *scale_y_ = nullptr, *origin_x_ = nullptr,
                 *origin_y_ = nullptr, *angle_ = nullptr;
  ColorSwatchButton *start_ = nullptr, *end_ = nullptr;
  QPushButton* swap_ = nullptr;
  QButtonGroup *origins_ = nullptr, *anchors_ = nullptr;
  std::vector<QDoubleSpinBox*> margins_;
};

}  // namespace veldomark::app

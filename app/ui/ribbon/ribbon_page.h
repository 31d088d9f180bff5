// The groups of one ribbon tab, side by side. They shrink from the right as room runs out, and scroll as a last resort.
#pragma once

#include <QWidget>
#include <vector>

#include "app/ui/ribbon/ribbon_group.h"

class QToolButton;

namespace veldomark::app {

class RibbonPage : public QWidget {
  Q_OBJECT

 public:
  explicit RibbonPage(QWidget* parent);

  void SetGroups(std::vector<RibbonGroup*> groups);
  void Arrange();

 protected:
  void resizeEvent(QResizeEvent*) override { Arrange(); }
  void wheelEvent(QWheelEvent* event) override;

 private:
  QToolButton* MakeScrollButton(Qt::ArrowType arrow, int step);
  void ScrollBy(int pixels);

  std::vector<RibbonGroup*> groups_;
  int scroll_ = 0;
  QToolButton* scroll_left_;
  QToolButton* scroll_right_;
};

}  // namespace veldomark::app

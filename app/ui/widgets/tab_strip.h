// The strip of document tabs. Tab 0 is pinned: it neither moves nor closes.
#pragma once

#include <QTabBar>
#include <QTimer>
#include <optional>

namespace veldomark::app {

class TabStrip : public QTabBar {
  Q_OBJECT

 public:
  static constexpr int kLargestTabWidth = 200;

  explicit TabStrip(QWidget* parent = nullptr);

  void SetTabModified(int index, bool modified);
  /// A spinner turns in place of the icon of a busy tab. -1 for none.
  void SetBusyTab(int index);
  bool IsMovingTab() const { return drag_ && drag_->moved; }

 signals:
  void IconClicked(int index);
  /// The tab was dropped outside the strip.
  void DraggedOut(int index);
  /// -1 when the pointer is over no tab.
  void HoverChanged(int index);

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  struct Drag {
    QPoint start;
    bool moved = false;
    bool outside = false;
  };

  QRect IconRect(int index) const;
  /// Empty for a tab that has no close button.
  QRect CloseRect(int index) const;
  void PaintTab(QPainter& painter, int index) const;
  void ContinueDrag(QPoint position);
  void SetHovered(int index);

  std::optional<Drag> drag_;
  int hovered_ = -1;
  int close_pressed_ = -1;
  int busy_ = -1;
  int spinner_angle_ = 0;
  QTimer spinner_timer_;
};

}  // namespace veldomark::app

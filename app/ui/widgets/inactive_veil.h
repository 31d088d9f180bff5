// Dims and blurs a window while a modal dialog is open over it.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace veldomark::app {

class InactiveVeil : public QWidget {
 public:
  explicit InactiveVeil(QWidget& window);

  /// `blur` is a radius in pixels and `alpha` the opacity of the dimming, up to 255.
  void Cover(int blur, int alpha);
  void Uncover();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap blurred_;
  int alpha_ = 0;
};

}  // namespace veldomark::app

// The live preview of a layout: the new sheet with its background, the first picked page placed on it as the settings
// say, and the edited page box.
#pragma once

#include <QImage>
#include <QWidget>

#include "app/tools/layout/layout_settings.h"

namespace veldomark::app {

class LayoutPreview : public QWidget {
 public:
  /// `page` is the picture of the content area of the first picked page, whose size is `content` in the user's unit.
  LayoutPreview(QImage page, QSizeF content, QWidget* parent = nullptr);

  void Show(const LayoutSettings& settings, int edited_box);
  QSize sizeHint() const override { return {360, 420}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage page_;
  QSizeF content_;
  LayoutSettings settings_;
  int edited_box_ = -1;
};

}  // namespace veldomark::app

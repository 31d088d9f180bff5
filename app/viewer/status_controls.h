// The viewer's part of the status bar: navigation, the pointer's position and colour, and the zoom.
#pragma once

#include <QWidget>
#include <optional>

#include "app/viewer/viewer_parts.h"

class QLabel;

namespace veldomark::app {

class ColorSwatch;

class ViewerStatus : public QWidget {
 public:
  explicit ViewerStatus(const ViewerParts& parts);

 private:
  QWidget* MakeNavigation();
  QWidget* MakeZoom();
  void FollowPointer(PageView& view);
  void ShowPointer();

  ViewerParts parts_;
  QLabel* position_label_;
  ColorSwatch* hovered_color_;
  ColorSwatch* picked_color_;
  std::optional<TPointEx> position_;
};

}  // namespace veldomark::app

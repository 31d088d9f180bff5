// The floating window that enlarges what is under the pointer, in the page view or the thumbnails.
#pragma once

#include <QWidget>

#include "app/viewer/viewer_parts.h"

namespace veldomark::app {

class MagnifierView;

class TMagnifierForm : public QWidget {
 public:
  explicit TMagnifierForm(const ViewerParts& parts);

  void Toggle();

 protected:
  void hideEvent(QHideEvent*) override { parts_.actions.ScheduleRefresh(); }

 private:
  QWidget* MakeTools();
  /// `point` is in page coordinates.
  void UpdateMagnifierView(int index, TPointEx point);

  ViewerParts parts_;
  MagnifierView* view_;
  int factor_ = 2;
};

}  // namespace veldomark::app

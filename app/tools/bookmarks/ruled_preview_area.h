// The scrolled area of the destination preview, with rulers above and left of it that measure the page as it is
// shown, from its top-left corner, in the user's unit. They stay in place as the page scrolls.
#pragma once

#include <QScrollArea>

namespace veldomark::app {

class DestinationPreview;
class DiagramRuler;

class RuledPreviewArea : public QScrollArea {
 public:
  /// Takes the preview; the rulers count `points_per_unit` points to one unit.
  RuledPreviewArea(DestinationPreview* preview, double points_per_unit, QWidget* parent = nullptr);

  DiagramRuler& TopRuler() const { return *top_; }
  DiagramRuler& LeftRuler() const { return *left_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceRulers();
  void RefreshRulers();

  DestinationPreview& preview_;
  DiagramRuler* top_;
  DiagramRuler* left_;
};

}  // namespace veldomark::app

// A ruler along the top or the left edge of the diagram canvas, in the user's unit, counted from the scene's origin.
#pragma once

#include <QWidget>

namespace veldomark::app {

class DiagramView;

class DiagramRuler : public QWidget {
 public:
  static constexpr int kThickness = 16;
  /// Major ticks, each cut into this many divisions.
  static constexpr int kDivisions = 10;

  DiagramRuler(DiagramView& view, Qt::Orientation orientation);

  /// Scene units (points) to one unit of the ruler.
  void SetUnit(double points_per_unit);

  /// The distance between two numbered ticks, in the ruler's units: 1, 2 or 5 times a power of ten, at least
  /// `minimum_pixels` apart at `pixels_per_unit`.
  static double MajorStep(double pixels_per_unit, double minimum_pixels);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DiagramView& view_;
  Qt::Orientation orientation_;
  double points_per_unit_ = 1;
};

}  // namespace veldomark::app

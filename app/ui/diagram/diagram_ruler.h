// A ruler along the top or the left edge of the diagram canvas, or of any view of points, in the user's unit.
#pragma once

#include <QWidget>
#include <functional>

namespace veldomark::app {

class DiagramView;

class DiagramRuler : public QWidget {
 public:
  static constexpr int kThickness = 16;
  /// How many divisions a ruler cuts the space between two numbered ticks into, unless told otherwise.
  static constexpr int kDefaultDivisions = 10;

  /// Where the ruler's first pixel lies along it, in points, and how many pixels a point takes there.
  struct Scale {
    double start = 0;
    double pixels_per_point = 1;
  };
  using ScaleOf = std::function<Scale(const DiagramRuler&)>;

  /// Counted from the canvas's scene origin.
  DiagramRuler(DiagramView& view, Qt::Orientation orientation);
  /// A child of `parent`, which places it and says with `scale` what it measures.
  DiagramRuler(QWidget& parent, Qt::Orientation orientation, ScaleOf scale);

  /// Scene units (points) to one unit of the ruler.
  void SetUnit(double points_per_unit);
  /// From 1; an even count marks the middle of each step with a longer tick.
  void SetDivisions(int count);
  int Divisions() const { return divisions_; }
  /// What the ruler reads at one of its pixels, in its unit.
  double ValueAt(double pixel) const;

  /// The distance between two numbered ticks, in the ruler's units: 1, 2 or 5 times a power of ten, at least
  /// `minimum_pixels` apart at `pixels_per_unit`.
  static double MajorStep(double pixels_per_unit, double minimum_pixels);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::Orientation orientation_;
  ScaleOf scale_;
  double points_per_unit_ = 1;
  int divisions_ = kDefaultDivisions;
};

}  // namespace veldomark::app

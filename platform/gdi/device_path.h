// A path in the pixels of a device.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/system/geometry.h"

namespace veldomark {

enum class FillRule { kAlternate, kWinding };

/// One run of straight lines.
struct Polyline {
  std::vector<Point> points;
  bool closed = false;
};

/// Points with a type each, as GDI+ and its metafiles have them. Every figure begins with a point of type kStart.
class DevicePath {
 public:
  static constexpr uint8_t kStart = 0;
  static constexpr uint8_t kLine = 1;
  static constexpr uint8_t kBezier = 3;     ///< Comes in threes.
  static constexpr uint8_t kCloses = 0x80;  ///< Added to the type of a figure's last point.
  /// Coordinates are kept within this, which every device can represent.
  static constexpr double kReach = 4e6;

  static DevicePath Rectangle(const Rect& rect);

  void MoveTo(Point p);
  /// Without a current point these start a figure.
  void LineTo(Point p);
  void CurveTo(Point a, Point b, Point end);
  void Close();

  const std::vector<Point>& Points() const { return points_; }
  const std::vector<uint8_t>& Types() const { return types_; }
  bool IsEmpty() const { return points_.empty(); }

  FillRule Rule() const { return rule_; }
  void SetRule(FillRule rule) { rule_ = rule; }

  /// Of all points, control points included.
  Rect Bounds() const;
  /// The rectangle, when the path is just an upright one.
  std::optional<Rect> AsRectangle() const;
  /// The figures, with lines that stray at most about `tolerance` from the curves.
  std::vector<Polyline> Flattened(double tolerance) const;

  /// The same path with each point moved to where `map` says.
  template <typename Map>
  DevicePath Mapped(Map map) const {
    DevicePath path = *this;
    for (Point& p : path.points_) p = map(p);
    path.figure_start_ = map(figure_start_);
    return path;
  }

  /// Calls the sink's MoveTo, LineTo, CurveTo and Close.
  template <typename Sink>
  void Replay(Sink& sink) const {
    for (size_t i = 0; i < points_.size(); ++i) {
      const int type = types_[i] & ~kCloses;
      if (type == kStart) sink.MoveTo(points_[i]);
      if (type == kLine) sink.LineTo(points_[i]);
      if (type == kBezier) {
        sink.CurveTo(points_[i], points_[i + 1], points_[i + 2]);
        i += 2;
      }
      if (types_[i] & kCloses) sink.Close();
    }
  }

 private:
  void Add(Point p, uint8_t type);
  void ContinueFigure(Point fallback);

  std::vector<Point> points_;
  std::vector<uint8_t> types_;
  Point figure_start_;
  FillRule rule_ = FillRule::kWinding;
};

}  // namespace veldomark

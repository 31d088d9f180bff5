// The nine arrow shapes: their outlines on a 100 x 100 grid laid over the block, their shaft, its limits and handle,
// and their link points. Pure geometry; `ArrowBlock` puts it on the canvas.
#pragma once

#include <QPointF>
#include <QString>
#include <vector>

namespace veldomark::app {

/// In the order in which they are registered.
enum class ArrowKind {
  kStandard,
  kDouble,
  kQuad,
  kTriple,
  kChevron,
  kBlockSingle,
  kBlockDouble,
  kCornerSingle,
  kCornerDouble,
};
inline constexpr int kArrowKindCount = 9;

/// The grid over which every arrow is given.
inline constexpr double kArrowGrid = 100;

enum class LinkSide { kUp, kDown, kLeft, kRight };
struct LinkPoint {
  LinkSide side;
  QPointF point;
  bool operator==(const LinkPoint&) const = default;
};

/// The shaft of an arrow, in grid units, with the limits that every write obeys.
class ArrowShaft {
 public:
  explicit ArrowShaft(ArrowKind kind);

  ArrowKind Kind() const { return kind_; }
  double Length() const { return length_; }
  double Width() const { return width_; }
  double MinLength() const { return min_length_; }
  double MaxLength() const { return max_length_; }
  double MinWidth() const { return min_width_; }
  double MaxWidth() const { return max_width_; }

  /// Lowered to the maximum, then raised to the minimum.
  void SetLength(double value);
  void SetWidth(double value);
  /// A new limit that the present value passes brings the value to it.
  void SetMaxLength(double value);
  void SetMinLength(double value);
  void SetMaxWidth(double value);
  void SetMinWidth(double value);

  /// What dragging the shaft handle by (dx, dy) grid units gives, each value held within its limits: the length
  /// changes by its factor times dx, the width by its factor times dy.
  ArrowShaft Dragged(double dx, double dy) const;

 private:
  ArrowKind kind_;
  double max_length_;
  double min_length_;
  double max_width_;
  double min_width_;
  double length_ = 60;
  double width_ = 40;
  int width_factor_;
  int length_factor_;
};

/// The outline on the grid for shaft length L and width W, ending with a repeat of its first point.
std::vector<QPointF> ArrowOutline(ArrowKind kind, double length, double width);
/// Where the shaft handle lies on the grid.
QPointF ArrowShaftHandle(ArrowKind kind, double length, double width);
/// The link points, placed with the stored shaft.
std::vector<LinkPoint> ArrowLinkPoints(ArrowKind kind, double length, double width);
/// "Standard Arrow", "Double Arrow", ...: the name that the kind is registered under.
QString ArrowCaption(ArrowKind kind);

}  // namespace veldomark::app

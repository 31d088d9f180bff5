// From a metafile's logical units to output units.
#pragma once

#include "platform/gdi/emf/record_reader.h"

namespace veldomark::metafile {

/// The shorter side of the picture is this many output units long; their y axis points up.
constexpr double kOutputUnitsPerSide = 1000;

/// The world transform, the window and viewport, and the picture's frame, applied in that order.
class Mapping {
 public:
  struct Area {
    Point origin;
    Point extent{1, 1};
  };

  explicit Mapping(const emf::Header& header);

  const Matrix& Logical() const { return logical_; }
  /// For pixels of the reference device: has the origins, but neither the world transform nor the window's scale.
  const Matrix& Device() const { return device_; }
  Point WindowOrigin() const { return window_.origin; }
  /// The output length of one logical unit along each axis.
  double HorizontalScale() const { return std::hypot(logical_.a, logical_.b); }
  double VerticalScale() const { return std::hypot(logical_.c, logical_.d); }

  /// Applies a record; false when it is none of the mapping's.
  bool Apply(emf::RecordType type, emf::RecordReader& fields);

 private:
  void SetMode(emf::MapMode mode);
  void ScaleExtent(Point& extent, emf::RecordReader& fields) const;
  void ModifyWorld(emf::RecordReader& fields);
  void Update();

  Point device_pixels_;
  Point device_millimeters_;
  Matrix pixels_to_output_;
  emf::MapMode mode_ = emf::MapMode::kText;
  Matrix world_;
  Area window_;
  Area viewport_;
  Matrix logical_;
  Matrix device_;
};

}  // namespace veldomark::metafile

// An image on the unit square of a matrix: where it paints, and with what.
#pragma once

#include <memory>

#include "renderer/paints/image_rows.h"
#include "renderer/paints/paint.h"
#include "renderer/shapes/shape.h"

namespace veldomark::raster {

/// An image takes every pixel that it reaches into, so that the strips of a larger picture leave no gaps.
class PlacedImage final : public Shape {
 public:
  enum class Edges {
    kWholePixels,
    kExactWhenSmall,  ///< For stencils: the small ones are letters, which must not grow.
  };

  /// The image must be valid and outlive this object.
  PlacedImage(const Image& image, const Matrix& matrix, const IntRect& limit, Edges edges);

  IntRect Bounds() const override { return bounds_; }
  void Sweep(SpanSink& sink) override;
  /// Only when the bounds are not empty.
  Paint& Colors() { return *paint_; }

 private:
  Matrix matrix_;
  IntRect bounds_;
  bool fills_bounds_ = false;
  std::unique_ptr<Paint> paint_;
};

/// The alpha of an image as a shape.
class StencilShape final : public Shape {
 public:
  explicit StencilShape(PlacedImage& image) : image_(image) {}

  IntRect Bounds() const override { return image_.Bounds(); }
  void Sweep(SpanSink& sink) override;

 private:
  PlacedImage& image_;
};

}  // namespace veldomark::raster

// A shape is where an object paints: rows of coverage, already cut to a box.
#pragma once

#include <cstdint>

#include "renderer/geometry.h"

namespace veldomark::raster {

enum class FillRule { kNonZero, kEvenOdd };

class SpanSink {
 public:
  /// `count` pixels from (x, y) to the right. A null `cover` means that they are fully covered.
  virtual void Span(int x, int y, int count, const uint8_t* cover) = 0;

 protected:
  ~SpanSink() = default;
};

class Shape {
 public:
  /// No span leaves these bounds.
  virtual IntRect Bounds() const = 0;
  /// Hands over the spans, top row first, each pixel at most once. A shape is swept once.
  virtual void Sweep(SpanSink& sink) = 0;

 protected:
  ~Shape() = default;
};

/// How overlapping coverage combines.
inline uint8_t AddCover(uint8_t a, uint8_t b) { return a + std::min<uint8_t>(b, ~a); }

/// An upright rectangle with anti-aliased edges.
class RectShape final : public Shape {
 public:
  explicit RectShape(const IntRect& box) : rect_(ToRect(box)), bounds_(box) {}
  RectShape(const Rect& rect, const IntRect& limit) : rect_(rect), bounds_(Common(PixelsOf(rect), limit)) {}

  IntRect Bounds() const override { return bounds_; }
  void Sweep(SpanSink& sink) override;

 private:
  Rect rect_;
  IntRect bounds_;
};

/// Another shape without anti-aliasing: pixels covered by at least `threshold` are inside.
class HardShape final : public Shape {
 public:
  HardShape(Shape& shape, uint8_t threshold) : shape_(shape), threshold_(threshold) {}

  IntRect Bounds() const override { return shape_.Bounds(); }
  void Sweep(SpanSink& sink) override;

 private:
  Shape& shape_;
  uint8_t threshold_;
};

}  // namespace veldomark::raster

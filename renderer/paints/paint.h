// A paint is what an object paints with: a pixel for every place in device space.
#pragma once

#include <optional>

#include "renderer/compositing/spans.h"
#include "renderer/compositing/surface.h"

namespace veldomark::raster {

class Paint {
 public:
  virtual ~Paint() = default;

  /// `count` pixels from (x, y), within the area that the paint was made for: written to `storage`, or the paint's own.
  virtual const Pixel* Pixels(int x, int y, int count, Pixel* storage) = 0;
  /// The pixel of a paint that is the same everywhere.
  virtual std::optional<Pixel> Color() const { return std::nullopt; }
  /// Whether every pixel of row `y` that the paint gives is transparent; false when that is not known.
  virtual bool IsClearRow(int /*y*/) { return false; }
  /// Whether every pixel that the paint gives is opaque; false when that is not known.
  virtual bool IsOpaque() const { return false; }
};

class ColorPaint final : public Paint {
 public:
  explicit ColorPaint(Pixel color) : color_(color) {}

  const Pixel* Pixels(int /*x*/, int /*y*/, int count, Pixel* storage) override {
    FillPixels(storage, count, color_);
    return storage;
  }
  std::optional<Pixel> Color() const override { return color_; }

 private:
  Pixel color_;
};

/// The pixels of a surface that belongs to another.
class SurfacePaint final : public Paint {
 public:
  explicit SurfacePaint(const Surface& surface) : surface_(surface) {}

  const Pixel* Pixels(int x, int y, int count, Pixel* storage) override {
    const Surface::Stretch drawn = surface_.Readable(y, x, x + count);
    if (drawn.x1 - drawn.x0 == count) return surface_.At(x, y);
    surface_.Read(x, y, count, storage);
    return storage;
  }

 private:
  const Surface& surface_;
};

/// A paint that is drawn beforehand, on a surface of its own.
class PreparedPaint final : public Paint {
 public:
  explicit PreparedPaint(const IntRect& area) : surface_(area) {}

  Surface& Canvas() { return surface_; }
  const Pixel* Pixels(int x, int y, int count, Pixel* storage) override {
    return SurfacePaint(surface_).Pixels(x, y, count, storage);
  }

 private:
  Surface surface_;
};

}  // namespace veldomark::raster

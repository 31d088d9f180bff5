// How a path, an image or a shading is to be painted.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/blend_mode.h"
#include "platform/system/color.h"
#include "platform/system/geometry.h"

namespace veldomark {

class TZovPattern;

enum class TPDFFillMode { kWinding, kAlternate };

/// In user space.
struct LineStyle {
  double width = 1;  ///< 0 is the thinnest line that the device has.
  int cap = 0;       ///< 0 butt, 1 round, 2 projecting square.
  int join = 0;      ///< 0 miter, 1 round, 2 bevel.
  double miter_limit = 10;
  std::vector<double> dashes;
  double dash_phase = 0;

  bool operator==(const LineStyle&) const = default;
};

/// The cell of a tiling pattern as a model has drawn it, and how it repeats.
struct TileImage {
  std::vector<uint32_t> pixels;  ///< Premultiplied 0xAARRGGBB, top row first; empty when `held` has them.
  /// The same pixels where the model drew them, for a model that keeps them there: this shares in what holds them.
  std::shared_ptr<const uint32_t> held;
  int width = 0;
  int height = 0;
  Matrix to_device;  ///< From the space of `bbox` and `step`.
  Rect bbox;
  Point step;
  /// For a picture of cells drawn in place that is too large to keep: draws them again, in place, on whatever the
  /// model has made current, which then holds the pixels. Empty when they are kept.
  std::function<void()> redraw;

  const uint32_t* Pixels() const { return held ? held.get() : pixels.data(); }
  size_t Bytes() const { return redraw ? 0 : static_cast<size_t>(width) * height * sizeof(uint32_t); }
};

/// What one side, fill or stroke, paints with. A model that cannot paint a pattern may use the colour.
struct Ink {
  TColor color = kBlackColor;
  double alpha = 1;
  TZovPattern* pattern = nullptr;
  Matrix page_matrix;                             ///< What the pattern's own matrix leads to.
  std::shared_ptr<const TileImage> tile;          ///< For a tiling pattern; null when the cell could not be drawn.
  std::shared_ptr<const std::string> postscript;  ///< See ModelTraits; null for the initial black.
};

struct DrawingStyle {
  Matrix xform;  ///< From the coordinates of paths, and from the unit square of images, to the device.
  Ink fill;
  Ink stroke;
  LineStyle line;
  TPDFFillMode fill_mode = TPDFFillMode::kWinding;
  TPDFBlendMode blend_mode = TPDFBlendMode::kNormal;
  bool soft_mask = false;    ///< One is in force, whether or not the model can apply it.
  bool glyphs_clip = false;  ///< The glyphs of the path painted also go to the text clip.
};

}  // namespace veldomark

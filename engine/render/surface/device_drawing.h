// From the facade's paths, inks and images to those of a device context, for the models that draw on one.
#pragma once

#include <optional>

#include "engine/render/surface/drawing_model.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_path.h"
#include "platform/gdi/drawing_tools.h"

namespace veldomark {

/// Adds the path, under `matrix`, to `out`.
void AppendToDevicePath(const CanvasPath& path, const Matrix& matrix, DevicePath& out);
/// Under the style's matrix, and with its fill rule.
DevicePath ToDevicePath(const CanvasPath& path, const DrawingStyle& style);

/// The style's line in its plain stroke colour. One that is at most a pixel wide gets `thinnest` pixels.
Pen ToPen(const DrawingStyle& style, double thinnest = 1);

/// Nothing unless the ink is an axial shading.
std::optional<LinearGradient> ToGradient(const Ink& ink);
/// For a tile that was drawn as PlanTexture says.
Texture ToTexture(const TileImage& tile);

/// An image with the place and the alpha that the style gives it. A stencil becomes a picture of the fill colour.
class DeviceImage {
 public:
  DeviceImage(const CanvasImage& image, const DrawingStyle& style);
  DeviceImage(const DeviceImage&) = delete;
  DeviceImage& operator=(const DeviceImage&) = delete;

  const PlacedBitmap& Placed() const { return placed_; }

 private:
  Bitmap colored_stencil_;
  PlacedBitmap placed_;
};

}  // namespace veldomark

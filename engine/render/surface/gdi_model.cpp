/*
 * Maps each path to device space, rounds its points to whole pixels, and fills it before stroking
 * it. A pattern ink paints with its plain colour, and alpha is not looked at, for images either.
 */
#include "engine/render/surface/gdi_model.h"

#include "engine/render/surface/device_drawing.h"
#include "platform/gdi/device_context.h"

namespace veldomark {
namespace {

DevicePath OnWholePixels(const DevicePath& path, double offset) {
  return path.Mapped([offset](Point p) { return Point{std::rint(p.x) + offset, std::rint(p.y) + offset}; });
}

}  // namespace

GDIModel::GDIModel(DeviceContext& device) : device_(device) { device.SetSmoothing(false); }

void GDIModel::PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) {
  const DevicePath exact = ToDevicePath(path, style);
  if (painting.fill) device_.FillPath(OnWholePixels(exact, 0), SolidColor{style.fill.color});
  if (!painting.stroke) return;
  // ToPen gives a line of at most a pixel one whole pixel, so rounding never leaves zero. A width
  // of 2.6 becomes 3, which shifts the points by 0.5.
  const Pen pen{SolidColor{style.stroke.color}, std::rint(ToPen(style).width), LineCap::kRound, LineJoin::kRound};
  // A line of an odd width runs through the middle of pixels.
  device_.StrokePath(OnWholePixels(exact, std::fmod(pen.width, 2) == 1 ? 0.5 : 0), pen);
}

void GDIModel::DrawImage(const CanvasImage& image, const DrawingStyle& style) {
  const DeviceImage picture(image, style);
  device_.DrawBitmap({picture.Placed().bitmap, picture.Placed().to_device});
}

}  // namespace veldomark

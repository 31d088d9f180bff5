/*
 * Draws pages with the built-in model, on a given device or on a bitmap. Begin works out the pixel
 * layout, whitens the paper and opens a DeviceDrawing, whose model takes the page; Finish closes
 * that drawing and reports failure. The model is gone after Finish, so a placement is of use only
 * between the two calls.
 */
#include "engine/render/built_in_targets.h"

#include "engine/render/render_error.h"
#include "engine/render/surface/gdiplus_model.h"
#include "platform/gdi/device_context.h"

namespace veldomark {

DeviceDrawing::DeviceDrawing(DeviceContext& device, const Rect& clip, const TGDIPlusSettings& settings)
    : device_(device), model_(NewBuiltInModel(device, settings)) {
  device.SaveDC();
  device.IntersectClip(DevicePath::Rectangle(clip));
}

DeviceDrawing::~DeviceDrawing() { Release(); }

// Runs its steps once, as the null model marks a finished drawing; the destructor can thus follow
// Finish. The model goes while the clip is still in force.
void DeviceDrawing::Release() {
  if (!model_) return;
  model_.reset();
  device_.RestoreDC();
  device_.SetSmoothing(true);
}

void DeviceDrawing::Finish() {
  Release();
  if (!device_.Flush()) throw RenderError("The page cannot be drawn on this device");
}

RenderTarget::Placement BuiltInDeviceTarget::Begin(const PageLayout& page, const RenderOptions& options) {
  const PixelLayout layout = PixelLayout::Of(page, options.dpi);
  const Point corner{1.0 * placement_.offset_x, 1.0 * placement_.offset_y};
  // With offsets 10 and 20, a page of 100 by 200 pixels covers (10, 20) to (110, 220).
  const Rect area{corner.x, corner.y, corner.x + layout.width, corner.y + layout.height};
  if (placement_.erase_page) device_.FillPath(DevicePath::Rectangle(area), SolidColor{kWhiteColor});
  drawing_.emplace(device_, area, options.settings);
  return {drawing_->Model(), layout.matrix * Matrix::Translation(corner.x, corner.y)};
}

BuiltInBitmapTarget::BuiltInBitmapTarget() = default;

BuiltInBitmapTarget::~BuiltInBitmapTarget() = default;

RenderTarget::Placement BuiltInBitmapTarget::Begin(const PageLayout& page, const RenderOptions& options) {
  const PixelLayout layout = PixelLayout::Of(page, options.dpi, options.area);
  // The drawing refers to the device, so it must go first, and both go before Allocate renews the
  // bitmap beneath them.
  drawing_.reset();
  device_.reset();
  Allocate(layout).Fill(kWhiteColor);
  device_ = std::make_unique<BitmapDeviceContext>(bitmap_);
  drawing_.emplace(*device_, layout.Bounds(), options.settings);
  return {drawing_->Model(), layout.matrix};
}

}  // namespace veldomark

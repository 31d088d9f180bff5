#include "engine/render/kemr_targets.h"

#include "engine/render/surface/kemr_model.h"
#include "platform/gdi/device_context.h"
#include "platform/system/numbers.h"

namespace veldomark {

KemRDeviceTarget::KemRDeviceTarget(std::filesystem::path library, DeviceContext& device, int offset_x, int offset_y)
    : library_(std::move(library)), device_(device), offset_x_(offset_x), offset_y_(offset_y) {}

KemRDeviceTarget::~KemRDeviceTarget() = default;

RenderTarget::Placement KemRDeviceTarget::Begin(const PageLayout& page, const RenderOptions& options) {
  const PixelLayout layout = PixelLayout::Of(page, options.dpi, options.area);
  // The library's surface is only as large as the device, so what lies above or left of the device is cut off here.
  const Point cut{1.0 * std::min(offset_x_, 0), 1.0 * std::min(offset_y_, 0)};
  model_ = std::make_unique<KemRModel>(library_, device_, ClampToInt(layout.width + cut.x, 0),
                                       ClampToInt(layout.height + cut.y, 0));
  return {*model_, layout.matrix * Matrix::Translation(cut.x, cut.y)};
}

void KemRDeviceTarget::Finish() {
  model_->FinishKemR(device_, std::max(offset_x_, 0), std::max(offset_y_, 0));
  model_.reset();
}

KemRBitmapTarget::KemRBitmapTarget(std::filesystem::path library) : library_(std::move(library)) {}

KemRBitmapTarget::~KemRBitmapTarget() = default;

RenderTarget::Placement KemRBitmapTarget::Begin(const PageLayout& page, const RenderOptions& options) {
  const PixelLayout layout = PixelLayout::Of(page, options.dpi, options.area);
  BitmapDeviceContext device(Allocate(layout));
  model_ = std::make_unique<KemRModel>(library_, device, layout.width, layout.height);
  return {*model_, layout.matrix};
}

void KemRBitmapTarget::Finish() {
  BitmapDeviceContext device(bitmap_);
  model_->FinishKemR(device, 0, 0);
  model_.reset();
}

}  // namespace veldomark

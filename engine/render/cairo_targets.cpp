/*
 * Renders pages through a CairoModel that lives from Begin to Finish. Begin sizes the model and
 * hands it out for drawing; Finish has it deliver the result to a device context, which for the
 * bitmap target is made around the bitmap that Begin allocated.
 */
#include "engine/render/cairo_targets.h"

#include <utility>

#include "engine/render/surface/cairo_model.h"

namespace veldomark {

CairoDeviceTarget::CairoDeviceTarget(std::filesystem::path library, DeviceContext& device, bool erase_page)
    : library_(std::move(library)), device_(device), erase_page_(erase_page) {}

// Defined here because the unique_ptr needs the complete CairoModel to delete it.
CairoDeviceTarget::~CairoDeviceTarget() = default;

RenderTarget::Placement CairoDeviceTarget::Begin(const PageLayout& page, const RenderOptions& options) {
  const PixelLayout layout = PixelLayout::Of(page, options.dpi);
  // The surface never exceeds the device: a page of 800 by 600 on a device of 640 by 1000 gets 640
  // by 600.
  model_ = std::make_unique<CairoModel>(library_, std::min(layout.width, device_.Width()),
                                        std::min(layout.height, device_.Height()), erase_page_);
  return {*model_, layout.matrix};
}

// The exchange destroys the model even if FinishCairo throws. Each Finish needs its own Begin
// before it, or the pointer is null.
void CairoDeviceTarget::Finish() { std::exchange(model_, nullptr)->FinishCairo(device_); }

CairoBitmapTarget::CairoBitmapTarget(std::filesystem::path library) : library_(std::move(library)) {}

CairoBitmapTarget::~CairoBitmapTarget() = default;

RenderTarget::Placement CairoBitmapTarget::Begin(const PageLayout& page, const RenderOptions& options) {
  const PixelLayout layout = PixelLayout::Of(page, options.dpi);
  Allocate(layout);
  model_ = std::make_unique<CairoModel>(library_, layout.width, layout.height, /*erase_background=*/true);
  return {*model_, layout.matrix};
}

void CairoBitmapTarget::Finish() {
  BitmapDeviceContext device(bitmap_);
  std::exchange(model_, nullptr)->FinishCairo(device);
}

}  // namespace veldomark

#include "engine/render/back_end.h"

#include "engine/render/kemr_targets.h"

namespace veldomark {

std::unique_ptr<BitmapTarget> RenderBackEnd::NewBitmapTarget() const {
  if (kind == RendererKind::kKemR) return std::make_unique<KemRBitmapTarget>(kemr_file_name);
  return nullptr;
}

std::unique_ptr<RenderTarget> RenderBackEnd::NewDeviceTarget(DeviceContext& device,
                                                             const DevicePlacement& placement) const {
  if (kind == RendererKind::kKemR) {
    return std::make_unique<KemRDeviceTarget>(kemr_file_name, device, placement.offset_x, placement.offset_y);
  }
  return nullptr;
}

}  // namespace veldomark

// The choice of renderer, and the destinations that it gives.
#pragma once

#include <filesystem>
#include <memory>

namespace veldomark {

class BitmapTarget;
class DeviceContext;
class RenderTarget;

/// By the facade's numbers.
enum class RendererKind { kBuiltIn = 1, kCairo, kKemR, kPDFium };

struct DevicePlacement {
  int offset_x = 0;
  int offset_y = 0;
  bool erase_page = true;  ///< The external renderer always supplies the white paper.
};

struct RenderBackEnd {
  RendererKind kind = RendererKind::kBuiltIn;
  std::filesystem::path kemr_file_name;

  /// These give null when the chosen renderer has no such destination.
  std::unique_ptr<BitmapTarget> NewBitmapTarget() const;
  std::unique_ptr<RenderTarget> NewDeviceTarget(DeviceContext& device, const DevicePlacement& placement) const;
};

}  // namespace veldomark

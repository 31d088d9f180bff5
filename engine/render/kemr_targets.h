// The destinations of the external renderer library.
#pragma once

#include <memory>

#include "engine/render/render_target.h"

namespace veldomark {

class DeviceContext;
class KemRModel;

/// Puts the page, or its render area, on a device context, and touches nothing around it.
class KemRDeviceTarget final : public RenderTarget {
 public:
  KemRDeviceTarget(std::filesystem::path library, DeviceContext& device, int offset_x, int offset_y);
  ~KemRDeviceTarget() override;

  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  void Finish() override;

 private:
  std::filesystem::path library_;
  DeviceContext& device_;
  int offset_x_;
  int offset_y_;
  std::unique_ptr<KemRModel> model_;
};

class KemRBitmapTarget final : public BitmapTarget {
 public:
  explicit KemRBitmapTarget(std::filesystem::path library);
  ~KemRBitmapTarget() override;

  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  void Finish() override;

 private:
  std::filesystem::path library_;
  std::unique_ptr<KemRModel> model_;
};

}  // namespace veldomark

// The destinations of the cairo model. They show the whole page, whatever the render area.
#pragma once

#include <memory>

#include "engine/render/render_target.h"

namespace veldomark {

class CairoModel;
class DeviceContext;

/// Puts the page in the top left corner of a device context.
class CairoDeviceTarget final : public RenderTarget {
 public:
  CairoDeviceTarget(std::filesystem::path library, DeviceContext& device, bool erase_page);
  ~CairoDeviceTarget() override;

  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  void Finish() override;

 private:
  std::filesystem::path library_;
  DeviceContext& device_;
  bool erase_page_;
  std::unique_ptr<CairoModel> model_;
};

class CairoBitmapTarget final : public BitmapTarget {
 public:
  explicit CairoBitmapTarget(std::filesystem::path library);
  ~CairoBitmapTarget() override;

  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  void Finish() override;

 private:
  std::filesystem::path library_;
  std::unique_ptr<CairoModel> model_;
};

}  // namespace veldomark

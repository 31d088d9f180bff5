// The destinations of the built-in renderer, which draws through GDI+ or plain GDI.
#pragma once

#include <memory>

#include "engine/render/back_end.h"
#include "engine/render/render_target.h"

namespace veldomark {

class BitmapDeviceContext;

/// The built-in model at work on a device, confined to a rectangle. The device gets its clip back at the end.
class DeviceDrawing {
 public:
  DeviceDrawing(DeviceContext& device, const Rect& clip, const TGDIPlusSettings& settings);
  DeviceDrawing(const DeviceDrawing&) = delete;
  DeviceDrawing& operator=(const DeviceDrawing&) = delete;
  ~DeviceDrawing();

  DrawingModel& Model() { return *model_; }
  /// Ends the drawing. Throws a RenderError when the device could not take all of it.
  void Finish();

 private:
  void Release();

  DeviceContext& device_;
  std::unique_ptr<DrawingModel> model_;
};

/// Puts the whole page on a device context, whatever the render area, and touches nothing around it.
class BuiltInDeviceTarget final : public RenderTarget {
 public:
  BuiltInDeviceTarget(DeviceContext& device, const DevicePlacement& placement)
      : device_(device), placement_(placement) {}

  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  void Finish() override { drawing_->Finish(); }

 private:
  DeviceContext& device_;
  DevicePlacement placement_;
  std::optional<DeviceDrawing> drawing_;
};

class BuiltInBitmapTarget final : public BitmapTarget {
 public:
  BuiltInBitmapTarget();
  ~BuiltInBitmapTarget() override;

  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  void Finish() override { drawing_->Finish(); }

 private:
  std::unique_ptr<BitmapDeviceContext> device_;
  std::optional<DeviceDrawing> drawing_;
};

}  // namespace veldomark

// A page as a WMF, EMF or EMF+ file, drawn by the built-in model.
#pragma once

#include "engine/render/built_in_targets.h"
#include "engine/render/picture_formats.h"
#include "platform/gdi/recording/recording_device_context.h"

namespace veldomark {

class MetafileTarget final : public FileTarget {
 public:
  explicit MetafileTarget(PageFormat format) : format_(format) {}

  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  void Finish() override;

 private:
  PageFormat format_;
  std::unique_ptr<RecordingDeviceContext> device_;
  std::optional<DeviceDrawing> drawing_;
};

}  // namespace veldomark

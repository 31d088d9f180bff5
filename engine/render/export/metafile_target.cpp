/*
 * Records a page into a metafile device that matches the wanted format. Begin creates the device
 * and a drawing on top of it, the caller draws through the drawing's model, and Finish closes both
 * and takes the bytes.
 */
#include "engine/render/export/metafile_target.h"

#include "engine/render/render_error.h"
#include "platform/gdi/device_path.h"
#include "platform/gdi/recording/emf_device_context.h"
#include "platform/gdi/recording/emf_plus_device_context.h"
#include "platform/gdi/recording/wmf_device_context.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

std::unique_ptr<RecordingDeviceContext> NewRecording(PageFormat format, int width, int height, int dpi) {
  if (format == PageFormat::kWmf) return std::make_unique<WmfDeviceContext>(width, height, dpi);
  if (format == PageFormat::kEmf) return std::make_unique<EmfDeviceContext>(width, height, dpi);
  return std::make_unique<EmfPlusDeviceContext>(width, height, dpi);
}

}  // namespace

RenderTarget::Placement MetafileTarget::Begin(const PageLayout& page, const RenderOptions& options) {
  constexpr int kFinestDpi = 1 << 20;
  const PixelLayout layout = PixelLayout::Of(page, options.dpi);
  // Checked before anything is replaced, so a page refused here leaves the previous device and
  // drawing as they were.
  if (layout.Bounds().IsEmpty() || std::max(layout.width, layout.height) > DevicePath::kReach) {
    throw RenderError("The page cannot be drawn at this size");
  }
  // The drawing was built on the old device, so it has to go before the next line destroys that
  // device.
  drawing_.reset();
  device_ = NewRecording(format_, layout.width, layout.height, ClampToInt(std::rint(options.dpi), 1, kFinestDpi));
  if (format_ != PageFormat::kEmfPlus)
    device_->FillPath(DevicePath::Rectangle(layout.Bounds()), SolidColor{kWhiteColor});
  drawing_.emplace(*device_, layout.Bounds(), options.settings);
  return {drawing_->Model(), layout.matrix};
}

void MetafileTarget::Finish() {
  // The drawing ends first, while the device can still record.
  drawing_->Finish();
  file_ = device_->Finish();
}

}  // namespace veldomark

#include "engine/render/kemr_targets.h"

#include <algorithm>
#include <vector>

#include "engine/render/render_error.h"
#include "engine/render/surface/kemr_model.h"
#include "platform/gdi/bmp_file.h"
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

KemRBmpTarget::KemRBmpTarget(std::filesystem::path library, Stream& out) : library_(std::move(library)), out_(out) {}

KemRBmpTarget::~KemRBmpTarget() = default;

RenderTarget::Placement KemRBmpTarget::Begin(const PageLayout& page, const RenderOptions& options) {
  layout_ = PixelLayout::Of(page, options.dpi, options.area);
  if (!IsPossiblePicture(layout_)) throw RenderError("The page cannot be drawn at this size");
  dpi_ = options.dpi;
  written_ = false;
  model_ = std::make_unique<KemRModel>(library_, layout_.width, layout_.height);
  return {*model_, layout_.matrix};
}

void KemRBmpTarget::Finish() {
  // A band small enough to stay in the cache until it is written.
  constexpr size_t kBandBytes = size_t{1} << 18;
  const int width = layout_.width;
  const int height = layout_.height;
  const size_t stride = (size_t{3} * width + 3) / 4 * 4;
  const int band_rows = static_cast<int>(std::clamp<size_t>(kBandBytes / stride, 1, height));
  std::vector<uint8_t> band(stride * band_rows);  // The padding at the end of each row stays zero.
  written_ = out_.Write(Bmp24Headers(width, height, {dpi_, dpi_}));
  for (int bottom = height; written_ && bottom > 0; bottom -= band_rows) {
    const int rows = std::min(band_rows, bottom);
    const ptrdiff_t step = -static_cast<ptrdiff_t>(stride);  // The band's top row lies last, as in the file.
    BitmapDeviceContext device(PixelRows{{0, 0, width, rows}, band.data() + (rows - 1) * stride, step, 3});
    model_->FinishKemR(device, 0, rows - bottom);
    written_ = out_.Write({reinterpret_cast<const char*>(band.data()), rows * stride});
  }
  model_.reset();
}

}  // namespace veldomark

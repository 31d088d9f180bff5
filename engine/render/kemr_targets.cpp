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
  // Above this a page is drawn in bands: each pass costs the content's interpretation again, but a page at a high
  // resolution then needs a fraction of the memory.
  constexpr size_t kMostBandBytes = size_t{64} << 20;
  layout_ = PixelLayout::Of(page, options.dpi, options.area);
  if (!IsPossiblePicture(layout_)) throw RenderError("The page cannot be drawn at this size");
  dpi_ = options.dpi;
  writing_ = written_ = false;
  const size_t row_bytes = size_t{4} * layout_.width;
  const size_t bands = (row_bytes * layout_.height + kMostBandBytes - 1) / kMostBandBytes;
  band_rows_ = static_cast<int>((layout_.height + bands - 1) / bands);
  return BeginBand(layout_.height);
}

RenderTarget::Placement KemRBmpTarget::BeginBand(int bottom) {
  model_.reset();  // Its memory goes to the next band.
  band_bottom_ = bottom;
  band_top_ = std::max(bottom - band_rows_, 0);
  if (band_top_ == 0 && bottom == layout_.height) {
    model_ = std::make_unique<KemRModel>(library_, layout_.width, layout_.height);
  } else {
    model_ = std::make_unique<KemRModel>(library_, layout_.width, layout_.height, band_top_, band_bottom_);
  }
  return {*model_, layout_.matrix};
}

std::optional<RenderTarget::Placement> KemRBmpTarget::NextPass() {
  if (band_top_ == 0) return std::nullopt;
  DeliverBand();
  return BeginBand(band_top_);
}

void KemRBmpTarget::Finish() {
  DeliverBand();
  written_ = writing_;
  model_.reset();
}

void KemRBmpTarget::DeliverBand() {
  // A run of rows small enough to stay in the cache until it is written.
  constexpr size_t kChunkBytes = size_t{1} << 18;
  const int width = layout_.width;
  const size_t stride = (size_t{3} * width + 3) / 4 * 4;
  const int chunk_rows = static_cast<int>(std::clamp<size_t>(kChunkBytes / stride, 1, band_bottom_ - band_top_));
  std::vector<uint8_t> chunk(stride * chunk_rows);  // The padding at the end of each row stays zero.
  if (band_bottom_ == layout_.height) writing_ = out_.Write(Bmp24Headers(width, layout_.height, {dpi_, dpi_}));
  for (int bottom = band_bottom_; writing_ && bottom > band_top_; bottom -= chunk_rows) {
    const int rows = std::min(chunk_rows, bottom - band_top_);
    const ptrdiff_t step = -static_cast<ptrdiff_t>(stride);  // The chunk's top row lies last, as in the file.
    BitmapDeviceContext device(PixelRows{{0, 0, width, rows}, chunk.data() + (rows - 1) * stride, step, 3});
    model_->FinishKemR(device, 0, rows - bottom);
    writing_ = out_.Write({reinterpret_cast<const char*>(chunk.data()), rows * stride});
  }
}

}  // namespace veldomark

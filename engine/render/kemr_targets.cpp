#include "engine/render/kemr_targets.h"

#include <algorithm>
#include <vector>

#include "engine/render/render_error.h"
#include "engine/render/surface/kemr_model.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/device_context.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

/// The rows of a BMP file on their way to the stream, and where each may hold other than white. A thread's chunk is
/// kept from page to page: its rows are then mostly white where the next page wants white, and need not be made so.
struct BmpChunk {
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> bytes;  ///< The padding at the end of each row stays zero.
  std::vector<NonWhite> non_white;

  /// The chunk for `rows` rows of `width` pixels, each `stride` bytes long.
  static BmpChunk& For(int width, size_t stride, int rows) {
    thread_local BmpChunk chunk;
    if (chunk.width != width || chunk.rows != rows) {
      chunk.bytes.assign(stride * rows, 0);
      chunk.non_white.assign(rows, {0, width});
      chunk.width = width;
      chunk.rows = rows;
    }
    return chunk;
  }
};

}  // namespace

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
  matrix_ = layout.matrix;
  bands_.emplace(layout);
  model_.reset();
  model_ = bands_->IsLast() ? std::make_unique<KemRModel>(library_, device, layout.width, layout.height)
                            : bands_->MakeModel(library_);
  return {*model_, matrix_};
}

std::optional<RenderTarget::Placement> KemRBitmapTarget::NextPass() {
  if (bands_->IsLast()) return std::nullopt;
  Finish();
  bands_->Next();
  model_ = bands_->MakeModel(library_);
  return Placement{*model_, matrix_};
}

void KemRBitmapTarget::Finish() {
  BitmapDeviceContext device(bitmap_);
  model_->FinishKemR(device, 0, 0);  // A band delivers its own rows only.
  model_.reset();
}

KemRBmpTarget::KemRBmpTarget(std::filesystem::path library, Stream& out) : library_(std::move(library)), out_(out) {}

KemRBmpTarget::~KemRBmpTarget() = default;

RenderTarget::Placement KemRBmpTarget::Begin(const PageLayout& page, const RenderOptions& options) {
  layout_ = PixelLayout::Of(page, options.dpi, options.area);
  if (!IsPossiblePicture(layout_)) throw RenderError("The page cannot be drawn at this size");
  dpi_ = options.dpi;
  writing_ = written_ = false;
  bands_.emplace(layout_);
  return BeginBand();
}

RenderTarget::Placement KemRBmpTarget::BeginBand() {
  model_.reset();  // Its memory goes to the next band.
  model_ = bands_->MakeModel(library_);
  return {*model_, layout_.matrix};
}

std::optional<RenderTarget::Placement> KemRBmpTarget::NextPass() {
  if (bands_->IsLast()) return std::nullopt;
  DeliverBand();
  bands_->Next();
  return BeginBand();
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
  const int top = bands_->Top();
  const size_t stride = (size_t{3} * width + 3) / 4 * 4;
  const int chunk_rows = static_cast<int>(std::clamp<size_t>(kChunkBytes / stride, 1, bands_->Bottom() - top));
  // Each row of the chunk is written over by the row that follows it by a chunk, which is often white where it was.
  BmpChunk& chunk = BmpChunk::For(width, stride, chunk_rows);
  uint8_t* const top_row = chunk.bytes.data() + (chunk_rows - 1) * stride;  // It lies last, as in the file.
  const ptrdiff_t step = -static_cast<ptrdiff_t>(stride);
  if (bands_->Bottom() == layout_.height) writing_ = out_.Write(Bmp24Headers(width, layout_.height, {dpi_, dpi_}));
  for (int bottom = bands_->Bottom(); writing_ && bottom > top; bottom -= chunk_rows) {
    const int rows = std::min(chunk_rows, bottom - top);
    BitmapDeviceContext device(PixelRows{{0, 0, width, rows}, top_row, step, 3, chunk.non_white.data()});
    model_->FinishKemR(device, 0, rows - bottom);
    const uint8_t* bottom_row = top_row + (rows - 1) * step;
    writing_ = out_.Write({reinterpret_cast<const char*>(bottom_row), rows * stride});
  }
}

}  // namespace veldomark

#include "engine/render/render_target.h"

#include "engine/render/render_error.h"
#include "platform/system/heap.h"

namespace veldomark {
namespace {

/// Pages in a row are mostly of one size: the next one takes the last one's bitmap, which it need not clear.
constexpr size_t kMostSpareBytes = 32 << 20;

Bitmap& SpareBitmap() {
  thread_local Bitmap spare;
  return spare;
}

}  // namespace

BitmapTarget::~BitmapTarget() {
  if (!bitmap_.Empty() && bitmap_.ByteSize() <= kMostSpareBytes) SpareBitmap() = std::move(bitmap_);
}

bool IsPossiblePicture(const PixelLayout& layout) {
  constexpr int64_t kMostPixels = int64_t{1} << 28;
  return int64_t{layout.width} * layout.height <= kMostPixels &&
         Bitmap::IsSizeAllowed(layout.width, layout.height, PixelFormat::k24Bit);
}

Bitmap& BitmapTarget::Allocate(const PixelLayout& layout) {
  if (bitmap_.Width() != layout.width || bitmap_.Height() != layout.height) {
    bitmap_ = {};
    Bitmap& spare = SpareBitmap();
    if (spare.Width() == layout.width && spare.Height() == layout.height) {
      bitmap_ = std::move(spare);
    } else if (IsPossiblePicture(layout)) {
      bitmap_ = {layout.width, layout.height, PixelFormat::k24Bit};
    }
  }
  if (bitmap_.Empty()) throw RenderError("The page cannot be drawn at this size");
  AdviseHugePages(bitmap_.ScanLine(0), bitmap_.ByteSize());
  return bitmap_;
}

}  // namespace veldomark

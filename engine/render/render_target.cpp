#include "engine/render/render_target.h"

#include "engine/render/render_error.h"
#include "platform/system/heap.h"

namespace veldomark {

Bitmap& BitmapTarget::Allocate(const PixelLayout& layout) {
  constexpr int64_t kMostPixels = int64_t{1} << 28;
  if (bitmap_.Width() != layout.width || bitmap_.Height() != layout.height) {
    bitmap_ = {};
    if (int64_t{layout.width} * layout.height <= kMostPixels)
      bitmap_ = {layout.width, layout.height, PixelFormat::k24Bit};
  }
  if (bitmap_.Empty()) throw RenderError("The page cannot be drawn at this size");
  AdviseHugePages(bitmap_.ScanLine(0), bitmap_.ByteSize());
  return bitmap_;
}

}  // namespace veldomark

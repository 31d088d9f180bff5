#include "platform/gdi/device_context.h"

#include "platform/gdi/bitmap.h"

namespace veldomark {

BitmapDeviceContext::BitmapDeviceContext(Bitmap& bitmap) {
  if (bitmap.Empty() || bitmap.BitsPerPixel() < 24) return;
  pixels_ = {{0, 0, bitmap.Width(), bitmap.Height()}, bitmap.ScanLine(0), bitmap.Stride(), bitmap.BitsPerPixel() / 8};
}

void BitmapDeviceContext::WritePixels(const IntRect& area, const std::function<void(const PixelRows&)>& write) {
  PixelRows rows = pixels_;
  rows.area = area.Intersection(pixels_.area);
  if (rows.area.IsEmpty()) return;
  rows.top_row += rows.area.y0 * rows.stride + ptrdiff_t{rows.area.x0} * rows.bytes_per_pixel;
  write(rows);
}

}  // namespace veldomark

/*
 * Draws on 24-bit or 32-bit pixels by way of a cairo image. The first drawing call after a flush
 * loads the caller's pixels into that image, later calls add to it, and Flush carries the changed
 * pixels back. WritePixels works on the caller's pixels directly, so it flushes first. Once the
 * image cannot be had, drawing calls do nothing and Flush returns false.
 */
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/cairo_device_context.h"

namespace veldomark {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;

// Ignores a fourth byte. The bytes 10 20 30 (hex) become 0xFF302010, which needs no premultiplying
// because it is opaque.
uint32_t OpaquePixel(const uint8_t* bgr) { return kOpaque | bgr[2] << 16 | bgr[1] << 8 | bgr[0]; }

/// Calls `visit` with each pixel and its twin in the copy.
template <typename Visit>
void ForEachPixel(const PixelRows& pixels, uint32_t* copy, Visit visit) {
  for (int y = 0; y < pixels.area.y1; ++y) {
    uint8_t* pixel = pixels.top_row + y * pixels.stride;
    for (int x = 0; x < pixels.area.x1; ++x, pixel += pixels.bytes_per_pixel) visit(pixel, *copy++);
  }
}

}  // namespace

void WriteThroughBitmap(DeviceContext& device, const IntRect& area,
                        const std::function<void(const PixelRows&)>& write) {
  const IntRect part = area.Intersection({0, 0, device.Width(), device.Height()});
  if (part.IsEmpty()) return;
  Bitmap bitmap(part.Width(), part.Height(), PixelFormat::k24Bit);
  if (bitmap.Empty()) throw std::bad_alloc();
  bitmap.Fill(kWhiteColor);
  // The rows carry the area in device coordinates, though their memory begins at the bitmap's
  // first row.
  write({part, bitmap.ScanLine(0), bitmap.Stride()});
  device.DrawBitmap({bitmap, PlacedBitmap::On(part)});
}

BitmapDeviceContext::BitmapDeviceContext(Bitmap& bitmap) {
  if (bitmap.Empty() || bitmap.BitsPerPixel() < 24) return;
  pixels_ = {{0, 0, bitmap.Width(), bitmap.Height()}, bitmap.ScanLine(0), bitmap.Stride(), bitmap.BitsPerPixel() / 8};
}

BitmapDeviceContext::BitmapDeviceContext(const PixelRows& pixels) : pixels_(pixels) {}

// The result is lost here, so a caller that must know of failures calls Flush itself.
BitmapDeviceContext::~BitmapDeviceContext() { Flush(); }

void BitmapDeviceContext::WritePixels(const IntRect& area, const std::function<void(const PixelRows&)>& write) {
  Flush();
  PixelRows rows = pixels_;
  rows.area = area.Intersection(pixels_.area);
  if (rows.area.IsEmpty()) return;
  // Moves to the corner of the clipped area: for (10, 5) and three-byte pixels that is 5 strides
  // and 30 bytes on. The non-white spans are one per row, so they move by rows alone.
  rows.top_row += rows.area.y0 * rows.stride + ptrdiff_t{rows.area.x0} * rows.bytes_per_pixel;
  if (rows.non_white) rows.non_white += rows.area.y0;
  write(rows);
}

CairoDeviceContext* BitmapDeviceContext::Copy() {
  if (pixels_.area.IsEmpty() || failed_) return nullptr;
  if (!copy_) copy_ = CairoDeviceContext::NewImage(TCairoDLL::System(), Width(), Height());
  failed_ = !copy_;
  // Loads the pixels only if they may have changed since the last flush. The image itself outlives
  // flushes, and so do its clip and saved states.
  if (copy_ && !std::exchange(copy_is_current_, true)) {
    if (pixels_.non_white) std::fill_n(pixels_.non_white, Height(), NonWhite{0, Width()});  // cairo may draw anywhere.
    ForEachPixel(pixels_, copy_->Pixels(), [](const uint8_t* pixel, uint32_t& twin) { twin = OpaquePixel(pixel); });
  }
  return copy_.get();
}

bool BitmapDeviceContext::Flush() {
  if (!std::exchange(copy_is_current_, false)) return !failed_;
  // The pixels are carried back even when this reports a failure.
  const bool complete = copy_->Flush();
  const bool has_alpha = pixels_.bytes_per_pixel == 4;
  ForEachPixel(pixels_, copy_->Pixels(), [has_alpha](uint8_t* pixel, uint32_t twin) {
    // Untouched pixels are not written, so their fourth byte survives whatever it held; a changed
    // four-byte pixel takes the twin's alpha as well.
    if (twin == OpaquePixel(pixel)) return;
    for (int i = 0; i < 3 + has_alpha; ++i) pixel[i] = static_cast<uint8_t>(twin >> 8 * i);
  });
  return complete;
}

void BitmapDeviceContext::FillPath(const DevicePath& path, const Brush& brush) {
  if (auto* copy = Copy()) copy->FillPath(path, brush);
}

void BitmapDeviceContext::StrokePath(const DevicePath& path, const Pen& pen) {
  if (auto* copy = Copy()) copy->StrokePath(path, pen);
}

void BitmapDeviceContext::DrawBitmap(const PlacedBitmap& picture) {
  if (auto* copy = Copy()) copy->DrawBitmap(picture);
}

void BitmapDeviceContext::SetSmoothing(bool smoothing) {
  if (auto* copy = Copy()) copy->SetSmoothing(smoothing);
}

void BitmapDeviceContext::SaveDC() {
  if (auto* copy = Copy()) copy->SaveDC();
}

// Needs no loaded pixels, and without an image there is no saved state to return to.
void BitmapDeviceContext::RestoreDC() {
  if (copy_) copy_->RestoreDC();
}

void BitmapDeviceContext::IntersectClip(const DevicePath& path) {
  if (auto* copy = Copy()) copy->IntersectClip(path);
}

}  // namespace veldomark

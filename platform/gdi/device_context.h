// What pages are drawn on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/system/geometry.h"

namespace veldomark {

class Bitmap;

/// Pixels lent out for writing: blue, green, red, and with four bytes an alpha.
struct PixelRows {
  IntRect area;
  uint8_t* top_row = nullptr;  ///< The first pixel of the area.
  ptrdiff_t stride = 0;
  int bytes_per_pixel = 3;
};

class DeviceContext {
 public:
  virtual ~DeviceContext() = default;

  /// In pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  /// Has `write` set every pixel of the part of `area` that lies on the device. It is not called when there is none.
  virtual void WritePixels(const IntRect& area, const std::function<void(const PixelRows&)>& write) = 0;
};

/// Draws on pixels that belong to another and must outlive it.
class BitmapDeviceContext : public DeviceContext {
 public:
  /// A bitmap of fewer than 24 bits gives a device without pixels.
  explicit BitmapDeviceContext(Bitmap& bitmap);
  /// Any block of memory, such as a toolkit's image; `pixels.area` starts at (0, 0).
  explicit BitmapDeviceContext(const PixelRows& pixels) : pixels_(pixels) {}

  int Width() const override { return pixels_.area.x1; }
  int Height() const override { return pixels_.area.y1; }
  void WritePixels(const IntRect& area, const std::function<void(const PixelRows&)>& write) override;

 private:
  PixelRows pixels_;
};

}  // namespace veldomark

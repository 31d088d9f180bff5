// What pages are drawn on: pixels in memory, a metafile being recorded, or the page of a printer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/gdi/drawing_tools.h"
#include "platform/gdi/pixel_rows.h"

namespace veldomark {

class CairoDeviceContext;
class DevicePath;

/// Coordinates are pixels from the top left corner.
class DeviceContext {
 public:
  static constexpr int kScreenDpi = 96;

  virtual ~DeviceContext() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual int Dpi() const { return kScreenDpi; }

  /// Has `write` set every pixel of the part of `area` that lies on the device. It is not called when there is none.
  /// It finds the present pixels where the device has such, and white otherwise.
  virtual void WritePixels(const IntRect& area, const std::function<void(const PixelRows&)>& write) = 0;

  virtual void FillPath(const DevicePath& path, const Brush& brush) = 0;
  virtual void StrokePath(const DevicePath& path, const Pen& pen) = 0;
  virtual void DrawBitmap(const PlacedBitmap& picture) = 0;
  /// Whether edges are anti-aliased from now on, as they are at first.
  virtual void SetSmoothing(bool smoothing) = 0;

  /// These cover the clip, and come in pairs.
  virtual void SaveDC() = 0;
  virtual void RestoreDC() = 0;
  virtual void IntersectClip(const DevicePath& path) = 0;

  /// Brings what has been drawn to where its owner will look for it. False when something could not be drawn.
  virtual bool Flush() { return true; }
};

/// WritePixels for a device without pixels of its own: draws a white bitmap that `write` has been at.
void WriteThroughBitmap(DeviceContext& device, const IntRect& area, const std::function<void(const PixelRows&)>& write);

/// Draws on pixels that belong to another and must outlive it. Paths and bitmaps reach them with Flush, or at the end.
class BitmapDeviceContext : public DeviceContext {
 public:
  /// A bitmap of fewer than 24 bits gives a device without pixels.
  explicit BitmapDeviceContext(Bitmap& bitmap);
  /// Any block of memory, such as a toolkit's image; `pixels.area` starts at (0, 0).
  explicit BitmapDeviceContext(const PixelRows& pixels);
  ~BitmapDeviceContext() override;

  int Width() const override { return pixels_.area.x1; }
  int Height() const override { return pixels_.area.y1; }
  void WritePixels(const IntRect& area, const std::function<void(const PixelRows&)>& write) override;
  void FillPath(const DevicePath& path, const Brush& brush) override;
  void StrokePath(const DevicePath& path, const Pen& pen) override;
  void DrawBitmap(const PlacedBitmap& picture) override;
  void SetSmoothing(bool smoothing) override;
  void SaveDC() override;
  void RestoreDC() override;
  void IntersectClip(const DevicePath& path) override;
  bool Flush() final;

 private:
  /// cairo cannot draw on three-byte pixels, so it draws on a copy. Null when that cannot be had.
  CairoDeviceContext* Copy();

  PixelRows pixels_;
  std::unique_ptr<CairoDeviceContext> copy_;
  bool copy_is_current_ = false;
  bool failed_ = false;
};

}  // namespace veldomark

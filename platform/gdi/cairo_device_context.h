// A device context over a cairo surface: an image, or the pages of a print job.
#pragma once

#include "platform/gdi/cairo_library.h"
#include "platform/gdi/device_context.h"

namespace veldomark {

/// A cairo context that has once met a bad value draws nothing more, so every value is checked on its way there.
class CairoDeviceContext final : public DeviceContext {
 public:
  struct Geometry {
    int width = 0;
    int height = 0;
    int dpi = kScreenDpi;
    Matrix to_surface;
  };

  /// A transparent image, in memory of its own or in the given `pixels`. Null without a library or for a size that
  /// cairo refuses. The library must outlive the context.
  static std::unique_ptr<CairoDeviceContext> NewImage(const TCairoDLL* cairo, int width, int height,
                                                      uint32_t* pixels = nullptr);
  /// On a surface of vector pages.
  CairoDeviceContext(const TCairoDLL& cairo, TCairoDLL::Owner<cairo_surface_t> surface, const Geometry& geometry);

  /// Of an image: premultiplied 0xAARRGGBB, top row first, without padding.
  uint32_t* Pixels();
  cairo_t* Handle() const { return context_.get(); }
  cairo_surface_t* Surface() const { return surface_.get(); }
  Rect ClipBounds() const;
  /// Large, upright pictures in full colour then go onto vector pages as the JPEG files that `encode` makes of them.
  void SetJpegEncoder(std::function<std::string(const Bitmap&)> encode) { encode_jpeg_ = std::move(encode); }

  int Width() const override { return geometry_.width; }
  int Height() const override { return geometry_.height; }
  int Dpi() const override { return geometry_.dpi; }
  void WritePixels(const IntRect& area, const std::function<void(const PixelRows&)>& write) override;
  void FillPath(const DevicePath& path, const Brush& brush) override;
  void StrokePath(const DevicePath& path, const Pen& pen) override;
  void DrawBitmap(const PlacedBitmap& picture) override;
  void SetSmoothing(bool smoothing) override { smoothing_ = smoothing; }
  void SaveDC() override;
  void RestoreDC() override;
  void IntersectClip(const DevicePath& path) override;
  bool Flush() override;

 private:
  void SetMatrix(const Matrix& matrix);
  void SetPath(const DevicePath& path);
  /// These are false when there is nothing to paint with.
  bool SetSource(const SolidColor& solid);
  bool SetSource(const LinearGradient& gradient);
  bool SetSource(const Texture& texture);
  bool SetSource(const Brush& brush);
  bool SetSource(cairo_pattern_t* pattern, const Matrix& to_device, Beyond beyond);

  const TCairoDLL& cairo_;
  TCairoDLL::Owner<cairo_surface_t> surface_;
  TCairoDLL::Owner<cairo_t> context_;
  Geometry geometry_;
  std::function<std::string(const Bitmap&)> encode_jpeg_;
  bool is_image_ = false;
  bool smoothing_ = true;
  bool lost_picture_ = false;
  int saves_ = 0;
};

}  // namespace veldomark

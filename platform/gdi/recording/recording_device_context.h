// What the device contexts that record a metafile share.
#pragma once

#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/pixel_boxes.h"

namespace veldomark {

/// No format can express everything: gradients, textures, and for some transparency or curved clips. So all is drawn on
/// a bitmap as well, and the areas of what could not be recorded are covered with patches of that bitmap at the end.
class RecordingDeviceContext : public DeviceContext {
 public:
  int Width() const final { return width_; }
  int Height() const final { return height_; }
  int Dpi() const final { return dpi_; }
  void WritePixels(const IntRect& area, const std::function<void(const PixelRows&)>& write) final;
  void FillPath(const DevicePath& path, const Brush& brush) final;
  void StrokePath(const DevicePath& path, const Pen& pen) final;
  void DrawBitmap(const PlacedBitmap& picture) final;
  void SetSmoothing(bool smoothing) final { mirror_device_.SetSmoothing(smoothing); }
  void SaveDC() final;
  void RestoreDC() final;
  void IntersectClip(const DevicePath& path) final;
  /// False when a patch is needed and the picture is too large for a bitmap.
  bool Flush() final;

  /// Ends the recording, and gives the file.
  std::string Finish();

 protected:
  RecordingDeviceContext(int width, int height, int dpi);

  /// These are false, and record nothing, when the format has no way to say it.
  virtual bool RecordFill(const DevicePath& path, SolidColor color) = 0;
  /// The pen has a round nib.
  virtual bool RecordStroke(const DevicePath& path, const Pen& pen, SolidColor color) = 0;
  /// Must take an opaque, upright bitmap.
  virtual bool RecordBitmap(const PlacedBitmap& picture) = 0;
  virtual bool RecordClip(const DevicePath& path) = 0;
  virtual void RecordSave() = 0;
  virtual void RecordRestore() = 0;
  virtual std::string File() = 0;

  /// Records the patches that are due, so that they do not cover what comes next. Waits while there is a clip.
  void RecordPatches();

 private:
  struct Clip {
    Rect bounds;
    bool recorded = true;  ///< The metafile clips as it should.
    bool is_set = false;
    bool has_save = false;  ///< This level has begun with a save in the metafile.
  };

  /// Calls `record` unless a patch will show the object anyway, and plans a patch when that fails.
  void Record(const Rect& bounds, const std::function<bool()>& record);

  int width_;
  int height_;
  int dpi_;
  Bitmap mirror_;
  BitmapDeviceContext mirror_device_{mirror_};
  PixelBoxes patches_;
  std::vector<Clip> clips_;  ///< The last is in force.
};

/// The information header and colours of a BMP file, and its pixels: how metafiles hold a bitmap.
struct PackedBitmap {
  explicit PackedBitmap(const Bitmap& bitmap);

  std::string bytes;
  size_t info_size;
};

}  // namespace veldomark

// Writes a bitmap as a JPEG file.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/system/stream.h"

namespace veldomark {

class TPDFJPEGImage {
 public:
  /// The bitmap is borrowed. One with a grey palette gives a grey file.
  void LoadFromBitmap(const Bitmap& bitmap) { bitmap_ = &bitmap; }
  /// From 1 to 100.
  void SetQuality(int quality) { quality_ = quality; }
  /// 0 writes no pixel density.
  void SetDPI(int dpi) { dpi_ = dpi; }

  /// False without a bitmap, when it is too large for the format, or when the stream fails.
  [[nodiscard]] bool SaveToStream(Stream& out) const;

 private:
  const Bitmap* bitmap_ = nullptr;
  int quality_ = 90;
  int dpi_ = 0;
};

}  // namespace veldomark

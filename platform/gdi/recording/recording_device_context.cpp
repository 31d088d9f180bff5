/*
 * Draws everything on a bitmap, the mirror, and then offers it to the derived class through the
 * Record hooks. Where a hook refuses, or the metafile's clip is not the true one, the area is
 * noted as a patch. Finish closes the open levels, copies the patches from the mirror over the
 * recorded drawing, and only then asks for the file.
 */
#include "platform/gdi/recording/recording_device_context.h"

#include <utility>

#include "platform/gdi/bmp_file.h"
#include "platform/gdi/device_path.h"

namespace veldomark {

RecordingDeviceContext::RecordingDeviceContext(int width, int height, int dpi)
    : width_(width),
      height_(height),
      dpi_(dpi),
      mirror_(width, height, PixelFormat::k24Bit),
      patches_({0, 0, width, height}),
      clips_{{ToRect({0, 0, width, height})}} {
  if (!mirror_.Empty()) mirror_.Fill(kWhiteColor);
}

void RecordingDeviceContext::WritePixels(const IntRect& area, const std::function<void(const PixelRows&)>& write) {
  WriteThroughBitmap(*this, area, write);
}

void RecordingDeviceContext::Record(const Rect& bounds, const std::function<bool()>& record) {
  // The extra pixel on each side takes in edge pixels that are only partly covered.
  const Rect visible = clips_.back().bounds.Intersection(bounds.Inflated(1));
  // An object may be left out under a patch because the mirror already shows it, and patches are
  // cut from the mirror's latest state.
  if (!patches_.Covers(visible) && !(clips_.back().recorded && record())) patches_.Add(visible);
}

void RecordingDeviceContext::FillPath(const DevicePath& path, const Brush& brush) {
  if (path.IsEmpty()) return;
  mirror_device_.FillPath(path, brush);
  const auto* color = std::get_if<SolidColor>(&brush);
  Record(path.Bounds(), [&] { return color && RecordFill(path, *color); });
}

void RecordingDeviceContext::StrokePath(const DevicePath& path, const Pen& pen) {
  if (path.IsEmpty()) return;
  mirror_device_.StrokePath(path, pen);
  const auto* color = std::get_if<SolidColor>(&pen.brush);
  // The line reaches beyond its path, so the bounds grow by the pen's reach.
  Record(path.Bounds().Inflated(pen.Reach()),
         [&] { return color && pen.shape == Matrix{} && RecordStroke(path, pen, *color); });
}

void RecordingDeviceContext::DrawBitmap(const PlacedBitmap& picture) {
  if (picture.bitmap.Empty()) return;
  mirror_device_.DrawBitmap(picture);
  Record(picture.Bounds(), [&] { return RecordBitmap(picture); });
}

void RecordingDeviceContext::SaveDC() {
  mirror_device_.SaveDC();
  clips_.push_back(clips_.back());
  // The metafile gets its save only when this level first clips, so a level without a clip records
  // nothing.
  clips_.back().has_save = false;
}

void RecordingDeviceContext::RestoreDC() {
  if (clips_.size() == 1) return;
  mirror_device_.RestoreDC();
  if (clips_.back().has_save) RecordRestore();
  clips_.pop_back();
}

void RecordingDeviceContext::IntersectClip(const DevicePath& path) {
  mirror_device_.IntersectClip(path);
  Clip& clip = clips_.back();
  clip.bounds = clip.bounds.Intersection(path.Bounds());
  if (clip.bounds.IsEmpty() || !clip.recorded) return;
  if (!std::exchange(clip.has_save, true)) RecordSave();
  clip.is_set = true;
  // After a failure the metafile clips too little, so drawing is patched until this level is
  // restored; deeper levels inherit that.
  clip.recorded = RecordClip(path);
}

bool RecordingDeviceContext::Flush() {
  return patches_.Boxes().empty() || (!mirror_.Empty() && mirror_device_.Flush());
}

void RecordingDeviceContext::RecordPatches() {
  // A clip in the metafile would cut the patches off.
  if (clips_.back().is_set || !Flush()) return;
  for (const IntRect& box : patches_.Boxes()) {
    const Bitmap patch = mirror_.Part(box);
    if (patch.Empty()) throw std::bad_alloc();
    RecordBitmap({patch, PlacedBitmap::On(box)});
  }
  patches_.Clear();
}

std::string RecordingDeviceContext::Finish() {
  while (clips_.size() > 1) RestoreDC();
  if (clips_.back().has_save) RecordRestore();
  // Resets is_set, without which RecordPatches would return at once.
  clips_.back() = {};
  RecordPatches();
  return File();
}

PackedBitmap::PackedBitmap(const Bitmap& bitmap) {
  constexpr size_t kFileHeaderSize = 14;
  const bool has_spare_byte = bitmap.Format() == PixelFormat::k32Bit;
  bytes = has_spare_byte ? BitmapToBmp(bitmap.Converted(PixelFormat::k24Bit)) : BitmapToBmp(bitmap);
  bytes.erase(0, kFileHeaderSize);
  // Measured after the file header is gone, since the information header must come first.
  info_size = DibInfoSize(bytes);
}

}  // namespace veldomark

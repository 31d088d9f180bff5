// Records a metafile of the older, 16-bit kind, with the "placeable" header that gives its size.
#pragma once

#include "platform/gdi/emf/wmf_format.h"
#include "platform/gdi/recording/recording_device_context.h"

namespace veldomark {

struct Polyline;

class WmfDeviceContext final : public RecordingDeviceContext {
 public:
  WmfDeviceContext(int width, int height, int dpi);

 private:
  using Function = wmf::Function;

  bool RecordFill(const DevicePath& path, SolidColor color) override;
  bool RecordStroke(const DevicePath& path, const Pen& pen, SolidColor color) override;
  bool RecordBitmap(const PlacedBitmap& picture) override;
  bool RecordClip(const DevicePath& path) override;
  void RecordSave() override;
  void RecordRestore() override;
  std::string File() override;

  /// `words` are 16 bits each.
  void Add(Function function, const std::vector<int>& words, std::string_view tail = {});
  /// Draws with the object that has just been created, and deletes it.
  void UseObject(int afterwards, const std::function<void()>& draw);
  int Units(double pixels) const;
  bool CanHold(const Rect& bounds) const;
  /// Nothing when the format's numbers are too short for the path.
  std::optional<std::vector<Polyline>> Figures(const DevicePath& path) const;
  void AppendPoints(const Polyline& figure, std::vector<int>& words) const;

  int units_per_inch_;
  double units_per_pixel_;
  std::string records_;
  size_t longest_record_ = 0;
};

}  // namespace veldomark

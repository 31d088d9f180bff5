// Records an enhanced metafile.
#pragma once

#include "platform/gdi/emf/emf_builder.h"
#include "platform/gdi/recording/recording_device_context.h"

namespace veldomark {

struct TextFont {
  std::u16string face_name;
  double size = 12;  ///< The height of the em, in pixels.
  bool bold = false;
  bool italic = false;
};

class EmfDeviceContext final : public RecordingDeviceContext {
 public:
  EmfDeviceContext(int width, int height, int dpi);

  /// One line, whose baseline starts at `at`. It stays text, and is not part of the patches of later drawing.
  void TextOut(Point at, std::u16string_view text, const TextFont& font, TColor color);

 private:
  bool RecordFill(const DevicePath& path, SolidColor color) override;
  bool RecordStroke(const DevicePath& path, const Pen& pen, SolidColor color) override;
  bool RecordBitmap(const PlacedBitmap& picture) override;
  bool RecordClip(const DevicePath& path) override;
  void RecordSave() override { file_.Add(emf::RecordType::kSaveDC, {}); }
  void RecordRestore() override { file_.Add(emf::RecordType::kRestoreDC, {-1}); }
  std::string File() override { return file_.Finish(); }

  void RecordPath(const DevicePath& path);
  /// Draws with the object that has just been created, and deletes it.
  void UseObject(emf::StockObject afterwards, const std::function<void()>& draw);

  emf::Builder file_;
};

}  // namespace veldomark

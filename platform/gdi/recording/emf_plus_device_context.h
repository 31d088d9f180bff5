// Records an enhanced metafile that holds only GDI+ records.
#pragma once

#include "platform/gdi/emf/emf_builder.h"
#include "platform/gdi/recording/recording_device_context.h"

namespace veldomark {

class EmfPlusDeviceContext final : public RecordingDeviceContext {
 public:
  EmfPlusDeviceContext(int width, int height, int dpi);

 private:
  enum class Record : uint16_t;
  enum class ObjectType;

  bool RecordFill(const DevicePath& path, SolidColor color) override;
  bool RecordStroke(const DevicePath& path, const Pen& pen, SolidColor color) override;
  bool RecordBitmap(const PlacedBitmap& picture) override;
  bool RecordClip(const DevicePath& path) override;
  void RecordSave() override;
  void RecordRestore() override;
  std::string File() override;

  void Add(Record record, int flags, std::string_view data = {});
  /// Each type has one slot, numbered like the type, which the next such object takes over.
  int AddObject(ObjectType type, std::string_view data);
  int AddPath(const DevicePath& path);

  emf::Builder file_;
  int saves_ = 0;
};

}  // namespace veldomark

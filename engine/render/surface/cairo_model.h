// Drawing through a cairo library of the caller's choice: blend modes and groups, but no soft masks.
#pragma once

#include <utility>

#include "engine/render/surface/drawing_model.h"
#include "platform/gdi/cairo_device_context.h"
#include "platform/gdi/device_path.h"

namespace veldomark {

class CairoModel final : public DrawingModel {
 public:
  /// A transparent page, or a white one. Throws a RenderError when the library does not attach or refuses the size.
  CairoModel(const std::filesystem::path& library, int width, int height, bool erase_background);

  /// Lays the page over the top left corner of the device.
  void FinishCairo(DeviceContext& target);

  static cairo_operator_t GetBlendMode(TPDFBlendMode mode);

  ModelTraits Traits() const override { return {.kind = TPDFPinturaModel::kCairo}; }
  void PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) override;
  void DrawImage(const CanvasImage& image, const DrawingStyle& style) override;
  void DrawShading(const DrawingStyle& style) override;
  void SaveState() override { surface_->SaveDC(); }
  void RestoreState() override { surface_->RestoreDC(); }
  void ClipToPath(const CanvasPath& path, const DrawingStyle& style) override;
  bool IntersectsClip(const Rect& box) override { return !surface_->ClipBounds().Intersection(box).IsEmpty(); }
  void AddToTextClip(const CanvasPath& glyphs) override;
  void SetTextClip() override { surface_->IntersectClip(std::exchange(text_clip_, {})); }
  void ClearTextClip() override { text_clip_ = {}; }
  void DrawGroup(const TransparencyGroup& group, const DrawGroupContent& draw) override;
  std::shared_ptr<const TileImage> RenderTile(const TZovPattern& pattern, const Matrix& page_matrix,
                                              const DrawCell& draw) override;

 private:
  void SetOperator(TPDFBlendMode mode);

  TCairoDLL cairo_;
  std::unique_ptr<CairoDeviceContext> page_;
  CairoDeviceContext* surface_ = nullptr;  ///< What is being drawn on: the page or a tile.
  DevicePath text_clip_;
  bool in_knockout_group_ = false;
};

}  // namespace veldomark

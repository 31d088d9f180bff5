// Drawing through GDI+: constant alpha, clips, axial shadings and tiles, but no blend modes, groups or masks.
#pragma once

#include "engine/render/render_settings.h"
#include "engine/render/surface/drawing_model.h"
#include "engine/render/surface/gdiplus_library.h"
#include "platform/gdi/device_path.h"

namespace veldomark {

class GDIPlusModel final : public DrawingModel {
 public:
  /// Null when the library is missing or incomplete, or does not start. The device and the settings are borrowed.
  static std::unique_ptr<GDIPlusModel> Start(DeviceContext& device, const TGDIPlusSettings& settings);
  ~GDIPlusModel() override;

  ModelTraits Traits() const override { return {.kind = TPDFPinturaModel::kGDIPlus}; }
  void PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) override;
  void DrawImage(const CanvasImage& image, const DrawingStyle& style) override;
  void DrawShading(const DrawingStyle& style) override;
  void SaveState() override;
  void RestoreState() override;
  void ClipToPath(const CanvasPath& path, const DrawingStyle& style) override;
  void ClipToPaintedPath(const CanvasPath& path, const DrawingStyle& style) override;
  bool IntersectsClip(const Rect& box) override;
  void AddToTextClip(const CanvasPath& glyphs) override;
  void SetTextClip() override;
  void ClearTextClip() override { text_clip_ = {}; }
  std::shared_ptr<const TileImage> RenderTile(const TZovPattern& pattern, const Matrix& page_matrix,
                                              const DrawCell& draw) override;

 private:
  template <typename Object>
  using Owner = std::unique_ptr<Object, gdiplus::Status (*)(Object*)>;

  struct QualityModes {
    gdiplus::SmoothingMode smoothing;
    gdiplus::InterpolationMode interpolation;
    gdiplus::PixelOffsetMode pixel_offset;
  };

  explicit GDIPlusModel(const TGDIPlusSettings& settings) : settings_(settings) {}

  /// Calls a function that delivers a new object through its last argument. The result is null when it fails.
  template <typename Object, typename Function, typename... Arguments>
  static Owner<Object> Create(gdiplus::Status (*release)(Object*), Function create, Arguments... arguments) {
    Object* object = nullptr;
    create(arguments..., &object);
    return {object, release};
  }

  bool Load();
  void StartLibrary();
  void SetGDIPlusTextMode();
  void SetGDIPlusImageMode();
  void SetModes(QualityModes modes, bool overridable = true);
  Rect VisibleClipBounds();

  Owner<gdiplus::GpPath> NewPath(const DevicePath& path);
  Owner<gdiplus::GpPen> NewPen(const DrawingStyle& style);
  /// Null for a pattern of a kind that GDI+ does not have.
  Owner<gdiplus::GpBrush> NewBrush(const Ink& ink);
  Owner<gdiplus::GpBrush> NewTextureBrush(const TileImage& tile);

  const TGDIPlusSettings& settings_;
  TRuzoGDIPlus library_;
  bool started_library_ = false;
  Owner<gdiplus::GpGraphics> page_{nullptr, nullptr};
  gdiplus::GpGraphics* graphics_ = nullptr;  ///< What is being drawn on: the page or a tile.
  IntRect surface_;                          ///< Its pixels.
  std::vector<Owner<gdiplus::GpRegion>> saved_clips_;
  DevicePath text_clip_;
};

/// The built-in renderer's model for a device: GDI+, unless that is switched off or cannot be had, and then plain GDI.
std::unique_ptr<DrawingModel> NewBuiltInModel(DeviceContext& device, const TGDIPlusSettings& settings);

}  // namespace veldomark

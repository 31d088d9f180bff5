// Plain GDI: opaque colours on whole pixels, without clips, dashes or patterns.
#pragma once

#include "engine/render/surface/drawing_model.h"

namespace veldomark {

class DeviceContext;

class GDIModel final : public DrawingModel {
 public:
  explicit GDIModel(DeviceContext& device);

  ModelTraits Traits() const override { return {.kind = TPDFPinturaModel::kGDI}; }
  void PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) override;
  void DrawImage(const CanvasImage& image, const DrawingStyle& style) override;

 private:
  DeviceContext& device_;
};

}  // namespace veldomark

// A page as Encapsulated PostScript, in its own user space: without its rotation, and without transparency.
#pragma once

#include "engine/render/export/eps_export.h"
#include "engine/render/render_target.h"
#include "engine/render/surface/drawing_model.h"

namespace veldomark {

// Serves as its own drawing model: Begin hands out this object, and the calls that then arrive
// through the private overrides go straight into `eps_`.
class EPSTarget final : public FileTarget, private DrawingModel {
 public:
  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  // Ends the document, so drawing has to be over by now.
  void Finish() override { file_ = eps_.FinishDocument(); }

 private:
  ModelTraits Traits() const override {
    return {.kind = TPDFPinturaModel::kEPS, .postscript_colors = true, .has_pixels = false};
  }
  void PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) override;
  void DrawImage(const CanvasImage& image, const DrawingStyle& style) override;
  // Shares PostScript's one stack of graphics states with the saves made while painting, which are
  // therefore restored before each painting call returns.
  void SaveState() override { eps_.PSSaveGraphicsState(); }
  void RestoreState() override { eps_.PSRestoreGraphicsState(); }
  void ClipToPath(const CanvasPath& path, const DrawingStyle& style) override;
  void AddToTextClip(const CanvasPath&) override {}

  void SetPath(const CanvasPath& path, const DrawingStyle& style);
  void SetColor(const Ink& ink);
  void Stroke(const DrawingStyle& style);

  TPDFEPSExport eps_;
  // Numbers the image names; it is not reset by Begin.
  int image_count_ = 0;
};

}  // namespace veldomark

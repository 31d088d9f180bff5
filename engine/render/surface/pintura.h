// The drawing facade: collects a path and a style, and hands them to the chosen model.
#pragma once

#include <optional>

#include "engine/graphics/generic_canvas.h"
#include "engine/render/surface/drawing_model.h"

namespace veldomark {

/// Coordinates are in the space of the current transform, in every model. Without a model nothing is drawn.
class TPDFPintura final : public TPDFGenericCanvas {
 public:
  /// Sets the unfinished path aside, for something else to be drawn meanwhile.
  class [[nodiscard]] Interruption {
   public:
    explicit Interruption(TPDFPintura& canvas);
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    /// A clip that what was drawn meanwhile left pending applies at the next painting after it, as other readers let
    /// a form's do; the unfinished path is set back all the same.
    void PassOnPendingClip() { pass_on_ = true; }

   private:
    TPDFPintura& canvas_;
    CanvasPath path_;
    std::optional<TPDFFillMode> pending_clip_;
    bool pass_on_ = false;
  };

  TPDFPintura();

  /// Called once, before any drawing. The model is borrowed.
  void UseModel(DrawingModel& model);
  bool HasModel() const { return traits_.kind != TPDFPinturaModel::kUnknown; }
  const ModelTraits& Traits() const { return traits_; }
  /// For groups, masks, tiles and the text clip, which need neither path nor style.
  DrawingModel& Model() { return *model_; }

  /// What the next painting uses.
  DrawingStyle& Style() { return style_; }
  void SetCurrentXForm(const Matrix& matrix) override { style_.xform = matrix; }
  Matrix GetCurrentXForm() const override { return style_.xform; }

  void BeginPath() override { path_.Clear(); }
  void MoveTo(double x, double y) override;
  void AddLineToPath(double x, double y) override;
  void AddBezierToPath(double ax, double ay, double bx, double by, double x, double y) override;
  void AddQBezierToPath(double qx, double qy, double x, double y) override;
  void ClosePath() override;
  void AddRectangleToPath(const Rect& rect);
  /// Adds a glyph. The shape must live until the path has ended.
  void DrawShape(const TPDFGenericShape& shape, const Matrix& matrix) override;
  const CanvasPath& Path() const { return path_; }

  /// These end the path, which then clips if SetClippingPath asked for it.
  void PaintPath(PathPainting painting);
  void StrokePath() override { PaintPath({.stroke = true}); }
  void FillPath() override { PaintPath({.fill = true}); }
  void StrokeAndFillPath() override { PaintPath({.fill = true, .stroke = true}); }
  void NullPath() { PaintPath({}); }

  void SetClippingPath(TPDFFillMode fill_mode) { pending_clip_ = fill_mode; }
  /// Clips to a rectangle under a matrix. The current path is not disturbed.
  void ClipToRectangle(const Rect& rect, const Matrix& matrix);
  void SaveState() { model_->SaveState(); }
  void RestoreState() { model_->RestoreState(); }

  /// On the unit square of the current transform.
  void DrawImage(const CanvasImage& image) { model_->DrawImage(image, style_); }
  /// The corners are in device space.
  void DrawBitmap(const Bitmap& bitmap, const ImageCorners& corners) override;
  void DrawShading() { model_->DrawShading(style_); }

 private:
  DrawingModel* model_;
  ModelTraits traits_;
  DrawingStyle style_;
  CanvasPath path_;
  std::optional<TPDFFillMode> pending_clip_;
};

}  // namespace veldomark

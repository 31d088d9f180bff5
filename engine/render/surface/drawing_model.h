// A back-end of the drawing facade. Each kind of output is one class; the interpreter knows none of them.
#pragma once

#include <functional>
#include <memory>

#include "engine/render/surface/canvas_path.h"
#include "engine/render/surface/drawing_style.h"

namespace veldomark {

class Bitmap;
class TZovSoftmask;

enum class TPDFPinturaModel { kUnknown, kGDI, kGDIPlus, kHTML5, kCairo, kKemR, kEPS };

/// The few ways in which the interpreter must suit a model.
struct ModelTraits {
  TPDFPinturaModel kind = TPDFPinturaModel::kUnknown;
  /// It has all of transparency. Otherwise highlights are drawn first, so that they lie under the text.
  bool composites = false;
  /// Inks are to carry the PostScript that sets their colour.
  bool postscript_colors = false;
  /// The device has pixels, so that an image need not be decoded finer than they are.
  bool has_pixels = true;
};

struct PathPainting {
  bool fill = false;
  bool stroke = false;
};

/// A decoded image, to be drawn on the unit square.
struct CanvasImage {
  const Bitmap& bitmap;
  bool is_stencil = false;  ///< One bit a pixel; the set bits paint with the fill ink.
  bool interpolate = false;
};

/// A form XObject's group, and the state that it is drawn in.
struct TransparencyGroup {
  bool isolated = false;
  bool knockout = false;
  double fill_alpha = 1;
  double stroke_alpha = 1;
  TPDFBlendMode blend_mode = TPDFBlendMode::kNormal;
  bool soft_mask = false;

  /// Whether drawing the content directly looks the same.
  bool IsPlain() const {
    return !isolated && !knockout && fill_alpha >= 1 && stroke_alpha >= 1 && blend_mode == TPDFBlendMode::kNormal &&
           !soft_mask;
  }
};

/// Every operation has a default that suits a model without the feature. Callbacks draw through the facade, and so
/// come back to the model.
class DrawingModel {
 public:
  /// Draws a group's content. `composited` says that the model applies the group's alpha, blend mode and mask itself.
  using DrawGroupContent = std::function<void(bool composited)>;
  /// Draws a pattern's cell under a matrix from pattern space.
  using DrawCell = std::function<void(const Matrix&)>;

  virtual ~DrawingModel() = default;
  virtual ModelTraits Traits() const = 0;

  virtual void PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) = 0;
  virtual void DrawImage(const CanvasImage&, const DrawingStyle&) {}
  /// Fills the clip with the fill ink's shading, whose space is the style's.
  virtual void DrawShading(const DrawingStyle&) {}

  /// These cover the clip and the soft mask, and always come in pairs.
  virtual void SaveState() {}
  virtual void RestoreState() {}
  virtual void ClipToPath(const CanvasPath&, const DrawingStyle&) {}
  /// The same for a path that has just been painted.
  virtual void ClipToPaintedPath(const CanvasPath& path, const DrawingStyle& style) { ClipToPath(path, style); }
  /// False only when nothing within the device rectangle can show.
  virtual bool IntersectsClip(const Rect&) { return true; }

  /// The glyphs of one operator, in device space. They clip from SetTextClip on, or in a simple model at once.
  virtual void AddToTextClip(const CanvasPath& glyphs) { ClipToPath(glyphs, {}); }
  virtual void SetTextClip() {}
  virtual void ClearTextClip() {}

  /// Called inside a save, with the form's box as the clip.
  virtual void DrawGroup(const TransparencyGroup&, const DrawGroupContent& draw) { draw(false); }
  /// Called likewise. The mask stays in force after the restore that follows.
  virtual void SetSoftMask(TZovSoftmask&, const std::function<void()>& /*draw*/) {}
  virtual void ClearSoftMask() {}

  /// Null when the model has no tiling patterns, or nothing of this one can show. Throws when it is impossibly large.
  virtual std::shared_ptr<const TileImage> RenderTile(const TZovPattern&, const Matrix& /*page_matrix*/,
                                                      const DrawCell&) {
    return nullptr;
  }
};

}  // namespace veldomark

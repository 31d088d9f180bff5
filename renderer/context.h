// A layer with its drawing state: what a handle of the C interface stands for.
#pragma once

#include <vector>

#include "renderer/compositing/compositor.h"
#include "renderer/paints/image_rows.h"
#include "renderer/paints/shading.h"
#include "renderer/paints/tiling.h"
#include "renderer/shapes/path.h"
#include "renderer/shapes/stroker.h"

namespace veldomark::raster {

/// What one side, fill or stroke, paints with.
struct Ink {
  enum class Kind { kColor, kTiling, kShading };

  Kind kind = Kind::kColor;
  Pixel color = kBlack;
  uint8_t alpha = kOpaque;
  Matrix pattern_matrix;
  Tiling tiling;
  Shading shading;

  /// Back to opaque black. The description of a pattern is reset when the next one starts.
  void Reset() {
    kind = Kind::kColor;
    color = kBlack;
    alpha = kOpaque;
    pattern_matrix = {};
  }
};

/// What the caller sets afresh for each object.
struct Attributes {
  Matrix matrix;
  TPDFBlendMode blend = TPDFBlendMode::kNormal;
  Ink fill;
  Ink stroke;
  Pen pen;
  FillRule fill_rule = FillRule::kNonZero;
  Rows rows;                 ///< The only rows of the surface that fills and strokes paint.
  bool glyphs_clip = false;  ///< The glyphs filled also go to the text clip.

  /// Keeps the fill rule, which belongs to the path.
  void Reset() {
    matrix = {};
    blend = TPDFBlendMode::kNormal;
    fill.Reset();
    stroke.Reset();
    pen = {};
    rows = {};
    glyphs_clip = false;
  }
};

class Context {
 public:
  /// A root or a pattern cell, which holds the pixels of the rows `held` only.
  explicit Context(const IntRect& box, Rows held = {});
  /// A group.
  Context(const Context& parent, GroupKind kind);

  Attributes& Style() { return style_; }
  Path& CurrentPath() { return path_; }
  Surface& Pixels() { return layer_.Pixels(); }
  /// The part that is delivered: the bounds of a clip that came before everything else.
  IntRect Frame() const { return frame_.value_or(layer_.Pixels().Box()); }

  void Save();
  void Restore();
  void SetPageMatrix(const Matrix& matrix) { state_.page_matrix = matrix; }

  const IntRect& ClipBox() const { return state_.clip.box; }
  void ClipToPath();
  void ClipToPathWithHardEdges();
  /// The image's alpha is the clip.
  void ClipToImage(const Image& image);
  void AddToTextClip();
  void ClipToText();
  void ClearTextClip() { text_clip_.Clear(); }

  bool HasSoftMask() const { return state_.soft_mask != nullptr; }
  void SetSoftMask(const Context& group, SoftMask::Source source, const SoftMask::Transfer& transfer);
  void ClearSoftMask() { state_.soft_mask.reset(); }

  void Fill();
  void Stroke();
  void FillAndStroke();
  void DrawImage(const Image& image);
  void DrawShading();
  void DrawGroup(const Context& group, uint8_t alpha, TPDFBlendMode blend);

 private:
  struct State {
    Clip clip;
    std::optional<Matrix> stencil_matrix;  ///< Set while the last clip was an image, on this matrix.
    std::shared_ptr<const SoftMask> soft_mask;
    Matrix page_matrix;
  };

  /// Where objects go, and through what.
  struct Target {
    Layer& layer;
    IntRect limit;
    Compositing how;
  };

  Target OwnTarget(const SoftMask* soft_mask);
  Target OwnTarget() { return OwnTarget(state_.soft_mask.get()); }
  /// `stroked`: a stroke of the same path follows.
  void FillInto(const Target& target, bool stroked = false);
  void StrokeInto(const Target& target);
  void PaintShape(const Target& target, Shape& shape, const Ink& ink) const;
  bool OnRowsNotHeld(const Target& target, const Rect& bounds) const;
  void ClipChanged();

  Layer layer_;
  State state_;
  std::vector<State> saved_;
  std::optional<IntRect> frame_;
  Attributes style_;
  Path path_;
  Outline expanded_;
  Outline text_clip_;
};

}  // namespace veldomark::raster

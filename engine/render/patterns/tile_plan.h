// Decides what to draw, and how large, to paint with a tiling pattern.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/surface/drawing_style.h"

namespace veldomark {

struct TilePlan {
  TileImage image;            ///< All but the pixels.
  std::vector<Matrix> cells;  ///< From pattern space to the image, once for each cell to be drawn on it.
  bool in_place = false;
};

/// Usually the image is one cell at the size shown. A cell below a pixel is magnified. Cells so large that few of
/// them lie on the `surface` are all drawn in place, on an image that does not repeat.
/// Nothing when no cell can show; throws a RenderError when the image would be impossibly large.
std::optional<TilePlan> PlanTile(const TZovPattern& pattern, const Matrix& page_matrix, const IntRect& surface);

/// The same for a model that can only lay a picture edge to edge: the image holds one step of the pattern, or else has
/// no step and does not repeat. Its matrix starts from its pixels, which are allocated and transparent.
std::optional<TilePlan> PlanTexture(const TZovPattern& pattern, const Matrix& page_matrix, const IntRect& surface);

}  // namespace veldomark

// A surface in the stack of transparency groups.
#pragma once

#include <optional>

#include "renderer/compositing/surface.h"

namespace veldomark::raster {

struct GroupKind {
  bool isolated = true;
  bool knockout = false;
};

/// A layer holds only what was painted in it. Where ISO 32000 copies the backdrop into a non-isolated group and removes
/// it afterwards, we look through to the parent when a blend mode asks: the same result, and free for Normal.
class Layer {
 public:
  /// A root that holds the pixels of the rows `held` only.
  explicit Layer(const IntRect& box, Rows held = {}, Surface::Depth depth = Surface::Depth::kPixels);
  /// A group, which holds the rows that its parent holds. `parent` must outlive the layer.
  Layer(const IntRect& box, const Layer* parent, GroupKind kind = {});

  bool IsRoot() const { return !parent_; }
  Surface& Pixels() { return pixels_; }
  const Surface& Pixels() const { return pixels_; }
  bool IsKnockout() const { return kind_.knockout; }
  /// What the layer covers, however faintly, in the alpha channel. Kept only where a knockout group will ask.
  Surface* Footprint() { return footprint_ ? &*footprint_ : nullptr; }
  const Surface* Footprint() const { return footprint_ ? &*footprint_ : nullptr; }

  /// The pixels that the next object blends with. `scratch` has room for `count` pixels.
  void ReadBackdrop(int x, int y, int count, Pixel* out, Pixel* scratch) const;

 private:
  Surface pixels_;
  std::optional<Surface> footprint_;
  const Layer* parent_;
  GroupKind kind_;
};

}  // namespace veldomark::raster

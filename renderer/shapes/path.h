// The current path: lines and curves, and references to glyphs.
#pragma once

#include "renderer/shapes/glyph_cache.h"

namespace veldomark::raster {

struct PlacedGlyph {
  std::shared_ptr<const Glyph> glyph;
  Matrix matrix;
};

struct Path {
  Outline outline;
  std::vector<PlacedGlyph> glyphs;

  bool IsEmpty() const { return outline.IsEmpty() && glyphs.empty(); }
  void Clear() {
    outline.Clear();
    glyphs.clear();
  }
  /// The whole path as lines and curves; built in `storage` when there are glyphs to expand.
  const Outline& Expanded(Outline& storage) const {
    if (glyphs.empty()) return outline;
    storage = outline;
    for (const PlacedGlyph& placed : glyphs) storage.Append(placed.glyph->outline, placed.matrix);
    return storage;
  }
};

}  // namespace veldomark::raster

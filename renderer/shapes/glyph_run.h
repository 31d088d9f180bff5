// The glyphs of one text operator as a single shape, so that where they overlap they are still painted once.
#pragma once

#include <span>

#include "renderer/shapes/path.h"
#include "renderer/shapes/shape.h"

namespace veldomark::raster {

class GlyphRun final : public Shape {
 public:
  /// How the origins are snapped.
  enum class Phases {
    kAlongRuns,  ///< As PhasesOf says: a run along one row is snapped to whole pixels down.
    kAll,        ///< To quarter pixels both ways, for a fill that a stroke or a clip of the same glyphs outlines:
                 ///< those follow the glyphs where they lie, and the fill must stay as near to them.
  };

  /// The glyphs must outlive the run.
  GlyphRun(std::span<const PlacedGlyph> glyphs, const Matrix& matrix, const IntRect& limit,
           Phases phases = Phases::kAlongRuns);

  IntRect Bounds() const override { return bounds_; }
  void Sweep(SpanSink& sink) override;

 private:
  struct Item {
    const Glyph* glyph;
    Matrix matrix;          ///< To device space, with the origin snapped.
    bool cached;            ///< Small enough for its mask to be cached.
    const GlyphMask* mask;  ///< Null for a glyph too large to cache.
    IntRect box;            ///< Of the mask, in device space; for a cached one, until it is found, its origin's pixel.
  };

  /// Adds the glyph as an item when it reaches the limit, and the request for its mask when that is to be cached.
  /// `matrix` maps it to device space, and its origin lies in the pixel `pixel` at the phase `phase`.
  void Place(const Glyph& glyph, Matrix matrix, std::span<const int, 2> pixel, std::span<const double, 2> phase,
             const IntRect& limit, std::vector<GlyphMaskRequest>& requests);
  /// Places the item's mask, if it has one, and tells whether the item is visible.
  bool Finish(Item& item, const IntRect& limit);

  GlyphMaskLease lease_;  ///< For the items' masks.
  std::vector<Item> items_;
  IntRect bounds_;
};

}  // namespace veldomark::raster

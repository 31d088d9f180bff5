/*
 * Paints a shape or a finished group on a layer, span by span. Composite chooses one of three
 * sinks for the whole object and passes it to the shape's Sweep: two quick ones write a single
 * colour or opaque pixels straight to the surface, and GeneralCompositor takes the rest.
 * CompositeGroup calls the general sink itself, row by row. That sink works in chunks through
 * scratch arrays that several steps share, so the order of its calls matters.
 */
#include "renderer/compositing/compositor.h"

#include <algorithm>
#include <vector>

#include "renderer/compositing/spans.h"

namespace veldomark::raster {
namespace {

/// Nearly all objects: one colour, painted normally.
class ColorCompositor final : public SpanSink {
 public:
  // `black_` asks only that no bit outside the alpha channel is set, so translucent black counts
  // too.
  ColorCompositor(Surface& surface, Pixel color)
      : surface_(surface), color_(color), black_(surface.MayHoldAlpha() && (color & ~kBlack) == 0) {}

  // The first case that fits wins. A row that is not held is only marked as drawn. The last case
  // relies on untouched pixels being transparent, so a surface with another blank value is edited
  // as a whole before it.
  void Span(int x, int y, int count, const uint8_t* cover) override {
    if (!surface_.Holds(y)) return surface_.Mark(x, y, count);
    if (black_ && surface_.HoldsAlpha(y))
      return Paint(surface_.ClaimAlpha(x, y, count), x, y, count, cover, AlphaOverNothing, AlphaOver);
    if (surface_.Blank() != kTransparent) return ColorOver(surface_.Edit(x, y, count), count, color_, cover);
    Paint(surface_.Claim(x, y, count), x, y, count, cover, ColorOverNothing, ColorOver);
  }

 private:
  /// Most of what is painted lands where nothing was: there the pixels are transparent, and need not be made so first.
  template <typename Unit, typename Composite>
  void Paint(Surface::Claimed<Unit> claimed, int x, int y, int count, const uint8_t* cover, Composite over_nothing,
             Composite over) {
    surface_.PrefetchForWriting(y + 1, x, x + count);  // Where the next span of most shapes lies.
    const auto paint = [&](Composite composite, int x0, int x1) {
      if (x1 > x0) composite(claimed.pixels + (x0 - x), x1 - x0, color_, cover ? cover + (x0 - x) : nullptr);
    };
    // The run falls into what lies left of the stretch drawn before, that stretch, and what lies
    // right of it. For a run from 10 to 30 with 15 to 22 drawn before, only 15 to 22 is composited
    // over old pixels.
    paint(over_nothing, x, claimed.before.x0);
    paint(over, claimed.before.x0, claimed.before.x1);
    paint(over_nothing, claimed.before.x1, x + count);
  }

  Surface& surface_;
  Pixel color_;
  bool black_;  ///< Black, at any alpha, on a surface whose rows may hold alpha alone.
};

/// An opaque paint, such as most images, painted normally: its pixels replace those under it, as painting them over
/// would, so they are copied, and where nothing was drawn, nothing need be made blank first.
class OpaqueCompositor final : public SpanSink {
 public:
  OpaqueCompositor(Surface& surface, Paint& paint) : surface_(surface), paint_(paint) {}

  void Span(int x, int y, int count, const uint8_t* cover) override {
    if (!surface_.Holds(y)) return surface_.Mark(x, y, count);
    if (cover) {
      // Partial coverage needs the old pixels of the target, so the paint must write elsewhere.
      storage_.resize(count);
      Pixel* target = surface_.Edit(x, y, count);
      return PixelsOver(target, count, paint_.Pixels(x, y, count, storage_.data()), cover);
    }
    Pixel* const target = surface_.Claim(x, y, count).pixels;
    const Pixel* pixels = paint_.Pixels(x, y, count, target);
    // A paint may return a pointer to pixels of its own instead of filling the buffer it is given.
    if (pixels != target) std::copy_n(pixels, count, target);
  }

 private:
  Surface& surface_;
  Paint& paint_;
  std::vector<Pixel> storage_;
};

// Handles clip, soft mask, alpha, blend mode, knockout and footprint in any combination. It keeps
// references to the layer, paint and `how`, which must outlive it.
class GeneralCompositor final : public SpanSink {
 public:
  GeneralCompositor(Layer& layer, Paint& paint, const Compositing& how, const Surface* footprint = nullptr)
      : layer_(layer), paint_(paint), color_(paint.Color()), how_(how), source_footprint_(footprint) {}

  void Span(int x, int y, int count, const uint8_t* cover) override {
    if (!layer_.Pixels().Holds(y)) return Mark(x, y, count);
    // A span of 2500 pixels is done as 1024, 1024 and 452, so the scratch arrays suffice for any
    // length.
    for (int done = 0; done < count; done += kChunk) {
      Chunk(x + done, y, std::min(kChunk, count - done), cover ? cover + done : nullptr);
    }
  }

 private:
  static constexpr int kChunk = 1024;

  /// What painting a row that is not held leaves: the stretches drawn on, chunk by chunk as if it were.
  void Mark(int x, int y, int count) {
    for (int done = 0; done < count; done += kChunk) {
      const int chunk = std::min(kChunk, count - done);
      layer_.Pixels().Mark(x + done, y, chunk);
      if (Surface* footprint = layer_.Footprint()) footprint->Mark(x + done, y, chunk);
    }
  }

  void Chunk(int x, int y, int count, const uint8_t* cover) {
    // Shape and opacity stay apart because knockout and the footprint need the shape alone. A null
    // pointer stands for full in both.
    const uint8_t* shape = how_.clip ? Product(shape_, count, cover, how_.clip->At(x, y)) : cover;
    const uint8_t* opacity = Opacity(x, y, count);
    Pixel* target = layer_.Pixels().Edit(x, y, count);
    if (layer_.IsKnockout()) {
      KnockOutChunk(x, y, count, target, shape, opacity);
    } else if (const uint8_t* strength = Product(opacity_, count, opacity, shape);
               color_ && how_.blend == TPDFBlendMode::kNormal) {
      ColorOver(target, count, *color_, strength);
    } else {
      PixelsOver(target, count, Source(x, y, count), strength);
    }
    // Opacity is left out here: an object painted faintly still counts as covering its whole
    // shape.
    if (Surface* footprint = layer_.Footprint()) {
      ColorOver(footprint->Edit(x, y, count), count, kBlack, WithinFootprint(x, y, count, shape));
    }
  }

  void KnockOutChunk(int x, int y, int count, Pixel* target, const uint8_t* shape, const uint8_t* opacity) {
    const Pixel* source = Source(x, y, count);
    if (!source_footprint_) return KnockOut(target, count, source, shape, opacity);
    // A group's pixels already include its shape: clear that much, and add them.
    const uint8_t* cleared = WithinFootprint(x, y, count, shape);
    // This may overwrite `opacity_`, where `opacity` itself lies, so `opacity` must not be used
    // afterwards.
    const uint8_t* strength = Product(opacity_, count, opacity, shape);
    for (int i = 0; i < count; ++i) {
      const Pixel painted = strength ? Scale(source[i], strength[i]) : source[i];
      // Taking the larger of the two leaves room for the sum. If the footprint says 0.4 but the
      // painted alpha is 0.5, half of the target is kept, not 0.6.
      target[i] = painted + Scale(target[i], kOpaque - std::max<uint32_t>(cleared[i], Alpha(painted)));
    }
  }

  /// The product of two runs of coverage, either of which may be null for full.
  static const uint8_t* Product(uint8_t* storage, int count, const uint8_t* a, const uint8_t* b) {
    // The result may be `a`, `b` or null and not `storage`, so callers must use the returned
    // pointer.
    if (!a || !b) return a ? a : b;
    MultiplyCover(storage, count, a, b);
    return storage;
  }

  const uint8_t* Opacity(int x, int y, int count) {
    if (how_.soft_mask) how_.soft_mask->Read(x, y, count, opacity_);
    const uint8_t* mask = how_.soft_mask ? opacity_ : nullptr;
    if (how_.alpha == kOpaque) return mask;
    ScaleCover(opacity_, count, mask, how_.alpha);
    return opacity_;
  }

  // Overwrites `scratch_` and `footprint_`. Source also uses `scratch_`, for the backdrop, but is
  // done with it when it returns.
  const uint8_t* WithinFootprint(int x, int y, int count, const uint8_t* shape) {
    if (!source_footprint_) return shape;
    source_footprint_->Read(x, y, count, scratch_);
    std::transform(scratch_, scratch_ + count, footprint_, Alpha);
    return Product(footprint_, count, footprint_, shape);
  }

  /// The paint's pixels, already blended with the backdrop.
  const Pixel* Source(int x, int y, int count) {
    const Pixel* pixels = paint_.Pixels(x, y, count, source_);
    if (how_.blend == TPDFBlendMode::kNormal) return pixels;
    // Blending writes in place, so pixels that belong to the paint are copied first.
    if (pixels != source_) std::copy_n(pixels, count, source_);
    // Must run before this chunk is painted, since the layer's own pixels can be part of the
    // backdrop.
    layer_.ReadBackdrop(x, y, count, backdrop_, scratch_);
    BlendWithBackdrop(how_.blend, source_, count, backdrop_);
    return source_;
  }

  Layer& layer_;
  Paint& paint_;
  const std::optional<Pixel> color_;
  const Compositing& how_;
  const Surface* source_footprint_;
  uint8_t shape_[kChunk];
  uint8_t opacity_[kChunk];
  uint8_t footprint_[kChunk];
  Pixel source_[kChunk];
  Pixel backdrop_[kChunk];
  Pixel scratch_[kChunk];
};

// Lists what the quick sinks do not handle. Alpha is absent because Composite deals with it: it
// scales the colour by it, or demands full alpha for opaque paints.
bool IsPlain(const Layer& layer, const Compositing& how) {
  return !how.clip && !how.soft_mask && how.blend == TPDFBlendMode::kNormal && !layer.IsKnockout() &&
         !layer.Footprint();
}

}  // namespace

void Composite(Layer& layer, Shape& shape, Paint& paint, const Compositing& how) {
  if (const auto color = paint.Color(); color && IsPlain(layer, how)) {
    ColorCompositor compositor(layer.Pixels(), Scale(*color, how.alpha));
    shape.Sweep(compositor);
  } else if (how.alpha == kOpaque && paint.IsOpaque() && IsPlain(layer, how)) {
    OpaqueCompositor compositor(layer.Pixels(), paint);
    shape.Sweep(compositor);
  } else {
    GeneralCompositor compositor(layer, paint, how);
    shape.Sweep(compositor);
  }
}

void CompositeGroup(Layer& layer, const Layer& group, const IntRect& area, const Compositing& how) {
  const Surface& pixels = group.Pixels();
  SurfacePaint paint(pixels);
  GeneralCompositor compositor(layer, paint, how, group.Footprint());
  for (int y = area.y0; y < area.y1; ++y) {
    // Where blank is transparent, undrawn pixels add nothing and are skipped; any other blank
    // value shows, so the full row is painted.
    const Surface::Stretch row =
        pixels.Blank() == kTransparent ? pixels.Drawn(y, area.x0, area.x1) : Surface::Stretch{area.x0, area.x1};
    // Cover is null because the group's pixels already carry their own edges. An empty stretch
    // paints nothing.
    compositor.Span(row.x0, y, row.x1 - row.x0, nullptr);
  }
}

}  // namespace veldomark::raster

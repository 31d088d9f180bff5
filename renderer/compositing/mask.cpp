/*
 * Builds and reads planes of one byte per pixel. A clip is narrowed by sweeping the shape into a
 * new mask and multiplying the old one in; a soft mask is computed once from a group's drawn
 * pixels, with one constant for all that lies outside them.
 */
#include "renderer/compositing/mask.h"

#include <cstring>

#include "renderer/compositing/spans.h"
#include "renderer/compositing/surface.h"

namespace veldomark::raster {
namespace {

class MaskAdder final : public SpanSink {
 public:
  explicit MaskAdder(Mask& mask) : mask_(mask) {}

  void Span(int x, int y, int count, const uint8_t* cover) override {
    uint8_t* target = mask_.At(x, y);
    if (!cover) {
      std::memset(target, kOpaque, count);
      return;
    }
    for (int i = 0; i < count; ++i) target[i] = AddCover(target[i], cover[i]);
  }

 private:
  Mask& mask_;
};

/// Premultiplied colour is colour over black, the default backdrop of a luminosity mask.
uint32_t MaskInput(Pixel p, SoftMask::Source source) {
  if (source == SoftMask::Source::kAlpha) return Alpha(p);
  // The weights add up to 256, so white gives 255 and the result fits the transfer table.
  return (77 * Red(p) + 151 * Green(p) + 28 * Blue(p) + 128) >> 8;
}

}  // namespace

Mask::Mask(const IntRect& box) : box_(box), bytes_(Area(box)) { std::memset(bytes_.As<uint8_t>(), 0, Area(box)); }

void Mask::Add(Shape& shape) {
  MaskAdder adder(*this);
  shape.Sweep(adder);
}

// Makes a new mask because saved states may share the old one. Without an old mask there is
// nothing to multiply by.
void Clip::Intersect(Shape& shape) {
  box = shape.Bounds();
  if (box.IsEmpty()) return mask.reset();
  auto narrowed = std::make_shared<Mask>(box);
  narrowed->Add(shape);
  for (int y = box.y0; mask && y < box.y1; ++y) {
    MultiplyCover(narrowed->At(box.x0, y), box.Width(), narrowed->At(box.x0, y), mask->At(box.x0, y));
  }
  mask = std::move(narrowed);
}

// `outside_` passes through the transfer too, so an inverting one makes a transparent surround
// opaque.
SoftMask::SoftMask(const Surface& group, Source source, const Transfer& transfer)
    : values_(group.DrawnBounds()), outside_(transfer[MaskInput(group.Blank(), source)]) {
  const IntRect box = values_.Box();
  std::vector<Pixel> row(box.Width());
  for (int y = box.y0; y < box.y1; ++y) {
    group.Read(box.x0, y, box.Width(), row.data());
    std::ranges::transform(row, values_.At(box.x0, y), [&](Pixel p) { return transfer[MaskInput(p, source)]; });
  }
}

void SoftMask::Read(int x, int y, int count, uint8_t* out) const {
  const IntRect inside = Common(values_.Box(), {x, y, x + count, y + 1});
  // For values from 10 to 20 and a run from 5 to 15, the whole run gets the constant, then its
  // last five bytes are replaced.
  if (inside.Width() < count) std::memset(out, outside_, count);
  if (!inside.IsEmpty()) std::memcpy(out + (inside.x0 - x), values_.At(inside.x0, y), inside.Width());
}

}  // namespace veldomark::raster

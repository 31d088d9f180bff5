/*
 * Builds layers that hold the same rows as their parent, and gathers a backdrop from the nearest
 * layer outwards, sliding each further one under the result.
 */
#include "renderer/compositing/layer.h"

#include "renderer/compositing/spans.h"

namespace veldomark::raster {

Layer::Layer(const IntRect& box, Rows held, Surface::Depth depth) : pixels_(box, held, depth), parent_(nullptr) {}

Layer::Layer(const IntRect& box, const Layer* parent, GroupKind kind)
    : pixels_(box, parent ? parent->pixels_.Held() : Rows{}), parent_(parent), kind_(kind) {
  // A footprint passes down, so groups nested deeper in a knockout group keep one too.
  if (parent && (parent->IsKnockout() || parent->Footprint())) footprint_.emplace(box, pixels_.Held());
}

void Layer::ReadBackdrop(int x, int y, int count, Pixel* out, Pixel* scratch) const {
  FillPixels(out, count, kTransparent);
  // An isolated layer still contributes its own pixels before the walk ends.
  for (const Layer* layer = this; layer; layer = layer->kind_.isolated ? nullptr : layer->parent_) {
    if (layer->IsKnockout()) continue;  // Its objects do not see each other.
    layer->pixels_.Read(x, y, count, scratch);
    PixelsUnder(out, count, scratch);
  }
}

}  // namespace veldomark::raster

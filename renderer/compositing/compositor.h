// Where shape, paint, clip, soft mask, alpha and blend mode meet a layer.
#pragma once

#include "renderer/compositing/blend.h"
#include "renderer/compositing/layer.h"
#include "renderer/compositing/mask.h"
#include "renderer/paints/paint.h"

namespace veldomark::raster {

struct Compositing {
  const Mask* clip = nullptr;
  const SoftMask* soft_mask = nullptr;
  uint8_t alpha = kOpaque;
  TPDFBlendMode blend = TPDFBlendMode::kNormal;
};

/// Paints one object. The shape lies within the layer and within the box of the clip.
void Composite(Layer& layer, Shape& shape, Paint& paint, const Compositing& how);

/// Paints the part `area` of a finished group as one object.
void CompositeGroup(Layer& layer, const Layer& group, const IntRect& area, const Compositing& how);

}  // namespace veldomark::raster

#include "renderer/paints/cell_shift.h"

#include <algorithm>
#include <cstring>

#include "renderer/paints/pixel_batch.h"

namespace veldomark::raster {

VECTORISED void CellShift::ApplyToRow(int first, const Pixel* pixels, int count, Pixel* shifted) const {
  if (!Moves()) {
    std::copy_n(pixels + 1, count, shifted);
    return;
  }
  const Batches batches(*this);
  int i = 0;
  for (; i + kBatch <= count; i += kBatch) {
    PixelBatch batch;
    batches.Apply(first + i, pixels + i, batch);
    std::memcpy(shifted + i, &batch, sizeof batch);
  }
  for (; i < count; ++i) shifted[i] = Apply(first + i, pixels[i + 1], pixels[i]);
}

}  // namespace veldomark::raster

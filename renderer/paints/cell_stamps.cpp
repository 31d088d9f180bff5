#include "renderer/paints/cell_stamps.h"

#include <cstring>

#include "renderer/paints/ink_sums.h"
#include "renderer/paints/pixel_batch.h"

namespace veldomark::raster {

VECTORISED void StampOver(Pixel* target, const Pixel* shifted, int count) {
  int i = 0;
  // Over an opaque pixel leaves the stamped one, and under a transparent one the pixel as it is.
  for (; i + kBatch <= count; i += kBatch) {
    PixelBatch batch;
    std::memcpy(&batch, shifted + i, sizeof batch);
    if (const PixelBatch translucency = ~batch >> 24; IsClear(translucency)) {
      std::memcpy(target + i, &batch, sizeof batch);
    } else if (!IsClear(batch)) {
      PixelBatch before;
      std::memcpy(&before, target + i, sizeof before);
      ScaleBatch(before, translucency);
      before += batch;
      std::memcpy(target + i, &before, sizeof before);
    }
  }
  for (; i < count; ++i) {
    if (shifted[i] != kTransparent) target[i] = Over(shifted[i], target[i]);
  }
}

VECTORISED void StampAbutting(Pixel* target, const Pixel* shifted, int count) {
  const auto onto = [](Pixel stamped, Pixel before) {
    return before == kTransparent ? stamped : Join(stamped, before);
  };
  int i = 0;
  for (; i + kBatch <= count; i += kBatch) {
    PixelBatch before, stamped;
    std::memcpy(&before, target + i, sizeof before);
    std::memcpy(&stamped, shifted + i, sizeof stamped);
    // A transparent pixel below adds nothing, and Join of the rest is their sum unless they exceed opaque together.
    if (JoinsBySum(stamped, before)) {
      const PixelBatch joined = stamped + before;
      std::memcpy(target + i, &joined, sizeof joined);
    } else {
      for (int j = i; j < i + kBatch; ++j) target[j] = onto(shifted[j], target[j]);
    }
  }
  for (; i < count; ++i) target[i] = onto(shifted[i], target[i]);
}

}  // namespace veldomark::raster

// Stamping a shifted row of a tiling's cell on a row of pixels.
#pragma once

#include "renderer/paints/cell_shift.h"
#include "renderer/pixel.h"

namespace veldomark::raster {

/// Stamps `count` pixels of a cell over those of a row, where cells overlap.
void StampOver(Pixel* target, const Pixel* shifted, int count);

/// Stamps `count` pixels of a cell on those of a row, where cells abut: they meet only where one spills into the
/// next, and most pixels are the first ink on theirs.
void StampAbutting(Pixel* target, const Pixel* shifted, int count);

/// StampOver and StampAbutting of the `count` pixels that ApplyToRow of `across` gives from index `first` of the cell
/// and `pixels`, each pixel stamped as it is shifted: for a shifted row that only one repeat asks for.
void ShiftAndStampOver(Pixel* target, const CellShift& across, int first, const Pixel* pixels, int count);
void ShiftAndStampAbutting(Pixel* target, const CellShift& across, int first, const Pixel* pixels, int count);

}  // namespace veldomark::raster

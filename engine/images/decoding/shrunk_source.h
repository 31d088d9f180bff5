// Shrinks an image while it is read, so that one far larger than it is shown never lies in memory whole.
#pragma once

#include <memory>

#include "engine/images/decoding/sample_source.h"

namespace veldomark {

/// Halves a source of 1-bit or 8-bit samples `reduction` times, at most seven. The result has the mean of each block,
/// in 8 bits, so the samples must be levels and not indices.
std::unique_ptr<SampleSource> Shrink(std::unique_ptr<SampleSource> source, int reduction);

bool CanShrink(const SampleLayout& layout);

}  // namespace veldomark

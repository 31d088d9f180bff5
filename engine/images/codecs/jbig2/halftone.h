// Pattern dictionaries and the halftone regions that lay their patterns on a grid (ITU-T T.88, 6.6 and 6.7).
#pragma once

#include <vector>

#include "engine/images/codecs/jbig2/bilevel.h"
#include "platform/system/bit_reader.h"

namespace veldomark::jbig2 {

/// One pattern for each grey level, all of one size; never empty.
using PatternDictionary = std::vector<Bilevel>;

PatternDictionary ReadPatternDictionarySegment(BitReader& bits, WorkBudget& budget);

/// Reads a halftone region segment, from its flags on, into `region`, which must be white.
void ReadHalftoneRegionSegment(BitReader& bits, const PatternDictionary& patterns, WorkBudget& budget, Bilevel& region);

}  // namespace veldomark::jbig2

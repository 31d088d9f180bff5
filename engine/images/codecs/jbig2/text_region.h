// Text regions (ITU-T T.88, 6.4 and 7.4.3): symbols placed along strips.
#pragma once

#include "engine/images/codecs/jbig2/value_source.h"

namespace veldomark::jbig2 {

/// The defaults are those with which a dictionary builds one symbol out of others.
struct TextLayout {
  int64_t instance_count = 0;
  int log_strip_size = 0;
  bool transposed = false;  ///< The strips run down instead of across.
  bool anchored_top = true;
  bool anchored_right = false;
  Combination combination = Combination::kOr;
  int spacing = 0;
  bool refines = true;
  RefinementCoding refinement;
};

/// Draws the symbol instances that `source` describes on `region`.
void DecodeTextRegion(const TextLayout& layout, const Symbols& symbols, ValueSource& source,
                      Contexts& refinement_contexts, WorkBudget& budget, Bilevel& region);

/// Reads a text region segment, from its flags on, into `region`, which must be white.
void ReadTextRegionSegment(BitReader& bits, const Symbols& symbols, TableSelector tables, WorkBudget& budget,
                           Bilevel& region);

}  // namespace veldomark::jbig2

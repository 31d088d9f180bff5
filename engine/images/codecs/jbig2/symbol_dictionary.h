// Symbol dictionaries (ITU-T T.88, 6.5 and 7.4.2): the shapes that text regions place.
#pragma once

#include "engine/images/codecs/jbig2/arithmetic.h"
#include "engine/images/codecs/jbig2/bilevel.h"
#include "engine/images/codecs/jbig2/huffman.h"

namespace veldomark::jbig2 {

struct SymbolDictionary {
  Symbols symbols;
  // Kept, when the segment asks for it, for a later dictionary to go on from.
  Contexts generic_contexts;
  Contexts refinement_contexts;
};

/// `inherited` holds the symbols of all dictionaries that the segment refers to, and the contexts of the last one.
SymbolDictionary ReadSymbolDictionarySegment(BitReader& bits, SymbolDictionary inherited, TableSelector tables,
                                             WorkBudget& budget);

}  // namespace veldomark::jbig2

// Whatever parses must be written as text that parses to the same again.
#include <cstdlib>

#include "devtools/fuzz/fuzz_target.h"
#include "engine/core/structure.h"

VELDOMARK_FUZZ_TARGET(input) {
  veldomark::TPDFStructure store;
  const std::string written = store.Decode(input)->Output();
  if (store.Decode(written)->Output() != written) std::abort();
}

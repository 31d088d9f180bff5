/*
 * Decodes the input as JBIG2 data, with the same other arguments each time.
 */
#include "devtools/fuzz/fuzz_target.h"
#include "engine/images/codecs/jbig2_decoder.h"

VELDOMARK_FUZZ_TARGET(input) { veldomark::DecodeJbig2(input, {}, 399, 400); }

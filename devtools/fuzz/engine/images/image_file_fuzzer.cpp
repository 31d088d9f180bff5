/*
 * Decodes the input as an image file and drops the bitmap.
 */
#include "devtools/fuzz/fuzz_target.h"
#include "engine/images/image_file.h"

VELDOMARK_FUZZ_TARGET(input) { veldomark::ImageFileToBitmap(input); }

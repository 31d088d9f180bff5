/*
 * Reads the input as a BMP and writes its bitmap back as one, if that is smaller than 1 MiB.
 */
#include "devtools/fuzz/fuzz_target.h"
#include "platform/gdi/bmp_file.h"

VELDOMARK_FUZZ_TARGET(input) {
  constexpr size_t kQuickToWrite = 1 << 20;
  const auto image = veldomark::ReadBmp(input);
  if (image && image->bitmap.ByteSize() < kQuickToWrite) veldomark::BitmapToBmp(image->bitmap);
}

// The input is what follows BI. Since an inline image may name any filter and colour space, this reaches them all.
#include "devtools/fuzz/fuzz_target.h"
#include "engine/core/objects.h"
#include "engine/images/image_decoder.h"

VELDOMARK_FUZZ_TARGET(input) {
  using namespace veldomark;
  constexpr double kQuickToDecode = 1 << 20;
  size_t position = 0;
  const std::optional<TPDFInlineImage> image = ParseInlineImage(input, position);
  if (!image) return;
  const TPDFDictionary& entries = *image->stream->Dictionary();
  if (entries.NumberValue("Width") * entries.NumberValue("Height") > kQuickToDecode) return;
  TPDFImageDecoder({.mode = TPDFImageDecodeMode::kToKemR}).LoadFromInlineImage(*image);
}

// The input is a stream's dictionary followed by its data.
#include "devtools/fuzz/fuzz_target.h"
#include "engine/core/filters/lzw.h"
#include "engine/core/filters/predictors.h"
#include "engine/core/structure.h"
#include "platform/system/byte_order.h"

VELDOMARK_FUZZ_TARGET(input) {
  using namespace veldomark;
  TPDFStructure store;
  const auto [dictionary, length] = store.DecodeWithLength(input);
  store.NewStreamOver(input.substr(length), As<TPDFDictionary>(dictionary))->GetDecodedStream();

  // Few random inputs get past zlib, so the stages behind it are also fed directly.
  LZWDecode(input);
  UndoPredictor(std::string(input), {ByteAt(input, 0), ByteAt(input, 1), ByteAt(input, 2), ByteAt(input, 3)});
}

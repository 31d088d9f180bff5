/*
 * Finds and reads the input's cross-references, dropping the entries reported, and separately
 * scans the same bytes without them.
 */
#include "devtools/fuzz/fuzz_target.h"
#include "engine/core/xref/raw_analyser.h"
#include "engine/core/xref/xref_reader.h"

using namespace veldomark;

VELDOMARK_FUZZ_TARGET(input) {
  const ByteSource source(input);
  TPDFXRefReader reader(source, 0, [](std::span<const TPDFXRefEntry>, size_t) {});
  reader.ReadXRef(reader.FindXRefPos());
  const TZovRawAnalyser scan(input);
}

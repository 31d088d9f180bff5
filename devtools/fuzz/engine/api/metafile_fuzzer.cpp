// The input is tried as a whole metafile, and as the records of an enhanced one.
#include "devtools/fuzz/fuzz_target.h"
#include "engine/api/zalto_pdf.h"
#include "platform/gdi/emf/emf_builder.h"
#include "platform/system/byte_order.h"
#include "platform/system/stream.h"

namespace {

/// Each record is a byte for its type, a byte for its length in fields, and the fields.
std::string AsRecords(std::string_view input) {
  veldomark::emf::Builder builder(100, 100, 96);
  for (size_t at = 0; at + 2 < input.size();) {
    const size_t length = 4 * veldomark::ByteAt(input, at + 1);
    builder.Add(static_cast<veldomark::emf::RecordType>(input[at] & 0x7F), {}, input.substr(at + 2, length));
    at += 2 + length;
  }
  return builder.Finish();
}

}  // namespace

VELDOMARK_FUZZ_TARGET(input) {
  veldomark::TZaltoPDF pdf;
  for (const std::string& file : {std::string(input), AsRecords(input)}) {
    veldomark::MemoryStream stream(file);
    pdf.ImportEMFFromStream(stream, 0, 0);
  }
}

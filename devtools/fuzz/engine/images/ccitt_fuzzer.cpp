// The first three bytes choose the parameters.
#include "devtools/fuzz/fuzz_target.h"
#include "engine/images/codecs/ccitt_decoder.h"

VELDOMARK_FUZZ_TARGET(input) {
  using namespace veldomark;
  BitReader bits(input);
  // Braced initializers run in order, so the fields take their bits as listed: k is -1 to 2 and
  // columns 1 to 8192.
  const CcittOptions options{.k = static_cast<int>(bits.Read(2)) - 1,
                             .columns = static_cast<int>(bits.Read(13)) + 1,
                             .end_of_line = bits.ReadBit(),
                             .encoded_byte_align = bits.ReadBit(),
                             .black_is_1 = bits.ReadBit()};
  // The options use 18 bits; skipping 6 more makes the data start at the fourth byte.
  bits.AlignToByte();
  CcittDecoder decoder(bits.RemainingBytes(), options);
  // One bit for each pixel, rounded up to whole bytes: 9 columns need 2 bytes, 8192 need 1024.
  std::vector<uint8_t> row((options.columns + 7) / 8);
  while (decoder.ReadRow(row.data())) continue;
  decoder.Finish();
}

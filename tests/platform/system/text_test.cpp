/*
 * Decodes hex text with gaps, stray characters and odd lengths, then sends all 256 byte values
 * through encoding and back.
 */
#include "platform/system/text.h"

#include <gtest/gtest.h>

namespace veldomark {
namespace {

TEST(Text, HexDigitsBecomeBytesPastAnythingElse) {
  // A last digit without a partner is the high half of its byte: "414" gives 0x41 and 0x40, which
  // is "A@".
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},      {"41", "A"},     {"4 1\n42", "AB"},    {"4", "\x40"},
      {"414", "A@"}, {"zz41g-", "A"}, {"aBcD", "\xAB\xCD"}, {"0>0", std::string_view("\0", 1)},
  };
  for (const auto& [hex, bytes] : cases) EXPECT_EQ(HexToBytes(hex), bytes) << hex;
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  EXPECT_EQ(HexToBytes(BytesToHex(every_byte)), every_byte);
}

}  // namespace
}  // namespace veldomark

/*
 * Converts text between UTF-16, the ANSI code page and UTF-8, and checks both round trips and what
 * stands in for characters that cannot be converted.
 */
#include "platform/system/unicode.h"

#include <gtest/gtest.h>

namespace veldomark {
namespace {

TEST(Unicode, EveryAnsiByteMakesTheRoundTrip) {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  EXPECT_EQ(WideToAnsi(AnsiToWide(bytes)), bytes);
  // The euro sign takes byte 0x80, so U+0080 has no byte left and becomes a question mark, as the
  // Cyrillic letter does.
  EXPECT_EQ(WideToAnsi(u"€œЖ\u0080"), "\x80\x9C??");
}

TEST(Unicode, Utf8ReplacesOnlyWhatIsMalformed) {
  EXPECT_EQ(WideToUtf8(u"aé€😀"), "aé€😀");
  EXPECT_EQ(Utf8ToWide("aé€😀"), u"aé€😀");
  // The two bad bytes before the z give one replacement character together, and so does the
  // sequence cut off at the end.
  EXPECT_EQ(Utf8ToWide("\xC0\x80z\xE2\x82"), u"\uFFFDz\uFFFD");
  EXPECT_EQ(WideToUtf8(std::u16string{0xD800, u'z'}), "\uFFFDz");
}

}  // namespace
}  // namespace veldomark
